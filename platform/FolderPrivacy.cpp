#include "FolderPrivacy.h"

#include <QFile>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

FolderPrivacy folderPrivacy(const QString& folder) {
    if (folder.isEmpty())
        return FolderPrivacy::Unknown;
    // mkstemp makes the file with access for its owner alone, under a name nobody else has taken.
    QByteArray probe = QFile::encodeName(folder) + "/folder-check-XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return FolderPrivacy::Unknown;
    struct stat made {};
    struct stat named {};
    const bool looked = ::fstat(fd, &made) == 0;
    // Closed first: a network share keeps a file removed while open under a name of its own until it is closed.
    ::close(fd);
    // Only while the name still leads to it: in a folder open to all, another file may have taken it meanwhile.
    if (looked && ::lstat(probe.constData(), &named) == 0 && named.st_dev == made.st_dev && named.st_ino == made.st_ino)
        ::unlink(probe.constData());
    if (!looked)
        return FolderPrivacy::Unknown;
    // Writable by others first: a drive that shows every file as writable by all may show any owner as well.
    if (made.st_mode & (S_IWGRP | S_IWOTH))
        return FolderPrivacy::OpenToAll;
    return made.st_uid == ::geteuid() ? FolderPrivacy::Private : FolderPrivacy::OthersOwn;
}

} // namespace platform
