// The component install without a window: the check and its lookups, the package list and server
// address, the download over TLS from a real server on 127.0.0.1 with its faults, unpacking, the
// installer's exit status and the worker thread's runs, with stand-ins for apt-get and pkexec.

#include "CAppleDriverInstall.h"
#include "CComponentInstallThread.h"
#include "COS.h"

#include "app/EditionData.h"
#include "app/MyConfig.h"
#include "platform/ElevatedRunner.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include "ComponentTestEnv.h"
#include "ResidentMemory.h"
#include "RunLogText.h"
#include "StandInProgram.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The components folder as the test expects it in m_fixture.Requests(), with a plain space where
// the URLs built in packageChoice_data carry %20; abortEndsAStalledDownload waits for this folder
// plus the file name to show up there.
const QString kFolder = QStringLiteral("/update/linux/Tavik Sorvanta/components/");

// A stand-in program that does nothing, with its folders; not executable when asked.
void MakeExecutable(const QString& path, bool executable = true) {
    // The folders come first, so a daemon several levels under a fresh temporary root can be
    // written; mkpath's own result goes unchecked, and a failure shows up in the next QVERIFY.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A failed QVERIFY here returns only from this helper; the failure is still recorded against
    // the running test row.
    QVERIFY(StandIn::Write(path, QByteArray()));
    // Read and write for the owner and no execute bit at all, so the file exists but cannot be run
    // (the "not executable" row of check_data).
    if (!executable)
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
}

} // namespace

// Qt Test calls initTestCase once, then runs init and cleanup around every row of every slot, and
// cleanupTestCase at the end; the data slots fill the rows that their namesakes fetch.
class TestComponentInstall : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void check_data();
    void check();
    void everyCheckStartsAfresh();
    void packageChoice_data();
    void packageChoice();

    void download_data();
    void download();
    void downloadProgress();
    void errorReplyIsNoProgress_data();
    void errorReplyIsNoProgress();
    void boundedDownload_data();
    void boundedDownload();

    void run_data();
    void run();
    void installerNeverWaits_data();
    void installerNeverWaits();
    void secondRunInstallsOnce();
    void abortEndsAStalledDownload();
    void noInstallAfterAbort();
    void changedAfterTheCheck_data();
    void changedAfterTheCheck();

private:
    void UseList(const QString& list);

    // Must stay declared before m_fixture: members are initialised in declaration order, so the
    // reference below is taken from an environment that already exists.
    ComponentTestEnv m_env;
    ComponentFixture& m_fixture = m_env.Fixture();
};

void TestComponentInstall::initTestCase() {
    // Started once for all test functions, not for every row.
    m_env.Start();
}

void TestComponentInstall::cleanupTestCase() {
    m_env.Stop();
}

void TestComponentInstall::init() {
    // Each row starts from the environment's reset state; rows then set only the variables they
    // change.
    m_env.Reset();
}

void TestComponentInstall::cleanup() {
    // Runs after every row, including rows that failed part way.
    m_env.Finish();
}

void TestComponentInstall::UseList(const QString& list) {
    // The component reads its package list from the file this variable names; packageChoice unsets
    // it to fall back on the edition's own list.
    qputenv("MENDRA_COMPONENT_LIST", list.toUtf8());
}

void TestComponentInstall::check_data() {
    // A trailing slash makes the fixture create a folder of that name instead of a file; an empty
    // value creates nothing.
    QTest::addColumn<QString>("daemon"); // where the fixture puts the daemon, under the root
    QTest::addColumn<bool>("executable");
    QTest::addColumn<QString>("setting"); // the settings entry
    QTest::addColumn<bool>("missing");
    // No daemon and no settings entry: the component is missing.
    QTest::newRow("nowhere") << "" << true << "" << true;
    QTest::newRow("/usr/sbin") << "/usr/sbin/usbmuxd" << true << "" << false;
    QTest::newRow("/usr/local/sbin") << "/usr/local/sbin/usbmuxd" << true << "" << false;
    // A daemon outside the usual folders is found only because the settings entry names it.
    QTest::newRow("where the settings say") << "/opt/mux/usbmuxd" << true << "/opt/mux/usbmuxd" << false;
    // A settings entry does not count by itself; the file it names must exist.
    QTest::newRow("settings name a missing file") << "" << true << "/opt/mux/usbmuxd" << true;
    // Same place as the row two above but without the entry, so nothing finds it.
    QTest::newRow("elsewhere, not in the settings") << "/opt/mux/usbmuxd" << true << "" << true;
    QTest::newRow("not executable") << "/usr/sbin/usbmuxd" << false << "" << true;
    // A folder named usbmuxd in the usual place is not taken for the daemon.
    QTest::newRow("a folder of that name") << "/usr/sbin/usbmuxd/" << true << "" << true;
}

void TestComponentInstall::check() {
    QFETCH(QString, daemon);
    QFETCH(bool, executable);
    QFETCH(QString, setting);
    QFETCH(bool, missing);
    // A fresh root for each row, removed when the row ends, so no daemon from an earlier row is
    // seen.
    QTemporaryDir root;
    if (daemon.endsWith('/'))
        QDir().mkpath(root.path() + daemon);
    else if (!daemon.isEmpty())
        MakeExecutable(root.path() + daemon, executable);
    // The lookups of /usr/sbin, /usr/local/sbin and the settings path are made under this root,
    // not under the real system.
    qputenv("MENDRA_SYSTEM_ROOT", root.path().toUtf8());
    // Written on every row, the empty value included, so the entry from an earlier row never
    // carries over.
    gConfig->WriteValue(COS::SettingsKey(), setting, true);

    CAppleDriverInstall component;
    // check() returns true when the component is missing.
    QCOMPARE(component.check(), missing);
    // One download URL is queued exactly when something is missing, none otherwise.
    QCOMPARE(component.urls().size(), missing ? 1 : 0);
    QCOMPARE(COS::Instance()->supportDaemon().isEmpty(), missing);
    if (!missing)
        QCOMPARE(COS::Instance()->supportDir(), QFileInfo(root.path() + daemon).absolutePath());
}

void TestComponentInstall::everyCheckStartsAfresh() {
    CAppleDriverInstall component;
    // Two checks in a row still leave one URL, not two.
    QVERIFY(component.check());
    QVERIFY(component.check());
    QCOMPARE(component.urls().size(), 1);
    // Installed meanwhile: the next check sees it.
    qputenv("MENDRA_SYSTEM_ROOT", m_fixture.PresentRoot().toUtf8());
    // Found now: check() returns false and clears the URL queued by the earlier checks.
    QVERIFY(!component.check());
    QVERIFY(component.urls().isEmpty());
}

void TestComponentInstall::packageChoice_data() {
    // Any 64 hex characters form a well-formed SHA-256 digest for rows that never download
    // anything.
    const QByteArray digest(64, 'a');
    // Every list names this machine's architecture, so the rows pass on any machine the tests run
    // on.
    const QString arch = platform::packageArchitecture();
    QTest::addColumn<QString>("list"); // "edition", or the list file's content
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("url"); // empty: nothing can be queued
    QTest::addColumn<QByteArray>("sha256");

    // One package element; the three arguments fill in architecture, file name and digest.
    const QString one = QStringLiteral("<Components><Package arch=\"%1\" file=\"%2\" sha256=\"%3\"/></Components>");
    const QString good = one.arg(arch, "usbmuxd_amd64.deb", digest);
    // Every accepted server gets this folder, with the space percent-encoded, added to its bare
    // host and port.
    const QString path = QStringLiteral("/update/linux/Tavik%20Sorvanta/components/");
    // The edition's own list is read only on amd64, so this row, with the edition's server and
    // pinned digest, exists only there.
    if (arch == "amd64") {
        QTest::newRow("the edition's list and server")
            << "edition"
            << ""
            << "https://update.tavik.example" + path + "usbmuxd_amd64.deb"
            << QByteArray("27bc49f4265942d9a82d82df030ca963a2b625b1f96e4c47cc9e23c5d10f95a2");
    }
    // The port is kept and the folder added behind it.
    QTest::newRow("another server keeps the folder") << good << "https://127.0.0.1:4443"
                                                     << "https://127.0.0.1:4443" + path + "usbmuxd_amd64.deb" << digest;
    // A bare trailing slash does not double the slash before the folder.
    QTest::newRow("a server with a bare slash") << good << "https://mirror.example/"
                                                << "https://mirror.example" + path + "usbmuxd_amd64.deb" << digest;
    // The digest comes back lower-case, equal to the 64 'a' of the list.
    QTest::newRow("upper-case digest") << one.arg(arch, "p.deb", QString(digest).toUpper()) << "https://m.example"
                                       << "https://m.example" + path + "p.deb" << digest;
    // The package for architecture "x" is skipped; of the two for this machine, a.deb, the first,
    // is chosen.
    QTest::newRow("the first of two for this machine")
        << QString("<Components><Package arch=\"x\" file=\"x.deb\" sha256=\"%1\"/>"
                   "<Package arch=\"%2\" file=\"a.deb\" sha256=\"%1\"/><Package arch=\"%2\" file=\"b.deb\" "
                   "sha256=\"%1\"/></Components>")
               .arg(QString(digest), arch)
        << "https://m.example"
        << "https://m.example" + path + "a.deb" << digest;
    // A server with its own path is refused, as are plain http and a user name in the address
    // below.
    QTest::newRow("server with a path") << good << "https://mirror.example/pub"
                                        << "" << QByteArray();
    QTest::newRow("plain http server") << good << "http://mirror.example"
                                       << "" << QByteArray();
    QTest::newRow("server with a user") << good << "https://me@mirror.example"
                                        << "" << QByteArray();
    // An architecture that merely contains this machine's, such as "s390x-amd64" on amd64, does
    // not match.
    QTest::newRow("no package for this machine")
        << one.arg("s390x-" + arch, "usbmuxd.deb", digest) << "https://m.example"
        << "" << QByteArray();
    // A file name leading out of the folder is refused, and so is a file name that starts with a
    // dot.
    QTest::newRow("file name climbing out") << one.arg(arch, "../usbmuxd.deb", digest) << "https://m.example"
                                            << "" << QByteArray();
    QTest::newRow("hidden file name") << one.arg(arch, ".deb", digest) << "https://m.example"
                                      << "" << QByteArray();
    // A digest of 3 characters instead of 64 is refused.
    QTest::newRow("short digest") << one.arg(arch, "usbmuxd.deb", "abc") << "https://m.example"
                                  << "" << QByteArray();
    QTest::newRow("another root element") << "<Packages/>"
                                          << "https://m.example"
                                          << "" << QByteArray();
    // An unclosed root element is not a list at all.
    QTest::newRow("not XML") << "<Components>"
                             << "https://m.example"
                             << "" << QByteArray();
    // The entity would expand to this machine's architecture, yet the row expects no package to be
    // chosen.
    QTest::newRow("a document type whose entity names this machine")
        << "<!DOCTYPE Components [<!ENTITY a \"" + arch + "\">]>" + one.arg("&a;", "usbmuxd_amd64.deb", digest)
        << "https://m.example"
        << "" << QByteArray();
}

void TestComponentInstall::packageChoice() {
    QFETCH(QString, list);
    QFETCH(QString, server);
    QFETCH(QString, url);
    QFETCH(QByteArray, sha256);
    QTemporaryDir folder;
    // With the variable unset, the edition's own list is used.
    if (list == "edition") {
        qunsetenv("MENDRA_COMPONENT_LIST");
    } else {
        // Lives in the temporary folder for as long as the row runs, which is all the component
        // needs.
        QFile file(folder.filePath("list.xml"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(list.toUtf8());
        file.close();
        UseList(file.fileName());
    }
    // The only row with an empty server is the edition's, so its own server is used.
    if (server.isEmpty())
        qunsetenv("MENDRA_COMPONENT_SERVER");
    else
        qputenv("MENDRA_COMPONENT_SERVER", server.toUtf8());

    CAppleDriverInstall component;
    // Missing either way; without a package the download step is what fails.
    QVERIFY(component.check());
    // A refused list queues nothing, and download() returns false instead of fetching anything.
    if (url.isEmpty()) {
        QVERIFY(component.urls().isEmpty());
        QVERIFY(!component.download());
        return;
    }
    QCOMPARE(component.urls(), QList<QUrl>{QUrl(url)});
    // value(0) yields a default package when the list is empty; the comparison above has already
    // failed in that case.
    QCOMPARE(component.packages().value(0).sha256, sha256);
}

void TestComponentInstall::download_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("rightDigest");
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<bool>("arrives");
    QTest::newRow("whole and verified") << "usbmuxd_amd64.deb" << true << true << true;
    QTest::newRow("without a length") << "chunked_usbmuxd.deb" << true << true << true;
    // The list pins 64 'b', so a download that is whole and uncorrupted is still rejected.
    QTest::newRow("another pinned digest") << "usbmuxd_amd64.deb" << false << true << false;
    QTest::newRow("corrupted") << "corrupt_usbmuxd.deb" << true << true << false;
    QTest::newRow("stalls") << "stall_usbmuxd.deb" << true << true << false;
    QTest::newRow("wrong size header") << "wrongsize_usbmuxd.deb" << true << true << false;
    QTest::newRow("not on the server") << "missing.deb" << true << true << false;
    // MENDRA_EXTRA_CA is unset for this row, so the local server's TLS certificate is not
    // accepted.
    QTest::newRow("server not trusted") << "usbmuxd_amd64.deb" << true << false << false;
}

void TestComponentInstall::download() {
    QFETCH(QString, file);
    QFETCH(bool, rightDigest);
    QFETCH(bool, trusted);
    QFETCH(bool, arrives);
    UseList(m_fixture.WriteList(file, rightDigest ? m_fixture.PackageDigest() : QByteArray(64, 'b')));
    // Removing it makes the TLS connection to the local server fail.
    if (!trusted)
        qunsetenv("MENDRA_EXTRA_CA");
    CAppleDriverInstall component;
    // A gap of 1000 ms without data ends the "stalls" row, well inside the 15000 ms bound checked
    // below.
    component.setStallTimeout(1000);
    QVERIFY(component.check());
    QSignalSpy progress(&component, &CAbstractComponentInstall::workProgress);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(component.download(), arrives);
    QVERIFY2(clock.elapsed() < 15000, "the download was not given up in time");

    const QString local = component.packageFile(component.urls().value(0));
    // The local file carries the served file's name, inside a folder of the component's choosing.
    QVERIFY(local.endsWith('/' + file));
    QCOMPARE(component.packages().value(0).verified, arrives);
    // Only a verified package stays where the installer looks, and only this user may read the folder.
    QCOMPARE(QFileInfo::exists(local), arrives);
    // Neither read nor write for others on that folder.
    QCOMPARE(QFileInfo(QFileInfo(local).absolutePath()).permissions() & (QFile::ReadOther | QFile::WriteOther),
             QFile::Permissions());
    if (arrives) {
        QFile package(local);
        QVERIFY(package.open(QIODevice::ReadOnly));
        // The bytes on disk hash to the pinned digest, whatever route they took.
        QCOMPARE(QCryptographicHash::hash(package.readAll(), QCryptographicHash::Sha256).toHex(),
                 m_fixture.PackageDigest());
    }
    // Every report is scaled to a total of 10000, with its done part between 0 and that total.
    for (const QList<QVariant>& report : progress) {
        QVERIFY(report.at(0).toLongLong() >= 0 && report.at(0).toLongLong() <= 10000);
        QCOMPARE(report.at(1).toLongLong(), 10000);
    }
}

void TestComponentInstall::downloadProgress() {
    CAppleDriverInstall component;
    QVERIFY(component.check());
    QSignalSpy progress(&component, &CAbstractComponentInstall::workProgress);
    // Unknown and empty totals say nothing; more than the total counts as all of it.
    component.on_reply_downloadProgress(10, 0);
    component.on_reply_downloadProgress(10, -1);
    QCOMPARE(progress.size(), 0);
    // 500 of 1000 becomes 5000 of 10000; 2000 of 1000 is held at 10000, and -5 is raised to 0.
    component.on_reply_downloadProgress(500, 1000);
    component.on_reply_downloadProgress(2000, 1000);
    component.on_reply_downloadProgress(-5, 1000);
    QCOMPARE(progress.size(), 3);
    QCOMPARE(progress.at(0), (QList<QVariant>{5000LL, 10000LL}));
    QCOMPARE(progress.at(1), (QList<QVariant>{10000LL, 10000LL}));
    QCOMPARE(progress.at(2), (QList<QVariant>{0LL, 10000LL}));

    // The thread turns them into its step's fifth of the bar; a total of 0 or less is dropped.
    CComponentInstallThread thread(&component);
    QSignalSpy bar(&thread, &CComponentInstallThread::progress);
    thread.on_component_workProgress(1, 0);
    thread.on_component_workProgress(1, -10);
    QCOMPARE(bar.size(), 0);
    // 5000 of 10000 is half the step's 20 points, so the bar reads 10; -1 of 10000 reads 0.
    thread.on_component_workProgress(5000, 10000);
    thread.on_component_workProgress(-1, 10000);
    QCOMPARE(bar.size(), 2);
    QCOMPARE(bar.at(0), (QList<QVariant>{10, 100}));
    QCOMPARE(bar.at(1), (QList<QVariant>{0, 100}));
}

void TestComponentInstall::errorReplyIsNoProgress_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("status");
    // Large error pages with a 404 and a 500, and an empty 404.
    QTest::newRow("404 with a large page") << "notfound_usbmuxd.deb" << 404;
    QTest::newRow("500 with a large page") << "error_usbmuxd.deb" << 500;
    QTest::newRow("404, empty") << "missing.deb" << 404;
}

void TestComponentInstall::errorReplyIsNoProgress() {
    // An error page is no part of the package: the bar stays where the step began, the page is not read
    // to its end, and the log names the status.
    QFETCH(QString, file);
    QFETCH(int, status);
    UseList(m_fixture.WriteList(file));
    CAppleDriverInstall component;
    QVERIFY(component.check());
    CComponentInstallThread thread(&component);
    QSignalSpy progress(&component, &CAbstractComponentInstall::workProgress);
    // Qt Test also fails the row if this critical message never appears.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QString("HTTP status %1").arg(status)));
    // Resetting the peak first makes the peak minus the starting figure the growth caused by this
    // download alone.
    ResidentMemory::ResetPeak();
    const qint64 before = ResidentMemory::CurrentMb();
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!component.download());
    const qint64 elapsed = clock.elapsed();
    const qint64 growth = ResidentMemory::PeakMb() - before;
    qlonglong highest = 0;
    for (const QList<QVariant>& report : progress)
        highest = std::max(highest, report.at(0).toLongLong());
    // Printed for anyone comparing runs; the checks follow.
    qInfo("%s: %lld progress reports up to %lld of 10000, %lld ms, resident memory +%lld MB", qPrintable(file),
          qlonglong(progress.size()), highest, elapsed, growth);
    QCOMPARE(progress.size(), 0);
    QVERIFY2(elapsed < 10000, "the error reply was not given up at once");
    // Both sides are whole megabytes; the resident memory must grow less than the error page's
    // size in MB, so the page was not kept in full.
    QVERIFY2(growth < ComponentFixture::kErrorPageBytes / (1024 * 1024), "the error page was held in memory");
    // No part of the error page is left where the installer would look.
    QVERIFY(!QFileInfo::exists(component.packageFile(component.urls().value(0))));
}

void TestComponentInstall::boundedDownload_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("stallMs");
    QTest::addColumn<int>("overallMs");
    QTest::addColumn<bool>("arrives");
    QTest::addColumn<QString>("logged"); // a pattern of the line that says why it did not
    QTest::addColumn<int>("withinMs");   // how soon the download ends, either way
    // The largest size a package may have; over.deb and largest.deb sit one byte above it and
    // exactly at it.
    const int largest = int(ComponentFixture::kLargestPackageBytes);
    // 10737418240 bytes is 10 GiB; the announced length alone refuses the body, within 2000 ms.
    QTest::newRow("10 GiB announced") << "huge_usbmuxd.deb" << 30000 << 120000 << false
                                      << "10737418240 bytes announced, more than the 4194304 bytes" << 2000;
    // Without a length the body itself is counted and cut off once it grows past the limit.
    QTest::newRow("endless, without a length")
        << "endless_usbmuxd.deb" << 30000 << 120000 << false << "larger than 4194304 bytes" << 5000;
    QTest::newRow("one byte more than a package may have")
        << "over.deb" << 30000 << 120000 << false << QString("%1 bytes announced").arg(largest + 1) << 2000;
    QTest::newRow("as large as a package may be") << "largest.deb" << 30000 << 120000 << true << "" << 10000;
    // One byte every 200 ms gives about 5 bytes per 1000 ms window, so the log reports a one-digit
    // count.
    QTest::newRow("a byte every 200 ms") << "trickle_usbmuxd.deb" << 1000 << 120000 << false
                                         << "only \\d bytes in 1000 ms" << 4000;
    // Data keeps moving within the 1000 ms stall bound, but the whole download may take only 2000
    // ms.
    QTest::newRow("steady, but slower than the overall time allows")
        << "slow_usbmuxd.deb" << 1000 << 2000 << false << "not finished within 2000 ms" << 5000;
}

void TestComponentInstall::boundedDownload() {
    // A server that sends more than any package, or too slowly, is cut off: an announced length over the
    // limit before a byte of the body is read, a body that grows past it at once, a trickle once it moves
    // too little for too long, and anything once the overall time is up. Memory stays small throughout, and
    // nothing stays on disk.
    QFETCH(QString, file);
    QFETCH(int, stallMs);
    QFETCH(int, overallMs);
    QFETCH(bool, arrives);
    QFETCH(QString, logged);
    QFETCH(int, withinMs);
    // The served file's own digest is pinned, so only the size and time bounds can refuse it.
    UseList(m_fixture.WriteList(file, m_fixture.DigestOf(file)));
    CAppleDriverInstall component;
    component.setStallTimeout(stallMs);
    component.setOverallTimeout(overallMs);
    QVERIFY(component.check());
    QSignalSpy progress(&component, &CAbstractComponentInstall::workProgress);
    // Only the arriving row logs nothing.
    if (!logged.isEmpty())
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(logged));
    ResidentMemory::ResetPeak();
    const qint64 before = ResidentMemory::CurrentMb();
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(component.download(), arrives);
    const qint64 elapsed = clock.elapsed();
    const qint64 growth = ResidentMemory::PeakMb() - before;
    const QString local = component.packageFile(component.urls().value(0));
    qInfo("%s: %s after %lld ms, %lld progress reports, resident memory +%lld MB", qPrintable(file),
          arrives ? "arrived" : "refused", elapsed, qlonglong(progress.size()), growth);
    QVERIFY2(elapsed < withinMs, qPrintable(QString::number(elapsed)));
    // Resident memory may grow by less than 64 MB, whatever the server sends.
    QVERIFY2(growth < 64, qPrintable(QString::number(growth)));
    QCOMPARE(QFileInfo::exists(local), arrives);
    // An arriving package has exactly the largest size allowed.
    if (arrives)
        QCOMPARE(QFileInfo(local).size(), ComponentFixture::kLargestPackageBytes);
    else
        QVERIFY(RunLogText().contains(QRegularExpression(logged)));
    // Refused by its headers: not a byte of it counted as progress.
    if (file.startsWith("huge_") || file == "over.deb")
        QCOMPARE(progress.size(), 0);
}

void TestComponentInstall::installerNeverWaits_data() {
    QTest::addColumn<bool>("helper");
    // Once run directly as root, once through the elevation helper.
    QTest::newRow("run as root") << false;
    QTest::newRow("through the elevation helper") << true;
}

void TestComponentInstall::installerNeverWaits() {
    // An installer that asks a question gets the end of its input as the answer at once: nothing that runs
    // as root can hold start-up (and the dpkg lock) waiting for a reply nobody can give.
    QFETCH(bool, helper);
    // Sends the install through the helper even when the test itself runs as root.
    platform::ElevatedRunner::setAlwaysThroughHelper(helper);
    // The fixture's installer asks a question and waits on its input.
    m_fixture.SetInstallerAsks(true);
    CAppleDriverInstall component;
    QVERIFY(component.check());
    QVERIFY(component.download());
    QVERIFY(component.decompress());
    QElapsedTimer clock;
    clock.start();
    // install() still succeeds: the question gets end of input at once instead of hanging.
    QVERIFY(component.install());
    qInfo("the installer asked and ended after %lld ms", clock.elapsed());
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    const QList<ComponentFixture::Call> calls = m_fixture.InstallerCalls();
    // Exactly one installer call, run with the noninteractive frontend and /dev/null as its input.
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.at(0).frontend, QStringLiteral("noninteractive"));
    QCOMPARE(calls.at(0).input, QStringLiteral("/dev/null"));
}

void TestComponentInstall::run_data() {
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("pinned");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<bool>("installs");
    // The installer's exit status is the status column; installs means the installer is called.
    QTest::addColumn<bool>("helper"); // through the elevation helper even when the test runs as root
    const QByteArray deb = m_fixture.PackageDigest();
    const QByteArray zip = m_fixture.DigestOf("usbmuxd.zip");
    // Nothing missing: success without an installer call.
    QTest::newRow("nothing missing") << m_fixture.PresentRoot() << "usbmuxd_amd64.deb" << deb << 0 << true << false
                                     << false;
    QTest::newRow("package installed") << m_fixture.AbsentRoot() << "usbmuxd_amd64.deb" << deb << 0 << true << true
                                       << false;
    QTest::newRow("package installed through the helper")
        << m_fixture.AbsentRoot() << "usbmuxd_amd64.deb" << deb << 0 << true << true << true;
    // Status 100 from the installer: the installer is called once, yet the run fails.
    QTest::newRow("installer fails") << m_fixture.AbsentRoot() << "usbmuxd_amd64.deb" << deb << 100 << false << true
                                     << false;
    QTest::newRow("archive unpacked and installed")
        << m_fixture.AbsentRoot() << "usbmuxd.zip" << zip << 0 << true << true << false;
    // The archive does not unpack, so the installer is never called.
    QTest::newRow("archive that does not unpack")
        << m_fixture.AbsentRoot() << "broken.zip" << m_fixture.DigestOf("broken.zip") << 0 << false << false << false;
    // missing.deb is not on the server, so the run fails at the download.
    QTest::newRow("download fails") << m_fixture.AbsentRoot() << "missing.deb" << deb << 0 << false << false << false;
}

void TestComponentInstall::run() {
    QFETCH(QString, root);
    QFETCH(QString, file);
    QFETCH(QByteArray, pinned);
    QFETCH(int, status);
    QFETCH(bool, succeeds);
    QFETCH(bool, installs);
    QFETCH(bool, helper);
    qputenv("MENDRA_SYSTEM_ROOT", root.toUtf8());
    UseList(m_fixture.WriteList(file, pinned));
    m_fixture.SetInstallerStatus(status);
    platform::ElevatedRunner::setAlwaysThroughHelper(helper);
    // Taken before the run, so the check below counts only this run's requests.
    const int requestsBefore = m_fixture.Requests().size();

    CAppleDriverInstall component;
    CComponentInstallThread thread(&component);
    QSignalSpy success(&thread, &CComponentInstallThread::workSuccess);
    QSignalSpy error(&thread, &CComponentInstallThread::workError);
    QSignalSpy messages(&thread, &CComponentInstallThread::message);
    QSignalSpy progress(&thread, &CComponentInstallThread::progress);
    thread.start();
    // The whole run must end within 60 s.
    QVERIFY(thread.wait(60000));
    // Lets anything queued to this thread's event loop arrive before the spies are read.
    QCoreApplication::processEvents();

    QCOMPARE(success.size(), succeeds ? 1 : 0);
    QCOMPARE(error.size(), succeeds ? 0 : 1);
    // Only a run that succeeded and installed something counts as finished; the "nothing missing"
    // row succeeds without it.
    QCOMPARE(component.isInstallFinished(), succeeds && installs);
    const QList<ComponentFixture::Call> calls = m_fixture.InstallerCalls();
    QCOMPARE(calls.size(), installs ? 1 : 0);
    if (installs) {
        // The package that was verified, by its absolute path, unpacked from the archive when it was one.
        QCOMPARE(calls.at(0).arguments.mid(0, 3), (QStringList{"apt-get", "install", "-y"}));
        QVERIFY2(calls.at(0).arguments.value(3).startsWith('/'), qPrintable(calls.at(0).arguments.join(' ')));
        QVERIFY(calls.at(0).arguments.value(3).endsWith("/usbmuxd_amd64.deb"));
        // For the archive rows too, apt-get gets the unpacked .deb whose bytes match the pinned
        // package digest.
        QCOMPARE(calls.at(0).digest, m_fixture.PackageDigest());
        // Whatever the helper took from the environment, apt-get asks nothing and reads no answer.
        QCOMPARE(calls.at(0).frontend, QStringLiteral("noninteractive"));
        QCOMPARE(calls.at(0).input, QStringLiteral("/dev/null"));
        // apt-get reads root's own copy, in a fresh folder that nobody else may enter, removed afterwards.
        const QString cache = root + "/var/cache/mendra";
        QVERIFY2(calls.at(0).arguments.value(3).startsWith(cache + "/install-"),
                 qPrintable(calls.at(0).arguments.value(3)));
        // The fixture records the folder's mode and owner: 700 and this process's effective user.
        QCOMPARE(calls.at(0).folder, QString("700 %1").arg(::geteuid()));
        // The cache folder is left empty once the install is done.
        QCOMPARE(QDir(cache).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        QCOMPARE(messages.last().at(0).toString(), QStringLiteral("Installing..."));
    }
    // Nothing missing: no request reaches the server, and the thread sends a single message.
    if (root == m_fixture.PresentRoot()) {
        QCOMPARE(m_fixture.Requests().size(), requestsBefore);
        QCOMPARE(messages.size(), 1);
    }
    // The bar never goes back, below 0 or beyond the four fifths of the steps.
    int last = 0;
    for (const QList<QVariant>& report : progress) {
        QVERIFY(report.at(0).toInt() >= last && report.at(0).toInt() <= 80);
        QCOMPARE(report.at(1).toInt(), 100);
        last = report.at(0).toInt();
    }
    // A finished install leaves the bar at 80.
    if (succeeds && installs)
        QCOMPARE(last, 80);
}

void TestComponentInstall::secondRunInstallsOnce() {
    // A failed install and a retry on the same objects: each run fetches and installs the package once.
    m_fixture.SetInstallerStatus(100);
    const int requestsBefore = m_fixture.Requests().size();
    CAppleDriverInstall component;
    CComponentInstallThread thread(&component);
    QSignalSpy success(&thread, &CComponentInstallThread::workSuccess);
    QSignalSpy error(&thread, &CComponentInstallThread::workError);
    thread.start();
    QVERIFY(thread.wait(60000));
    // QTRY waits for the error signal to arrive before reading the spy.
    QTRY_COMPARE(error.size(), 1);
    QVERIFY(!component.isInstallFinished());

    m_fixture.SetInstallerStatus(0);
    // The same thread object is started again, on the same component.
    thread.start();
    QVERIFY(thread.wait(60000));
    QTRY_COMPARE(success.size(), 1);
    QVERIFY(component.isInstallFinished());
    // One installer call for each run.
    QCOMPARE(m_fixture.InstallerCalls().size(), 2);
    // The second run's check does not add a second URL.
    QCOMPARE(component.urls().size(), 1);
    // One request for each run: the second run fetches again instead of reusing the first
    // download.
    QCOMPARE(m_fixture.Requests().size(), requestsBefore + 2);
}

void TestComponentInstall::abortEndsAStalledDownload() {
    UseList(m_fixture.WriteList("stall_usbmuxd.deb"));
    CAppleDriverInstall component;
    CComponentInstallThread thread(&component);
    QSignalSpy success(&thread, &CComponentInstallThread::workSuccess);
    QSignalSpy error(&thread, &CComponentInstallThread::workError);
    thread.start();
    // Waits until the server has seen the request, so the abort meets the download that never
    // finishes.
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.Requests().contains(kFolder + "stall_usbmuxd.deb"), 20000);
    QElapsedTimer clock;
    clock.start();
    thread.requestAbort();
    QVERIFY(thread.wait(10000));
    // The abort must end the stalled download within 5 s.
    QVERIFY2(clock.elapsed() < 5000, "the stalled download was not aborted");
    QCoreApplication::processEvents();
    // An aborted run sends neither success nor error.
    QCOMPARE(success.size() + error.size(), 0);
    QVERIFY(m_fixture.InstallerCalls().isEmpty());
    QVERIFY(!component.isInstallFinished());
}

void TestComponentInstall::noInstallAfterAbort() {
    CAppleDriverInstall component;
    QVERIFY(component.check());
    QVERIFY(component.download());
    QVERIFY(component.decompress());
    // Aborted after the package is ready: install() refuses and calls no installer.
    component.requestAbort();
    QVERIFY(!component.install());
    QVERIFY(m_fixture.InstallerCalls().isEmpty());
    QVERIFY(!component.isInstallFinished());
}

void TestComponentInstall::changedAfterTheCheck_data() {
    QTest::addColumn<QString>("served");
    QTest::addColumn<QString>("change"); // what happens to the checked file before the installer runs
    QTest::addColumn<QString>("logged"); // the line that says why nothing was installed
    QTest::newRow("unchanged") << "usbmuxd_amd64.deb"
                               << ""
                               << "";
    QTest::newRow("other bytes") << "usbmuxd_amd64.deb"
                                 << "rewrite"
                                 << "The package changed after it was checked";
    QTest::newRow("a link to other bytes") << "usbmuxd_amd64.deb"
                                           << "link"
                                           << "The package changed after it was checked";
    // The package's place holds a FIFO that never ends; the log reports the installer's exit
    // status.
    QTest::newRow("a pipe that never ends") << "usbmuxd_amd64.deb"
                                            << "fifo"
                                            << "exit status 66";
    // The package is gone, which logs a warning rather than a critical line.
    QTest::newRow("removed") << "usbmuxd_amd64.deb"
                             << "remove"
                             << "Can not find package file";
    // The .deb unpacked from the archive is rewritten after the check.
    QTest::newRow("unpacked from an archive, then rewritten") << "usbmuxd.zip"
                                                              << "rewrite"
                                                              << "The package changed after it was checked";
}

void TestComponentInstall::changedAfterTheCheck() {
    // Anything running as this user may change the package between the download's check and the installer:
    // root's installer checks its own copy and installs only what was pinned.
    QFETCH(QString, served);
    QFETCH(QString, change);
    QFETCH(QString, logged);
    // The served file's own digest is pinned, so the download and its check pass.
    UseList(m_fixture.WriteList(served, m_fixture.DigestOf(served)));
    CAppleDriverInstall component;
    QVERIFY(component.check());
    QVERIFY(component.download());
    QVERIFY(component.decompress());
    // The files the installer would get for the first package; one here.
    const QList<CAbstractComponentInstall::Installable> files = component.installables(0);
    QCOMPARE(files.size(), 1);
    const QString file = files.at(0).file;
    QTemporaryDir other;
    const QString otherFile = other.filePath("other.deb");
    QFile otherPackage(otherFile);
    QVERIFY(otherPackage.open(QIODevice::WriteOnly));
    // Starts like an ar archive, as a .deb does, but with other bytes.
    otherPackage.write("!<arch>\nnot the package that was checked\n");
    otherPackage.close();
    if (change == "rewrite") {
        // QFile::copy and QFile::link never overwrite an existing file, so each change removes it
        // first.
        QVERIFY(QFile::remove(file));
        QVERIFY(QFile::copy(otherFile, file));
    } else if (change == "link") {
        QVERIFY(QFile::remove(file));
        QVERIFY(QFile::link(otherFile, file));
    } else if (change == "fifo") {
        QVERIFY(QFile::remove(file));
        // A FIFO with no writer: anything reading it would wait.
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    } else if (change == "remove") {
        QVERIFY(QFile::remove(file));
    }
    // Lines starting "Can not" are warnings, the others critical; escaping matches the text
    // literally.
    if (!logged.isEmpty())
        QTest::ignoreMessage(logged.startsWith("Can not") ? QtWarningMsg : QtCriticalMsg,
                             QRegularExpression(QRegularExpression::escape(logged)));
    QElapsedTimer clock;
    clock.start();
    // Installs only when nothing was changed.
    QCOMPARE(component.install(), change.isEmpty());
    // The FIFO row must end too, within 20 s.
    QVERIFY2(clock.elapsed() < 20000, "the installer did not end");
    QCOMPARE(component.isInstallFinished(), change.isEmpty());
    const QList<ComponentFixture::Call> calls = m_fixture.InstallerCalls();
    QCOMPARE(calls.size(), change.isEmpty() ? 1 : 0);
    if (!calls.isEmpty())
        QCOMPARE(calls.at(0).digest, m_fixture.PackageDigest());
    const QString cache = m_fixture.AbsentRoot() + "/var/cache/mendra";
    // Whatever happened, no copy is left in root's cache folder.
    QCOMPARE(QDir(cache).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

// Builds main with an application object that has no window, which is all these tests need.
QTEST_GUILESS_MAIN(TestComponentInstall)
#include "tst_componentinstall.moc"
