#pragma once

#include "BugReportCut.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <limits>

class QFile;

// The archive that goes with a bug report: the program's logs (the run log as "myrun.log" and the other
// "*.log" files of the data folder and its "Log" folder), a copy of each settings file ("*.xml" of the data
// folder) with every password and account name emptied, and the user's attachment under "attachment/". The
// files are gathered in a folder of their own inside the data folder and packed from there with the
// archiver (platform/ArchiveCreator.h), so nothing the report must not carry ever reaches it. Only regular
// files are read. The program's own files are never read through a link: a log or settings file that is a
// link, or a Log folder that is one, is left out. The attachment is the file the user picked, through a link
// of theirs too, read through the descriptor that was checked; one that cannot be read so fails the packing.
//
// An archive larger than the room the report's mail leaves for it (BugReportMail::ArchiveRoom) is packed again
// with less of the program's files (BugReportCut: the newest logs kept, the rest cut or left out, and a note
// in the archive that says so), since only the user's own parts may keep a report from going.
class BugReportArchive {
public:
    // Why the user's own parts failed the packing.
    enum class AttachmentFault {
        None,
        Unreadable, // gone, a FIFO, a device or a folder (itself or where its link leads), or unreadable
        TooLarge,   // larger than BugReportDisplay::MaxAttachmentBytes by the time it was packed
        NoRoom,     // the attachment and the description leave the mail no room, without any of the logs
    };

    // Any archive fits.
    static constexpr qint64 NoLimit = std::numeric_limits<qint64>::max();
    // How often the archive is packed again to fit: down from the one that was too large (the last time, while none
    // fit, without any of the program's files), and up again into the room left when a first guess cut too much.
    static constexpr int MaxFittingRounds = 4;

    // How long the archiver may take to start, and then to finish, before the packing counts as failed.
    static constexpr int StartTimeoutMs = 30000;
    static constexpr int FinishTimeoutMs = 30000;
    // How often a running archiver is checked for a stop.
    static constexpr int StopCheckMs = 50;

    // The archiver's program as the PATH finds it now; empty when there is none.
    static QString FindArchiver();

    // "<dataDir><productName> V<version>.dmp"; dataDir ends in a separator.
    static QString PathFor(const QString& dataDir, const QString& productName, const QString& version);

    // Replaces whatever is at archive with a new archive of the data folder's logs and settings and, when a
    // file is at attachment, that file, of at most room bytes (below 0: the mail has no room for any archive).
    // False, and no file at archive, when it could not be made completely or not within room; Problem() then
    // says why (for the run log).
    bool Pack(const QString& archive, const QString& dataDir, const QString& attachment, qint64 room = NoLimit);
    const QString& Problem() const { return m_problem; }
    // The archiver to run, as FindArchiver() gave it; without one its name is looked up when it starts.
    void SetArchiver(const QString& program) { m_archiver = program; }
    // Once the flag is set Pack() ends soon, the archiver killed, with no archive; the flag must outlive
    // Pack(). Set from another thread, while Pack() runs there.
    void SetStopFlag(const std::atomic<bool>* stop) { m_stop = stop; }
    // What was packed, by the names the archive holds them under.
    const QStringList& Entries() const { return m_entries; }
    AttachmentFault Fault() const { return m_attachmentFault; }

    // The settings file's XML with the text and the attributes of every password or account element
    // emptied (and everything inside such an element), and with any attribute named like a password
    // emptied; comments are left out. False when the text is not well-formed XML or breaks the bounds of
    // XmlLimits (a document type, too deep): such a file is not packed at all, since what it holds cannot be
    // told.
    static bool BlankSecrets(const QByteArray& xml, QByteArray* blanked);

private:
    // One of the program's own files as gathered for the report.
    struct OwnFile {
        QString name; // in the archive
        QString path; // the gathered copy
        qint64 bytes = 0;
        bool log = false;
    };

    bool Fail(const QString& problem);
    bool IsStopped() const { return m_stop && *m_stop; }
    // Each adds its files to m_own, in the order in which they are kept when the mail has little room.
    void GatherLogs(const QString& dataDir, const QString& folder);
    void GatherSettings(const QString& dataDir, const QString& folder);
    bool GatherAttachment(const QString& attachment, const QString& folder);
    // Copies what is left of source to a new file target, at most maxBytes of it (none: -1); false, and no
    // file at target, when it cannot or there is more.
    bool CopyOpened(QFile& source, const QString& target, qint64 maxBytes);
    // Packs packed again, over the archive that was too large, until it is no larger than room.
    bool FitInto(qint64 room, const QString& folder, const QString& packed);
    // The files to pack for a plan of the program's files (cut ones written to folder/cut, with the note).
    bool FilesFor(QList<BugReportCut::Part>& parts, const QString& folder, QStringList* files);
    bool WriteNewestPart(const OwnFile& file, qint64 keep, const QString& target, qint64* kept);
    bool RunArchiver(const QString& archive, const QStringList& files);

    QString m_archiver;
    const std::atomic<bool>* m_stop = nullptr;
    QString m_problem;
    QStringList m_entries;
    QList<OwnFile> m_own;
    QString m_attachmentEntry;
    qint64 m_attachmentBytes = 0;
    AttachmentFault m_attachmentFault = AttachmentFault::None;
};
