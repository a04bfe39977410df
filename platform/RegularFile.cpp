#include "RegularFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool Refuse(QString* why, const QString& text) {
    if (why)
        *why = text;
    return false;
}

QString KindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    if (S_ISCHR(mode))
        return QStringLiteral("a character device");
    if (S_ISBLK(mode))
        return QStringLiteral("a block device");
    return QStringLiteral("something else");
}

OpenResult Fail(OpenResult result, QString* why, const QString& reason) {
    if (why)
        *why = reason;
    return result;
}

} // namespace

bool openRegularFile(const QString& path, QFile& file, QString* why) {
    if (path.isEmpty())
        return Refuse(why, QStringLiteral("no file named"));
    // O_NONBLOCK: a FIFO opens at once instead of waiting for a writer, and is then refused.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return Refuse(why, errno == ELOOP ? QStringLiteral("a symbolic link")
                                          : QString::fromLocal8Bit(std::strerror(errno)));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Refuse(why, QStringLiteral("not a regular file"));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Refuse(why, file.errorString());
    }
    return true;
}

qint64 regularFileSize(const QString& path) {
    struct stat info {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    return info.st_size;
}

OpenResult openResolvedRegularFile(const QString& path, QFile* file, FileIdentity* identity, QString* why) {
    if (path.isEmpty())
        return Fail(OpenResult::Missing, why, QStringLiteral("not found"));
    // The kernel follows the links on the way, under its own rules: where it protects links in folders open to
    // all, one that another account planted there is not followed. O_PATH opens nothing yet, so a FIFO cannot
    // hold this and a device is not started.
    const int found = ::open(QFile::encodeName(path).constData(), O_PATH | O_CLOEXEC);
    if (found < 0) {
        const int error = errno;
        return Fail(error == ENOENT || error == ENOTDIR ? OpenResult::Missing : OpenResult::Unreadable, why,
                    QString::fromLocal8Bit(std::strerror(error)));
    }
    struct stat before {};
    if (::fstat(found, &before) != 0 || !S_ISREG(before.st_mode)) {
        const mode_t mode = before.st_mode;
        ::close(found);
        return Fail(OpenResult::NotRegular, why, KindOf(mode));
    }
    // Its descriptor's entry in /proc always leads to the very file found, whatever has been put at its path since,
    // so the file opened for reading is the one just checked.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(found);
    const int fd = ::open(self.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    const int openError = errno;
    ::close(found);
    if (fd < 0)
        return Fail(OpenResult::Unreadable, why, QString::fromLocal8Bit(std::strerror(openError)));
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Fail(OpenResult::Unreadable, why, file->errorString());
    }
    identity->device = quint64(before.st_dev);
    identity->inode = quint64(before.st_ino);
    return OpenResult::Opened;
}

} // namespace platform
