#pragma once

// A folder as a drive that keeps no owners or permissions shows it (a FAT or NTFS drive as a desktop mounts it, many
// network shares): by default every file in it shows as readable and writable by every account, whatever mode it
// was made with. bindfs mounts a fresh folder of the temporary folder with the permissions given (in chmod's
// words) on another fresh folder; it is unmounted and both are removed with the object.

#include <QProcess>
#include <QStringList>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ftw.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

class SharedDrive {
public:
    explicit SharedDrive(const char* permissions = "a+rwX") {
        char source[] = "/tmp/shared-source-XXXXXX";
        char mountPoint[] = "/tmp/shared-drive-XXXXXX";
        if (!::mkdtemp(source) || !::mkdtemp(mountPoint)) {
            why = std::string("cannot make its folders: ") + std::strerror(errno);
            return;
        }
        m_source = source;
        path = mountPoint;
        const int status = QProcess::execute(QStringLiteral("bindfs"),
                                             {QStringLiteral("--perms=") + QLatin1String(permissions),
                                              QString::fromStdString(m_source), QString::fromStdString(path)});
        struct stat folder, mounted;
        m_mounted = status == 0 && ::stat(m_source.c_str(), &folder) == 0 && ::stat(path.c_str(), &mounted) == 0 &&
                    folder.st_dev != mounted.st_dev;
        if (!m_mounted)
            why = status == -2 ? "bindfs cannot be started"
                               : "bindfs could not mount a folder (status " + std::to_string(status) + ")";
    }
    ~SharedDrive() {
        if (m_mounted &&
            QProcess::execute(QStringLiteral("fusermount"), {QStringLiteral("-u"), QString::fromStdString(path)}) != 0)
            ::umount2(path.c_str(), MNT_DETACH);
        if (!path.empty())
            ::rmdir(path.c_str());
        if (!m_source.empty())
            ::nftw(
                m_source.c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return ::remove(p); }, 16,
                FTW_DEPTH | FTW_PHYS);
    }
    SharedDrive(const SharedDrive&) = delete;
    SharedDrive& operator=(const SharedDrive&) = delete;

    bool mounted() const { return m_mounted; }

    std::string path;
    std::string why; // why it is not mounted

private:
    std::string m_source;
    bool m_mounted = false;
};
