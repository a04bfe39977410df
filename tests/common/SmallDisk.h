#pragma once

// A file system of its own for a test, of the size given as tmpfs takes it ("4m"): a tmpfs mounted on a fresh
// folder of the temporary folder, which only root may do. It is unmounted and its folder removed with the object.

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

class SmallDisk {
public:
    explicit SmallDisk(const std::string& size) {
        if (::geteuid() != 0) {
            why = "mounting a small file system needs root";
            return;
        }
        char pattern[] = "/tmp/small-disk-XXXXXX";
        if (!::mkdtemp(pattern)) {
            why = std::string("cannot make a folder for it: ") + std::strerror(errno);
            return;
        }
        path = pattern;
        const std::string options = "size=" + size + ",mode=0755";
        mounted = ::mount("tmpfs", path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
        if (!mounted)
            why = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
    }
    ~SmallDisk() {
        if (mounted)
            ::umount2(path.c_str(), MNT_DETACH);
        if (!path.empty())
            ::rmdir(path.c_str());
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // The bytes its files take.
    uint64_t used() const {
        struct statvfs fs;
        return ::statvfs(path.c_str(), &fs) == 0 ? uint64_t(fs.f_blocks - fs.f_bfree) * fs.f_frsize : 0;
    }

    std::string path;
    bool mounted = false;
    std::string why; // why it is not mounted
};
