#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

// A test process gets a home and XDG folders of its own: settings, templates and caches that a test does not
// redirect itself land there, never in the real user's folders, and two test processes never share them.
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
    }

private:
    static void Set(const char* name, const QString& folder)
    {
        QDir().mkpath(folder);
        qputenv(name, QFile::encodeName(folder));
    }

    std::unique_ptr<QTemporaryDir> FRoot;
};
