#include "PackageFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace mr {
namespace {

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a pipe";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    return "no regular file";
}

} // namespace

PackageFile::~PackageFile() {
    close();
}

void PackageFile::close() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_stat = {};
}

StepResult PackageFile::open(const std::string& path, int code) {
    close();
    m_path = path;
    // Non-blocking, so that a pipe at the path cannot hold the run before it is refused.
    m_fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0) {
        const int error = errno;
        if (error == ELOOP)
            return StepResult::error(code, path + " is a symbolic link; only the package file itself is read");
        return StepResult::error(code, "Cannot open " + path + ": " + std::strerror(error));
    }
    if (::fstat(m_fd, &m_stat) != 0 || !S_ISREG(m_stat.st_mode)) {
        ::close(m_fd);
        m_fd = -1;
        return StepResult::error(code, path + " is not a regular file");
    }
    ::fcntl(m_fd, F_SETFL, 0);
    ::posix_fadvise(m_fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    return StepResult::ok();
}

StepResult PackageFile::openChosen(const std::string& path, int code) {
    close();
    m_path = path;
    // The kernel follows the links on the way under its own rules (where it protects links in folders open to all,
    // one another account planted there is not followed). O_PATH opens nothing yet: a pipe cannot hold this and a
    // device is not started.
    const int found = ::open(path.c_str(), O_PATH | O_CLOEXEC);
    if (found < 0)
        return StepResult::error(code, "Cannot open " + path + ": " + std::strerror(errno));
    struct stat checked {};
    if (::fstat(found, &checked) != 0 || !S_ISREG(checked.st_mode)) {
        const mode_t mode = checked.st_mode;
        ::close(found);
        return StepResult::error(code, path + " is " + kindOf(mode) + ", not a file; another package file is needed");
    }
    // The descriptor's entry in /proc leads to the very file found, whatever has been put at its path since.
    const std::string self = "/proc/self/fd/" + std::to_string(found);
    m_fd = ::open(self.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    const int error = errno;
    ::close(found);
    if (m_fd < 0)
        return StepResult::error(code, "Cannot open " + path + ": " + std::strerror(error));
    if (::fstat(m_fd, &m_stat) != 0) {
        close();
        return StepResult::error(code, "Cannot open " + path + ": " + std::strerror(errno));
    }
    ::fcntl(m_fd, F_SETFL, 0);
    ::posix_fadvise(m_fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    return StepResult::ok();
}

bool isOwnAlone(const struct stat& status) {
    return status.st_uid == ::geteuid() && status.st_nlink == 1 && (status.st_mode & 022) == 0;
}

bool PackageFile::unchanged() const {
    struct stat now;
    if (m_fd < 0 || ::fstat(m_fd, &now) != 0)
        return false;
    // Not the change time: a file put in its place by name unlinks this one, which changes that alone.
    return now.st_size == m_stat.st_size && now.st_mtim.tv_sec == m_stat.st_mtim.tv_sec &&
           now.st_mtim.tv_nsec == m_stat.st_mtim.tv_nsec;
}

int PackageFile::unlinkIfStillThere() const {
    struct stat named;
    if (m_fd >= 0 && ::lstat(m_path.c_str(), &named) == 0 && named.st_dev == m_stat.st_dev &&
        named.st_ino == m_stat.st_ino && ::unlink(m_path.c_str()) != 0 && errno != ENOENT)
        return errno;
    return 0;
}

} // namespace mr
