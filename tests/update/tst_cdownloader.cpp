/*
 * Exercises CDownloader against two local servers that share one folder of files: one serves plain
 * HTTP and the other uses a certificate issued by a test CA. initTestCase() writes the served
 * files and starts both servers once. init() gives each case an empty target folder and drops any
 * trust in the test CA left by an earlier case. Each case builds a URL, often through Address(),
 * runs one download with Run(), which waits for signalFinished, and then checks the error code,
 * the reported files and what the target folder holds. For limits and time-outs it also checks
 * timing, progress, memory and whether the servers' connections were closed.
 */
#include "CDownloader.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

#include <memory>

#include "EventLoopWatch.h"
#include "PythonHttpServer.h"
#include "ResidentMemory.h"
#include "TestCa.h"
#include "app/XmlLimits.h"

namespace {
// Small enough to keep the cases quick, large enough to arrive in many reads.
constexpr int kLimit = 1024 * 1024;
} // namespace

// Downloads from Python's http.server on 127.0.0.1, over plain HTTP and over TLS with a CA of the test's
// own, into a fresh folder per case.
class TestCDownloader : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void download_data();
    void download();
    void partialNameWhileArriving();
    void steadyTrickleIsNotCutOff();
    void stallEndsAfterTheTimeout();
    void existingFileIsReplaced();
    void failsBeforeAnyRequest_data();
    void failsBeforeAnyRequest();
    void bodyLimit_data();
    void bodyLimit();
    void headerLimit_data();
    void headerLimit();
    void throughAProxy_data();
    void throughAProxy();

private:
    QByteArray Content(const QString& name) const;
    QStringList TargetEntries() const;
    // The address of path: on the plain server, or on the TLS one when path begins with "{https}"; further on,
    // "{http}" and "{https}" stand for the servers' addresses, percent-encoded for a query.
    QString Address(QString path) const;
    // Runs one download to its end; the number of signalFinished() it gave.
    int Run(CDownloader& downloader, const QString& url);

    // Both servers use this as their root; it lives for the whole run, while the target folder is
    // replaced for each case.
    QTemporaryDir m_served;
    TestCa m_ca;
    // Made in initTestCase() only after every served file is written; Address() dereferences both
    // servers, so it depends on that setup having succeeded.
    std::unique_ptr<PythonHttpServer> m_http;
    std::unique_ptr<PythonHttpServer> m_https;
    // Held by pointer so init() can swap in a fresh, empty folder before each case;
    // TargetEntries() is compared exactly, so anything left from an earlier case would break every
    // check.
    std::unique_ptr<QTemporaryDir> m_target;
};

void TestCDownloader::initTestCase() {
    QVERIFY(m_served.isValid());
    QVERIFY2(m_ca.isValid(), qPrintable(m_ca.errorText()));
    // Besides plain files whose sizes sit around the limits, three names carry a line break, a tab
    // and a right-to-left override; they exist on disk, so the only thing that makes those rows
    // fail is the name itself.
    const QList<QPair<QString, QByteArray>> files{
        {"rules.xml", "<update switch=\"on\"/>\n"},
        {"other.bin", "another file\n"},
        {"big.bin", QByteArray(256 * 1024, 'b')},
        {"limit.bin", QByteArray(kLimit, 'l')},            // as large as the limit allows
        {"over.bin", QByteArray(kLimit + 1, 'o')},         // a byte more
        {"max.bin", QByteArray(XmlLimits::MaxBytes, 'm')}, // as large as the default allows
        {"a\n[Info]forged.xml", "<update/>\n"},            // names that would break a line of a log
        {"tab\there.xml", "<update/>\n"},
        {"turn\u202eed.xml", "<update/>\n"},
    };
    for (const auto& file : files) {
        QFile out(m_served.filePath(file.first));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file.second);
    }
    // Issued by the same CA whose certificate the TLS cases put in MENDRA_EXTRA_CA; without that
    // variable the HTTPS server is unknown to the downloader, as the "test CA unknown" row
    // expects.
    const TestCa::ServerCertificate certificate = m_ca.issueServerCertificate();
    QVERIFY2(certificate.isValid(), qPrintable(m_ca.errorText()));
    m_http = std::make_unique<PythonHttpServer>(m_served.path());
    m_https = std::make_unique<PythonHttpServer>(m_served.path(), certificate.certificatePath, certificate.keyPath);
    QVERIFY(m_http->start());
    QVERIFY(m_https->start());
}

void TestCDownloader::init() {
    m_target = std::make_unique<QTemporaryDir>();
    QVERIFY(m_target->isValid());
    // Some cases set this variable to trust the test CA; clearing it here keeps that trust out of
    // a later case that expects an unknown CA to fail.
    qunsetenv("MENDRA_EXTRA_CA");
}

QByteArray TestCDownloader::Content(const QString& name) const {
    QFile file(m_served.filePath(name));
    // A served file that cannot be read yields a marker, so a comparison against it fails instead
    // of matching an empty download.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList TestCDownloader::TargetEntries() const {
    // Hidden and system entries are listed too, so a leftover partial file or any other stray
    // entry shows up in the exact comparisons.
    return QDir(m_target->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Example: "{https}/redirect?to={http}%2Frules.xml" picks the TLS server and drops its first seven
// characters, leaving "/redirect?to={http}%2Frules.xml"; "{http}" then becomes the plain server's
// percent-encoded base address, so the query names a full URL on the other server.
QString TestCDownloader::Address(QString path) const {
    const QLatin1String http("{http}");
    const QLatin1String https("{https}");
    const PythonHttpServer* server = m_http.get();
    // The slash is required, so a "{https}" that only appears inside a query is replaced by an
    // address instead of choosing the server.
    if (path.startsWith(https + QLatin1Char('/'))) {
        server = m_https.get();
        path.remove(0, https.size());
    }
    // url(QString()) gives a server's base address; percent-encoding it keeps its ":" and "/" from
    // splitting the query it lands in.
    path.replace(http, QUrl::toPercentEncoding(m_http->url(QString()).toString()));
    path.replace(https, QUrl::toPercentEncoding(m_https->url(QString()).toString()));
    return server->url(path).toString();
}

int TestCDownloader::Run(CDownloader& downloader, const QString& url) {
    // The spy exists before download() starts because some failures emit signalFinished inside
    // download() itself, as failsBeforeAnyRequest checks.
    QSignalSpy finished(&downloader, &CDownloader::signalFinished);
    downloader.download(url, m_target->path());
    // Waiting only when nothing has arrived avoids a needless 60 s wait after a finish inside
    // download(); the count is returned rather than a bool, so a second emission shows up as 2.
    if (finished.isEmpty())
        finished.wait(60000);
    return finished.count();
}

void TestCDownloader::download_data() {
    QTest::addColumn<QString>("path"); // see Address()
    QTest::addColumn<bool>("trustTestCa");
    QTest::addColumn<QString>("savedAs"); // empty: the download fails
    QTest::addColumn<QString>("content"); // the served file it must equal

    // Braces stay unencoded so Address() can still find "{http}" and "{https}" in the target;
    // everything else, "/" and ":" included, is percent-encoded for the query.
    auto redirect = [](const QString& to) {
        return "/redirect?to=" + QString::fromLatin1(QUrl::toPercentEncoding(to, "{}"));
    };

    QTest::newRow("plain file") << "/rules.xml" << false << "rules.xml"
                                << "rules.xml";
    // The hops rows bound how many redirects are followed: nine and ten still end in the file,
    // while an eleventh ends in failure with nothing written.
    QTest::newRow("9 redirects") << "/hops/9/rules.xml" << false << "rules.xml"
                                 << "rules.xml";
    QTest::newRow("10 redirects") << "/hops/10/rules.xml" << false << "rules.xml"
                                  << "rules.xml";
    QTest::newRow("11 redirects") << "/hops/11/rules.xml" << false << ""
                                  << "";
    QTest::newRow("redirect to another name") << redirect("/other.bin") << false << "other.bin"
                                              << "other.bin";
    QTest::newRow("relative redirect") << redirect("other.bin") << false << "other.bin"
                                       << "other.bin";
    // A redirect from plain HTTP up to HTTPS is followed, but it succeeds only when the test CA is
    // trusted.
    QTest::newRow("redirect to https, test CA trusted") << redirect("{https}/rules.xml") << true << "rules.xml"
                                                        << "rules.xml";
    QTest::newRow("redirect to https, test CA unknown") << redirect("{https}/rules.xml") << false << ""
                                                        << "";
    QTest::newRow("http to http elsewhere") << redirect("{http}/other.bin") << false << "other.bin"
                                            << "other.bin";
    QTest::newRow("https to https") << "{https}" + redirect("{https}/other.bin") << true << "other.bin"
                                    << "other.bin";
    // A redirect from HTTPS down to plain HTTP fails even with the CA trusted.
    QTest::newRow("https down to http") << "{https}" + redirect("{http}/rules.xml") << true << ""
                                        << "";
    // A redirect to any scheme other than http or https fails, as does a redirect to a folder,
    // which has no file name.
    QTest::newRow("redirect to file://") << redirect("file:///etc/hostname") << false << ""
                                         << "";
    QTest::newRow("redirect to ftp://") << redirect("ftp://127.0.0.1/rules.xml") << false << ""
                                        << "";
    QTest::newRow("redirect to data:") << redirect("data:,hello") << false << ""
                                       << "";
    QTest::newRow("redirect to a folder") << redirect("/") << false << ""
                                          << "";
    QTest::newRow("redirect without a target") << "/status/302" << false << ""
                                               << "";
    // Error statuses fail the download whether they come from a route or from a file that is not
    // on disk.
    QTest::newRow("404 from a route") << "/status/404" << false << ""
                                      << "";
    QTest::newRow("404 for a missing file") << "/missing.bin" << false << ""
                                            << "";
    QTest::newRow("500") << "/status/500" << false << ""
                         << "";
    // A name with a control character is refused before anything is asked for or written.
    QTest::newRow("name with a line break") << "/a%0A%5BInfo%5Dforged.xml" << false << ""
                                            << "";
    // Names are checked after a redirect as well, not only on the first address.
    QTest::newRow("redirect to a name with a line break") << redirect("/a%0A%5BInfo%5Dforged.xml") << false << ""
                                                          << "";
    QTest::newRow("name with a tab") << "/tab%09here.xml" << false << ""
                                     << "";
    QTest::newRow("name with a direction mark") << "/turn%E2%80%AEed.xml" << false << ""
                                                << "";
}

void TestCDownloader::download() {
    QFETCH(QString, path);
    QFETCH(bool, trustTestCa);
    QFETCH(QString, savedAs);
    QFETCH(QString, content);
    // Only rows that ask for it trust the test CA; init() has already cleared the variable.
    if (trustTestCa)
        qputenv("MENDRA_EXTRA_CA", m_ca.caCertificatePath().toUtf8());

    CDownloader downloader;
    // Exactly one signalFinished per download, whether it succeeds or fails.
    QCOMPARE(Run(downloader, Address(path)), 1);
    if (savedAs.isEmpty()) {
        QCOMPARE(downloader.errorCode(), 1);
        QCOMPARE(downloader.downloadedFiles(), QStringList());
        // Neither the partial file nor anything under a final name.
        QCOMPARE(TargetEntries(), QStringList());
        return;
    }
    QCOMPARE(downloader.errorCode(), 0);
    // downloadedFiles() lists the full path with native separators, so the expected value is built
    // the same way.
    const QString saved = QDir::toNativeSeparators(m_target->filePath(savedAs));
    QCOMPARE(downloader.downloadedFiles(), QStringList{saved});
    // Exactly one entry, under the final name, with no partial file left beside it.
    QCOMPARE(TargetEntries(), QStringList{savedAs});
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), Content(content));
}

void TestCDownloader::partialNameWhileArriving() {
    CDownloader downloader;
    QStringList seen;
    // Records the folder once, at the first progress report that falls strictly between the first
    // byte and the total, when the file is arriving but not yet complete.
    connect(&downloader, &CDownloader::signalProgress, this, [&](qlonglong read, qlonglong total) {
        if (read > 0 && read < total && seen.isEmpty())
            seen = TargetEntries();
    });
    QCOMPARE(Run(downloader, m_http->url("/drip/100/big.bin").toString()), 1);
    // While it arrives, the body sits under the final name plus ".tmp"; only the finished file
    // takes the final name.
    QCOMPARE(seen, QStringList{"big.bin.tmp"});
    QCOMPARE(downloader.errorCode(), 0);
    QCOMPARE(TargetEntries(), QStringList{"big.bin"});
}

void TestCDownloader::steadyTrickleIsNotCutOff() {
    // Eight blocks 250 ms apart take longer than the limit in all, but no gap comes near it.
    CDownloader downloader;
    // The timeout bounds each gap without data, not the whole transfer.
    downloader.setTimeout(1500);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(Run(downloader, m_http->url("/drip/250/big.bin").toString()), 1);
    // Shows that the whole transfer outlasted the timeout, so its success cannot come from
    // finishing inside it.
    QVERIFY2(clock.elapsed() > 1500, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(downloader.errorCode(), 0);
    QCOMPARE(TargetEntries(), QStringList{"big.bin"});
}

void TestCDownloader::stallEndsAfterTheTimeout() {
    CDownloader downloader;
    // The default is 30 s; setTimeout() changes it before the download starts.
    QCOMPARE(downloader.timeout(), qint64(30000));
    downloader.setTimeout(400);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(Run(downloader, m_http->url("/stall/big.bin").toString()), 1);
    // Timers may fire up to 5 % early.
    QVERIFY2(clock.elapsed() >= 380 && clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(downloader.errorCode(), 1);
    // A stalled download leaves neither the partial file nor the final one.
    QCOMPARE(TargetEntries(), QStringList());
}

void TestCDownloader::existingFileIsReplaced() {
    QFile old(m_target->filePath("rules.xml"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    // Longer than the served file, so if the new bytes were written over the old ones in place,
    // the tail would remain and the comparison below would fail.
    old.write("an older download that is much longer than the new one");
    old.close();
    CDownloader downloader;
    QCOMPARE(Run(downloader, m_http->url("/rules.xml").toString()), 1);
    QCOMPARE(downloader.errorCode(), 0);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), Content("rules.xml"));
}

void TestCDownloader::failsBeforeAnyRequest_data() {
    QTest::addColumn<QString>("url"); // "{http}" stands for the plain server's address
    QTest::addColumn<bool>("folderIsAFile");

    QTest::newRow("no file name") << "{http}/" << false;
    QTest::newRow("name is ..") << "{http}/%2E%2E" << false;
    QTest::newRow("name holds a backslash") << "{http}/..%5Cevil" << false;
    QTest::newRow("file url") << "file:///etc/hostname" << false;
    QTest::newRow("empty url") << "" << false;
    // The target folder lies under a regular file, so it can never be created.
    QTest::newRow("folder cannot be made") << "{http}/rules.xml" << true;
}

void TestCDownloader::failsBeforeAnyRequest() {
    QFETCH(QString, url);
    QFETCH(bool, folderIsAFile);
    // These rows need only the plain server; no TLS or CA is involved.
    url.replace(QLatin1String("{http}"), QStringLiteral("http://127.0.0.1:%1").arg(m_http->port()));
    QString folder = m_target->path();
    if (folderIsAFile) {
        QFile blocker(m_target->filePath("file"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        folder = blocker.fileName() + "/sub";
    }
    const QStringList entriesBefore = TargetEntries();
    // The server's request count before the attempt; an unchanged count afterwards shows that no
    // request was sent.
    const int requestsBefore = m_http->requestsSoFar().size();

    CDownloader downloader;
    QSignalSpy finished(&downloader, &CDownloader::signalFinished);
    downloader.download(url, folder);
    // Already over when download() returns.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(downloader.errorCode(), 1);
    QCOMPARE(TargetEntries(), entriesBefore);
    QCOMPARE(m_http->requestsSoFar().size(), requestsBefore);
    QCOMPARE(finished.count(), 1);
}

void TestCDownloader::bodyLimit_data() {
    QTest::addColumn<QString>("path");         // see Address()
    QTest::addColumn<qint64>("maxBytes");      // -1: the downloader's default
    QTest::addColumn<QString>("savedAs");      // empty: the download fails
    QTest::addColumn<bool>("refusedOnLength"); // fails before a byte of the body arrives

    const QString endless = QStringLiteral("/endless/endless.bin");
    // A reply that announces kLimit + 1 bytes, 1 048 577, one byte over the limit.
    const QString announced = QStringLiteral("/announce/%1").arg(kLimit + 1);
    const qint64 limit = kLimit;

    // refusedOnLength: the announced length alone must end the download, with no body progress
    // reported.
    QTest::newRow("announced over the limit") << announced << limit << "" << true;
    QTest::newRow("announced 50 MB") << "/announce/50000000" << limit << "" << true;
    QTest::newRow("announced over the limit, TLS") << "{https}" + announced << limit << "" << true;
    QTest::newRow("endless body") << endless << limit << "" << false;
    QTest::newRow("endless body, TLS") << "{https}" + endless << limit << "" << false;
    QTest::newRow("exactly at the limit") << "/limit.bin" << limit << "limit.bin" << false;
    QTest::newRow("exactly at the limit, TLS") << "{https}/limit.bin" << limit << "limit.bin" << false;
    // "/unsized/" serves without a length, so the limit can only be applied while bytes are
    // counted; at exactly kLimit the download still succeeds.
    QTest::newRow("exactly at the limit, no length") << "/unsized/limit.bin" << limit << "limit.bin" << false;
    QTest::newRow("one byte over") << "/over.bin" << limit << "" << true;
    // Without a length, one byte over is caught only while reading, so some body may already have
    // been reported; with a length, the same file is refused up front.
    QTest::newRow("one byte over, no length") << "/unsized/over.bin" << limit << "" << false;
    // The limit also holds for the reply a redirect leads to, on either server.
    QTest::newRow("redirect, then endless") << "/redirect?to=" + endless << limit << "" << false;
    QTest::newRow("redirect to https, then endless") << "/redirect?to={https}" + endless << limit << "" << false;
    // Each reply counts its own body: a redirect that used up the limit leaves the whole limit to the file.
    QTest::newRow("redirect with a body at the limit")
        << QStringLiteral("/redirect?to=/limit.bin&pad=%1").arg(kLimit) << limit << "limit.bin" << false;
    // Here the redirect reply's own body, 1 048 577 bytes, is over the limit, so the download
    // fails on that reply with no body progress, before rules.xml is fetched.
    QTest::newRow("redirect with a body over the limit")
        << QStringLiteral("/redirect?to=/rules.xml&pad=%1").arg(kLimit + 1) << limit << "" << true;
    // The default is what the rules reader accepts.
    QTest::newRow("default, exactly at it") << "/unsized/max.bin" << qint64(-1) << "max.bin" << false;
    QTest::newRow("default, announced one over")
        << QStringLiteral("/announce/%1").arg(XmlLimits::MaxBytes + 1) << qint64(-1) << "" << true;
}

void TestCDownloader::bodyLimit() {
    QFETCH(QString, path);
    QFETCH(qint64, maxBytes);
    QFETCH(QString, savedAs);
    QFETCH(bool, refusedOnLength);
    // Every row may reach the TLS server, directly or by redirect, so the test CA is trusted
    // throughout.
    qputenv("MENDRA_EXTRA_CA", m_ca.caCertificatePath().toUtf8());

    CDownloader downloader;
    // Far longer than any of these takes: an announced length that is not acted on ends in the timeout.
    downloader.setTimeout(20000);
    if (maxBytes >= 0)
        downloader.setMaxBytes(maxBytes);
    // Keeps the largest read count reported, across every reply of the download.
    qlonglong bodyBytesSeen = 0;
    connect(&downloader, &CDownloader::signalProgress, this,
            [&](qlonglong read, qlonglong) { bodyBytesSeen = qMax(bodyBytesSeen, read); });
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(Run(downloader, Address(path)), 1);
    if (!savedAs.isEmpty()) {
        QCOMPARE(downloader.errorCode(), 0);
        QCOMPARE(TargetEntries(), QStringList{savedAs});
        QFile file(m_target->filePath(savedAs));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), Content(savedAs));
        return;
    }
    // Well under the 20 s timeout set above, so a failure here comes from the limit, not from the
    // timeout.
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(downloader.errorCode(), 1);
    QCOMPARE(downloader.downloadedFiles(), QStringList());
    QCOMPARE(TargetEntries(), QStringList());
    if (refusedOnLength) {
        // Refused on its length: not a single body byte may be reported.
        QCOMPARE(bodyBytesSeen, qlonglong(0));
    } else {
        // What the network layer took in past the limit stays within its read buffer.
        QVERIFY2(bodyBytesSeen <= downloader.maxBytes() + CDownloader::ReadBufferBytes,
                 qPrintable(QString::number(bodyBytesSeen)));
    }
    // The refused server is not left writing into a connection nobody reads.
    QTRY_COMPARE(m_http->openConnections() + m_https->openConnections(), 0);
}

void TestCDownloader::headerLimit_data() {
    QTest::addColumn<QString>("path");    // see Address()
    QTest::addColumn<int>("timeoutMs");   // the downloader's
    QTest::addColumn<QString>("savedAs"); // empty: the download fails
    QTest::addColumn<QString>("why");     // how errorText() begins

    // The same text for every row stopped by the 65536-byte header bound.
    const QString bound = QStringLiteral("response header larger than 65536 bytes");
    QTest::newRow("header lines without end") << "/endless-header/0/x" << 5000 << "" << bound;
    QTest::newRow("header lines without end, TLS") << "{https}/endless-header/0/x" << 5000 << "" << bound;
    QTest::newRow("one header line without end") << "/endless-header-line/x" << 5000 << ""
                                                 << "response header line longer than 102400 bytes";
    // Too slow for the bound: the time-out ends the transfer itself, and its connection with it.
    QTest::newRow("header lines trickling past the time-out") << "/endless-header/50/x" << 1000 << ""
                                                              << "no data for 1000 ms";
    // 60 000 bytes lies under the bound and succeeds; 70 000 lies over it and fails with the
    // bound's text.
    QTest::newRow("header of 60 000 bytes") << "/header-size/60000/rules.xml" << 5000 << "rules.xml"
                                            << "";
    QTest::newRow("header of 70 000 bytes") << "/header-size/70000/rules.xml" << 5000 << "" << bound;
}

void TestCDownloader::headerLimit() {
    QFETCH(QString, path);
    QFETCH(int, timeoutMs);
    QFETCH(QString, savedAs);
    QFETCH(QString, why);
    qputenv("MENDRA_EXTRA_CA", m_ca.caCertificatePath().toUtf8());

    // Resets the peak first, so the growth measured below belongs to this case alone.
    ResidentMemory::ResetPeak();
    const qint64 before = ResidentMemory::PeakMb();
    // Watches the event loop during the download, so a transfer that blocks the loop for long
    // fails the check on longestGapMs().
    EventLoopWatch watch;
    QElapsedTimer clock;
    clock.start();
    watch.start();
    int finished = 0;
    qint64 endedAfter = 0;
    qint64 goneIn = 0;
    int errorCode = -1;
    QString errorText;
    {
        CDownloader downloader;
        downloader.setTimeout(timeoutMs);
        finished = Run(downloader, Address(path));
        endedAfter = clock.elapsed();
        errorCode = downloader.errorCode();
        errorText = downloader.errorText();
        clock.restart();
    }
    goneIn = clock.elapsed();
    watch.stop();
    const qint64 grown = ResidentMemory::PeakMb() - before;
    qInfo("ended after %lld ms (%s), peak +%lld MB", endedAfter, qPrintable(errorText), grown);
    QCOMPARE(finished, 1);
    QVERIFY2(WindowAnswered(watch.longestGapMs(), "the download"), qPrintable(QString::number(watch.longestGapMs())));
    QVERIFY2(WindowAnswered(goneIn, "the downloader's end"), qPrintable(QString::number(goneIn)));
    // Peak growth must stay under 32 MB: an endless header must not be collected in memory.
    QVERIFY2(grown < 32, qPrintable(QString::number(grown)));
    if (!savedAs.isEmpty()) {
        QCOMPARE(errorCode, 0);
        QCOMPARE(TargetEntries(), QStringList{savedAs});
        return;
    }
    QCOMPARE(errorCode, 1);
    QVERIFY2(errorText.startsWith(why), qPrintable(errorText));
    QCOMPARE(TargetEntries(), QStringList());
    // The transfer must end within two seconds of the timeout, whether the bound or the timeout
    // stopped it.
    QVERIFY2(endedAfter < timeoutMs + 2000, qPrintable(QString::number(endedAfter)));
    // Nothing goes on reading from the server once the download gave up.
    QTRY_COMPARE_WITH_TIMEOUT(m_http->openConnections() + m_https->openConnections(), 0, 3000);
}

void TestCDownloader::throughAProxy_data() {
    QTest::addColumn<int>("type"); // QNetworkProxy::ProxyType
    QTest::addColumn<bool>("proxied");

    QTest::newRow("HTTP proxy") << int(QNetworkProxy::HttpProxy) << true;
    QTest::newRow("caching proxy") << int(QNetworkProxy::HttpCachingProxy) << true;
    // NoProxy in the settings must win over the http_proxy set in the environment below.
    QTest::newRow("no proxy, whatever the environment names") << int(QNetworkProxy::NoProxy) << false;
}

// The proxy of the settings, as the network layer of Qt used it: plain requests forwarded by their whole address,
// and no proxy at all when the settings say so, even with one in the environment.
void TestCDownloader::throughAProxy() {
    QFETCH(int, type);
    QFETCH(bool, proxied);
    PythonPeer proxy;
    QVERIFY(proxy.start(QStringLiteral("recording_proxy.py")));
    // The old value is kept so that it can be put back after the run.
    const QByteArray environment = qgetenv("http_proxy");
    // Points the environment's proxy at the same recording proxy, so a NoProxy download that still
    // went through it would leave a record.
    qputenv("http_proxy", proxy.url("/").toUtf8());

    CDownloader downloader;
    downloader.setProxy(QNetworkProxy(QNetworkProxy::ProxyType(type), "127.0.0.1", proxy.port()));
    const QString url = m_http->url("/rules.xml").toString();
    QCOMPARE(Run(downloader, url), 1);
    // Restored before the checks that follow, so a failing comparison below does not leave the
    // variable set for later cases.
    qputenv("http_proxy", environment);
    QCOMPARE(downloader.errorCode(), 0);
    QCOMPARE(TargetEntries(), QStringList{"rules.xml"});
    const QList<QJsonObject> passed = proxy.records("PROXIED");
    // One forwarded request when proxied, none otherwise.
    QCOMPARE(passed.size(), proxied ? 1 : 0);
    if (proxied)
        QCOMPARE(passed.first().value("url").toString(), url);
}

// No GUI is needed; the application object still provides the event loop that the spies and timers
// wait in.
QTEST_GUILESS_MAIN(TestCDownloader)
#include "tst_cdownloader.moc"
