/*
 * Checks and unpacks a package archive. testPackage reads every entry without writing, so the
 * archive's own checks run over the whole package. unpackPackage first compares the room the
 * entries need with the free space of the unpack folder's file system. It then creates each folder
 * and file relative to the folder's descriptor, recording each file's device, inode and size, and
 * at the end confirms that all of them are still there unchanged. Both report progress in bytes
 * against the archive's declared size and end early on a stop request or when the progress
 * callback returns false.
 */
#include "FileWork.h"

#include "Archive.h"
#include "FileTree.h"
#include "UnpackFolder.h"
#include "deviceapi/zUZArovadu.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace mr {
namespace {

// Loops over partial writes and retries on EINTR. A write of zero bytes is given errno EIO, so the
// caller always has an error to report.
bool writeAll(int fd, const char* data, size_t size) {
    while (size) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            errno = EIO;
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

// Size in whole blocks, saturating at UINT64_MAX: 5000 bytes with 4096-byte blocks gives 2 blocks,
// 8192, and 0 bytes gives 0.
uint64_t roundedUp(uint64_t size, uint64_t block) {
    const uint64_t blocks = size / block + (size % block ? 1 : 0);
    return blocks > UINT64_MAX / block ? UINT64_MAX : blocks * block;
}

// What the entries take on the folder's file system: whole blocks, one at least for every folder.
uint64_t spaceNeeded(const Archive& archive, uint64_t block) {
    uint64_t needed = 0;
    for (const Archive::Entry& entry : archive.entries()) {
        const uint64_t size = entry.isFolder ? block : roundedUp(entry.size, block);
        // Saturating sum: a huge declared size gives UINT64_MAX, which then fails the free-space
        // check.
        needed = size > UINT64_MAX - needed ? UINT64_MAX : needed + size;
    }
    return needed;
}

StepResult checkFreeSpace(const Archive& archive, const UnpackFolder& folder) {
    struct statvfs fs;
    // f_frsize is the unit of f_bavail. f_bavail counts the blocks that unprivileged writers may
    // use.
    if (::fstatvfs(folder.fd(), &fs) != 0 || fs.f_frsize == 0)
        return StepResult::ok(); // nothing to go by: the writes will tell
    const uint64_t needed = spaceNeeded(archive, fs.f_frsize);
    const uint64_t free = uint64_t(fs.f_bavail) * fs.f_frsize;
    if (needed <= free)
        return StepResult::ok();
    // The message names the folder that holds the unpack folder. A path with no slash is used
    // whole.
    std::string base = folder.path().substr(0, folder.path().rfind('/'));
    return StepResult::error(MRErrorNoSpace, "Not enough free space in " + base + " to unpack the package: it needs " +
                                                 sizeText(needed) + ", " + sizeText(free) + " are free");
}

// A write that failed because the folder was taken away says so, whatever the call's own error was. Only a disk
// that is full, or a quota that is used up, is a matter of room.
StepResult writeError(const UnpackFolder& folder, const std::string& what, const std::string& name, int error) {
    if (!folder.inPlace())
        return StepResult::error(MRErrorWrite, "The unpack folder " + folder.path() + " was removed while unpacking");
    return StepResult::error(writeErrorCode(error),
                             "Cannot " + what + " " + folder.path() + "/" + name + ": " + std::strerror(error));
}

// Identity of one unpacked file, taken from its open descriptor just before it is closed.
struct Written {
    std::string name;
    dev_t device;
    ino_t inode;
    uint64_t size;
};

// Everything unpacked is still there as it was written: nobody removed the folder or a file in it meanwhile.
StepResult checkWritten(const UnpackFolder& folder, const std::vector<Written>& files) {
    if (!folder.inPlace())
        return StepResult::error(MRErrorWrite, "The unpack folder " + folder.path() + " was removed while unpacking");
    for (const Written& file : files) {
        struct stat st;
        // AT_SYMLINK_NOFOLLOW means a symlink put in a file's place shows a different inode and
        // fails the check.
        if (::fstatat(folder.fd(), file.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || st.st_dev != file.device ||
            st.st_ino != file.inode || uint64_t(st.st_size) != file.size)
            return StepResult::error(MRErrorWrite, "The unpacked file " + folder.path() + "/" + file.name +
                                                       " was removed or changed while unpacking");
    }
    return StepResult::ok();
}

} // namespace

int writeErrorCode(int error) {
    return error == ENOSPC || error == EDQUOT ? MRErrorNoSpace : MRErrorWrite;
}

// Example: for 1536 bytes the scale stays 1024 (KiB), and tenths = 1 × 10 + (512 × 10 + 512) /
// 1024 = 15, giving "1.5 KiB". The loop stops at EiB.
std::string sizeText(uint64_t bytes) {
    static const char* const units[] = {"KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
    if (bytes < 1024)
        return std::to_string(bytes) + " bytes";
    int unit = 0;
    uint64_t scale = 1024;
    while (unit < 5 && bytes / scale >= 1024) {
        scale *= 1024;
        ++unit;
    }
    // Tenths by integer arithmetic: the program's locale must not turn the point into a comma.
    const uint64_t tenths = bytes / scale * 10 + (bytes % scale * 10 + scale / 2) / scale;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " " + units[unit];
}

StepResult testPackage(Archive& archive, Job& job, const ProgressFn& progress) {
    const uint64_t total = archive.declaredSize();
    uint64_t done = 0;
    std::vector<char> buffer(1 << 20);
    for (size_t i = 0; i < archive.entries().size(); ++i) {
        // The bytes are only counted. Reading them lets readEntry apply its checks and report
        // MRErrorPackage.
        StepResult read = archive.readEntry(i, MRErrorPackage, buffer, [&](const char*, size_t size) {
            done += size;
            // done is clamped so that progress never exceeds the declared total even if the
            // entries hold more.
            if (job.stopRequested() || !progress(std::min(done, total), total))
                return StepResult::stopped();
            return StepResult::ok();
        });
        if (read.code || read.aborted)
            return read;
    }
    return progress(total, total) ? StepResult::ok() : StepResult::stopped();
}

StepResult unpackPackage(Archive& archive, UnpackFolder& folder, Job& job, const ProgressFn& progress) {
    StepResult room = checkFreeSpace(archive, folder);
    if (room.code)
        return room;

    const uint64_t total = archive.declaredSize();
    uint64_t done = 0;
    std::vector<char> buffer(1 << 20);
    std::vector<Written> written;
    for (size_t i = 0; i < archive.entries().size(); ++i) {
        const Archive::Entry& entry = archive.entries()[i];
        if (entry.isFolder) {
            // Folder entries are created or opened and then closed at once. Their files open their
            // own parent below.
            const int made = openSubfolder(folder.fd(), entry.name);
            if (made < 0)
                return writeError(folder, "create", entry.name, errno);
            ::close(made);
            continue;
        }
        const size_t slash = entry.name.rfind('/');
        const std::string parentName = slash == std::string::npos ? std::string() : entry.name.substr(0, slash);
        const std::string leaf = slash == std::string::npos ? entry.name : entry.name.substr(slash + 1);
        // An empty parentName stands for the unpack folder itself.
        const int parent = openSubfolder(folder.fd(), parentName);
        if (parent < 0)
            return writeError(folder, "create", parentName, errno);
        // O_EXCL makes an existing name fail, which shows a duplicate entry. O_NOFOLLOW refuses a
        // symlink in the leaf's place.
        const int out = ::openat(parent, leaf.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // errno is saved before close can overwrite it.
        const int openError = errno;
        ::close(parent);
        if (out < 0) {
            if (openError == EEXIST)
                return StepResult::error(MRErrorUnzip, "The package holds " + entry.name + " twice");
            return writeError(folder, "create", entry.name, openError);
        }
        StepResult result = archive.readEntry(i, MRErrorUnzip, buffer, [&](const char* data, size_t size) {
            if (!writeAll(out, data, size))
                return writeError(folder, "write", entry.name, errno);
            done += size;
            if (job.stopRequested() || !progress(std::min(done, total), total))
                return StepResult::stopped();
            return StepResult::ok();
        });
        struct stat st;
        // The identity is recorded even when reading failed, before close releases the descriptor.
        if (::fstat(out, &st) == 0)
            written.push_back({entry.name, st.st_dev, st.st_ino, uint64_t(st.st_size)});
        // A close failure is reported only when nothing went wrong earlier, so the first cause
        // stays.
        if (::close(out) != 0 && !result.code && !result.aborted)
            result = writeError(folder, "write", entry.name, errno);
        if (result.code || result.aborted)
            return result;
    }
    // The check runs after every entry, since a removal may happen while later files are being
    // written.
    StepResult kept = checkWritten(folder, written);
    if (kept.code)
        return kept;
    // A final report at the full total, so the callback sees 100% even when the entries held less
    // than declared.
    return progress(total, total) ? StepResult::ok() : StepResult::stopped();
}

} // namespace mr
