#include "foundation/process/AtomicSave.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString cCopyMark = QStringLiteral(".pelsave-");
constexpr int cCopyLetters = 6;

QString CopyPrefix(const QFileInfo& target)
{
    return QLatin1Char('.') + target.fileName() + cCopyMark;
}

QString RandomLetters()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    QString s;
    for (int i = 0; i < cCopyLetters; ++i) s += QLatin1Char(letters[QRandomGenerator::global()->bounded(52)]);
    return s;
}

// The file a save of target replaces: a symbolic link's final target.
QString SaveTarget(const QString& target)
{
    const QFileInfo info(target);
    if (!info.isSymLink()) return info.absoluteFilePath();
    const QString resolved = info.canonicalFilePath();
    return resolved.isEmpty() ? QFileInfo(info.symLinkTarget()).absoluteFilePath() : resolved;
}

QString Errno()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool WriteAll(int fd, const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= n;
    }
    return true;
}

} // namespace

QStringList StaleSaveCopies(const QString& target)
{
    const QFileInfo info(SaveTarget(target));
    const QString prefix = CopyPrefix(info);
    return StaleTemporaryFiles(
        info.absolutePath(),
        QRegularExpression(
            QStringLiteral("^%1[A-Za-z]{%2}$").arg(QRegularExpression::escape(prefix)).arg(cCopyLetters)));
}

QStringList StaleTemporaryFiles(const QString& folder, const QRegularExpression& name)
{
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-cStaleSaveCopySeconds);
    QStringList stale;
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& n : names) {
        if (!name.match(n).hasMatch()) continue;
        const QString path = dir.filePath(n);
        struct stat st
        {
        };
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid())
            continue;
        if (QFileInfo(path).lastModified().toUTC() > before) continue;
        stale << path;
    }
    return stale;
}

bool WriteFileAtomically(const QString& target, const QByteArray& bytes, QString& error)
{
    const QString final = SaveTarget(target);
    const QFileInfo info(final);
    const QString copy = info.absoluteDir().filePath(CopyPrefix(info) + RandomLetters());
    const QByteArray copyName = QFile::encodeName(copy);
    const QByteArray finalName = QFile::encodeName(final);
    // The umask applies to a new file as to any other the user makes.
    const int fd = ::open(copyName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = Errno();
        return false;
    }
    struct stat old
    {
    };
    bool ok = WriteAll(fd, bytes);
    if (ok && ::stat(finalName.constData(), &old) == 0) ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    ok = ok && ::fsync(fd) == 0;
    if (!ok) error = Errno();
    if (::close(fd) != 0 && ok) {
        error = Errno();
        ok = false;
    }
    if (ok && ::rename(copyName.constData(), finalName.constData()) != 0) {
        error = Errno();
        ok = false;
    }
    if (!ok) {
        ::unlink(copyName.constData());
        return false;
    }
    for (const QString& stale : StaleSaveCopies(final)) QFile::remove(stale);
    return true;
}
