#include "BugReportArchive.h"

#include "BugReportDisplay.h"

#include "app/BoundedXmlReader.h"
#include "app/FileUtils.h"
#include "app/LogText.h"
#include "app/RunLog.h"
#include "app/TextUtils.h"
#include "app/XmlLimits.h"
#include "mail/BugReportMail.h"
#include "platform/ArchiveCreator.h"
#include "platform/PrivateFiles.h"
#include "platform/RegularFile.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>

namespace {

const QString kAttachmentFolder = QStringLiteral("attachment");
constexpr qint64 kCopyBlock = 1024 * 1024;
// What a cut aims below the room by: the note, and the archive's own bookkeeping of other files.
constexpr qint64 kFittingSlack = 8192;
// The archive's bytes for a byte of the program's files lie within these: text shrinks to a tenth and less,
// bytes that do not shrink grow by the archive's bookkeeping.
constexpr double kMinArchivePerByte = 0.01;
constexpr double kMaxArchivePerByte = 2.0;

// Parts of a name that mark a secret: the proxy's "Password", and whatever another account may store.
const char* const kSecretParts[] = {"pass", "pwd", "secret", "token", "credential"};
// Whole element names that hold an account's user: the proxy's user is "Name".
const char* const kAccountNames[] = {"name", "user", "username", "login", "account"};

bool RemoveIfThere(const QString& path) {
    return !QFileInfo::exists(path) || RemovePath(path);
}

bool IsSecretName(const QString& name) {
    const QString lower = name.toLower();
    for (const char* part : kSecretParts) {
        if (lower.contains(QLatin1String(part)))
            return true;
    }
    return false;
}

bool IsAccountElement(const QString& name) {
    if (IsSecretName(name))
        return true;
    const QString lower = name.toLower();
    for (const char* account : kAccountNames) {
        if (lower == QLatin1String(account))
            return true;
    }
    return false;
}

} // namespace

QString BugReportArchive::FindArchiver() {
    return QStandardPaths::findExecutable(platform::archiveCreateCommand(QString(), {}).program);
}

QString BugReportArchive::PathFor(const QString& dataDir, const QString& productName, const QString& version) {
    return QStringLiteral("%1%2 V%3.dmp").arg(dataDir, productName, version);
}

bool BugReportArchive::BlankSecrets(const QByteArray& xml, QByteArray* blanked) {
    // Names whole: declarations stay ordinary attributes, so that they are copied as they stand.
    BoundedXmlReader in(xml);
    QByteArray text;
    QXmlStreamWriter out(&text);
    // Inside an account element every level counts, so that its end is found again.
    int secretDepth = 0;
    while (!in.atEnd()) {
        switch (in.ReadNext()) {
        case QXmlStreamReader::StartDocument:
            out.writeStartDocument();
            break;
        case QXmlStreamReader::EndDocument:
            out.writeEndDocument();
            break;
        case QXmlStreamReader::StartElement: {
            if (secretDepth > 0 || IsAccountElement(in.name().toString()))
                ++secretDepth;
            out.writeStartElement(in.qualifiedName().toString());
            for (const QXmlStreamAttribute& attribute : in.attributes()) {
                const bool secret = secretDepth > 0 || IsSecretName(attribute.name().toString());
                out.writeAttribute(attribute.qualifiedName().toString(),
                                   secret ? QString() : attribute.value().toString());
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            out.writeEndElement();
            if (secretDepth > 0)
                --secretDepth;
            break;
        case QXmlStreamReader::Characters:
            if (secretDepth == 0 || in.isWhitespace())
                out.writeCharacters(in.text().toString());
            break;
        default:
            // Comments and processing instructions carry no setting; a document type ends the read.
            break;
        }
    }
    if (in.hasError())
        return false;
    *blanked = text;
    return true;
}

bool BugReportArchive::Fail(const QString& problem) {
    m_problem = problem;
    return false;
}

bool BugReportArchive::Pack(const QString& archive, const QString& dataDir, const QString& attachment, qint64 room) {
    m_problem.clear();
    m_entries.clear();
    m_own.clear();
    m_attachmentEntry.clear();
    m_attachmentBytes = 0;
    m_attachmentFault = AttachmentFault::None;
    if (QFileInfo::exists(archive) && !RemovePath(archive))
        return Fail(QStringLiteral("the former bug report archive %1 cannot be removed").arg(archive));
    if (room < 0) {
        m_attachmentFault = AttachmentFault::NoRoom;
        return Fail(QStringLiteral("the description alone makes the mail larger than mail servers take"));
    }

    // Inside the data folder, so the copies stay where the originals are.
    QTemporaryDir gathered(QDir(dataDir).filePath(QStringLiteral("report-XXXXXX")));
    if (!gathered.isValid())
        return Fail(QStringLiteral("no folder to gather the bug report in: %1").arg(gathered.errorString()));
    // The settings first: a few bytes that tell much, kept before any log when the mail has little room.
    GatherSettings(dataDir, gathered.path());
    GatherLogs(dataDir, gathered.path());
    if (!GatherAttachment(attachment, gathered.path()))
        return false;
    if (m_own.isEmpty() && m_attachmentEntry.isEmpty())
        return Fail(QStringLiteral("nothing to pack into the bug report: no log, no settings, no attachment"));
    if (IsStopped())
        return Fail(QStringLiteral("the packing was stopped"));

    QStringList files;
    for (const OwnFile& file : qAsConst(m_own)) {
        m_entries << file.name;
        files << file.path;
    }
    if (!m_attachmentEntry.isEmpty()) {
        m_entries << m_attachmentEntry;
        files << QDir(gathered.path()).filePath(kAttachmentFolder);
    }
    // Everything gathered, and the archive itself, is the user's alone (the logs name their folders and
    // devices, the picture may show anything): the gathering folder is 0700 from its start, what lies in it is
    // narrowed before the archiver reads it, and the archive is made in there and narrowed before it is moved
    // to its place, so that no other account ever sees it open, whatever the umask.
    if (!platform::makePrivate(gathered.path(), true))
        return Fail(QStringLiteral("the gathered files cannot be made private"));
    const QString packed = QDir(gathered.path()).filePath(QFileInfo(archive).fileName());
    if (!RunArchiver(packed, files))
        return false;
    if (QFileInfo(packed).size() > room && !FitInto(room, gathered.path(), packed))
        return false;
    if (!platform::makePrivate(packed) || !QFile::rename(packed, archive))
        return Fail(QStringLiteral("the archive cannot be moved to %1").arg(archive));
    return true;
}

bool BugReportArchive::FitInto(qint64 room, const QString& folder, const QString& packed) {
    QList<BugReportCut::File> own;
    qint64 whole = 0;
    for (const OwnFile& file : qAsConst(m_own)) {
        own << BugReportCut::File{file.name, file.bytes, file.log};
        whole += file.bytes;
    }
    // The fewest bytes of the program's files tried that made the archive too large, and the most that fit; the
    // archive that fit waits aside while more is tried.
    qint64 overKept = whole;
    qint64 overPacked = QFileInfo(packed).size();
    qint64 fitKept = -1;
    qint64 fitPacked = 0;
    QList<BugReportCut::Part> fitParts;
    const QString aside = packed + QStringLiteral(".fits");
    // The archive's bytes for each byte of the program's files: first as the picture left them (counted whole, as
    // a picture hardly shrinks), then as the last two packings measured them.
    double perByte = whole > 0 ? double(overPacked - m_attachmentBytes) / double(whole) : 1.0;
    qint64 lastKept = overKept;
    qint64 lastPacked = overPacked;
    for (int round = 1; round <= MaxFittingRounds && overKept > 0; ++round) {
        perByte = qBound(kMinArchivePerByte, perByte, kMaxArchivePerByte);
        qint64 budget = 0;
        if (fitKept < 0) {
            // Down from what was too large; the last round without any of them.
            const qint64 over = overPacked - (room - kFittingSlack);
            budget = round < MaxFittingRounds ? overKept - qint64(std::ceil(double(over) / perByte)) : 0;
            budget = qBound<qint64>(0, budget, overKept - 1);
        } else {
            // Up from what fit, into the room it left: a picture that shrinks much made the first guess cut more
            // than was needed.
            budget = qMin(fitKept + qint64(double(room - kFittingSlack - fitPacked) / perByte), overKept - 1);
            if (budget <= fitKept)
                break;
        }
        QList<BugReportCut::Part> parts = BugReportCut::Plan(own, budget);
        QStringList files;
        if (!FilesFor(parts, folder, &files) || !RemoveIfThere(packed) || !RunArchiver(packed, files))
            return false;
        const qint64 packedNow = QFileInfo(packed).size();
        qint64 keptNow = 0;
        for (const BugReportCut::Part& part : qAsConst(parts))
            keptNow += part.kept;
        if (packedNow <= room) {
            if (!RemoveIfThere(aside) || !QFile::rename(packed, aside))
                return Fail(QStringLiteral("the archive that fits cannot be kept aside"));
            fitKept = keptNow;
            fitPacked = packedNow;
            fitParts = parts;
            if (room - packedNow <= 2 * kFittingSlack)
                break;
        } else {
            overKept = keptNow;
            overPacked = packedNow;
        }
        if (keptNow != lastKept && (packedNow - lastPacked) / double(keptNow - lastKept) > 0)
            perByte = double(packedNow - lastPacked) / double(keptNow - lastKept);
        lastKept = keptNow;
        lastPacked = packedNow;
    }
    RemoveIfThere(packed);
    if (fitKept < 0) {
        m_attachmentFault = AttachmentFault::NoRoom;
        return Fail(QStringLiteral("without any of the program's files the archive still has %1 bytes, more than "
                                   "the %2 that the mail with the description has room for")
                        .arg(overPacked)
                        .arg(room));
    }
    if (!QFile::rename(aside, packed))
        return Fail(QStringLiteral("the archive that fits cannot be taken back from aside"));
    m_entries.clear();
    for (const BugReportCut::Part& part : qAsConst(fitParts)) {
        if (part.IsWhole() || part.kept > 0)
            m_entries << part.name;
    }
    m_entries << BugReportCut::NoteName;
    if (!m_attachmentEntry.isEmpty())
        m_entries << m_attachmentEntry;
    RunLog->WriteString(TextLog::Warning,
                        QStringLiteral("Bug report: files cut to fit the mail: ") +
                            LogLineText(BugReportCut::Cuts(fitParts).join(QStringLiteral("; "))),
                        true);
    return true;
}

bool BugReportArchive::FilesFor(QList<BugReportCut::Part>& parts, const QString& folder, QStringList* files) {
    const QDir cut(QDir(folder).filePath(QStringLiteral("cut")));
    if (!QDir().mkpath(cut.path()))
        return Fail(QStringLiteral("no folder for the cut logs in %1").arg(folder));
    for (int i = 0; i < parts.size(); ++i) {
        BugReportCut::Part& part = parts[i];
        if (part.IsWhole()) {
            *files << m_own.at(i).path;
        } else if (part.kept > 0) {
            const QString target = cut.filePath(part.name);
            if (!WriteNewestPart(m_own.at(i), part.kept, target, &part.kept))
                return Fail(QStringLiteral("the newest part of %1 cannot be written").arg(part.name));
            if (part.kept > 0)
                *files << target;
        }
    }
    const QString notePath = cut.filePath(BugReportCut::NoteName);
    QFile note(notePath);
    const QByteArray text = BugReportCut::Note(parts, BugReportMail::MaxMailBytes);
    if (!note.open(QIODevice::WriteOnly | QIODevice::Truncate) || note.write(text) != text.size() || !note.flush())
        return Fail(QStringLiteral("the note of the cut logs cannot be written"));
    note.close();
    *files << notePath;
    if (!m_attachmentEntry.isEmpty())
        *files << QDir(folder).filePath(kAttachmentFolder);
    if (!platform::makePrivate(folder, true))
        return Fail(QStringLiteral("the gathered files cannot be made private"));
    return true;
}

bool BugReportArchive::WriteNewestPart(const OwnFile& file, qint64 keep, const QString& target, qint64* kept) {
    QFile source(file.path);
    if (!source.open(QIODevice::ReadOnly) || !source.seek(file.bytes - keep - 1))
        return false;
    // The byte before the part tells whether the part starts a line.
    const QByteArray tail = source.read(keep + 1);
    if (tail.size() != keep + 1)
        return false;
    const int start = BugReportCut::PartStart(tail);
    QFile copy(target);
    if (!copy.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const qint64 bytes = tail.size() - start;
    if (copy.write(tail.constData() + start, bytes) != bytes || !copy.flush())
        return false;
    *kept = bytes;
    return true;
}

void BugReportArchive::GatherLogs(const QString& dataDir, const QString& folder) {
    // The run log first, so that a log of the same name elsewhere does not take its place.
    const QString logFolder = QDir(dataDir).filePath(QStringLiteral("Log"));
    const QString runLog = QDir::fromNativeSeparators(RunLogPath(dataDir));
    QStringList sources;
    // Only the data folder's own files: a Log that is a link would bring in another folder's.
    if (QFileInfo(logFolder).isSymLink()) {
        RunLog->WriteString(TextLog::Warning, QStringLiteral("Bug report: the Log folder is a link, left out"), true);
    } else {
        sources << runLog;
        const QDir dir(logFolder);
        for (const QString& name : dir.entryList({QStringLiteral("*.log")}, QDir::Files | QDir::System, QDir::Name))
            sources << dir.filePath(name);
    }
    const QDir dir(dataDir);
    for (const QString& name : dir.entryList({QStringLiteral("*.log")}, QDir::Files | QDir::System, QDir::Name))
        sources << dir.filePath(name);
    QSet<QString> taken;
    // Kept in this order when the mail has little room: the run log, then the newest first.
    QList<QPair<QDateTime, OwnFile>> logs;
    for (const QString& source : qAsConst(sources)) {
        const QString name = QFileInfo(source).fileName();
        if (taken.contains(name) || !QFileInfo::exists(source))
            continue;
        taken.insert(name);
        QFile file;
        QString why;
        const QString copy = QDir(folder).filePath(name);
        if (platform::openRegularFile(source, file, &why) && CopyOpened(file, copy, -1)) {
            const QDateTime changed = source == runLog ? QDateTime() : file.fileTime(QFileDevice::FileModificationTime);
            logs << qMakePair(changed, OwnFile{name, copy, QFileInfo(copy).size(), true});
        } else {
            RunLog->WriteString(TextLog::Warning,
                                QStringLiteral("Bug report: the log %1 is left out: %2")
                                    .arg(LogLineText(source), why.isEmpty() ? QStringLiteral("cannot be copied") : why),
                                true);
        }
    }
    std::stable_sort(logs.begin(), logs.end(),
                     [](const QPair<QDateTime, OwnFile>& a, const QPair<QDateTime, OwnFile>& b) {
                         // The run log's time is left empty: it comes first.
                         if (!a.first.isValid() || !b.first.isValid())
                             return !a.first.isValid() && b.first.isValid();
                         return a.first > b.first;
                     });
    for (const auto& log : qAsConst(logs))
        m_own << log.second;
}

void BugReportArchive::GatherSettings(const QString& dataDir, const QString& folder) {
    const QDir dir(dataDir);
    for (const QString& name : dir.entryList({QStringLiteral("*.xml")}, QDir::Files | QDir::System, QDir::Name)) {
        QFile source;
        QString why;
        QByteArray blanked;
        // Read whole for blanking, so no larger than any settings file the program reads.
        if (!platform::openRegularFile(dir.filePath(name), source, &why) || source.size() > XmlLimits::MaxBytes ||
            !BlankSecrets(source.read(XmlLimits::MaxBytes), &blanked)) {
            RunLog->WriteString(TextLog::Warning,
                                QStringLiteral("Bug report: the settings file %1 is left out: %2")
                                    .arg(LogLineText(dir.filePath(name)),
                                         why.isEmpty() ? QStringLiteral("it cannot be read as XML") : why),
                                true);
            continue;
        }
        QFile copy(QDir(folder).filePath(name));
        if (copy.open(QIODevice::WriteOnly) && copy.write(blanked) == blanked.size() && copy.flush())
            m_own << OwnFile{name, copy.fileName(), blanked.size(), false};
    }
}

bool BugReportArchive::GatherAttachment(const QString& attachment, const QString& folder) {
    if (attachment.isEmpty())
        return true;
    // A report without the file the user chose would leave out what they meant to show: it is not sent. The
    // user picked it, so a link of theirs is followed; what it leads to is checked and read through one
    // descriptor.
    QFile source;
    QString why;
    platform::FileIdentity identity;
    if (platform::openResolvedRegularFile(attachment, &source, &identity, &why) != platform::OpenResult::Opened) {
        m_attachmentFault = AttachmentFault::Unreadable;
        return Fail(QStringLiteral("the attachment %1 cannot be attached: %2").arg(LogLineText(attachment), why));
    }
    if (source.size() > BugReportDisplay::MaxAttachmentBytes) {
        m_attachmentFault = AttachmentFault::TooLarge;
        return Fail(QStringLiteral("the attachment %1 is larger than %2 bytes")
                        .arg(LogLineText(attachment))
                        .arg(BugReportDisplay::MaxAttachmentBytes));
    }
    const QString target = QDir(folder).filePath(kAttachmentFolder);
    const QString name = QFileInfo(attachment).fileName();
    if (!QDir().mkpath(target) ||
        !CopyOpened(source, QDir(target).filePath(name), BugReportDisplay::MaxAttachmentBytes)) {
        m_attachmentFault = AttachmentFault::Unreadable;
        return Fail(QStringLiteral("the attachment %1 cannot be read").arg(LogLineText(attachment)));
    }
    m_attachmentEntry = kAttachmentFolder + QLatin1Char('/') + name;
    m_attachmentBytes = QFileInfo(QDir(target).filePath(name)).size();
    return true;
}

bool BugReportArchive::CopyOpened(QFile& source, const QString& target, qint64 maxBytes) {
    QFile copy(target);
    if (!copy.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    qint64 copied = 0;
    for (;;) {
        const QByteArray block = source.read(kCopyBlock);
        if (block.isEmpty())
            break;
        copied += block.size();
        // A file that grows while it is copied is held to what it was allowed to be.
        if ((maxBytes >= 0 && copied > maxBytes) || copy.write(block) != block.size() || IsStopped()) {
            copy.remove();
            return false;
        }
    }
    if (source.error() != QFileDevice::NoError || !copy.flush()) {
        copy.remove();
        return false;
    }
    return true;
}

bool BugReportArchive::RunArchiver(const QString& archive, const QStringList& files) {
    platform::CommandLine command = platform::archiveCreateCommand(archive, files);
    if (!m_archiver.isEmpty())
        command.program = m_archiver;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(command.program, command.arguments);
    if (!process.waitForStarted(StartTimeoutMs))
        return Fail(
            QStringLiteral("the archiver %1 cannot be started: %2").arg(command.program, process.errorString()));
    QElapsedTimer running;
    running.start();
    // In short waits, so that a stop never waits for the archiver.
    while (!process.waitForFinished(StopCheckMs) && process.state() != QProcess::NotRunning) {
        const bool stopped = IsStopped();
        if (!stopped && running.elapsed() < FinishTimeoutMs)
            continue;
        process.kill();
        process.waitForFinished();
        return Fail(stopped ? QStringLiteral("the packing was stopped")
                            : QStringLiteral("the archiver did not finish within %1 s").arg(FinishTimeoutMs / 1000));
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return Fail(QStringLiteral("the archiver failed with code %1: %2")
                        .arg(process.exitCode())
                        .arg(QString::fromLocal8Bit(process.readAll()).trimmed()));
    if (!QFileInfo(archive).isFile())
        return Fail(QStringLiteral("the archiver made no archive at %1").arg(archive));
    return true;
}
