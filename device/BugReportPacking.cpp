/*
 * Runs BugReportArchive::Pack on a thread of its own for one report, with a stop flag the packer
 * polls and the room that the report's mail leaves.
 */
#include "BugReportPacking.h"

#include "mail/BugReportMail.h"

#include <QDir>

BugReportPacking::BugReportPacking(const QString& archiver, const QString& archive, const QString& dataDir,
                                   const QString& attachment, const BugReportInfo& mail, const MailAccount& account,
                                   QObject* parent)
    : QThread(parent), m_archive(archive), m_dataDir(dataDir), m_attachment(attachment), m_mail(mail),
      m_account(account) {
    // The archive's name goes into the mail.
    m_mail.archivePath = QDir::toNativeSeparators(archive);
    m_packer.SetArchiver(archiver);
    m_packer.SetStopFlag(&m_stop);
}

BugReportPacking::~BugReportPacking() {
    // The stop comes first so that wait() returns soon; m_packer reads m_stop, which must outlive
    // Pack().
    Stop();
    wait();
}

void BugReportPacking::Stop() {
    m_stop = true;
}

void BugReportPacking::run() {
    m_packed = m_packer.Pack(m_archive, m_dataDir, m_attachment, BugReportMail::ArchiveRoom(m_mail, m_account));
}
