/*
 * Supplies the per-user folders, program paths and external tool runs that file association work
 * needs; nothing is cached, so each call reads the environment afresh.
 */
#include "app/fileassoc/FileAssocEnvironment.h"

#include "foundation/decl/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

QString XdgBaseFolder(const char* variable, const QString& fallback)
{
    const QString value = qEnvironmentVariable(variable);
    // A relative value counts as unset: XDG_DATA_HOME=data still gives .local/share under the home
    // folder.
    if (!value.isEmpty() && QDir::isAbsolutePath(value)) return QDir::cleanPath(value);
    return QDir::cleanPath(QDir::homePath() + QLatin1Char('/') + fallback);
}

QString TXdgFileAssocEnvironment::DataHome() const
{
    return XdgBaseFolder("XDG_DATA_HOME", QStringLiteral(".local/share"));
}

QString TXdgFileAssocEnvironment::ConfigHome() const
{
    return XdgBaseFolder("XDG_CONFIG_HOME", QStringLiteral(".config"));
}

QString TXdgFileAssocEnvironment::ProgramPath() const
{
    // No separator is inserted, so GetExePath() has to end with one.
    return GetExePath() + QFileInfo(GetExeFileName()).fileName();
}

QString TXdgFileAssocEnvironment::IconFolder() const
{
    return GetExePath() + QStringLiteral("icons");
}

IFileAssocEnvironment::TToolResult TXdgFileAssocEnvironment::RunTool(const QString& tool,
                                                                      const QStringList& arguments,
                                                                      QString& output)
{
    output.clear();
    const QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty()) return trMissing;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(path, arguments);
    // A tool that is found but cannot be started also reports trMissing.
    if (!p.waitForStarted()) return trMissing;
    const bool ended = p.waitForFinished(60000);
    // Read before the timeout check, so a tool stopped after 60 seconds still hands back its
    // partial output, stderr included.
    output = QString::fromLocal8Bit(p.readAll()).trimmed();
    if (!ended) {
        p.kill();
        p.waitForFinished();
        return trFailed;
    }
    // A crash leaves the exit code meaningless, hence the status test first.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 ? trOk : trFailed;
}
