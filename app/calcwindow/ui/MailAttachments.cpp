#include "app/calcwindow/ui/MailAttachments.h"

#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QDir>
#include <QFile>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString& Folder()
{
    static QString folder;
    return folder;
}

QString CleanName(const QString& name)
{
    QString clean = name;
    for (QChar& c : clean)
        if (c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?' || c == u'"' || c == u'<' ||
            c == u'>' || c == u'|' || c.unicode() < 32)
            c = u'_';
    clean = clean.trimmed();
    if (clean.isEmpty() || clean == QStringLiteral(".") || clean == QStringLiteral("..")) clean = QStringLiteral("_");
    return clean;
}

} // namespace

QString MailAttachmentFolder()
{
    return Folder();
}

QString MailAttachmentPath(const QString& name)
{
    if (Folder().isEmpty()) {
        // mkdtemp makes the folder with mode 0700 under a name nobody could have planted.
        QByteArray pattern = QFile::encodeName(QDir(QDir::tempPath()).filePath(QStringLiteral("pelmora-mail-XXXXXX")));
        if (!::mkdtemp(pattern.data())) {
            KelMessageDlg(Translate("Die temporaere Datei \"%s\" konnte nicht erstellt werden.")
                              .replace(QStringLiteral("%s"), CleanName(name)),
                          mtError, MsgButtons({mbOK}), 0);
            return {};
        }
        Folder() = QFile::decodeName(pattern);
    }
    const QString path = QDir(Folder()).filePath(CleanName(name));
    QFile::remove(path);
    return path;
}

void RemoveMailAttachments()
{
    if (Folder().isEmpty()) return;
    QDir(Folder()).removeRecursively();
    Folder().clear();
}
