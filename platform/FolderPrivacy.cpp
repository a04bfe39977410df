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
    QByteArray probe = QFile::encodeName(folder) + "/.privacy-XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return FolderPrivacy::Unknown;
    struct stat made {};
    const bool looked = ::fstat(fd, &made) == 0;
    ::unlink(probe.constData());
    ::close(fd);
    if (!looked)
        return FolderPrivacy::Unknown;
    const bool ownAlone = made.st_uid == ::geteuid() && made.st_nlink == 1 && (made.st_mode & 022) == 0;
    return ownAlone ? FolderPrivacy::Private : FolderPrivacy::OpenToAll;
}

} // namespace platform
