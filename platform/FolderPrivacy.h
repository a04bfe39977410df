#pragma once

#include <QString>

namespace platform {

// Whether the files a user makes in a folder stay theirs alone, with the same four answers, and the same meaning, as
// the device library's run finds them by the files it makes there (devicelib/FolderPrivacy.h); this one is asked
// before anything is made there for good.
enum class FolderPrivacy {
    Private,   // a file made there shows as the user's, and no other account may write it
    OpenToAll, // a file made there for its owner alone shows as writable by other accounts: a drive that keeps no
               // owners or permissions (a FAT or NTFS drive as a desktop mounts it, many network shares)
    OthersOwn, // a file made there shows another account as its owner, though others may not write it: a drive that
               // gives every file one owner (a desktop user's drive as root sees it, a share that maps root to nobody)
    Unknown    // no file could be made there to look at
};

// Makes a small file of the user's own in the folder, looks at it and removes it. Its name does not begin with a
// dot, which some shares refuse.
FolderPrivacy folderPrivacy(const QString& folder);

} // namespace platform
