#pragma once

#include <QString>

namespace platform {

// Whether the files a user makes in a folder stay theirs alone. A drive that keeps no owners or permissions (a FAT or
// NTFS drive as a desktop mounts it, many network shares) shows every file as one that every account may change.
enum class FolderPrivacy {
    Private,   // a file made there is the user's alone
    OpenToAll, // a file made there for its owner alone shows as one other accounts may change
    Unknown    // nothing could be made there to look at
};

// Makes a small file of the user's own in the folder, looks at it and removes it.
FolderPrivacy folderPrivacy(const QString& folder);

} // namespace platform
