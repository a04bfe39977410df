#pragma once

// A file or folder that not even root may remove or change while its immutable flag is on; the flag goes with the
// object. Root may remove any file from a folder it can write into: such a file stands in for another account's
// file in a folder shared like /tmp, which an ordinary user may not remove or replace, and such a folder for one
// that takes no new entry.

#include <fcntl.h>
#include <linux/fs.h>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>
#include <utility>

struct ImmutableFile {
    std::string path;
    bool set = false;
    explicit ImmutableFile(std::string file) : path(std::move(file)) { set = setFlag(true); }
    ~ImmutableFile() {
        if (set)
            setFlag(false);
    }
    bool setFlag(bool on) const {
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    }
};
