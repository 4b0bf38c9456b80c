/*
 * Points the global main options at two folders inside a temporary directory before a test and
 * frees them again after it. Tests place files with Write, narrow the rights with Grant and then
 * check the outcome with Read, Names and MessageTexts.
 */
#pragma once

#include "foundation/settings/UMainOptions.h"
#include "foundation/ui/ScriptedUiService.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A public and a private template folder of their own, with every permission granted, and a scripted UI.
class TemplateFolders : public testing::Test
{
protected:
    TemplateFolders() : FUi(FScript)
    {
        // The options are global, so what an earlier test set is dropped before the new paths and
        // permissions go in.
        FreeMainOptions();
        QDir().mkpath(Public());
        QDir().mkpath(Private());
        MainOptions().SetPublicTemplatePath(Public());
        MainOptions().SetPrivateTemplatePath(Private());
        Grant(false, All());
        Grant(true, All());
    }
    // The body runs before the members are destroyed, so the options go while the folder still
    // exists.
    ~TemplateFolders() override { FreeMainOptions(); }

    static TFilePermissions All() { return {true, true, true, true, true, true}; }
    static TFilePermissions ReadOnly() { return {true, true, false, false, false, false}; }
    static void Grant(bool isPrivate, const TFilePermissions& p)
    {
        MainOptions().SetPermissions(isPrivate, p);
    }

    QString Public() const { return FDir.filePath(QStringLiteral("public")) + u'/'; }
    QString Private() const { return FDir.filePath(QStringLiteral("private")) + u'/'; }

    static void Write(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        // A failed ASSERT_TRUE leaves only Write; the calling test runs on with the failure
        // recorded.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    static QByteArray Read(const QString& file)
    {
        QFile f(file);
        // The marker tells a file that cannot be opened from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // The names in a folder, hidden ones included.
    static QStringList Names(const QString& folder)
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    std::vector<QString> MessageTexts() const
    {
        std::vector<QString> texts;
        for (const auto& call : FScript.MessageCalls()) texts.push_back(call.Message.Msg);
        return texts;
    }

    QTemporaryDir FDir;
    TScriptedUiService FScript;
    TUiServiceScope FUi;
};
