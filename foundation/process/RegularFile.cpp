#include "foundation/process/RegularFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int OpenRegularFile(const QString& fileName, int flags)
{
    if (fileName.isEmpty()) return -1;
    const int fd =
        ::open(QFile::encodeName(fileName).constData(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    // Plain files never wait anyway; the flag goes so that later readers see an ordinary descriptor.
    const int status = ::fcntl(fd, F_GETFL);
    if (status >= 0 && (status & O_NONBLOCK) != 0) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    return fd;
}

bool OpenRegularForReading(QFile& file, const QString& fileName, QString* error)
{
    if (file.isOpen()) file.close();
    file.setFileName(fileName);
    const int fd = OpenRegularFile(fileName, O_RDONLY);
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        const int code = errno;
        if (fd >= 0) ::close(fd);
        if (error)
            *error = code == EINVAL ? QStringLiteral("Keine gewoehnliche Datei: %1").arg(fileName)
                                    : QString::fromLocal8Bit(std::strerror(code));
        return false;
    }
    return true;
}
