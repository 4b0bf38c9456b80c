/*
 * Provides the process-wide setup, scratch files and failure exit shared by the fuzz targets.
 * Everything is created on first use in function-local statics and reused for all later inputs.
 */
#include "fuzz/FuzzSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

void FuzzStartCore()
{
    // Whichever start function runs first decides the kind of application object; later calls
    // change nothing.
    if (QCoreApplication::instance()) return;
    // Qt keeps referring to argc and argv, so they must live as long as the application.
    static int argc = 1;
    static char name[] = "pelmora-fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

void FuzzStartGui()
{
    if (QCoreApplication::instance()) return;
    // Qt reads the platform when QApplication is constructed, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "pelmora-fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

QString FuzzScratchFolder()
{
    static const std::unique_ptr<QTemporaryDir> dir = std::make_unique<QTemporaryDir>();
    return dir->path();
}

QString FuzzScratchFile(const QString& name, const QByteArray& bytes)
{
    const QString path = FuzzScratchFolder() + QLatin1Char('/') + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        FuzzFault("scratch file cannot be written");
    return path;
}

void FuzzFault(const char* what)
{
    std::fprintf(stderr, "fuzz property violated: %s\n", what);
    std::fflush(stderr);
    std::abort();
}
