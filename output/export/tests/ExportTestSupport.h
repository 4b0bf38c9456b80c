/*
 * Gives the export tests a concrete template whose output hooks do nothing, and byte access to
 * whole files without text conversion, so that encodings and line ends compare exactly.
 */
#pragma once

#include "output/export/ExportTemplate.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// A template kind that only carries the description and the selection.
class TPlainTemplate : public TExportTemplate
{
protected:
    void GotoBookmark(const QString&) override {}
    QString CreateBookmark() override { return QString(); }
    void ShowResult(std::unique_ptr<TExportTemplate>) override {}
};

inline void WriteBytes(const QString& fileName, const QByteArray& bytes)
{
    QFile f(fileName);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

inline QByteArray ReadBytes(const QString& fileName)
{
    QFile f(fileName);
    // A file that cannot be opened reads as empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
