#pragma once

// What a user may choose as a bug report's attachment that cannot be attached: nothing there any more, a
// FIFO, a device typed into the file dialog, a folder, or a link to any of them.

#include <QDir>
#include <QFile>
#include <QString>

#include <sys/stat.h>

// Makes that kind of file at path and returns the path to choose: "removed", "fifo", "folder", "device"
// (/dev/zero itself), or "link to " one of these, a link at path to that kind of file made beside it ("link to
// removed" is a link whose file has gone). Empty when it cannot be made.
inline QString MakeUnattachable(const QString& kind, const QString& path) {
    const QLatin1String linkTo("link to ");
    if (kind.startsWith(linkTo)) {
        const QString target = MakeUnattachable(kind.mid(linkTo.size()), path + QStringLiteral(".target"));
        return !target.isEmpty() && QFile::link(target, path) ? path : QString();
    }
    if (kind == QLatin1String("device"))
        return QStringLiteral("/dev/zero");
    bool made = kind == QLatin1String("removed");
    if (kind == QLatin1String("fifo"))
        made = ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    else if (kind == QLatin1String("folder"))
        made = QDir().mkpath(path);
    return made ? path : QString();
}
