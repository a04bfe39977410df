/*
 * Tests an SMTP client against two kinds of server: a real one started by SmtpTestServer on this
 * machine, which records each mail it takes as a JSON object, and a ScriptedSmtpPeer whose reply
 * to each command word can be replaced, held back or turned into an endless flood. Each test
 * builds a ClientRun::Plan through LoginPlan or PeerPlan and hands it to ClientRun. It then checks
 * what the run collected (flags, last reply code, error list, progress) against what the server or
 * peer saw. initTestCase must run first: it opens the run log that oversizedReplies reads back and
 * issues the certificates the TLS tests load. The certificates come from two test CAs, and only
 * the first is named in MENDRA_EXTRA_CA.
 */
#include "ClientRun.h"
#include "ResidentMemory.h"
#include "ScriptedSmtpPeer.h"
#include "SmtpTestServer.h"
#include "TestCa.h"
#include "TestMail.h"

#include "app/RunLog.h"
#include "mail/LineEnds.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Lets SmtpTestServer::Mode be a QTest data column, so QTest::addColumn and QFETCH accept it.
Q_DECLARE_METATYPE(SmtpTestServer::Mode)

namespace {

// Used as the login name and also expected back as the envelope sender in deliversToRealServer.
const QString kUser = QStringLiteral("reports@example.org");
// Holds a space, a non-ASCII letter, ':' and '='. Both AUTH methods must therefore carry more than
// plain ASCII through the base64 of its UTF-8 bytes, and the server only accepts the login if
// every byte survives.
const QString kPassword = QStringLiteral("pa55 w\u00f6rd:=");
// A text with everything that the wire treats specially: a lone ".", lines starting with ".", bare line
// ends of both kinds, a line far over the 998-octet limit and non-ASCII letters.
const QString kTrickyText = QStringLiteral("Gr\u00fc\u00dfe from the test\n.\n..two dots\rbare CR\nand\r\nCRLF\n") +
                            QString(5000, QLatin1Char('x')) + QStringLiteral("\n.\nend");

// Connect to 127.0.0.1, log in with AUTH PLAIN, send the message.
ClientRun::Plan LoginPlan(quint16 port, int connectionType, MimeMessage* message) {
    // Fields not set here, such as host, authMethod and replyTimeout, keep the Plan's own
    // defaults; callers change them after this returns.
    ClientRun::Plan plan;
    plan.port = port;
    plan.connectionType = connectionType;
    plan.user = kUser;
    plan.password = kPassword;
    plan.login = true;
    plan.message = message;
    return plan;
}

// The same over plain TCP to the scripted peer, with short reply waits.
ClientRun::Plan PeerPlan(const ScriptedSmtpPeer& peer, MimeMessage* message) {
    // The 200 ms reply wait keeps tests short when the peer holds a reply back. Tests that need
    // another wait overwrite replyTimeout after this call.
    ClientRun::Plan plan = LoginPlan(peer.serverPort(), SmtpClient::PlainTcp, message);
    plan.replyTimeout = 200;
    return plan;
}

// Builds expected error lists; for example, Repeated(SmtpClient::ReplyTimedOut, 11) yields eleven
// equal entries.
QList<int> Repeated(int value, int times) {
    QList<int> list;
    for (int i = 0; i < times; ++i)
        list.append(value);
    return list;
}

} // namespace

// QtTest runs each private slot as a test, and a slot ending in _data supplies the rows for its
// namesake, which runs once per row. The members are fixtures made once in initTestCase and only
// read by the tests.
class TestSmtpClient : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    // Real server (aiosmtpd) on 127.0.0.1.
    void deliversToRealServer_data();
    void deliversToRealServer();
    void wrongPasswordIsRejected();
    void untrustedServerIsRefused_data();
    void untrustedServerIsRefused();

    // Scripted peer for what a real server does not do on demand.
    void replyLineWithoutText_data();
    void replyLineWithoutText();
    void multiLineRepliesAreReadWhole();
    void authMethodFromTheOffer_data();
    void authMethodFromTheOffer();
    void stalledReplyFails_data();
    void stalledReplyFails();
    void oversizedReplies_data();
    void oversizedReplies();
    void errorAtEachStep_data();
    void errorAtEachStep();
    void connectionDroppedDuringData();
    void rawLineEndsAreNormalisedBeforeStuffing();
    void headerInjectionIsRefused_data();
    void headerInjectionIsRefused();
    void credentialsOnlyWhenEncryptedOrLocal_data();
    void credentialsOnlyWhenEncryptedOrLocal();
    void stopDuringUpload();
    void stopRefusedInFinalPhase();

private:
    // One log directory for the whole object, so the run log gathers the lines of every test.
    // oversizedReplies therefore checks only that the expected line appears somewhere in it.
    QTemporaryDir m_logDir;
    std::unique_ptr<TestCa> m_ca;
    std::unique_ptr<TestCa> m_otherCa;
    TestCa::ServerCertificate m_certificate;
    // Signed by m_otherCa, whose certificate is never made trusted, so verification fails on the
    // issuer alone.
    TestCa::ServerCertificate m_unknownIssuer;
    // Trusted issuer but only the name mail.other.invalid, so verification fails on the host name
    // alone.
    TestCa::ServerCertificate m_otherName;
};

void TestSmtpClient::initTestCase() {
    // The log must be open before any client runs, or the lines oversizedReplies looks for would
    // not reach m_logDir.
    QVERIFY(OpenRunLog(m_logDir.path(), "1.0", "Linux"));
    m_ca = std::make_unique<TestCa>();
    QVERIFY2(m_ca->isValid(), qPrintable(m_ca->errorText()));
    m_certificate = m_ca->issueServerCertificate();
    // The empty second list adds no further names, so no connection to this machine can match this
    // certificate.
    m_otherName = m_ca->issueServerCertificate({QStringLiteral("mail.other.invalid")}, {});
    m_otherCa = std::make_unique<TestCa>(QStringLiteral("Unknown Test CA"));
    QVERIFY2(m_otherCa->isValid(), qPrintable(m_otherCa->errorText()));
    m_unknownIssuer = m_otherCa->issueServerCertificate();
    // All three issues are checked at once, so the message joins both CAs' error texts.
    QVERIFY2(m_certificate.isValid() && m_otherName.isValid() && m_unknownIssuer.isValid(),
             qPrintable(m_ca->errorText() + m_otherCa->errorText()));
    // Points MENDRA_EXTRA_CA at m_ca's certificate. m_otherCa is deliberately left out, which is
    // what untrustedServerIsRefused relies on for its unknown-issuer rows.
    qputenv("MENDRA_EXTRA_CA", m_ca->caCertificatePath().toLocal8Bit());
}

void TestSmtpClient::deliversToRealServer_data() {
    QTest::addColumn<SmtpTestServer::Mode>("mode");
    QTest::addColumn<int>("connectionType");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("authMethod");      // -1: no AUTH
    QTest::addColumn<QStringList>("offered"); // the server's AUTH methods; empty: PLAIN and LOGIN
    using Mode = SmtpTestServer::Mode;
    const QString ip = QStringLiteral("127.0.0.1");
    // Left empty on purpose: per the column note, the server then offers both PLAIN and LOGIN.
    const QStringList both;
    const QStringList plain{"PLAIN"};
    const QStringList login{"LOGIN"};
    QTest::newRow("TLS, AUTH PLAIN") << Mode::Tls << int(SmtpClient::SslOnConnect) << ip << int(SmtpClient::SaslPlain)
                                     << both;
    QTest::newRow("TLS, AUTH LOGIN") << Mode::Tls << int(SmtpClient::SslOnConnect) << ip << int(SmtpClient::SaslLogin)
                                     << both;
    QTest::newRow("TLS by host name") << Mode::Tls << int(SmtpClient::SslOnConnect) << QStringLiteral("localhost")
                                      << int(SmtpClient::SaslPlain) << both;
    QTest::newRow("STARTTLS, AUTH PLAIN")
        << Mode::StartTls << int(SmtpClient::StartTls) << ip << int(SmtpClient::SaslPlain) << both;
    QTest::newRow("STARTTLS, AUTH LOGIN")
        << Mode::StartTls << int(SmtpClient::StartTls) << ip << int(SmtpClient::SaslLogin) << both;
    // This row and the next two ask for a method the server does not offer. Delivery must still
    // succeed, which only works if the client switches to the method that is offered.
    QTest::newRow("TLS, only LOGIN offered")
        << Mode::Tls << int(SmtpClient::SslOnConnect) << ip << int(SmtpClient::SaslPlain) << login;
    QTest::newRow("STARTTLS, only LOGIN offered")
        << Mode::StartTls << int(SmtpClient::StartTls) << ip << int(SmtpClient::SaslPlain) << login;
    QTest::newRow("TLS, LOGIN asked, only PLAIN offered")
        << Mode::Tls << int(SmtpClient::SslOnConnect) << ip << int(SmtpClient::SaslLogin) << plain;
    // Plain TCP with a login is allowed here only because the peer is loopback (see
    // credentialsOnlyWhenEncryptedOrLocal).
    QTest::newRow("plain to this machine, AUTH PLAIN")
        << Mode::Plain << int(SmtpClient::PlainTcp) << ip << int(SmtpClient::SaslPlain) << both;
    QTest::newRow("plain to this machine, only LOGIN offered")
        << Mode::Plain << int(SmtpClient::PlainTcp) << ip << int(SmtpClient::SaslPlain) << login;
    // -1 leaves the server options without user and password and turns plan.login off, so the mail
    // goes out without any AUTH.
    QTest::newRow("plain, no AUTH") << Mode::Plain << int(SmtpClient::PlainTcp) << ip << -1 << both;
}

void TestSmtpClient::deliversToRealServer() {
    QFETCH(SmtpTestServer::Mode, mode);
    QFETCH(int, connectionType);
    QFETCH(QString, host);
    QFETCH(int, authMethod);
    QFETCH(QStringList, offered);

    SmtpTestServer server;
    SmtpTestServer::Options options(mode, m_certificate.certificatePath, m_certificate.keyPath);
    // Only rows that log in make the server demand credentials and restrict its AUTH offer; the -1
    // row runs an open server.
    if (authMethod >= 0) {
        options.user = kUser;
        options.password = kPassword;
        options.offered = offered;
    }
    QVERIFY2(server.start(options), qPrintable(server.errorText()));

    // The attachment's bytes come back from the server's data_b64 field and must match exactly
    // after decoding.
    const QByteArray attachment = BinaryBytes(150000);
    const QString subject = QStringLiteral("Bericht \u00fcber den Fehler: 40 % (\u65e5\u672c)");
    TestMail mail(subject, kTrickyText, attachment);
    ClientRun run;
    ClientRun::Plan plan = LoginPlan(server.port(), connectionType, &mail.message);
    plan.host = host;
    plan.authMethod = authMethod;
    // Tied to authMethod, so the -1 row skips AUTH and then expects an empty authenticated_as.
    plan.login = authMethod >= 0;
    QVERIFY(run.run(plan));
    QVERIFY2(run.sent, qPrintable(run.lastText)); // the server's own complaints stand in the test's output

    const QList<QJsonObject> mails = server.mails();
    QCOMPARE(mails.size(), 1);
    const QJsonObject& record = mails.first();
    QCOMPARE(record.value(QStringLiteral("mail_from")).toString(), QStringLiteral("reports@example.org"));
    // The envelope has three recipients, and the third must never appear in the message text
    // itself, as the raw_b64 check below shows.
    QCOMPARE(record.value(QStringLiteral("rcpt_tos")).toArray(),
             QJsonArray({QStringLiteral("support@example.com"), QStringLiteral("copy@example.com"),
                         QStringLiteral("hidden@example.com")}));
    // True for both Tls and StartTls, so a STARTTLS upgrade must have taken place before the mail
    // was sent.
    QCOMPARE(record.value(QStringLiteral("encrypted")).toBool(), mode != SmtpTestServer::Mode::Plain);
    QCOMPARE(record.value(QStringLiteral("authenticated_as")).toString(), authMethod >= 0 ? kUser : QString());
    QCOMPARE(record.value(QStringLiteral("from")).toString(), QStringLiteral("bug <reports@example.org>"));
    QCOMPARE(record.value(QStringLiteral("to")).toString(), QStringLiteral("support <support@example.com>"));
    QCOMPARE(record.value(QStringLiteral("subject")).toString(), subject);
    QCOMPARE(record.value(QStringLiteral("defects")).toArray(), QJsonArray());
    // kTrickyText holds a 5000-character line. This passes only if the body is encoded so that no
    // line on the wire goes over 998 octets.
    QVERIFY(record.value(QStringLiteral("longest_line")).toInt() <= 998);
    QVERIFY(!SmtpTestServer::Bytes(record, QStringLiteral("raw_b64")).contains("hidden@example.com"));
    // The decoded text must be the original with each lone LF, lone CR and CRLF turned into CRLF.
    // The lines of dots must come back unstuffed, so "." and "..two dots" are unchanged.
    QCOMPARE(SmtpTestServer::Bytes(record, QStringLiteral("text_b64")), LineEnds::ToCrlf(kTrickyText.toUtf8()));
    QCOMPARE(record.value(QStringLiteral("text_charset")).toString(), QStringLiteral("utf-8"));
    const QJsonArray attachments = record.value(QStringLiteral("attachments")).toArray();
    QCOMPARE(attachments.size(), 1);
    QCOMPARE(attachments.at(0).toObject().value(QStringLiteral("name")).toString(), QStringLiteral("logs V1.0.dmp"));
    QCOMPARE(attachments.at(0).toObject().value(QStringLiteral("disposition")).toString(),
             QStringLiteral("attachment"));
    QCOMPARE(SmtpTestServer::Bytes(attachments.at(0).toObject(), QStringLiteral("data_b64")), attachment);

    // The progress never passes its total and ends on it.
    QVERIFY(!run.progress.isEmpty());
    // Each progress step is a (done, total) pair; the last step fixes the total that every earlier
    // step must share.
    const qint64 total = run.progress.last().second;
    QCOMPARE(run.progress.last().first, total);
    for (const auto& step : run.progress) {
        QCOMPARE(step.second, total);
        QVERIFY(step.first >= 0 && step.first <= total);
    }
    // A finished delivery is expected to record one limit stop. The aborted uploads in
    // connectionDroppedDuringData and stopDuringUpload expect none.
    QCOMPARE(run.limitStops, 1);
}

void TestSmtpClient::wrongPasswordIsRejected() {
    SmtpTestServer server;
    // Passing user and password makes the server demand a login and check the password, so the
    // client's wrong one is refused.
    const SmtpTestServer::Options options(SmtpTestServer::Mode::Tls, m_certificate.certificatePath,
                                          m_certificate.keyPath, kUser, kPassword);
    QVERIFY2(server.start(options), qPrintable(server.errorText()));
    TestMail mail(QStringLiteral("s"), QStringLiteral("t"), QByteArray("a"));
    ClientRun run;
    ClientRun::Plan plan = LoginPlan(server.port(), SmtpClient::SslOnConnect, &mail.message);
    plan.password = QStringLiteral("wrong");
    QVERIFY(run.run(plan));
    QVERIFY(run.connected);
    QVERIFY(!run.loggedIn);
    QVERIFY(!run.sent);
    // 535 is the last reply read, and it is reported both as a generic permanent error and as
    // AuthRejected.
    QCOMPARE(run.lastCode, 535);
    QVERIFY(run.errors.contains(SmtpClient::ServerPermanentError));
    QVERIFY(run.errors.contains(SmtpClient::AuthRejected));
    QVERIFY(server.mails().isEmpty());
}

void TestSmtpClient::untrustedServerIsRefused_data() {
    QTest::addColumn<SmtpTestServer::Mode>("mode");
    QTest::addColumn<int>("connectionType");
    QTest::addColumn<bool>("unknownIssuer"); // else: a trusted issuer, but for another host name
    using Mode = SmtpTestServer::Mode;
    QTest::newRow("TLS, unknown issuer") << Mode::Tls << int(SmtpClient::SslOnConnect) << true;
    QTest::newRow("TLS, other host name") << Mode::Tls << int(SmtpClient::SslOnConnect) << false;
    QTest::newRow("STARTTLS, unknown issuer") << Mode::StartTls << int(SmtpClient::StartTls) << true;
    QTest::newRow("STARTTLS, other host name") << Mode::StartTls << int(SmtpClient::StartTls) << false;
}

void TestSmtpClient::untrustedServerIsRefused() {
    QFETCH(SmtpTestServer::Mode, mode);
    QFETCH(int, connectionType);
    QFETCH(bool, unknownIssuer);
    // Each row breaks exactly one check: the issuer or the host name.
    const TestCa::ServerCertificate& certificate = unknownIssuer ? m_unknownIssuer : m_otherName;
    SmtpTestServer server;
    const SmtpTestServer::Options options(mode, certificate.certificatePath, certificate.keyPath);
    QVERIFY2(server.start(options), qPrintable(server.errorText()));
    TestMail mail(QStringLiteral("s"), QStringLiteral("t"), QByteArray("a"));
    ClientRun run;
    const ClientRun::Plan plan = LoginPlan(server.port(), connectionType, &mail.message);
    QVERIFY(run.run(plan));
    // Even with STARTTLS, where the plain greeting and EHLO have already been exchanged, a failed
    // certificate check must leave the client not connected.
    QVERIFY(!run.connected);
    QVERIFY(run.errors.contains(SmtpClient::ConnectFailed));
    QVERIFY(server.mails().isEmpty());
}

void TestSmtpClient::replyLineWithoutText_data() {
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("reply");
    // Each row answers one step with a bare code and no text. The client must take it as a
    // complete reply and carry on to delivery.
    QTest::newRow("greeting") << QByteArray(ScriptedSmtpPeer::Greeting) << QByteArray("220\r\n");
    QTest::newRow("EHLO") << QByteArray("EHLO") << QByteArray("250\r\n");
    QTest::newRow("AUTH") << QByteArray("AUTH") << QByteArray("235\r\n");
    QTest::newRow("MAIL") << QByteArray("MAIL") << QByteArray("250\r\n");
    QTest::newRow("end of data") << QByteArray(ScriptedSmtpPeer::EndOfData) << QByteArray("250\r\n");
    // Here the line ends in LF alone, which must end the reply just as CRLF does.
    QTest::newRow("bare LF") << QByteArray("RCPT") << QByteArray("250\n");
}

void TestSmtpClient::replyLineWithoutText() {
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, reply);
    ScriptedSmtpPeer peer;
    QVERIFY(peer.start());
    peer.setReply(key, reply);
    TestMail mail(QStringLiteral("s"), QStringLiteral("t"), QByteArray("a"));
    ClientRun run;
    ClientRun::Plan plan = PeerPlan(peer, &mail.message);
    QVERIFY(run.run(plan));
    QVERIFY2(run.sent, qPrintable(run.lastText));
    // No time-out proves the client treated the short line as finished instead of waiting for text
    // to follow.
    QVERIFY(!run.errors.contains(SmtpClient::ReplyTimedOut));
}

void TestSmtpClient::multiLineRepliesAreReadWhole() {
    ScriptedSmtpPeer peer;
    QVERIFY(peer.start());
    // Lines whose code is followed by '-' continue the reply, and only the line with a space after
    // the code ends it.
    peer.setReply(ScriptedSmtpPeer::Greeting, "220-peer ESMTP\r\n220-more words\r\n220 ready\r\n");
    peer.setReply("EHLO", "250-peer\r\n250-SIZE 10000000\r\n250-8BITMIME\r\n250 AUTH PLAIN LOGIN\r\n");
    peer.setReply("RCPT", "250-recipient ok\r\n250 2.1.5 really\r\n");
    TestMail mail(QStringLiteral("s"), QStringLiteral("t"), QByteArray("a"));
    ClientRun run;
    ClientRun::Plan plan = PeerPlan(peer, &mail.message);
    QVERIFY(run.run(plan));
    QVERIFY2(run.sent, qPrintable(run.lastText));
    // The exact command order shows each multi-line reply was used up once. Leftover lines taken
    // as the answers to later commands would shift or cut the sequence. Three RCPTs match the
    // three recipients of TestMail. Polled, because QUIT can reach the peer after the run has
    // returned.
    QTRY_COMPARE_WITH_TIMEOUT(peer.commandWords(),
                              (QList<QByteArray>{"EHLO", "AUTH", "MAIL", "RCPT", "RCPT", "RCPT", "DATA", "QUIT"}),
                              30000);
    QVERIFY(!run.errors.contains(SmtpClient::ReplyTimedOut));
}

void TestSmtpClient::authMethodFromTheOffer_data() {
    QTest::addColumn<QByteArray>("ehlo");  // the EHLO reply
    QTest::addColumn<int>("asked");        // the method the client is set to
    QTest::addColumn<QByteArray>("first"); // the first line of the login
    // SASL PLAIN sends NUL, user, NUL, password in one base64 argument on the AUTH line itself.
    const QByteArray plain = "AUTH PLAIN " + QByteArray('\0' + kUser.toUtf8() + '\0' + kPassword.toUtf8()).toBase64();
    const int asPlain = SmtpClient::SaslPlain;
    const int asLogin = SmtpClient::SaslLogin;
    // "AUTH=LOGIN" is the older keyword form; the next row checks that the match ignores case.
    QTest::newRow("only LOGIN, in the older form")
        << QByteArray("250-peer\r\n250-AUTH=LOGIN\r\n250 8BITMIME\r\n") << asPlain << QByteArray("AUTH LOGIN");
    QTest::newRow("only LOGIN, in lower case")
        << QByteArray("250-peer\r\n250 auth login\r\n") << asPlain << QByteArray("AUTH LOGIN");
    QTest::newRow("both, PLAIN asked") << QByteArray("250-peer\r\n250 AUTH LOGIN PLAIN\r\n") << asPlain << plain;
    QTest::newRow("both, LOGIN asked") << QByteArray("250-peer\r\n250 AUTH PLAIN LOGIN\r\n") << asLogin
                                       << QByteArray("AUTH LOGIN");
    QTest::newRow("only PLAIN, LOGIN asked") << QByteArray("250-peer\r\n250 AUTH PLAIN\r\n") << asLogin << plain;
    // When the offer names neither method, or names none at all, the client keeps the method it
    // was set to.
    QTest::newRow("no AUTH named") << QByteArray("250 peer\r\n") << asPlain << plain;
    QTest::newRow("neither of them") << QByteArray("250-peer\r\n250 AUTH CRAM-MD5 XOAUTH2\r\n") << asPlain << plain;
    // "AUTHENTICATE" must not be taken for the AUTH keyword. Only the later AUTH line counts, and
    // it offers both, so PLAIN as asked is used.
    QTest::newRow("a word that only starts like AUTH")
        << QByteArray("250-peer\r\n250-AUTHENTICATE LOGIN\r\n250 AUTH PLAIN LOGIN\r\n") << asPlain << plain;
}

// The login takes the method the EHLO reply offers: the one asked for when it is there, the other when only
// that one is, and the one asked for when the reply names neither (as before). The progress is counted as
// sized for the one asked for.
void TestSmtpClient::authMethodFromTheOffer() {
    QFETCH(QByteArray, ehlo);
    QFETCH(int, asked);
    QFETCH(QByteArray, first);
    ScriptedSmtpPeer peer;
    QVERIFY(peer.start());
    peer.setReply("EHLO", ehlo);
    // LOGIN gets a 334 challenge and goes on through the two lines below, while PLAIN is accepted
    // at once.
    peer.setReply("AUTH", first.startsWith("AUTH LOGIN") ? "334 VXNlcm5hbWU6\r\n" : "235 2.7.0 accepted\r\n");
    // The LOGIN exchange sends user and password as separate base64 lines. The peer is keyed on
    // them in upper case, like the command words.
    peer.setReply(kUser.toUtf8().toBase64().toUpper(), "334 UGFzc3dvcmQ6\r\n");
    peer.setReply(kPassword.toUtf8().toBase64().toUpper(), "235 2.7.0 accepted\r\n");
    TestMail mail(QStringLiteral("s"), QStringLiteral("t"), QByteArray("a"));
    ClientRun run;
    ClientRun::Plan plan = PeerPlan(peer, &mail.message);
    plan.authMethod = asked;
    QVERIFY(run.run(plan));
    QVERIFY2(run.sent, qPrintable(run.lastText));
    QVERIFY(peer.commands().size() > 1);
    // Index 0 is EHLO, so index 1 is the first login line, compared in full including any base64
    // argument.
    QCOMPARE(peer.commands().at(1), first);
    // Even when the client switches to the other method, no progress step may pass the total it
    // announced.
    const qint64 total = run.progress.last().second;
    for (const auto& step : run.progress) {
        QCOMPARE(step.second, total);
        QVERIFY(step.first >= 0 && step.first <= total);
    }
}

void TestSmtpClient::stalledReplyFails_data() {
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QList<int>>("errors");
    // The expected list is exact: eleven ReplyTimedOut entries, then one ServerTransientError.
    const QList<int> timedOut = Repeated(SmtpClient::ReplyTimedOut, 11);
    // An empty reply means the peer never sends a greeting.
    QTest::newRow("no greeting") << QByteArray(ScriptedSmtpPeer::Greeting) << QByteArray()
                                 << timedOut + QList<int>{SmtpClient::ServerTransientError};
    QTest::newRow("EHLO reply without its last line")
        << QByteArray("EHLO") << QByteArray("250-peer\r\n250-SIZE 1000\r\n")
        << timedOut + QList<int>{SmtpClient::ServerTransientError};
    // Two characters of a code with no line end: the client must not treat the half line as a
    // reply.
    QTest::newRow("half a line") << QByteArray("EHLO") << QByteArray("25")
                                 << timedOut + QList<int>{SmtpClient::ServerTransientError};
}

void TestSmtpClient::stalledReplyFails() {
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, reply);
    QFETCH(QList<int>, errors);
    ScriptedSmtpPeer peer;
    QVERIFY(peer.start());
    peer.setReply(key, reply);
    ClientRun run;
    // No message is needed, since no row gets past EHLO.
    ClientRun::Plan plan = PeerPlan(peer, nullptr);
    plan.replyTimeout = 100;
    QVERIFY(run.run(plan));
    QVERIFY(!run.connected);
    // -1 means no finished reply reached the client, not even the complete 250 lines of an EHLO
    // reply that never ends.
    QCOMPARE(run.lastCode, -1);
    QCOMPARE(run.errors, errors);
}

void TestSmtpClient::oversizedReplies_data() {
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("unit"); // repeated without end (up to 1 GiB)
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("logged"); // empty: nothing about the reply's size
    // Each line is 4 + 3994 + 2 = 4000 bytes. Fifteen of them plus the 16-byte last line make
    // 60016 bytes, under the 65536 bound, with every line under 4096.
    const QByteArray line4000 = "250-" + QByteArray(3994, 'x') + "\r\n";
    // "220-" followed by endless "x" never ends its line, so the 4096-byte line bound must trip.
    QTest::newRow("greeting line without an end")
        << QByteArray(ScriptedSmtpPeer::Greeting) << QByteArray("220-") << QByteArray("x") << false
        << "reply to the greeting: a line longer than 4096 bytes";
    // Every line ends, but each is a continuation, so only the 65536-byte bound on the whole reply
    // can stop it.
    QTest::newRow("greeting without an end, in lines")
        << QByteArray(ScriptedSmtpPeer::Greeting) << QByteArray() << QByteArray("220-more to come\r\n") << false
        << "reply to the greeting: longer than 65536 bytes";
    QTest::newRow("EHLO line without an end") << QByteArray("EHLO") << QByteArray("250-") << QByteArray("y") << false
                                              << "reply to EHLO: a line longer than 4096 bytes";
    // This line has an end, but at 4 + 5000 + 2 = 5006 bytes it still passes 4096. The empty unit
    // sends no flood after it.
    QTest::newRow("one EHLO line too long") << QByteArray("EHLO") << "250-" + QByteArray(5000, 'z') + "\r\n250 ok\r\n"
                                            << QByteArray() << false << "reply to EHLO: a line longer than 4096 bytes";
    // What a sound server sends, even a talkative one, stays within both bounds.
    QTest::newRow("EHLO reply of long lines within the bounds")
        << QByteArray("EHLO") << line4000.repeated(15) + "250 AUTH PLAIN\r\n"
        << QByteArray() << true << QString();
}

// A peer that sends a reply line without an end, or a reply without its last line, is cut off as soon as a
// bound is passed: the client's memory stays small and the step fails at once with a line in the run log.
void TestSmtpClient::oversizedReplies() {
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, unit);
    QFETCH(bool, connected);
    QFETCH(QString, logged);
    ScriptedSmtpPeer peer;
    QVERIFY(peer.start());
    // The peer sends head once and then repeats unit with no end, up to the limit noted at the
    // column.
    peer.setHostileReply(key, head, unit);
    ClientRun run;
    ClientRun::Plan plan = PeerPlan(peer, nullptr);
    // No login, so the step under test is the greeting or EHLO itself, and the one sound row
    // counts as connected straight after EHLO.
    plan.login = false;
    // The wait is set above the 2500 ms the test allows, so a client that only gave up on a
    // time-out would fail.
    plan.replyTimeout = 3000;
    // The peak is reset and the start noted, so grown measures this run alone while the peer may
    // send far more than 100 MB.
    ResidentMemory::ResetPeak();
    const qint64 before = ResidentMemory::CurrentMb();
    QElapsedTimer timer;
    timer.start();
    QVERIFY(run.run(plan));
    const qint64 grown = ResidentMemory::PeakMb() - before;
    qInfo("%s: %lld ms, peak resident memory %lld MB above the start, %lld bytes sent by the peer",
          QTest::currentDataTag(), timer.elapsed(), grown, peer.floodBytes());
    QCOMPARE(run.connected, connected);
    QVERIFY2(grown < 100, qPrintable(QString::number(grown)));
    // Far less than the reply's time-out: the client does not wait for more of a reply it will not take.
    QVERIFY2(timer.elapsed() < 2500, qPrintable(QString::number(timer.elapsed())));
    // The log spans all tests so far, so only whether the expected line is present is checked, not
    // where it sits.
    QFile log(RunLogPath(m_logDir.path()));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    if (!logged.isEmpty())
        QVERIFY2(text.contains(logged), qPrintable(text.right(600)));
    if (!connected)
        QCOMPARE(run.lastCode, -1);
}

void TestSmtpClient::errorAtEachStep_data() {
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QList<QByteArray>>("commands");
    QTest::addColumn<QList<int>>("errors");
    using E = SmtpClient;
    // A refused greeting gets no EHLO and no QUIT, and is reported as permanent and then as
    // transient.
    QTest::newRow("greeting 554") << QByteArray(ScriptedSmtpPeer::Greeting) << QByteArray("554 5.3.2 go away\r\n")
                                  << QList<QByteArray>{}
                                  << QList<int>{E::ServerPermanentError, E::ServerTransientError};
    QTest::newRow("EHLO 550") << QByteArray("EHLO") << QByteArray("550 5.7.1 no\r\n") << QList<QByteArray>{"EHLO"}
                              << QList<int>{E::ServerPermanentError, E::ServerTransientError};
    // After a refused login, or any refusal past EHLO, the client still sends QUIT.
    QTest::newRow("AUTH 535") << QByteArray("AUTH") << QByteArray("535 5.7.8 bad credentials\r\n")
                              << QList<QByteArray>{"EHLO", "AUTH", "QUIT"}
                              << QList<int>{E::ServerPermanentError, E::AuthRejected};
    QTest::newRow("MAIL 550") << QByteArray("MAIL") << QByteArray("550 5.7.1 sender refused\r\n")
                              << QList<QByteArray>{"EHLO", "AUTH", "MAIL", "QUIT"}
                              << QList<int>{E::ServerPermanentError};
    QTest::newRow("MAIL 451") << QByteArray("MAIL") << QByteArray("451 4.3.0 try later\r\n")
                              << QList<QByteArray>{"EHLO", "AUTH", "MAIL", "QUIT"}
                              << QList<int>{E::ServerTransientError};
    QTest::newRow("RCPT 550") << QByteArray("RCPT") << QByteArray("550 5.1.1 no such user\r\n")
                              << QList<QByteArray>{"EHLO", "AUTH", "MAIL", "RCPT", "QUIT"}
                              << QList<int>{E::ServerPermanentError};
    QTest::newRow("DATA 554") << QByteArray("DATA") << QByteArray("554 5.5.1 no valid recipients\r\n")
                              << QList<QByteArray>{"EHLO", "AUTH", "MAIL", "RCPT", "RCPT", "RCPT", "DATA", "QUIT"}
                              << QList<int>{E::ServerPermanentError};
    // The "." ending the data is not a command word, so the list matches the DATA row.
    QTest::newRow("end of data 554") << QByteArray(ScriptedSmtpPeer::EndOfData) << QByteArray("554 5.7.1 spam\r\n")
                                     << QList<QByteArray>{"EHLO", "AUTH", "MAIL", "RCPT",
                                                          "RCPT", "RCPT", "DATA", "QUIT"}
                                     << QList<int>{E::ServerPermanentError};
    // Lines after the go-ahead were sent in the clear and would pass for the encrypted server's words.
    QTest::newRow("STARTTLS reply with more behind it")
        << QByteArray("STARTTLS") << QByteArray("220 2.0.0 go ahead\r\n250 2.1.0 sender ok\r\n")
        << QList<QByteArray>{"EHLO", "STARTTLS"} << QList<int>{E::ConnectFailed};
    // A refused STARTTLS ends the session with no fall back to plain text and no QUIT.
    QTest::newRow("STARTTLS refused") << QByteArray("STARTTLS") << QByteArray("554 5.7.0 no\r\n")
                                      << QList<QByteArray>{"EHLO", "STARTTLS"}
                                      << QList<int>{E::ServerPermanentError, E::ServerTransientError};
}

void TestSmtpClient::errorAtEachStep() {
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, reply);
    QFETCH(QList<QByteArray>, commands);
    QFETCH(QList<int>, errors);
    ScriptedSmtpPeer peer;
    QVERIFY(peer.start());
    peer.setReply(key, reply);
    TestMail mail(QStringLiteral("s"), QStringLiteral("t"), QByteArray("a"));
    ClientRun run;
    ClientRun::Plan plan = PeerPlan(peer, &mail.message);
    // STARTTLS is only sent when the plan asks for it, so only those rows use StartTls.
    plan.connectionType = key == "STARTTLS" ? SmtpClient::StartTls : SmtpClient::PlainTcp;
    QVERIFY(run.run(plan));
    QVERIFY(!run.sent);
    // The expected code comes from the reply's first three characters: "554 5.3.2 go away" gives
    // 554, and the row with more behind the go-ahead gives 220.
    QCOMPARE(run.lastCode, reply.left(3).toInt());
    QCOMPARE(run.errors, errors);
    // The peer saw QUIT (or the connection close) before it could answer; wait for it to have read all.
    QTRY_VERIFY_WITH_TIMEOUT(peer.clientGone(), 30000);
    QCOMPARE(peer.commandWords(), commands);
}

void TestSmtpClient::connectionDroppedDuringData() {
    ScriptedSmtpPeer peer;
    QVERIFY(peer.start());
    // The peer closes the connection once 1000 bytes of data have arrived, far short of the 4 MiB
    // attachment.
    peer.setDropAfterDataBytes(1000);
    TestMail mail(QStringLiteral("s"), QStringLiteral("t"), BinaryBytes(4 * 1024 * 1024));
    ClientRun run;
    ClientRun::Plan plan = PeerPlan(peer, &mail.message);
    // Runs with a 30-second limit, since the failed upload has to end on the client's own write
    // wait.
    QVERIFY(run.run(plan, 30000));
    QVERIFY(run.connected);
    QVERIFY(!run.sent);
    QVERIFY(!peer.dataEnded());
    QCOMPARE(run.limitStops, 0);
    QVERIFY(run.errors.contains(SmtpClient::WriteTimedOut));
}

void TestSmtpClient::rawLineEndsAreNormalisedBeforeStuffing() {
    ScriptedSmtpPeer peer;
    QVERIFY(peer.start());
    EmailAddress sender(kUser);
    EmailAddress recipient(QStringLiteral("support@example.com"));
    MimePart part;
    part.setContentType(QStringLiteral("text/plain"));
    // 8-bit encoding sends the body as written, so its raw line ends reach the dot-stuffing step
    // unchanged.
    part.setEncoding(MimePart::Enc8Bit);
    // Traced: "first\n", ".\n", ".x\r\n", ".\r" and "last\n" become CRLF lines, and each line
    // starting with '.' gets a second one. The result is first, "..", "..x", "..", last.
    part.setBody("first\n.\n.x\r\n.\rlast\n");
    MimeMessage message(false);
    message.setSender(&sender);
    message.addTo(&recipient);
    message.setRootPart(&part);
    ClientRun run;
    ClientRun::Plan plan = PeerPlan(peer, &message);
    QVERIFY(run.run(plan));
    QVERIFY(run.sent);
    QVERIFY2(peer.data().endsWith("\r\n\r\nfirst\r\n..\r\n..x\r\n..\r\nlast\r\n\r\n"), peer.data().constData());
    // A lone "." line inside the data would end the DATA phase early at the server.
    QVERIFY(!peer.data().contains("\r\n.\r\n"));
    // Each LF and each CR on the wire belongs to a CRLF pair, so no bare line end is left.
    QCOMPARE(peer.data().count('\n'), peer.data().count("\r\n"));
    QCOMPARE(peer.data().count('\r'), peer.data().count("\r\n"));
}

void TestSmtpClient::headerInjectionIsRefused_data() {
    QTest::addColumn<QString>("senderAddress");
    QTest::addColumn<QString>("recipientAddress");
    QTest::addColumn<QString>("subject");
    const QString a = QStringLiteral("reports@example.org");
    const QString b = QStringLiteral("support@example.com");
    QTest::newRow("command in the sender")
        << QStringLiteral("reports@example.org>\r\nRCPT TO: <victim@example.net") << b << QStringLiteral("s");
    QTest::newRow("LF in the recipient") << a << QStringLiteral("support@example.com\nRCPT TO: <victim@example.net>")
                                         << QStringLiteral("s");
    // The rows put CRLF or LF into the sender, the recipient or the subject.
    QTest::newRow("header in the subject") << a << b << QStringLiteral("s\r\nBcc: victim@example.net");
}

void TestSmtpClient::headerInjectionIsRefused() {
    QFETCH(QString, senderAddress);
    QFETCH(QString, recipientAddress);
    QFETCH(QString, subject);
    ScriptedSmtpPeer peer;
    QVERIFY(peer.start());
    ShortMail mail(senderAddress, QString(), recipientAddress, subject, QStringLiteral("t"));
    ClientRun run;
    ClientRun::Plan plan = PeerPlan(peer, &mail.message);
    QVERIFY(run.run(plan));
    QVERIFY(run.connected);
    QVERIFY(!run.sent);
    QTRY_VERIFY_WITH_TIMEOUT(peer.clientGone(), 30000);
    // The client stops after the login, before MAIL, and ends with QUIT. None of the injected text
    // reaches the peer as a command.
    QCOMPARE(peer.commandWords(), (QList<QByteArray>{"EHLO", "AUTH", "QUIT"}));
}

void TestSmtpClient::credentialsOnlyWhenEncryptedOrLocal_data() {
    QTest::addColumn<bool>("encrypted");
    QTest::addColumn<QString>("peer");
    QTest::addColumn<bool>("allowed");
    // Documentation addresses (RFC 5737, RFC 3849) stand for other machines; nothing is sent to them.
    QTest::newRow("plain to 127.0.0.1") << false << QStringLiteral("127.0.0.1") << true;
    QTest::newRow("plain to 127.0.0.2") << false << QStringLiteral("127.0.0.2") << true;
    QTest::newRow("plain to ::1") << false << QStringLiteral("::1") << true;
    // An IPv4 loopback address written in IPv6-mapped form still counts as local.
    QTest::newRow("plain to mapped 127.0.0.1") << false << QStringLiteral("::ffff:127.0.0.1") << true;
    QTest::newRow("plain to another machine") << false << QStringLiteral("192.0.2.25") << false;
    QTest::newRow("plain to another IPv6 machine") << false << QStringLiteral("2001:db8::25") << false;
    QTest::newRow("plain to mapped other") << false << QStringLiteral("::ffff:192.0.2.25") << false;
    // An empty string gives a null address, which is not loopback, so credentials are refused.
    QTest::newRow("plain, no peer") << false << QString() << false;
    QTest::newRow("encrypted to another machine") << true << QStringLiteral("192.0.2.25") << true;
}

void TestSmtpClient::credentialsOnlyWhenEncryptedOrLocal() {
    QFETCH(bool, encrypted);
    QFETCH(QString, peer);
    QFETCH(bool, allowed);
    // Checked directly on the static function, with no connection made.
    QCOMPARE(SmtpClient::MayAuthenticate(encrypted, QHostAddress(peer)), allowed);
}

void TestSmtpClient::stopDuringUpload() {
    ScriptedSmtpPeer peer;
    QVERIFY(peer.start());
    // The peer stops reading once data begins, so the client's writes back up during the large
    // upload.
    peer.setStopReadingInData(true);
    TestMail mail(QStringLiteral("s"), QStringLiteral("t"), BinaryBytes(16 * 1024 * 1024));
    ClientRun run;
    ClientRun::Plan plan = PeerPlan(peer, &mail.message);
    run.start(plan);
    // Waits until some data has arrived, so the stop request below lands in the upload phase.
    QTRY_VERIFY_WITH_TIMEOUT(!peer.data().isEmpty(), 120000);
    // The peer reads no more, so the client is stuck in the upload and cannot have finished.
    QVERIFY(run.client.load()->RequestStop());
    QVERIFY(run.wait(10000));
    QVERIFY(!run.sent);
    QCOMPARE(run.limitStops, 0);
    // Lets the peer drain what is queued, so it can see the client close the connection.
    peer.resumeReading();
    QTRY_VERIFY_WITH_TIMEOUT(peer.clientGone(), 30000);
    QVERIFY(!peer.dataEnded());
    // A stopped upload closes the connection without the end of the data and without QUIT.
    QVERIFY(!peer.commandWords().contains("QUIT"));
}

void TestSmtpClient::stopRefusedInFinalPhase() {
    ScriptedSmtpPeer peer;
    QVERIFY(peer.start());
    // An empty reply holds back the answer to the final ".", leaving the client waiting.
    peer.setReply(ScriptedSmtpPeer::EndOfData, QByteArray());
    TestMail mail(QStringLiteral("s"), QStringLiteral("t"), QByteArray("a"));
    ClientRun run;
    ClientRun::Plan plan = PeerPlan(peer, &mail.message);
    run.start(plan);
    QTRY_VERIFY_WITH_TIMEOUT(peer.dataEnded(), 30000);
    // The client waits for the reply to its ".": the server may be taking the mail right now.
    QVERIFY(!run.client.load()->RequestStop());
    // Sent by hand once the stop was refused, so the run completes as a normal delivery.
    peer.send("250 2.0.0 queued\r\n");
    QVERIFY(run.wait());
    QVERIFY(run.sent);
    // Matches the single limit stop that deliversToRealServer expects of a finished delivery.
    QCOMPARE(run.limitStops, 1);
    QTRY_VERIFY_WITH_TIMEOUT(peer.commandWords().contains("QUIT"), 30000);
}

// Runs the tests under QCoreApplication without a GUI. The .moc include below is needed because
// the Q_OBJECT class is defined in this file.
QTEST_GUILESS_MAIN(TestSmtpClient)
#include "tst_smtpclient.moc"
