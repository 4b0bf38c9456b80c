#pragma once

#include "foundation/decl/Paths.h"
#include "foundation/stream/LumBinaryTag.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/ui/ScriptedUiService.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The converted fixture folders of the build tree: "material", "motors", "twotables".
inline QString FixtureFolder(const QString& set)
{
    return QStringLiteral(DB_FIXTURE_DIR "/") + set + u'/';
}

// Copies every table file of a fixture folder into the target folder (created when needed).
inline void CopyFixture(const QString& set, const QString& target)
{
    QDir().mkpath(target);
    const QDir src(FixtureFolder(set));
    for (const QString& f : src.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(src.filePath(f), QDir(target).filePath(f))) << f.toStdString();
}

// A record's document form without the time of the save, so that two saves of equal records compare equal.
template <class Record> QByteArray DocumentFormOf(Record& record)
{
    TMxFile file;
    file.SetCompressionMethod(TECompressionMethod::cmNone);
    record.SaveToTag(file, file.ItemsTag()->AddTag(QStringLiteral("Record")));
    QByteArray bytes = file.SaveToBytes();
    const qsizetype date = bytes.indexOf("SaveDate");
    if (date >= 0) bytes.replace(date + 9, 8, QByteArray(8, '\0'));
    return bytes;
}

inline QString Slashed(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// Every database test: settings in a temporary store with empty folder settings, an empty program folder
// of its own (so the build's shipped Daten/ is not found by accident) and a scripted user.
class DBTest : public testing::Test
{
protected:
    DBTest() : FProgram(FProgramDir.path()), FUi(FScript)
    {
        static QTemporaryDir settings;
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           settings.filePath(QStringLiteral("user")));
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope,
                           settings.filePath(QStringLiteral("system")));
        MainOptions().SetUseDefaultDBPath(false);
        MainOptions().SetDefaultDBPath(QString());
        MainOptions().SetMaterialsDBPath(QString());
        MainOptions().SetPumpMotorDBPath(QString());
        // The mixture lists the start writes where they are missing.
        QDir().mkpath(settings.filePath(QStringLiteral("public")));
        QDir().mkpath(settings.filePath(QStringLiteral("private")));
        MainOptions().SetPublicTemplatePath(settings.filePath(QStringLiteral("public")) + u'/');
        MainOptions().SetPrivateTemplatePath(settings.filePath(QStringLiteral("private")) + u'/');
    }

    QString ProgramFolder() const { return Slashed(FProgramDir.path()); }
    // A fresh folder below the test's temporary folder, with a trailing separator.
    QString NewFolder(const QString& name)
    {
        const QString path = Slashed(FWork.filePath(name));
        QDir().mkpath(path);
        return path;
    }
    void AcceptFile(const QString& fileName)
    {
        TScriptedUiService::Answer a;
        a.Accepted = true;
        a.Text = fileName;
        FScript.Script(a);
    }
    std::vector<TScriptedUiService::Call> FileCalls() const
    {
        std::vector<TScriptedUiService::Call> out;
        for (const auto& c : FScript.Calls())
            if (c.kind == TScriptedUiService::Call::ckFile) out.push_back(c);
        return out;
    }
    std::vector<QString> Messages() const
    {
        std::vector<QString> out;
        for (const auto& c : FScript.MessageCalls()) out.push_back(c.Message.Msg);
        return out;
    }

    QTemporaryDir FProgramDir;
    QTemporaryDir FWork;
    TExePathScope FProgram;
    TScriptedUiService FScript;
    TUiServiceScope FUi;
};

// The failure message of a table file that cannot be read.
inline QString NotOpened(const QString& incomplete, const QString& fileName)
{
    return incomplete + QStringLiteral(":\r[") + fileName + QStringLiteral("] kann nicht geoeffnet werden.");
}
