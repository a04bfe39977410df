#pragma once

#include "BugReportInfo.h"
#include "EmailAddress.h"
#include "MailAccount.h"
#include "MimeAttachment.h"
#include "MimeMessage.h"
#include "MimeText.h"

#include <memory>

// The one mail of a bug report: from the account's address as "bug" to the support address as "support",
// a subject that names the user, the product and this system, the description as text, and the log
// archive attached when it exists. It holds everything the message points to.
class BugReportMail {
public:
    // The largest mail that goes out: mail servers commonly refuse one over 25 MB.
    static constexpr qint64 MaxMailBytes = 25000000;
    // What a file of that many bytes becomes in the mail: Base64, in lines of 76 characters with "\r\n"
    // between them.
    static constexpr qint64 EncodedBytes(qint64 bytes) {
        const qint64 base64 = (bytes + 2) / 3 * 4;
        const qint64 lines = (base64 + 75) / 76;
        return base64 + (lines > 0 ? (lines - 1) * 2 : 0);
    }

    BugReportMail(const BugReportInfo& info, const MailAccount& account);
    BugReportMail(const BugReportMail&) = delete;
    BugReportMail& operator=(const BugReportMail&) = delete;

    // "name - e-mail -> product( LINUX )".
    static QString Subject(const BugReportInfo& info);

    // The bytes that follow DATA in this report's mail with an archive of archiveBytes under the name that
    // info.archivePath gives, whether or not a file is there yet: what MaxMailBytes is held against.
    static qint64 Bytes(const BugReportInfo& info, const MailAccount& account, qint64 archiveBytes);
    // The largest archive that this report's mail carries within MaxMailBytes; -1 when even an empty one
    // would take the mail past it (the description alone is too long).
    static qint64 ArchiveRoom(const BugReportInfo& info, const MailAccount& account);

    MimeMessage& Message() { return m_message; }
    // False when a text of the report cannot go into a header (a line break in the name, say): such a
    // report is never sent.
    bool IsSafe() const { return m_message.isSafe(); }

private:
    BugReportMail(const BugReportInfo& info, const MailAccount& account, std::unique_ptr<MimeAttachment> archive);
    // Without the archive's content: its size is counted, not read.
    static qint64 BytesWithEmptyArchive(const BugReportInfo& info, const MailAccount& account);

    EmailAddress m_sender;
    EmailAddress m_recipient;
    MimeText m_text;
    std::unique_ptr<MimeAttachment> m_archive;
    MimeMessage m_message;
};
