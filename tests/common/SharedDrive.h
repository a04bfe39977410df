#pragma once

// A folder as a drive shows it that is not an ordinary disk: bindfs mounts a fresh folder of the temporary folder
// (source) on another fresh folder (path) with the options given in its own words. "--perms=a+rwX" shows every file
// as readable and writable by every account, whatever mode it was made with, as a FAT or NTFS drive as a desktop
// mounts it and many network shares do; "--force-user=nobody" shows every file as nobody's, as a desktop user's drive
// does to root or a share that maps root to nobody; "-o ro" takes no change at all. With Names::NoLeadingDot the
// drive beneath refuses every name that begins with a dot, as a share that vetoes such names does
// (tests/common/drives/dotless_drive.py, Debian's python3-fusepy). Everything is unmounted and removed with the
// object.
//
// The table below is what the folder checks of the device library's run and of the settings dialog must each find on
// these drives: both are held to it, so that the two cannot drift apart.

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ftw.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

class SharedDrive {
public:
    enum class Names { Any, NoLeadingDot };

    explicit SharedDrive(const QString& options = QStringLiteral("--perms=a+rwX"), Names names = Names::Any) {
        source = freshFolder("/tmp/shared-source-XXXXXX");
        path = freshFolder("/tmp/shared-drive-XXXXXX");
        if (source.empty() || path.empty())
            return;
        std::string beneath = source;
        QStringList bindfsOptions = options.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (names == Names::NoLeadingDot) {
            m_dotless = freshFolder("/tmp/shared-dotless-XXXXXX");
            const QString python = interpreterWith(QStringLiteral("fusepy"));
            if (m_dotless.empty() || python.isEmpty()) {
                why = python.isEmpty() ? "no python3 that has the module fusepy (Debian's python3-fusepy)" : why;
                return;
            }
            const QString script =
                qEnvironmentVariable("MENDRA_SOURCE_DIR") + QStringLiteral("/tests/common/drives/dotless_drive.py");
            const int status = run(python, {QStringLiteral("-B"), script, QString::fromStdString(source),
                                            QString::fromStdString(m_dotless)});
            m_dotlessMounted = status == 0 && otherDevice(source, m_dotless);
            if (!m_dotlessMounted) {
                why = "the drive that refuses names beginning with a dot could not be mounted (status " +
                      std::to_string(status) + ")";
                return;
            }
            beneath = m_dotless;
            // A file removed while open goes at once: the drive beneath would refuse the hidden name FUSE renames it
            // to otherwise.
            bindfsOptions << QStringLiteral("-o") << QStringLiteral("hard_remove");
        }
        const int status = run(QStringLiteral("bindfs"), bindfsOptions + QStringList{QString::fromStdString(beneath),
                                                                                     QString::fromStdString(path)});
        m_mounted = status == 0 && otherDevice(beneath, path);
        if (!m_mounted)
            why = status == -2 ? "bindfs cannot be started"
                               : "bindfs could not mount a folder (status " + std::to_string(status) + ")";
    }
    ~SharedDrive() {
        unmount(m_mounted, path);
        unmount(m_dotlessMounted, m_dotless);
        for (const std::string& folder : {path, m_dotless}) {
            if (!folder.empty())
                ::rmdir(folder.c_str());
        }
        if (!source.empty())
            ::nftw(
                source.c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return ::remove(p); }, 16,
                FTW_DEPTH | FTW_PHYS);
    }
    SharedDrive(const SharedDrive&) = delete;
    SharedDrive& operator=(const SharedDrive&) = delete;

    bool mounted() const { return m_mounted; }

    std::string path;   // the drive
    std::string source; // the folder beneath it, as its own disk keeps it
    std::string why;    // why it is not mounted

private:
    std::string freshFolder(const char* pattern) {
        std::string name = pattern;
        if (!::mkdtemp(&name[0])) {
            why = std::string("cannot make its folders: ") + std::strerror(errno);
            return std::string();
        }
        return name;
    }
    static bool otherDevice(const std::string& beneath, const std::string& mounted) {
        struct stat folder, drive;
        return ::stat(beneath.c_str(), &folder) == 0 && ::stat(mounted.c_str(), &drive) == 0 &&
               folder.st_dev != drive.st_dev;
    }
    // The program's exit status; -2 when it cannot be started, -1 when it crashed or did not end within 30 s.
    static int run(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(program, arguments);
        if (!process.waitForStarted(30000))
            return -2;
        if (!process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished(5000);
            return -1;
        }
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    static void unmount(bool mounted, const std::string& folder) {
        if (mounted && run(QStringLiteral("fusermount"), {QStringLiteral("-u"), QString::fromStdString(folder)}) != 0)
            ::umount2(folder.c_str(), MNT_DETACH);
    }
    // The Debian interpreter first: a python3 earlier on the PATH may not see the Debian packages.
    static QString interpreterWith(const QString& module) {
        for (const QString& candidate :
             {QStringLiteral("/usr/bin/python3"), QStandardPaths::findExecutable(QStringLiteral("python3"))}) {
            if (!candidate.isEmpty() && QFile::exists(candidate) &&
                run(candidate, {QStringLiteral("-c"), QStringLiteral("import ") + module}) == 0)
                return candidate;
        }
        return QString();
    }

    std::string m_dotless; // the drive that refuses names beginning with a dot, beneath the bindfs
    bool m_mounted = false;
    bool m_dotlessMounted = false;
};

// What a file made on a drive shows of it, as both folder checks name it.
enum class FoundThere { Private, OpenToAll, OthersOwn, CouldNotLook };

struct DriveKind {
    const char* name;
    const char* options; // bindfs's
    SharedDrive::Names names;
    FoundThere found; // by a program run as root, as the tests are
};

inline const std::vector<DriveKind>& DriveKinds() {
    using Names = SharedDrive::Names;
    static const std::vector<DriveKind> kinds{
        {"owners and modes as made", "--perms=go-w", Names::Any, FoundThere::Private},
        {"every file writable by all", "--perms=a+rwX", Names::Any, FoundThere::OpenToAll},
        {"every file nobody's", "--force-user=nobody --perms=go-w", Names::Any, FoundThere::OthersOwn},
        {"every file nobody's and writable by all", "--force-user=nobody --perms=a+rwX", Names::Any,
         FoundThere::OpenToAll},
        {"names beginning with a dot refused", "", Names::NoLeadingDot, FoundThere::Private},
        {"names beginning with a dot refused, every file writable by all", "--perms=a+rwX", Names::NoLeadingDot,
         FoundThere::OpenToAll},
        {"read-only", "-o ro", Names::Any, FoundThere::CouldNotLook},
    };
    return kinds;
}
