// Whether the files a user makes in a folder stay theirs alone. A drive that keeps no owners or permissions (a
// FAT or NTFS drive as a desktop mounts it, many network shares) shows every file there as writable by every
// account, so a package downloaded there could never be told from one another account may rewrite.
#pragma once

#include <string>

namespace mr {

enum class FolderPrivacy {
    Private, // a file made there is the user's alone
    Shared,  // a file made there, with access for its owner only, shows as one other accounts may change
    Unknown  // nothing could be made there to look at (no such folder, or one that cannot be written)
};

// Makes a small file of the user's own in the folder, looks at it and removes it.
FolderPrivacy folderPrivacy(const std::string& folder);

} // namespace mr
