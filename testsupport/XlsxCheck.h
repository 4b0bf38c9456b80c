#pragma once

// Independent checks of the workbooks tests write: openpyxl (Debian's python3-openpyxl, through the system
// python3: another python3 earlier on PATH may lack it) and LibreOffice's CSV conversion.

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <map>

class QByteArray;

// Runs a checking tool; its standard output, or false with the error (not started, timed out, failed).
bool RunCheckTool(const QString& program, const QStringList& args, QByteArray& out, QString& error, int timeoutMs);

// The workbook as openpyxl reads it (see check_xlsx.py); an empty object and the error on failure.
QJsonObject XlsxDump(const QString& file, QString& error);
// The workbooks the reader tests read, written by openpyxl into folder ("values.xlsx", "template.xlsx").
bool XlsxWriteFixtures(const QString& folder, QString& error);
// openpyxl's sheet-password hash of the text.
QString XlsxPasswordHash(const QString& password);
// Each sheet as LibreOffice converts it to CSV (UTF-8, comma, every sheet to its own file), by sheet name.
std::map<QString, QString> XlsxAsCsv(const QString& file, QString& error);
