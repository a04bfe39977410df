// Whether the files a user makes in a folder stay theirs alone, as something the user has just made there shows it:
// the run looks at the very file or folder it makes for its own work (the partial download, the unpack folder),
// never at a separate probe, and what it found is what its text says. The program's settings dialog asks the same
// question with the same four answers (platform/FolderPrivacy.h), before anything is downloaded.
#pragma once

#include <string>

namespace mr {

enum class FolderPrivacy {
    Private,   // what was made shows as the user's, and no other account may write it
    OpenToAll, // what was made shows as writable by other accounts: a drive that keeps no owners or permissions (a FAT
               // or NTFS drive as a desktop mounts it, many network shares)
    OthersOwn, // what was made shows another account as its owner, though others may not write it: a drive that gives
               // every file one owner (a desktop user's drive as root sees it, a share that maps root to nobody)
    Unknown    // nothing could be made there, or what was made could not be looked at
};

// What the file or folder open as fd, just made in a folder by this process, shows of that folder; Unknown for a
// descriptor that is not open.
FolderPrivacy privacyOfMade(int fd);

// What was found, said of the folder named as given ("the download folder /media/usb/Firmware") as the start of a
// sentence; empty for Private and Unknown, whose callers say themselves what they could not do.
std::string privacyFinding(FolderPrivacy privacy, const std::string& folder);

} // namespace mr
