/*
 * Decides which of the program's own files go with a report and how much of each. Plan's parts
 * feed Cuts, whose lines go into Note. PartStart finds where a cut log's kept bytes begin on a
 * whole line.
 */
#include "BugReportCut.h"

#include <algorithm>

const QString BugReportCut::NoteName = QStringLiteral("left-out.txt");

QList<BugReportCut::Part> BugReportCut::Plan(const QList<File>& files, qint64 budget) {
    QList<Part> parts;
    // A negative budget counts as 0. Example: settings 100, run log 500 and an older log 300 with
    // budget 400 keep all 100, the run log's last 300, and nothing of the older log.
    qint64 left = std::max<qint64>(budget, 0);
    bool logsCut = false;
    for (const File& file : files) {
        Part part{file.name, file.bytes, 0};
        if (file.log && logsCut) {
            // Older than the log that was cut: left out, so that no log older than a kept one goes.
        } else if (file.bytes <= left) {
            part.kept = file.bytes;
        } else if (file.log) {
            part.kept = left;
            logsCut = true;
        }
        left -= part.kept;
        parts << part;
    }
    return parts;
}

QStringList BugReportCut::Cuts(const QList<Part>& parts) {
    QStringList cuts;
    for (const Part& part : parts) {
        if (part.IsWhole())
            continue;
        if (part.kept == 0)
            cuts << QStringLiteral("%1: left out, %2 bytes").arg(part.name).arg(part.bytes);
        else
            cuts << QStringLiteral("%1: only its last %2 of %3 bytes").arg(part.name).arg(part.kept).arg(part.bytes);
    }
    return cuts;
}

QByteArray BugReportCut::Note(const QList<Part>& parts, qint64 maxMailBytes) {
    QString note = QStringLiteral("Files of the program were left out or cut so that the report, with the user's "
                                  "description and attachment, fits in one mail of at most %1 bytes.\n")
                       .arg(maxMailBytes);
    for (const QString& cut : Cuts(parts))
        note += cut + QLatin1Char('\n');
    return note.toUtf8();
}

int BugReportCut::PartStart(const QByteArray& tail) {
    const int end = tail.indexOf('\n');
    // Example: for "x\nab" the kept part starts at 2. With no line end, or one only as the last
    // byte, it starts at 1, past just the byte before the part.
    return end < 0 || end + 1 >= tail.size() ? 1 : end + 1;
}
