#include "foundation/decl/Paths.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <unistd.h>

QString GetExeFileName()
{
    QString exe;
    if (QCoreApplication::instance()) exe = QCoreApplication::applicationFilePath();
    if (exe.isEmpty()) {
        char buf[4096];
        const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
        if (n > 0) exe = QString::fromLocal8Bit(buf, n);
    }
    return exe;
}

namespace {

QString& ExePathOverride()
{
    static QString folder;
    return folder;
}

} // namespace

QString GetExePath()
{
    if (!ExePathOverride().isEmpty()) return ExePathOverride();
    QString dir = QFileInfo(GetExeFileName()).absolutePath();
    if (!dir.endsWith(u'/')) dir += u'/';
    return dir;
}

TExePathScope::TExePathScope(const QString& folder) : FPrevious(ExePathOverride())
{
    QString dir = folder;
    if (!dir.isEmpty() && !dir.endsWith(u'/')) dir += u'/';
    ExePathOverride() = dir;
}

TExePathScope::~TExePathScope()
{
    ExePathOverride() = FPrevious;
}
