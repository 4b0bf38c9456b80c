/*
 * Walks the dynamic linker's list of loaded objects and turns it into rows for the module table.
 * Collect only gathers paths during the walk; LoadedModules then resolves them, reads the version
 * information and drops repeated names.
 */
#include "output/online/ModuleList.h"

#include "foundation/process/KelProcs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <link.h>

namespace {

int Collect(dl_phdr_info* info, size_t, void* data)
{
    auto* paths = static_cast<QStringList*>(data);
    const QString name = QFile::decodeName(info->dlpi_name ? info->dlpi_name : "");
    // The program itself has no name here; the kernel's vDSO has no file.
    if (name.isEmpty())
        paths->prepend(QCoreApplication::applicationFilePath());
    else if (name.contains(u'/'))
        paths->append(name);
    // Zero continues the walk; any other value would end it.
    return 0;
}

} // namespace

std::vector<TModuleRecord> LoadedModules()
{
    QStringList paths;
    dl_iterate_phdr(Collect, &paths);
    // Canonical on both sides of the comparison, so a program folder reached through a symbolic
    // link still matches.
    const QString programFolder = QDir(QCoreApplication::applicationDirPath()).canonicalPath();
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    std::vector<TModuleRecord> modules;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        // The canonical path is empty for a file that no longer exists; the absolute path then
        // takes its place.
        const QString canonical = info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
        TModuleRecord m;
        m.Modul = (info.absoluteDir().canonicalPath() == programFolder ? info.fileName() : info.absoluteFilePath()).toLower();
        m.IsProgram = canonical == program;
        QString product, shortVersion;
        if (!GetVersionInfo(m.IsProgram ? QCoreApplication::applicationFilePath() : path, product, m.Build, shortVersion))
            m.Build = QStringLiteral("-");
        // Of several files with the same shown name the first loaded keeps its row.
        if (std::any_of(modules.begin(), modules.end(), [&m](const TModuleRecord& r) { return r.Modul == m.Modul; }))
            continue;
        modules.push_back(m);
    }
    return modules;
}
