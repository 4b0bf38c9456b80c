/*
 * Gives result files a path in one temporary folder, which is made on first use, shared by later
 * calls and deleted with its contents by RemoveExportHandOvers.
 */
#include "output/export/ExportHandOver.h"

#include "foundation/text/StrFuncFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace {

std::unique_ptr<QTemporaryDir>& Folder()
{
    static std::unique_ptr<QTemporaryDir> folder;
    return folder;
}

} // namespace

QString ExportHandOverPath(const QString& name)
{
    std::unique_ptr<QTemporaryDir>& folder = Folder();
    if (!folder) {
        // QTemporaryDir makes the folder readable by its owner only.
        auto made = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/pelmora-export-XXXXXX"));
        // A failed folder is not kept, so the next call tries again.
        if (!made->isValid()) return QString();
        folder = std::move(made);
    }
    QString file = ValidFileName(name);
    // These names would denote a folder instead of a file in it.
    if (file.isEmpty() || file == QLatin1String(".") || file == QLatin1String("..")) file = QStringLiteral("_");
    const QString path = folder->filePath(file);
    QFile::remove(path);
    return path;
}

QString ExportHandOverFolder()
{
    return Folder() ? Folder()->path() : QString();
}

void RemoveExportHandOvers()
{
    Folder().reset();
}
