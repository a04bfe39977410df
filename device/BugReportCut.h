#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// What of the program's own files (settings and logs) goes with a bug report whose mail has room for only so many
// of their bytes. The user cannot shrink the logs, so they give way to the picture and the description: the files
// are taken in the order given (the settings, the run log, then the other logs newest first) while they fit whole;
// the first log that does not is cut to its newest part, and every log after it is left out. A settings file that
// does not fit whole is left out, since a part of one tells nothing, and the next file may still fit.
class BugReportCut {
public:
    struct File {
        QString name;
        qint64 bytes = 0;
        bool log = false; // may be cut to its newest part
    };
    struct Part {
        QString name;
        qint64 bytes = 0; // the whole file's
        qint64 kept = 0;  // bytes: whole; fewer: its newest part; 0: left out
        bool IsWhole() const { return kept == bytes; }
    };

    // The files in their order, each with what of it goes, together no more than budget bytes.
    static QList<Part> Plan(const QList<File>& files, qint64 budget);
    // What the plan leaves out or cuts, a line for each such file ("name: left out, N bytes").
    static QStringList Cuts(const QList<Part>& parts);
    // The note that goes into the report with a plan that cuts: why, and its Cuts().
    static QByteArray Note(const QList<Part>& parts, qint64 maxMailBytes);
    // Where in tail (the byte before a log's newest part, then the part) the part of whole lines begins: past the
    // first line end; right after that first byte when the part has no line end before its last byte, since such
    // a log is one long line and is cut where it is.
    static int PartStart(const QByteArray& tail);

    // The name of the note in the archive; no log or settings file is named so.
    static const QString NoteName;
};
