#pragma once

// Word-processor documents written and read by python-docx (Debian's python3-docx, through the system
// python3), an outside reader of the documents the tests make.

#include <QJsonObject>
#include <QString>
#include <utility>
#include <vector>

// One run of a paragraph: its text and whether it is bold.
using TDocxRunSpec = std::pair<QString, bool>;
using TDocxParagraphSpec = std::vector<TDocxRunSpec>;

// Writes a document of those paragraphs; false with the error.
bool DocxWrite(const QString& file, const std::vector<TDocxParagraphSpec>& paragraphs, QString& error);
// The document as python-docx reads it (see check_docx.py); an empty object and the error on failure.
QJsonObject DocxDump(const QString& file, QString& error);
