#pragma once

#include <QString>
#include <QVariant>
#include <initializer_list>

// Fills "%s", "%d" and "%n" (a number with thousands separators and two decimals, in the program's number
// format) of a (translated) message text with the arguments in order; "%%" is a percent sign.
// The format is scanned once and the inserted texts never are, so data can never act as a format. A
// specifier without an argument, and any other "%x", stays as written.
QString MxFormat(const QString& format, std::initializer_list<QVariant> args);
