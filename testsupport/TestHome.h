#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

// A test process gets a home, XDG folders and a temporary folder of its own: settings, templates, caches and
// temporary files that a test does not redirect itself land there, never in the real user's folders, and two
// test processes never share them (a test that looks for what the program left in the temporary folder sees
// only its own process's files, not those of a test running beside it).
// The environment is set before the application object exists, so that every path Qt derives follows it.
// A test program started by a test (a second instance, a helper that ends without unwinding) keeps the
// folders of the process that started it.
class TTestHome
{
public:
    TTestHome()
    {
        if (qEnvironmentVariableIsSet("PEL_TEST_HOME")) return;
        FRoot = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/pel-test-home-XXXXXX"));
        if (!FRoot->isValid()) return;
        const QString root = FRoot->path();
        qputenv("PEL_TEST_HOME", QFile::encodeName(root));
        Set("HOME", root + QStringLiteral("/home"));
        Set("XDG_DATA_HOME", root + QStringLiteral("/home/.local/share"));
        Set("XDG_CONFIG_HOME", root + QStringLiteral("/home/.config"));
        Set("XDG_CACHE_HOME", root + QStringLiteral("/home/.cache"));
        Set("XDG_STATE_HOME", root + QStringLiteral("/home/.local/state"));
        Set("TMPDIR", root + QStringLiteral("/tmp"));
    }

private:
    static void Set(const char* name, const QString& folder)
    {
        QDir().mkpath(folder);
        qputenv(name, QFile::encodeName(folder));
    }

    std::unique_ptr<QTemporaryDir> FRoot;
};
