#pragma once

// A temporary program folder with the German and English help source folders, temporary settings, a
// scripted UI service that records the messages, and the switch that allows help editing.

#include "foundation/decl/Paths.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/ui/ScriptedUiService.h"
#include "help/runtime/HlpFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

class THelpSourceFixture : public testing::Test
{
protected:
    THelpSourceFixture() : FUi(FScript), FProgram(FFolder.path())
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, FSettings.filePath(QStringLiteral("user")));
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, FSettings.filePath(QStringLiteral("system")));
        // The user's data folder, where backups and bookmarks go, is the test's own.
        qputenv("XDG_DATA_HOME", FSettings.filePath(QStringLiteral("data")).toLocal8Bit());
        ResetHelpSession();
        QDir(FFolder.path()).mkpath(QStringLiteral("Hilfe/Source/Common"));
        QDir(FFolder.path()).mkpath(QStringLiteral("Help/Source"));
    }
    ~THelpSourceFixture() override
    {
        ResetHelpSession();
        qunsetenv("XDG_DATA_HOME");
    }

    static void AllowEditing(bool allowed) { RegWriteInt(QStringLiteral("Help"), QStringLiteral("CanEdit"), allowed); }
    QString Path(const QString& name) const { return FFolder.path() + u'/' + name; }
    void Write(const QString& name, const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(Path(name)).path());
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray Read(const QString& name) const
    {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
    bool Exists(const QString& name) const { return QFileInfo::exists(Path(name)); }
    // Every file below the program folder, with its bytes.
    QMap<QString, QByteArray> Snapshot() const
    {
        QMap<QString, QByteArray> files;
        QDir root(FFolder.path());
        for (const QFileInfo& info : root.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (info.isDir()) {
                QDir sub(info.filePath());
                for (const QString& n : SubFiles(sub)) files.insert(root.relativeFilePath(n), ReadAbs(n));
            } else
                files.insert(info.fileName(), ReadAbs(info.filePath()));
        }
        return files;
    }
    // Makes the folder unwritable: by its mode, or for the superuser (who writes anyway) by putting a plain
    // file in its place while the folder waits under another name. The returned call undoes it.
    std::function<void()> BlockFolder(const QString& name) const
    {
        const QString path = Path(name);
        if (geteuid() != 0) {
            chmod(QFile::encodeName(path).constData(), 0555);
            return [path] { chmod(QFile::encodeName(path).constData(), 0755); };
        }
        const QString aside = path + QStringLiteral(".aside");
        QDir().rename(path, aside);
        QFile stand(path);
        stand.open(QIODevice::WriteOnly);
        stand.close();
        return [path, aside] {
            QFile::remove(path);
            QDir().rename(aside, path);
        };
    }
    int MessageCount() const { return static_cast<int>(FScript.MessageCalls().size()); }

    QTemporaryDir FFolder;
    QTemporaryDir FSettings;
    TScriptedUiService FScript;
    TUiServiceScope FUi;
    TExePathScope FProgram;

private:
    static QStringList SubFiles(const QDir& dir)
    {
        QStringList out;
        for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
            out += info.isDir() ? SubFiles(QDir(info.filePath())) : QStringList{info.filePath()};
        return out;
    }
    static QByteArray ReadAbs(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};
