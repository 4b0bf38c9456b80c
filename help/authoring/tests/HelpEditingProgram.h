/*
 * Builds a throwaway copy of the running program's folder and starts the whole program on it. The
 * constructor fills the folder, then points the UI service, the program path and the settings at
 * test-owned places, and starts the program and its UI last, so that start-up already finds them.
 * The destructor shuts down in the opposite order while those places still exist. Script is
 * public, so a test can set answers and look at the calls made.
 */
#pragma once

// The program started its way on a program folder of its own, with help editing allowed in the settings: the
// build's program folder linked in, its help sources and context-id lists copied, as help editing writes them.

#include "app/edition/ui/ProgramShell.h"
#include "app/start/ProgramStart.h"
#include "foundation/decl/Paths.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/ui/ScriptedUiService.h"
#include "help/runtime/HlpFiles.h"
#include "program/libraries/ProgramLibraries.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

class THelpEditingProgram
{
public:
    // keepPageTimes: the copied pages keep the build's modification times.
    explicit THelpEditingProgram(bool keepPageTimes)
    {
        // Read before FExe points the program path at the temporary folder; afterwards the build's
        // folder could not be found this way.
        const QString built = QFileInfo(GetExeFileName()).absolutePath();
        for (const QFileInfo& entry : QDir(built).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString target = Path(entry.fileName());
            // Writing through a link would change the build's own file, so what help editing
            // writes has to be a real copy.
            if (entry.fileName() == QLatin1String("Hilfe") || entry.fileName() == QLatin1String("Help"))
                CopyTree(entry.filePath(), target, keepPageTimes);
            else if (entry.suffix() == QLatin1String("ccx"))
                QFile::copy(entry.filePath(), target);
            else
                QFile::link(entry.filePath(), target);
        }
        FScope = std::make_unique<TUiServiceScope>(Script);
        FExe = std::make_unique<TExePathScope>(FProgram.path());
        // QSettings applies a new path only to objects created later, so both paths are set before
        // the options are dropped and loaded again.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, FSettings.filePath(QStringLiteral("user")));
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, FSettings.filePath(QStringLiteral("system")));
        FreeMainOptions();
        MainOptions().SetUseDefaultDBPath(false);
        MainOptions().SetPublicTemplatePath(FSettings.filePath(QStringLiteral("public")) + u'/');
        MainOptions().SetPrivateTemplatePath(FSettings.filePath(QStringLiteral("private")) + u'/');
        RegWriteInt(QStringLiteral("Help"), QStringLiteral("CanEdit"), 1);
        ResetHelpSession();
        InitProgram();
        InitProgramUi(ProgramLibraries());
    }
    ~THelpEditingProgram()
    {
        // The destructor body runs before the members go, so the shutdown still has the scripted
        // service, the program path and both folders.
        DoneProgramUi();
        DoneProgram();
        FreeMainOptions();
        ResetHelpSession();
    }
    THelpEditingProgram(const THelpEditingProgram&) = delete;
    THelpEditingProgram& operator=(const THelpEditingProgram&) = delete;

    // A file of the program folder.
    QString Path(const QString& name) const { return FProgram.filePath(name); }

private:
    static void CopyTree(const QString& from, const QString& to, bool keepTimes)
    {
        QDir().mkpath(to);
        QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The path below the source folder is kept: with from ending in Hilfe, the file
            // Hilfe/Source/a.htm goes to the target folder plus /Source/a.htm.
            const QString target = to + QDir(from).relativeFilePath(path).prepend(u'/');
            if (it.fileInfo().isDir()) {
                QDir().mkpath(target);
                continue;
            }
            QFile::copy(path, target);
            QFile copy(target);
            // A copied file gets a new modification time, and setFileTime needs an open file.
            // ReadWrite keeps the content, where WriteOnly would empty it.
            if (keepTimes && copy.open(QIODevice::ReadWrite))
                copy.setFileTime(it.fileInfo().lastModified(), QFileDevice::FileModificationTime);
        }
    }

    // Members are destroyed from last to first, so the two folders, declared first, outlive the
    // scopes that refer to them.
    QTemporaryDir FProgram;
    QTemporaryDir FSettings;

public:
    TScriptedUiService Script;

private:
    std::unique_ptr<TUiServiceScope> FScope;
    std::unique_ptr<TExePathScope> FExe;
};
