#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>

class QFile;

namespace platform {

// What the program keeps for its user (settings that may hold a proxy password, logs, the bug report) is
// that user's alone whatever the umask: folders 0700 and files 0600, made so when they are created rather
// than narrowed afterwards, so that another account never gets a moment to open them. Existing ones of this
// user are narrowed; nothing is ever changed through a symbolic link or on another account's file.

// Makes the folder and every missing folder above it with owner-only access. An existing folder of this user
// is narrowed to 0700; a symbolic link in its place is the user's own choice and left as it is. True when a
// folder is there afterwards.
bool makePrivateFolder(const QString& path);

// Opens a regular file for writing (appending, or emptied), creating it 0600, never through a symbolic link
// and never blocking on a FIFO; an existing file of this user is narrowed to its owner. The descriptor
// (close-on-exec), or -1.
int openPrivateFile(const QString& path, bool append);

// Writes bytes into a new 0600 file beside path, flushed to the disk, and renames it over path, so that a
// crash or a full disk leaves the former file whole. False, and path as it was, when that fails.
bool replacePrivateFile(const QString& path, const QByteArray& bytes);
// The same for a file too large to hold in memory at once: write puts the bytes into the new file and says
// whether all of them went.
bool replacePrivateFile(const QString& path, const std::function<bool(QIODevice& file)>& write);

// Opens a file the program wrote for itself, to read it in mode, only when no other account can have changed
// it: a regular file of this user, with no other name, that only its owner may write (as replacePrivateFile
// leaves one). Never through a symbolic link and never blocking on a FIFO; false for anything else.
bool openOwnFile(const QString& path, QFile& file, QIODevice::OpenMode mode = QIODevice::ReadOnly);

// Who besides the user may read a folder the program makes for itself.
enum class FolderReaders { UserAlone, Everyone };

// Makes the folder and every missing folder above it so that no other account may write in them whatever the
// umask: 0700, or 0755 when everyone may read them (a narrower umask narrows them further). Folders that are
// there already, links among them, are the user's own business and left as they are. True when a folder is
// there afterwards.
bool makeOwnFolder(const QString& path, FolderReaders readers);

// Narrows an existing file (to its owner's bits) or folder (to 0700) of this user, checked without following
// a link; the entries of a folder are narrowed as well when withEntries is set, links among them left as
// they are. False when something there could not be narrowed.
bool makePrivate(const QString& path, bool withEntries = false);

} // namespace platform
