#include "foundation/text/StartFiles.h"

#include "foundation/process/RegularFile.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>
#include <QStringList>

TStartFileRead ReadStartFile(const QString& path, qint64 limit, QByteArray& bytes)
{
    bytes.clear();
    QFile file;
    if (!QFile::exists(path)) return TStartFileRead::sfMissing;
    // A pipe or device in the file's place is refused rather than waited for.
    if (!OpenRegularForReading(file, path)) return TStartFileRead::sfUnreadable;
    // The size is asked first: a file growing while it is read is still cut at the limit.
    if (file.size() > limit) return TStartFileRead::sfTooLarge;
    bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError) {
        bytes.clear();
        return TStartFileRead::sfUnreadable;
    }
    if (bytes.size() > limit) {
        bytes.clear();
        return TStartFileRead::sfTooLarge;
    }
    return TStartFileRead::sfRead;
}

QString StartFileTooLargeText(const QString& path, qint64 limit)
{
    return Translate("Die Datei %1 ist groesser als %2 kB und wird nicht gelesen.")
        .arg(QDir::toNativeSeparators(path))
        .arg((limit + 1023) / 1024);
}

QString StartFileDamagedText(const QString& path)
{
    return Translate("Die Datei %1 kann nicht gelesen werden (beschaedigt?).").arg(QDir::toNativeSeparators(path));
}

void ReportStartFileOnce(const QString& path, const QString& text)
{
    static QSet<QString> reported;
    const QString key = QFileInfo(path).absoluteFilePath();
    if (reported.contains(key)) return;
    reported.insert(key);
    KelMessageDlg(text, mtWarning, MsgButtons({mbOK}), 0);
}

bool ReadStartTextFile(const QString& path, qint64 limit, QString& text)
{
    text.clear();
    QByteArray bytes;
    switch (ReadStartFile(path, limit, bytes)) {
    case TStartFileRead::sfMissing: return false;
    case TStartFileRead::sfTooLarge: ReportStartFileOnce(path, StartFileTooLargeText(path, limit)); return false;
    case TStartFileRead::sfUnreadable: ReportStartFileOnce(path, StartFileDamagedText(path)); return false;
    case TStartFileRead::sfRead: break;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8.decode(bytes);
    if (utf8.hasError() || bytes.contains('\0')) {
        ReportStartFileOnce(path, StartFileDamagedText(path));
        return false;
    }
    text = std::move(decoded);
    return true;
}

QString SkippedLineList(const std::vector<int>& lines)
{
    constexpr std::size_t cShown = 20;
    QStringList parts;
    for (std::size_t i = 0; i < lines.size() && i < cShown; ++i) parts.append(QString::number(lines[i]));
    QString text = parts.join(QStringLiteral(", "));
    if (lines.size() > cShown) text = Translate("%1, ... (%2 Zeilen)").arg(text).arg(lines.size());
    return text;
}
