#include "PrivateFiles.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr mode_t kPrivateFolder = 0700;
constexpr mode_t kReadableFolder = 0755;
constexpr mode_t kPrivateFile = 0600;

// The mode an entry of this user narrows to: a folder 0700, a file its owner's bits alone.
mode_t narrowed(const struct stat& status) {
    return S_ISDIR(status.st_mode) ? kPrivateFolder : (status.st_mode & 0700);
}

bool narrowDescriptor(int fd, bool withEntries);

// The entries of the folder open as fd, each looked at without following a link: links, and whatever is
// neither a file nor a folder (a FIFO, a socket, a device), are never opened.
bool narrowEntries(int fd) {
    const int listing = ::dup(fd);
    DIR* dir = listing < 0 ? nullptr : ::fdopendir(listing);
    if (!dir) {
        if (listing >= 0)
            ::close(listing);
        return false;
    }
    bool ok = true;
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        struct stat status;
        if (::fstatat(fd, name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
            ok = false;
            continue;
        }
        if (!S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode))
            continue;
        const int child = ::openat(fd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (child < 0 || !narrowDescriptor(child, true))
            ok = false;
        if (child >= 0)
            ::close(child);
    }
    ::closedir(dir);
    return ok;
}

bool narrowDescriptor(int fd, bool withEntries) {
    struct stat status;
    if (::fstat(fd, &status) != 0)
        return false;
    // Another account's file is not this program's to change.
    if (status.st_uid != ::geteuid())
        return true;
    const mode_t wanted = narrowed(status);
    if ((status.st_mode & 07777) != wanted && ::fchmod(fd, wanted) != 0)
        return false;
    return !withEntries || !S_ISDIR(status.st_mode) || narrowEntries(fd);
}

// Makes every missing folder of the absolute path with mode, given at creation so that the folder is never
// for a moment more open than that, however open the umask is. Only what is missing is made: folders above
// that are there stay as they are, links among them included.
bool makeMissingFolders(const QString& absolute, mode_t mode) {
    int made = absolute.size();
    struct stat status;
    while (made > 1 && ::stat(QFile::encodeName(absolute.left(made)).constData(), &status) != 0 && errno == ENOENT)
        made = absolute.lastIndexOf(QLatin1Char('/'), made - 1);
    for (int next = made; next < absolute.size();) {
        next = absolute.indexOf(QLatin1Char('/'), next + 1);
        if (next < 0)
            next = absolute.size();
        if (::mkdir(QFile::encodeName(absolute.left(next)).constData(), mode) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

} // namespace

bool makePrivateFolder(const QString& path) {
    if (path.isEmpty())
        return false;
    const QString absolute = QDir::cleanPath(QDir(path).absolutePath());
    if (!makeMissingFolders(absolute, kPrivateFolder))
        return false;
    const QByteArray name = QFile::encodeName(absolute);
    struct stat status;
    if (::lstat(name.constData(), &status) != 0)
        return false;
    if (S_ISLNK(status.st_mode))
        return ::stat(name.constData(), &status) == 0 && S_ISDIR(status.st_mode);
    // Also a folder just made: a umask that takes the owner's own rights leaves one the program could not use.
    return S_ISDIR(status.st_mode) && makePrivate(absolute);
}

bool makeOwnFolder(const QString& path, FolderReaders readers) {
    if (path.isEmpty())
        return false;
    const QString absolute = QDir::cleanPath(QDir(path).absolutePath());
    struct stat status;
    return makeMissingFolders(absolute, readers == FolderReaders::Everyone ? kReadableFolder : kPrivateFolder) &&
           ::stat(QFile::encodeName(absolute).constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

int openPrivateFile(const QString& path, bool append) {
    if (path.isEmpty())
        return -1;
    const int fd =
        ::open(QFile::encodeName(path).constData(),
               O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (append ? O_APPEND : 0), kPrivateFile);
    if (fd < 0)
        return -1;
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || !narrowDescriptor(fd, false) ||
        (!append && ::ftruncate(fd, 0) != 0) || ::fcntl(fd, F_SETFL, append ? O_APPEND : 0) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool replacePrivateFile(const QString& path, const QByteArray& bytes) {
    return replacePrivateFile(path, [&bytes](QIODevice& file) { return file.write(bytes) == bytes.size(); });
}

bool replacePrivateFile(const QString& path, const std::function<bool(QIODevice& file)>& write) {
    if (path.isEmpty())
        return false;
    // mkstemp makes the file 0600 with O_EXCL: no one else's file, and no link, is ever written to.
    QByteArray temporary = QFile::encodeName(path) + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return false;
    bool ok = false;
    {
        QFile file;
        ok = file.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle) && write(file) && file.flush();
    }
    ok = ok && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !ok || ::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    return true;
}

bool openOwnFile(const QString& path, QFile& file, QIODevice::OpenMode mode) {
    if (path.isEmpty())
        return false;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Checked on the descriptor that is read, so that nothing put at the name afterwards is read instead.
    struct stat status;
    const bool own = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid() &&
                     status.st_nlink == 1 && (status.st_mode & 022) == 0;
    if (!own || ::fcntl(fd, F_SETFL, 0) != 0 || !file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

bool makePrivate(const QString& path, bool withEntries) {
    const QByteArray name = QFile::encodeName(path);
    struct stat status;
    if (path.isEmpty() || ::lstat(name.constData(), &status) != 0)
        return false;
    if (!S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode))
        return S_ISLNK(status.st_mode);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = narrowDescriptor(fd, withEntries);
    ::close(fd);
    return ok;
}

} // namespace platform
