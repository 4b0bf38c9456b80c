#include "foundation/process/KelProcs.h"

#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <limits>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace {

// Fills each "%s" of a translated resource text with the next argument.
QString FormatS(const QString& pattern, const QStringList& args)
{
    QString r;
    qsizetype pos = 0;
    int next = 0;
    for (;;) {
        const qsizetype p = pattern.indexOf(QLatin1String("%s"), pos);
        if (p < 0 || next >= args.size()) break;
        r += pattern.mid(pos, p - pos) + args[next++];
        pos = p + 2;
    }
    return r + pattern.mid(pos);
}

enum TLockError
{
    leCannotWrite = 1,
    leCannotCreate = 2,
    leLockedByOther = 3
};

void ReportLockError(TLockError error, const QString& lockFile, bool note, const QString& user,
                     const QString& time)
{
    const QString folder = QDir::toNativeSeparators(QFileInfo(lockFile).absolutePath() + u'/');
    QString msg;
    if (error == leLockedByOther)
        msg = FormatS(Translate("Die Datenbank im Verzeichnis %s ist von %s gesperrt (%s)."),
                      {folder, user, time});
    else
        msg = FormatS(Translate("In das Verzeichnis %s kann nicht geschrieben werden."), {folder});
    if (note)
        msg += QStringLiteral("\r\r") +
               Translate("Die Datenbank wird im Modus [nur lesen] geoeffnet, kann aber in "
                         "einem anderen Verzeichnis gespeichert werden.");
    KelMessageDlg(msg, mtInformation, MsgButtons({mbOK}), 0);
}

// The caller treats a handle of 0 as "none": keep a lock off descriptor 0.
int AwayFromZero(int fd)
{
    if (fd != 0) return fd;
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 1);
    ::close(fd);
    return moved;
}

// An open-file-description lock: other processes and other opens see it; it
// goes when the descriptor is closed or the process ends.
enum class TLockResult
{
    lrTaken,
    lrHeld,
    lrFailed
};
TLockResult TryLock(int fd)
{
    struct flock fl = {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &fl) == 0) return TLockResult::lrTaken;
    return (errno == EAGAIN || errno == EACCES) ? TLockResult::lrHeld : TLockResult::lrFailed;
}

bool WriteAll(int fd, const QByteArray& bytes)
{
    if (::ftruncate(fd, 0) != 0) return false;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::pwrite(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done), done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += n;
    }
    return ::fsync(fd) == 0 || errno == EINVAL;
}

QByteArray ReadAll(int fd)
{
    QByteArray bytes;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        bytes.append(buf, n);
        if (bytes.size() > 65536) // a lock file holds two short lines
            break;
    }
    return bytes;
}

QString LockTimeText()
{
    const QDateTime now = QDateTime::currentDateTime();
    return QLocale().toString(now.date(), QLocale::ShortFormat) + u' ' +
           now.time().toString(QStringLiteral("HH:mm:ss"));
}

bool LookUpUser(const QByteArray& name, uid_t uid, bool byName, passwd& pw, std::vector<char>& buf)
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    buf.resize(size > 0 ? static_cast<std::size_t>(size) : 16384);
    for (;;) {
        passwd* found = nullptr;
        const int rc = byName ? ::getpwnam_r(name.constData(), &pw, buf.data(), buf.size(), &found)
                              : ::getpwuid_r(uid, &pw, buf.data(), buf.size(), &found);
        if (rc == ERANGE && buf.size() < (1u << 20)) {
            buf.resize(buf.size() * 2);
            continue;
        }
        return rc == 0 && found;
    }
}

// "Full Name,Room,Phone,...": the full name is the first field.
QString FullNameOf(const char* gecos)
{
    if (!gecos) return QString();
    return QString::fromLocal8Bit(gecos).section(u',', 0, 0).trimmed();
}

bool IsOwnProgramFile(const QString& fileName)
{
    if (!QCoreApplication::instance()) return false;
    const QString own = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    const QString asked = QFileInfo(fileName).canonicalFilePath();
    return !own.isEmpty() && own == asked;
}

bool ToInt(const QString& s, int& value)
{
    bool ok = false;
    value = s.toInt(&ok);
    return ok;
}

} // namespace

const QString cProductVersion = QString::number(cVersionMajor) + u'.' + QString::number(cVersionMinor);
const QString cFileVersion =
    BuildNoToString(static_cast<std::uint32_t>(cVersionMajor << 16 | cVersionMinor),
                    static_cast<std::uint32_t>(cVersionRelease << 16 | cVersionBuild));

const std::array<const char*, 10> cVersionInfoKeys{
    "CompanyName",     "FileDescription",  "FileVersion", "InternalName",   "LegalCopyright",
    "LegalTrademarks", "OriginalFilename", "ProductName", "ProductVersion", "Comments"};

void GetAndSetLockDB(const QString& LockFileName, bool ReadOnlyNote, bool& Locked, int& Handle)
{
    Locked = true;
    if (Handle > 0) ::close(Handle);
    Handle = 0;
    const QByteArray path = QFile::encodeName(LockFileName);

    if (!QFileInfo::exists(LockFileName)) {
        const int created = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
        if (created < 0) {
            Handle = -1;
            ReportLockError(leCannotCreate, LockFileName, ReadOnlyNote, QString(), QString());
            return;
        }
        ::close(created);
    }

    int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        // Not writable for us: no one else's lock to report, we just cannot write there.
        Handle = -1;
        ReportLockError(leCannotWrite, LockFileName, ReadOnlyNote, QString(), QString());
        return;
    }
    fd = AwayFromZero(fd);
    const TLockResult lock = fd < 0 ? TLockResult::lrFailed : TryLock(fd);
    if (lock == TLockResult::lrTaken) {
        // Rewritten in place under the lock: closing and reopening would let
        // another process slip in between.
        const QString lines = GetWindowsNetUserName() + u'\n' + LockTimeText() + u'\n';
        if (!WriteAll(fd, lines.toUtf8())) {
            ::close(fd);
            Handle = -1;
            ReportLockError(leCannotWrite, LockFileName, ReadOnlyNote, QString(), QString());
            return;
        }
        Handle = fd;
        Locked = false;
        return;
    }
    if (fd >= 0) ::close(fd);
    Handle = -1;
    if (lock == TLockResult::lrFailed) {
        ReportLockError(leCannotWrite, LockFileName, ReadOnlyNote, QString(), QString());
        return;
    }

    const int reader = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (reader < 0) return;
    const QStringList lines = QString::fromUtf8(ReadAll(reader)).split(u'\n');
    ::close(reader);
    auto line = [&lines](int i) { return i < lines.size() ? QString(lines[i]).remove(u'\r') : QString(); };
    ReportLockError(leLockedByOther, LockFileName, ReadOnlyNote, line(0), line(1));
}

void ReleaseLockDB(int& Handle)
{
    if (Handle > 0) ::close(Handle);
    Handle = 0;
}

QString GetWinUserName()
{
    passwd pw{};
    std::vector<char> buf;
    if (!LookUpUser(QByteArray(), ::geteuid(), false, pw, buf)) return QString();
    return QString::fromLocal8Bit(pw.pw_name);
}

QString GetWindowsNetUserName()
{
    const QString login = GetWinUserName();
    TUserInfo3 info;
    if (!login.isEmpty() && GetUserInfo(QString(), login, info) == NERR_Success &&
        !info.usri3_full_name.isEmpty())
        return info.usri3_full_name;
    return login;
}

std::uint32_t GetUserInfo(const QString& /*ServerName*/, const QString& UserName, TUserInfo3& Info)
{
    if (UserName.isEmpty()) return NERR_UserNotFound;
    passwd pw{};
    std::vector<char> buf;
    if (!LookUpUser(UserName.toLocal8Bit(), 0, true, pw, buf)) return NERR_UserNotFound;
    Info = TUserInfo3();
    Info.usri3_name = QString::fromLocal8Bit(pw.pw_name);
    Info.usri3_full_name = FullNameOf(pw.pw_gecos);
    Info.usri3_home_dir = QString::fromLocal8Bit(pw.pw_dir);
    Info.usri3_user_id = pw.pw_uid;
    Info.usri3_primary_group_id = pw.pw_gid;
    return NERR_Success;
}

bool RunningInVCL()
{
    return true;
}

bool GetVersionInfo(const QString& FileName, QString& ProductVersion, QString& FileVersion,
                    QString& ShortVersion)
{
    ProductVersion = FileVersion = ShortVersion = QStringLiteral("-");
    if (!IsOwnProgramFile(FileName)) return false;
    ProductVersion = cProductVersion;
    FileVersion = cFileVersion;
    ShortVersion = ShortBuildNo(FileVersion);
    return true;
}

bool GetVersionInfo(const QString& FileName, int& VersionNumber, int& Build, int& Release)
{
    QString product;
    QString file;
    QString shortVersion;
    const bool ok = GetVersionInfo(FileName, product, file, shortVersion);
    BuildNoToNumbers(file, VersionNumber, Build, Release);
    return ok;
}

void BuildNoToNumbers(const QString& BuildNo, int& VersionNumber, int& Build, int& Release)
{
    const QStringList parts = BuildNo.split(u'.');
    const qsizetype n = parts.size();
    QString first = parts.first();
    QString second = n >= 4 ? parts[n - 3] : QString();
    QString third = n >= 3 ? parts[n - 2] : QString();
    QString fourth = parts.last();
    if (second.isEmpty()) {
        // Three parts (or fewer): no build number, the rest moves up one place.
        second = third;
        third = fourth;
        fourth = QStringLiteral("0");
    }
    int major = 0;
    int minor = 0;
    VersionNumber = -1;
    if (n >= 3 && ToInt(first, major) && ToInt(second, minor)) {
        // A combined number beyond int is as unreadable as a part that is no number.
        const std::int64_t combined = std::int64_t(major) * 1000 + minor;
        if (combined >= std::numeric_limits<int>::min() && combined <= std::numeric_limits<int>::max())
            VersionNumber = int(combined);
    }
    if (!ToInt(third, Release)) Release = -1;
    if (!ToInt(fourth, Build)) Build = -1;
}

QString BuildNoToString(std::uint32_t MS, std::uint32_t LS)
{
    return QStringLiteral("%1.%2.%3.%4").arg(MS >> 16).arg(MS & 0xFFFF).arg(LS >> 16).arg(LS & 0xFFFF);
}

QString ShortBuildNo(const QString& BuildNo)
{
    const qsizetype p = BuildNo.lastIndexOf(u'.');
    return p < 0 ? BuildNo : BuildNo.left(p);
}

bool PointInRect(const TPoint& P, const TRect& R)
{
    return R.Left <= P.X && P.X <= R.Right && R.Top <= P.Y && P.Y <= R.Bottom;
}

bool FileDelete(const QString& FileName, bool ToRecycleBin, bool Confirm)
{
    const QFileInfo info(FileName);
    if (!info.exists() && !info.isSymLink()) return false;
    if (Confirm && KelMessageDlg(FormatS(Translate("Soll %s wirklich geloescht werden?"),
                                         {QDir::toNativeSeparators(FileName)}),
                                 mtConfirmation, MsgButtons({mbYes, mbNo}), 0) != mrYes)
        return false;
    if (ToRecycleBin) return QFile::moveToTrash(FileName);
    if (info.isDir() && !info.isSymLink()) return QDir(FileName).removeRecursively();
    return QFile::remove(FileName);
}

TFileLockResult TryWriteLock(int fd)
{
    if (fd < 0) return TFileLockResult::flFailed;
    switch (TryLock(fd)) {
    case TLockResult::lrTaken: return TFileLockResult::flTaken;
    case TLockResult::lrHeld: return TFileLockResult::flHeld;
    default: return TFileLockResult::flFailed;
    }
}
