/*
 * Builds and clears folder trees while guarding against links placed by other accounts. makePath
 * creates a path by name, one prefix at a time, and the others work through descriptors opened
 * with O_NOFOLLOW, so a link in the tree is refused or unlinked and never entered. openSubfolder
 * walks a relative path down from an open folder, creating each missing piece. removeContents
 * empties an open folder depth first. randomName makes hard-to-guess names from kernel randomness,
 * with a clock-seeded fallback.
 */
#include "FileTree.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace mr {
namespace {

// Deeper than any package goes; a planted tree cannot run the removal out of stack.
constexpr int kMaxDepth = 128;

// O_NOFOLLOW makes a link in the last piece fail instead of being opened, and O_DIRECTORY makes a
// plain file fail, so the result is always a real folder or -1.
int openFolderAt(int parent, const char* name) {
    return ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Tries each entry as a file first and only opens it as a folder when unlinkat reports EISDIR or
// EPERM; a link to a folder is therefore unlinked like a file. Below kMaxDepth a subfolder is
// emptied and then removed; deeper, its removal fails and it stays.
void removeContentsAt(int folder, int depth) {
    // fdopendir takes over the descriptor it is given and closedir closes it, so it gets a
    // duplicate and the caller's folder stays open.
    const int listing = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (listing < 0)
        return;
    DIR* dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return;
    }
    // Names are gathered and the stream closed before anything is removed, so the listing is never
    // read while entries are deleted.
    std::vector<std::string> names;
    while (dirent* entry = ::readdir(dir))
        if (std::strcmp(entry->d_name, ".") && std::strcmp(entry->d_name, ".."))
            names.push_back(entry->d_name);
    ::closedir(dir);
    for (const std::string& name : names) {
        // Any other failure, such as an entry that has already gone, skips the entry.
        if (::unlinkat(folder, name.c_str(), 0) == 0 || (errno != EISDIR && errno != EPERM))
            continue;
        const int sub = openFolderAt(folder, name.c_str());
        if (sub < 0)
            continue;
        if (depth < kMaxDepth)
            removeContentsAt(sub, depth + 1);
        ::close(sub);
        ::unlinkat(folder, name.c_str(), AT_REMOVEDIR);
    }
}

} // namespace

std::string randomName(const char* prefix) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char bytes[12];
    // A failed or short getrandom falls back to a 64-bit linear congruential sequence seeded from
    // the clock and pid, taking the top byte of each step.
    if (::getrandom(bytes, sizeof bytes, 0) != ssize_t(sizeof bytes)) {
        // Unpredictable names only keep others from taking ours first; they are not what makes it safe.
        uint64_t seed = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^ uint64_t(::getpid());
        for (unsigned char& byte : bytes) {
            seed = seed * 6364136223846793005u + 1442695040888963407u;
            byte = static_cast<unsigned char>(seed >> 56);
        }
    }
    std::string name = prefix;
    for (unsigned char byte : bytes)
        name += letters[byte % (sizeof letters - 1)];
    return name;
}

// Creates every prefix ending at a slash; "/a/b" tries "" (skipped), "/a", then "/a/b". The final
// stat follows links, so true means the whole path resolves to a folder.
bool makePath(const std::string& path) {
    if (path.empty())
        return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string partial = path.substr(0, end);
        // Never more open than 0755, whatever the umask: another account that could write in the download
        // folder could replace or remove the user's packages. Folders that are there stay as they are.
        if (!partial.empty() && ::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
        start = end + 1;
    }
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The walk starts from a duplicate, so the caller's descriptor stays open and the caller owns the
// one returned. Empty pieces from leading or doubled slashes are skipped; an empty path returns a
// duplicate of folder itself.
int openSubfolder(int folder, const std::string& relative) {
    int current = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    size_t start = 0;
    while (current >= 0 && start < relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string::npos)
            end = relative.size();
        const std::string piece = relative.substr(start, end - start);
        start = end + 1;
        if (piece.empty())
            continue;
        // EEXIST is accepted here; an existing link or file in its place then fails in the
        // no-follow open below.
        if (::mkdirat(current, piece.c_str(), 0755) != 0 && errno != EEXIST) {
            const int error = errno;
            ::close(current);
            errno = error;
            return -1;
        }
        const int next = openFolderAt(current, piece.c_str());
        // errno is saved around close so a failed open reports its own error.
        const int error = errno;
        ::close(current);
        errno = error;
        current = next;
    }
    return current;
}

void removeContents(int folder) {
    removeContentsAt(folder, 0);
}

} // namespace mr
