#include "FolderPrivacy.h"

#include <sys/stat.h>
#include <unistd.h>

namespace mr {

FolderPrivacy privacyOfMade(int fd) {
    struct stat made;
    if (fd < 0 || ::fstat(fd, &made) != 0)
        return FolderPrivacy::Unknown;
    // Writable by others first: a drive that shows every file as writable by all may show any owner as well.
    if (made.st_mode & (S_IWGRP | S_IWOTH))
        return FolderPrivacy::OpenToAll;
    if (made.st_uid != ::geteuid())
        return FolderPrivacy::OthersOwn;
    return FolderPrivacy::Private;
}

std::string privacyFinding(FolderPrivacy privacy, const std::string& folder) {
    switch (privacy) {
    case FolderPrivacy::OpenToAll:
        return "Every account may change the files in " + folder +
               " (its drive keeps no owners or permissions for them)";
    case FolderPrivacy::OthersOwn:
        return "The files made in " + folder + " belong to another account";
    case FolderPrivacy::Private:
    case FolderPrivacy::Unknown:
        break;
    }
    return std::string();
}

} // namespace mr
