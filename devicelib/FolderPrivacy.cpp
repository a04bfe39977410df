#include "FolderPrivacy.h"

#include "FileTree.h"
#include "PackageFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mr {

FolderPrivacy folderPrivacy(const std::string& folder) {
    const int base = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (base < 0)
        return FolderPrivacy::Unknown;
    FolderPrivacy privacy = FolderPrivacy::Unknown;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string name = randomName(".privacy-");
        const int fd = ::openat(base, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            break;
        }
        struct stat made;
        if (::fstat(fd, &made) == 0)
            privacy = isOwnAlone(made) ? FolderPrivacy::Private : FolderPrivacy::Shared;
        ::unlinkat(base, name.c_str(), 0);
        ::close(fd);
        break;
    }
    ::close(base);
    return privacy;
}

} // namespace mr
