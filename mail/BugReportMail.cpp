/*
 * Builds the single mail of a bug report and measures it without reading the archive. The public
 * constructor attaches the archive file when it exists. The private one takes any attachment, so
 * the size functions build the same mail around an empty attachment with the archive's name and
 * measure its wire text. Bytes adds the archive's encoded size to that measurement, and
 * ArchiveRoom finds the largest archive that still fits.
 */
#include "BugReportMail.h"

#include "SmtpClient.h"

#include "platform/SystemName.h"

#include <QFile>
#include <QFileInfo>

BugReportMail::BugReportMail(const BugReportInfo& info, const MailAccount& account)
    : BugReportMail(info, account,
                    QFileInfo(info.archivePath).isFile() ? std::make_unique<MimeAttachment>(new QFile(info.archivePath))
                                                         : nullptr) {}

// The message keeps pointers to the sender, recipient and parts held in this object; they are
// declared before m_message, so they exist before it uses them.
BugReportMail::BugReportMail(const BugReportInfo& info, const MailAccount& account,
                             std::unique_ptr<MimeAttachment> archive)
    : m_sender(account.user, QStringLiteral("bug")), m_recipient(info.recipient, QStringLiteral("support")),
      m_text(info.description), m_archive(std::move(archive)), m_message(true) {
    m_message.setSender(&m_sender);
    m_message.addRecipient(&m_recipient);
    m_message.setSubject(Subject(info));
    m_message.addPart(&m_text);
    if (m_archive)
        m_message.addPart(m_archive.get());
}

qint64 BugReportMail::BytesWithEmptyArchive(const BugReportInfo& info, const MailAccount& account) {
    BugReportMail mail(info, account,
                       std::make_unique<MimeAttachment>(QByteArray(), QFileInfo(info.archivePath).fileName()));
    return SmtpClient::WireText(mail.Message().toString()).size();
}

qint64 BugReportMail::Bytes(const BugReportInfo& info, const MailAccount& account, qint64 archiveBytes) {
    // The archive's Base64 lines stand between the part's head and its end whatever else the mail holds.
    return BytesWithEmptyArchive(info, account) + EncodedBytes(archiveBytes);
}

// Returns the largest archive size whose encoded form fits within what the rest of the mail leaves
// of MaxMailBytes.
qint64 BugReportMail::ArchiveRoom(const BugReportInfo& info, const MailAccount& account) {
    const qint64 left = MaxMailBytes - BytesWithEmptyArchive(info, account);
    if (left < 0)
        return -1;
    // The largest size whose encoding fits what is left; the encoding is never shorter than the bytes.
    qint64 fits = 0;
    qint64 over = left + 1;
    // Search invariant: EncodedBytes(fits) <= left < EncodedBytes(over). Example: with left 80, 57
    // bytes encode to 76 and 58 bytes to 82, so the search gives 57.
    while (over - fits > 1) {
        const qint64 middle = fits + (over - fits) / 2;
        if (EncodedBytes(middle) <= left)
            fits = middle;
        else
            over = middle;
    }
    return fits;
}

QString BugReportMail::Subject(const BugReportInfo& info) {
    return info.userName + QStringLiteral(" - ") + info.userEmail + QStringLiteral(" -> ") + info.productName +
           QStringLiteral("( ") + platform::systemNameTag() + QStringLiteral(" )");
}
