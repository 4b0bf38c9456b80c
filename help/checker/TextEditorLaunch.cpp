/*
 * Finds the desktop's text editor and starts it on a file. The id of the default application leads
 * to a desktop entry, its Exec line is split into an argument list, and the file is added as the
 * last argument. A lookup that finds nothing gives an empty result, which ends as false in the
 * launcher.
 */
#include "help/checker/TextEditorLaunch.h"

#include "app/fileassoc/MimeAppsList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString DefaultDesktopId()
{
    QStringList lists;
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        lists << dir + QStringLiteral("/mimeapps.list");
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
        lists << dir + QStringLiteral("/mimeapps.list");
    // The first usable entry wins. Configuration folders come before application folders, and Qt
    // puts the user's own folder first in each group, so a user's choice beats the system's.
    for (const QString& list : lists) {
        bool present = false;
        const QString value = MimeAppsDefault(ReadAll(list), QStringLiteral("text/plain"), &present);
        if (present && !FirstDesktopId(value).isEmpty()) return FirstDesktopId(value);
    }
    return QString();
}

} // namespace

QStringList PlainTextEditorCommand()
{
    const QString id = DefaultDesktopId();
    if (id.isEmpty()) return {};
    const QString entry = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
    if (entry.isEmpty()) return {};
    QString exec;
    bool inEntry = false;
    for (const QString& raw : QString::fromUtf8(ReadAll(entry)).split(u'\n')) {
        const QString line = raw.trimmed();
        // Other groups of the entry can have their own Exec key, so the flag drops again at the
        // next group header.
        if (line.startsWith(u'[')) inEntry = line == QLatin1String("[Desktop Entry]");
        else if (inEntry && line.startsWith(QLatin1String("Exec="))) {
            exec = line.mid(5);
            break;
        }
    }
    QStringList command;
    // "edit --wait %F" becomes {"edit", "--wait"}: an argument that is only a field code goes.
    for (const QString& part : QProcess::splitCommand(exec))
        if (!(part.size() == 2 && part[0] == u'%')) command << QString(part).replace(QStringLiteral("%%"), QStringLiteral("%"));
    return command;
}

bool OpenInPlainTextEditor(const QString& fileName)
{
    QStringList command = PlainTextEditorCommand();
    if (command.isEmpty()) return false;
    const QString program = command.takeFirst();
    return QProcess::startDetached(program, command << QFileInfo(fileName).absoluteFilePath());
}
