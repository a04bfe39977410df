/*
 * Checks that BugReportMail renders the bug-report message byte for byte as expected, refuses form
 * fields that contain control characters, and computes sizes that match what SmtpClient::WireText
 * puts on the wire. ExpectedMail writes the message with the letter B as the boundary.
 * renderedMail swaps in the boundary the message actually chose before comparing. The archive
 * written once by initTestCase is attached in rows that ask for it; other rows point at a file
 * that does not exist, which gives a mail without an attachment. encodedBytes and archiveRoom
 * compare EncodedBytes, Bytes and ArchiveRoom against the length of real wire text.
 */
#include "BinaryBytes.h"

#include "mail/BugReportMail.h"
#include "mail/MimeMultiPart.h"
#include "mail/SmtpClient.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kArchiveName = QStringLiteral("Tavik Mendra V1.0.0.dmp");

// Six fixed bytes followed by 200 computed ones, 206 in all, so the attachment is not plain text.
QByteArray ArchiveBytes() {
    QByteArray bytes("7z\xbc\xaf\x27\x1c");
    for (int i = 0; i < 200; ++i)
        bytes += static_cast<char>((i * 37) & 0xff);
    return bytes;
}

// Base64 cut into lines of 76 characters joined by CRLF. For 206 bytes that is 69 groups of 4, 276
// characters, giving lines of 76, 76, 76 and 48.
QString Base64Lines(const QByteArray& bytes) {
    const QString base64 = QString::fromLatin1(bytes.toBase64());
    QStringList lines;
    for (int i = 0; i < base64.size(); i += 76)
        lines.append(base64.mid(i, 76));
    return lines.join(QStringLiteral("\r\n"));
}

// The bug-report mail as it must render, B standing for the boundary.
QString ExpectedMail(const QString& subjectField, const QString& textEncoding, const QByteArray& textBody,
                     bool withArchive) {
    QString mail = QStringLiteral("From: bug <reports@example.org>\r\n"
                                  "To: support <support@example.com>\r\n"
                                  "Subject: ") +
                   subjectField +
                   QStringLiteral("\r\n"
                                  "MIME-Version: 1.0\r\n"
                                  "Content-Type: multipart/related; boundary=B\r\n"
                                  "Content-Transfer-Encoding: 8bit\r\n"
                                  "\r\n"
                                  "--B\r\n"
                                  "Content-Type: text/plain; charset=utf-8\r\n"
                                  "Content-Transfer-Encoding: ") +
                   textEncoding + QStringLiteral("\r\n\r\n") + QString::fromUtf8(textBody) + QStringLiteral("\r\n");
    if (withArchive)
        mail += QStringLiteral("--B\r\n"
                               "Content-Type: application/octet-stream; name=\"") +
                kArchiveName +
                QStringLiteral("\"\r\n"
                               "Content-Transfer-Encoding: base64\r\n"
                               "Content-disposition: attachment\r\n"
                               "\r\n") +
                Base64Lines(ArchiveBytes()) + QStringLiteral("\r\n");
    // After the closing delimiter the message ends with an empty line.
    return mail + QStringLiteral("--B--\r\n\r\n");
}

// Folds into chunks of 75 characters with the soft break "=\r\n" between chunks but not after the
// last one. For 5000 characters that is 66 full chunks plus 50, so 66 soft breaks.
QByteArray FoldedQuotedPrintable(const QByteArray& plain) {
    QByteArray out;
    for (int i = 0; i < plain.size(); i += 75)
        out += plain.mid(i, 75) + (i + 75 < plain.size() ? "=\r\n" : "");
    return out;
}

} // namespace

class TestBugReportMail : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void renderedMail_data();
    void renderedMail();
    void encodedBytes_data();
    void encodedBytes();
    void archiveRoom_data();
    void archiveRoom();

private:
    QTemporaryDir m_dir;
};

void TestBugReportMail::initTestCase() {
    QVERIFY(m_dir.isValid());
    QFile archive(m_dir.filePath(kArchiveName));
    QVERIFY(archive.open(QIODevice::WriteOnly));
    // The archive is closed when the QFile goes out of scope, before any test reads it.
    archive.write(ArchiveBytes());
}

void TestBugReportMail::renderedMail_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("withArchive");
    QTest::addColumn<bool>("safe");
    QTest::addColumn<QString>("subjectField");
    QTest::addColumn<QString>("textEncoding");
    QTest::addColumn<QByteArray>("textBody");
    // Bytes that must appear in the wire text. Empty means no check.
    QTest::addColumn<QByteArray>("wireFragment");

    // Bare LF in the description becomes CRLF in the body. The body is 8bit because every line
    // stays short.
    QTest::newRow("plain report") << QStringLiteral("Ann Example") << QStringLiteral("ann@example.org")
                                  << QStringLiteral("The repair stopped at 60%.\nIt said error 40.") << true << true
                                  << QStringLiteral("Ann Example - ann@example.org -> Tavik Mendra( LINUX )")
                                  << QStringLiteral("8bit")
                                  << QByteArray("The repair stopped at 60%.\r\nIt said error 40.") << QByteArray();
    // Non-ASCII in the subject is sent as two UTF-8 base64 encoded words, folded with CRLF and a
    // space. The text stays 8bit UTF-8.
    QTest::newRow("non-ASCII name and text")
        << QStringLiteral("J\u00fcrgen Gro\u00df") << QStringLiteral("j@example.org")
        << QStringLiteral("Gr\u00fc\u00dfe\r\nDanke") << true << true
        << QStringLiteral("=?utf-8?B?SsO8cmdlbiBHcm/DnyAtIGpAZXhhbXBsZS5vcmcgLT4gVGF2aWsgTWVuZHJh?=\r\n"
                          " =?utf-8?B?KCBMSU5VWCAp?=")
        << QStringLiteral("8bit")
        << QByteArray("Gr\xc3\xbc\xc3\x9f"
                      "e\r\nDanke")
        << QByteArray();
    // A bare CR is turned into CRLF as well. On the wire each line holding a single dot is doubled
    // to two dots, so the dot line does not end the data early.
    QTest::newRow("lone dot") << QStringLiteral("Ann") << QStringLiteral("ann@example.org")
                              << QStringLiteral("first\n.\nlast\r.") << true << true
                              << QStringLiteral("Ann - ann@example.org -> Tavik Mendra( LINUX )")
                              << QStringLiteral("8bit") << QByteArray("first\r\n.\r\nlast\r\n.")
                              << QByteArray("\r\nfirst\r\n..\r\nlast\r\n..\r\n--");
    // One line of 5000 octets is longer than the 1000 octets a line may have on the wire, so the
    // text switches to quoted-printable.
    QTest::newRow("5000-octet line") << QStringLiteral("Ann") << QStringLiteral("ann@example.org")
                                     << QString(5000, QLatin1Char('x')) << true << true
                                     << QStringLiteral("Ann - ann@example.org -> Tavik Mendra( LINUX )")
                                     << QStringLiteral("quoted-printable")
                                     << FoldedQuotedPrintable(QByteArray(5000, 'x')) << QByteArray();
    QTest::newRow("no archive") << QStringLiteral("Ann") << QStringLiteral("ann@example.org") << QStringLiteral("text")
                                << false << true << QStringLiteral("Ann - ann@example.org -> Tavik Mendra( LINUX )")
                                << QStringLiteral("8bit") << QByteArray("text") << QByteArray();
    // A CR LF in a header field would start a new header line. Such a report must be refused, and
    // the remaining columns are not used.
    QTest::newRow("CR LF in the name") << QStringLiteral("Eve\r\nBcc: victim@example.net")
                                       << QStringLiteral("e@example.org") << QStringLiteral("text") << true << false
                                       << QString() << QString() << QByteArray() << QByteArray();
    QTest::newRow("LF in the address") << QStringLiteral("Eve")
                                       << QStringLiteral("e@example.org\nBcc: victim@example.net")
                                       << QStringLiteral("text") << true << false << QString() << QString()
                                       << QByteArray() << QByteArray();
    // Any control character is refused, not only CR and LF.
    QTest::newRow("bell in the name") << QStringLiteral("Eve\a") << QStringLiteral("e@example.org")
                                      << QStringLiteral("text") << true << false << QString() << QString()
                                      << QByteArray() << QByteArray();
}

void TestBugReportMail::renderedMail() {
    QFETCH(QString, name);
    QFETCH(QString, email);
    QFETCH(QString, description);
    QFETCH(bool, withArchive);
    QFETCH(bool, safe);
    QFETCH(QString, subjectField);
    QFETCH(QString, textEncoding);
    QFETCH(QByteArray, textBody);
    QFETCH(QByteArray, wireFragment);

    BugReportInfo info;
    info.userName = name;
    info.userEmail = email;
    info.description = description;
    info.productName = QStringLiteral("Tavik Mendra");
    info.recipient = QStringLiteral("support@example.com");
    info.archivePath = m_dir.filePath(withArchive ? kArchiveName : QStringLiteral("missing.dmp"));
    const MailAccount account(QStringLiteral("127.0.0.1"), 465, MailSecurity::Tls,
                              QStringLiteral("reports@example.org"), QStringLiteral("secret"));
    BugReportMail mail(info, account);
    QCOMPARE(mail.IsSafe(), safe);
    // A refused report is not rendered.
    if (!safe)
        return;

    const QString rendered = mail.Message().toString();
    const QString boundary = mail.Message().rootPart()->getBoundary();
    QString expected = ExpectedMail(subjectField, textEncoding, textBody, withArchive);
    // The header is replaced first. The "--B" replacement then also covers the closing "--B--".
    expected.replace(QStringLiteral("boundary=B\r\n"), QStringLiteral("boundary=") + boundary + QStringLiteral("\r\n"));
    expected.replace(QStringLiteral("--B"), QStringLiteral("--") + boundary);
    QCOMPARE(rendered, expected);

    const QByteArray wire = SmtpClient::WireText(rendered);
    // split('\n') leaves the CR on each line, so it counts toward the 1000 octets.
    for (const QByteArray& line : wire.split('\n'))
        QVERIFY(line.size() <= 1000);
    if (!wireFragment.isEmpty())
        QVERIFY2(wire.contains(wireFragment), wire.constData());
}

void TestBugReportMail::encodedBytes_data() {
    QTest::addColumn<int>("bytes");
    // Sizes around base64 padding (0 to 3) and around 57 bytes, which fill exactly one
    // 76-character line. 114 fills two lines, and one byte over a MiB shows the count holds for
    // large files.
    for (const int bytes : {0, 1, 2, 3, 56, 57, 58, 114, 1024 * 1024 + 1})
        QTest::newRow(qPrintable(QString::number(bytes))) << bytes;
}

// The size the attachment limit is computed from is the size it takes in the mail as sent.
void TestBugReportMail::encodedBytes() {
    QFETCH(int, bytes);
    const QString emptyPath = m_dir.filePath(QStringLiteral("empty.dmp"));
    const QString path = m_dir.filePath(QStringLiteral("sized.dmp"));
    // An empty archive serves as the baseline, so the difference between the two mails is the
    // attachment's contribution alone.
    for (const QString& file : {emptyPath, path}) {
        QFile archive(file);
        QVERIFY(archive.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(archive.write(QByteArray(file == path ? bytes : 0, 'a')) >= 0);
    }
    const MailAccount account(QStringLiteral("127.0.0.1"), 465, MailSecurity::Tls,
                              QStringLiteral("reports@example.org"), QStringLiteral("secret"));
    // Both mails share every field except the archive path.
    const auto wireBytes = [&](const QString& archive) {
        BugReportInfo info;
        info.description = QStringLiteral("text");
        info.recipient = QStringLiteral("support@example.com");
        info.archivePath = archive;
        BugReportMail mail(info, account);
        return SmtpClient::WireText(mail.Message().toString()).size();
    };
    QCOMPARE(wireBytes(path) - wireBytes(emptyPath), BugReportMail::EncodedBytes(bytes));
}

void TestBugReportMail::archiveRoom_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("room");
    QTest::newRow("a few words") << QStringLiteral("It hangs.") << true;
    // One long line: quoted-printable, longer in the mail than in the form.
    QTest::newRow("a description of 1 MiB") << QString(1024 * 1024, QLatin1Char('w')) << true;
    QTest::newRow("a description that fills the mail alone") << QString(25000000, QLatin1Char('w')) << false;
}

// The room a report's mail leaves for its archive is what keeps the mail as sent within the limit: the size it
// is computed from is the mail's own, the description as it is encoded included.
void TestBugReportMail::archiveRoom() {
    QFETCH(QString, description);
    QFETCH(bool, room);
    const MailAccount account(QStringLiteral("127.0.0.1"), 465, MailSecurity::Tls,
                              QStringLiteral("reports@example.org"), QStringLiteral("secret"));
    BugReportInfo info;
    info.userName = QStringLiteral("Ann Example");
    info.userEmail = QStringLiteral("ann@example.org");
    info.description = description;
    info.productName = QStringLiteral("Tavik Mendra");
    info.recipient = QStringLiteral("support@example.com");
    info.archivePath = m_dir.filePath(QStringLiteral("sized.dmp"));
    const qint64 archiveBytes = 5000;
    QFile archive(info.archivePath);
    QVERIFY(archive.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(archive.write(BinaryBytes(archiveBytes)) == archiveBytes);
    archive.close();
    {
        BugReportMail mail(info, account);
        // Bytes must predict the exact wire size of the mail with a 5000-byte archive, not just an
        // upper bound.
        QCOMPARE(BugReportMail::Bytes(info, account, archiveBytes),
                 qint64(SmtpClient::WireText(mail.Message().toString()).size()));
    }
    const qint64 largest = BugReportMail::ArchiveRoom(info, account);
    if (!room) {
        // -1 means the mail is already over the limit without any archive.
        QCOMPARE(largest, qint64(-1));
        QVERIFY(BugReportMail::Bytes(info, account, 0) > BugReportMail::MaxMailBytes);
        return;
    }
    QVERIFY(BugReportMail::Bytes(info, account, largest) <= BugReportMail::MaxMailBytes);
    // The two checks pin the exact boundary: the largest archive fits, and one byte more does not.
    QVERIFY(BugReportMail::Bytes(info, account, largest + 1) > BugReportMail::MaxMailBytes);
}

// No widgets or pixmaps are used, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestBugReportMail)
#include "tst_bugreportmail.moc"
