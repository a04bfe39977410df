// The start-up install of the device support software as the user sees it: InstallAppleDrivers with its
// progress dialog in a modal frame, against a real HTTPS server on 127.0.0.1 and a stand-in installer.
// Its result decides whether start-up shows the restart notice.

#include "AppleDriverInstall.h"
#include "CComponentProgressDialog.h"

#include "app/EditionData.h"
#include "app/MyConfig.h"
#include "components/CAbstractComponentInstall.h"
#include "components/CComponentInstallThread.h"
#include "framework/ChildFrame.h"
#include "platform/ElevatedRunner.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "ComponentTestEnv.h"
#include "EventLoopWatch.h"
#include "FrameworkSkin.h"
#include "RunLogText.h"

namespace {

using State = CComponentProgressDialog::State;
// Server folder of the component files. A request is recognised as kFolder plus the served name,
// for example kFolder + "stall_usbmuxd.deb".
const QString kFolder = QStringLiteral("/update/linux/Tavik Sorvanta/components/");

// What a test saw of the dialog while InstallAppleDrivers ran.
struct Seen {
    // Set on the first look that finds the dialog visible, and never cleared.
    bool shown = false;
    // This field and the three after it are filled only on the first look that finds the dialog in
    // State::Failed. Later looks leave them as they were.
    bool failed = false;
    QString failedText;
    bool errorShown = false;
    bool retryShown = false;
    // The bar's lowest value starts at 100 and its highest at 0, so the first look overwrites
    // both.
    int lowest = 100;
    int highest = 0;
    // Starts at 100 and only ever takes the smaller value, so a bar whose maximum once drops below
    // 100 fails the check that it equals 100.
    int maximum = 100;
};

// Opens the URLs the dialog hands to the desktop.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // URLs in the order the desktop handed them over.
    QList<QUrl> opened;
public slots:
    // The slot's name must stay "open": supportLink registers it by that string with
    // setUrlHandler.
    void open(const QUrl& url) { opened.append(url); }
};

} // namespace

class TestComponentProgressDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void endState_data();
    void endState();
    void failureSaysWhy_data();
    void failureSaysWhy();
    void retryInstallsOnce();
    void closingDuringTheDownloadStopsIt_data();
    void closingDuringTheDownloadStopsIt();
    void closingDuringTheInstallWaitsForIt();
    void supportLink();

private:
    // Runs InstallAppleDrivers; act is called on every look at the dialog (about every 10 ms) and may
    // click or close. A dialog in its error state is closed unless act returns true.
    bool Install(Seen& seen, std::function<bool(CComponentProgressDialog*, ChildFrame*)> act = nullptr);

    // Declared before m_fixture, so it is built first; the reference below is bound to the fixture
    // it owns.
    ComponentTestEnv m_env;
    ComponentFixture& m_fixture = m_env.Fixture();
};

// Runs once for all test functions. The environment and the skin are set up here, and the skin
// must report 3. The scale is fixed for a 1920-pixel screen.
void TestComponentProgressDialog::initTestCase() {
    m_env.Start();
    QCOMPARE(InitShippedSkin(), 3);
    SetSkinScaleForScreenWidth(1920);
}

// Tears down in the reverse order of initTestCase.
void TestComponentProgressDialog::cleanupTestCase() {
    SkinManager::Release();
    m_env.Stop();
}

// Each test function starts from a reset environment.
void TestComponentProgressDialog::init() {
    m_env.Reset();
}

void TestComponentProgressDialog::cleanup() {
    m_env.Finish();
}

// The timer lives in this thread, so it fires only while InstallAppleDrivers keeps processing
// events, as it does with its frame up as the active modal widget. It is stopped once the call
// returns, so no look runs afterwards.
bool TestComponentProgressDialog::Install(Seen& seen, std::function<bool(CComponentProgressDialog*, ChildFrame*)> act) {
    QTimer look;
    look.setInterval(10);
    QElapsedTimer clock;
    clock.start();
    // The lambda captures seen, act, look and clock by reference. That is sound only because look
    // is stopped before Install returns.
    connect(&look, &QTimer::timeout, this, [&] {
        // Before the frame appears and after it closes there is no modal ChildFrame, or no visible
        // dialog, and such looks record nothing.
        auto* frame = qobject_cast<ChildFrame*>(QApplication::activeModalWidget());
        auto* dialog = frame ? frame->findChild<CComponentProgressDialog*>() : nullptr;
        if (!dialog || !dialog->isVisible())
            return;
        seen.shown = true;
        auto* bar = dialog->findChild<QProgressBar*>("componentProgressBar");
        // The range of the bar's values over the whole run, checked later against 0..100.
        seen.lowest = std::min(seen.lowest, bar->value());
        seen.highest = std::max(seen.highest, bar->value());
        seen.maximum = std::min(seen.maximum, bar->maximum());
        // Only the first look in the failed state is recorded; the !seen.failed guard keeps later
        // looks from overwriting it.
        if (dialog->state() == State::Failed && !seen.failed) {
            seen.failed = true;
            seen.failedText = dialog->findChild<QLabel*>("componentWorkText")->text();
            seen.errorShown = dialog->findChild<QLabel*>("componentErrorText")->isVisible();
            seen.retryShown = dialog->findChild<QPushButton*>("componentRetry")->isVisible();
        }
        // act sees only a visible dialog. With no act given, handled is false.
        const bool handled = act && act(dialog, frame);
        // A failed dialog is closed unless act took care of it, and after 60 s every dialog is
        // closed, so a stuck install ends the test instead of hanging it. The timer stops first,
        // so no later look touches the closing frame.
        if ((dialog->state() == State::Failed && !handled) || clock.elapsed() > 60000) {
            look.stop();
            frame->CloseSlot();
        }
    });
    look.start();
    const bool installed = InstallAppleDrivers();
    look.stop();
    return installed;
}

// Each row names whether the component is already installed, what the server serves, whether the
// list carries the right digest, and the installer's exit status. It also gives the expected
// failure, installer runs and restart notice.
void TestComponentProgressDialog::endState_data() {
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("served"); // the file the list names on the server
    QTest::addColumn<bool>("rightDigest");
    QTest::addColumn<int>("status"); // the installer's exit status
    QTest::addColumn<bool>("fails");
    QTest::addColumn<int>("installs");
    QTest::addColumn<bool>("notice");
    // Already installed: no dialog, no request, no installer run and no notice.
    QTest::newRow("present: nothing shown") << true << "usbmuxd_amd64.deb" << true << 0 << false << 0 << false;
    QTest::newRow("installed") << false << "usbmuxd_amd64.deb" << true << 0 << false << 1 << true;
    QTest::newRow("installer fails") << false << "usbmuxd_amd64.deb" << true << 100 << true << 1 << false;
    // The list names a 64-character digest of 'c's instead of the package's, so verification fails
    // and the installer never runs.
    QTest::newRow("checksum mismatch") << false << "usbmuxd_amd64.deb" << false << 0 << true << 0 << false;
    QTest::newRow("corrupted download") << false << "corrupt_usbmuxd.deb" << true << 0 << true << 0 << false;
    QTest::newRow("stalled download") << false << "stall_usbmuxd.deb" << true << 0 << true << 0 << false;
    QTest::newRow("wrong size header") << false << "wrongsize_usbmuxd.deb" << true << 0 << true << 0 << false;
    QTest::newRow("not on the server") << false << "missing.deb" << true << 0 << true << 0 << false;
    // This row differs from "installed" only in its tag. endState looks for "asks" in the tag to
    // make the installer ask.
    QTest::newRow("installer asks a question") << false << "usbmuxd_amd64.deb" << true << 0 << false << 1 << true;
}

void TestComponentProgressDialog::endState() {
    QFETCH(bool, present);
    QFETCH(QString, served);
    QFETCH(bool, rightDigest);
    QFETCH(int, status);
    QFETCH(bool, fails);
    QFETCH(int, installs);
    QFETCH(bool, notice);
    // A 1000 ms stall limit lets the stalled and trickling downloads fail well inside the 15 s
    // bound checked below.
    CAbstractComponentInstall::setDefaultStallTimeout(1000);
    // Choosing the present or absent root decides whether InstallAppleDrivers finds the component
    // and skips everything.
    qputenv("MENDRA_SYSTEM_ROOT", (present ? m_fixture.PresentRoot() : m_fixture.AbsentRoot()).toUtf8());
    qputenv("MENDRA_COMPONENT_LIST",
            m_fixture.WriteList(served, rightDigest ? m_fixture.PackageDigest() : QByteArray(64, 'c')).toUtf8());
    m_fixture.SetInstallerStatus(status);
    m_fixture.SetInstallerAsks(QByteArray(QTest::currentDataTag()).contains("asks"));
    // Requests are counted from this point, so only this row's request is compared.
    const int requestsBefore = m_fixture.Requests().size();

    Seen seen;
    QElapsedTimer clock;
    clock.start();
    // The return value is what decides the restart notice, so it must equal the row's notice
    // column.
    QCOMPARE(Install(seen), notice);
    // Nothing waits for an answer or a server for long.
    QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
    // The dialog appears exactly when the component is missing.
    QCOMPARE(seen.shown, !present);
    QCOMPARE(seen.failed, fails);
    if (fails) {
        QCOMPARE(seen.failedText, QStringLiteral("Failed"));
        QVERIFY(seen.errorShown);
        QVERIFY(seen.retryShown);
    }
    QCOMPARE(m_fixture.InstallerCalls().size(), installs);
    // One request when the component is missing and none when present. Install closes a failed
    // dialog without retrying, so no second download is made.
    QCOMPARE(m_fixture.Requests().size(), requestsBefore + (present ? 0 : 1));
    QVERIFY(seen.lowest >= 0 && seen.highest <= 100);
    // maximum holds the smallest maximum seen, so this proves the bar's maximum stayed 100
    // throughout.
    QCOMPARE(seen.maximum, 100);
}

// Each row gives the served file, a setup word read by failureSaysWhy, and a regular expression
// for the log line.
void TestComponentProgressDialog::failureSaysWhy_data() {
    QTest::addColumn<QString>("served");
    QTest::addColumn<QString>("setup");  // what else goes wrong
    QTest::addColumn<QString>("logged"); // a pattern of the run log's line that says why
    // The address part escapes its dots and matches any port with \d+, since the local server's
    // port is not fixed.
    const QString download = "Be failed to download file: https://127\\.0\\.0\\.1:\\d+/update/linux/Tavik Sorvanta/"
                             "components/";
    QTest::newRow("server not trusted") << "usbmuxd_amd64.deb"
                                        << "untrusted"
                                        << download + "usbmuxd_amd64\\.deb \\(SSL handshake failed: .*certificate";
    QTest::newRow("HTTP status") << "missing.deb"
                                 << "" << download + "missing\\.deb \\(HTTP status 404\\)";
    // The expected "c{64}" matches the 64 'c' digest that failureSaysWhy writes into the list for
    // the "digest" setup.
    QTest::newRow("another digest") << "usbmuxd_amd64.deb"
                                    << "digest"
                                    << "Be failed to verify file: .*usbmuxd_amd64\\.deb \\(SHA-256 [0-9a-f]{64}, "
                                       "expected c{64}\\)";
    // 10737418240 is 10 × 1024 × 1024 × 1024, the size the server announces for this file.
    QTest::newRow("10 GiB announced") << "huge_usbmuxd.deb"
                                      << ""
                                      << "10737418240 bytes announced";
    // A single digit of bytes within the 1000 ms stall limit that failureSaysWhy sets.
    QTest::newRow("trickles") << "trickle_usbmuxd.deb"
                              << ""
                              << "only \\d bytes in 1000 ms";
    // The installer's output lines show up in the log joined by " | ", after its exit status.
    QTest::newRow("dpkg lock held")
        << "usbmuxd_amd64.deb"
        << "lock"
        << "\\(exit status 100\\); its last output: Reading package lists\\.\\.\\. \\| E: Could not get lock "
           "/var/lib/dpkg/lock-frontend\\. It is held by process 4242 \\(apt\\) \\| E: Unable to acquire the dpkg "
           "frontend lock \\(/var/lib/dpkg/lock-frontend\\), is another process using it\\?";
    // The doubled backslashes match a literal backslash, so the ESC and BEL bytes must appear
    // written out as \x1b and \x07. The CR LF separates lines like a plain LF does.
    QTest::newRow("control characters in its output")
        << "usbmuxd_amd64.deb"
        << "escapes"
        << "its last output: \\\\x1b\\[31mE: broken\\\\x1b\\[0m\\\\x07 \\| E: Sub-process /usr/bin/dpkg returned an "
           "error code \\(1\\)";
    // The elevation helper's status 126 and 127 are each logged with their own wording.
    QTest::newRow("password request dismissed")
        << "usbmuxd_amd64.deb"
        << "dismissed"
        << "\\(exit status 126: the request for administrator rights was dismissed\\); its last output: Error "
           "executing command as another user: Not authorized";
    QTest::newRow("administrator rights not granted") << "usbmuxd_amd64.deb"
                                                      << "refused"
                                                      << "\\(exit status 127: administrator rights were not granted\\)";
}

void TestComponentProgressDialog::failureSaysWhy() {
    // Whatever went wrong, the dialog says "Failed" and the run log why, in words of the server, of apt-get
    // or of the elevation helper.
    QFETCH(QString, served);
    QFETCH(QString, setup);
    QFETCH(QString, logged);
    CAbstractComponentInstall::setDefaultStallTimeout(1000);
    qputenv("MENDRA_COMPONENT_LIST",
            m_fixture.WriteList(served, setup == "digest" ? QByteArray(64, 'c') : m_fixture.DigestOf(served)).toUtf8());
    if (setup == "untrusted")
        qunsetenv("MENDRA_EXTRA_CA");
    if (setup == "lock") {
        m_fixture.SetInstallerStatus(100);
        m_fixture.SetInstallerOutput("Reading package lists...\n"
                                     "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 "
                                     "(apt)\n"
                                     "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is "
                                     "another process using it?\n");
    }
    if (setup == "escapes") {
        m_fixture.SetInstallerStatus(100);
        m_fixture.SetInstallerOutput("\x1b[31mE: broken\x1b[0m\a\r\nE: Sub-process /usr/bin/dpkg returned an error "
                                     "code (1)\n\n");
    }
    if (setup == "dismissed" || setup == "refused") {
        // Running every elevated command through the helper makes the helper's exit status, set
        // next, the one that is reported.
        platform::ElevatedRunner::setAlwaysThroughHelper(true);
        m_fixture.SetHelperStatus(setup == "dismissed" ? 126 : 127);
    }
    // Only log text written after this point is matched, so earlier rows cannot satisfy the
    // pattern.
    const int logStart = RunLogText().size();
    Seen seen;
    QVERIFY(!Install(seen));
    QVERIFY(seen.failed);
    QCOMPARE(seen.failedText, QStringLiteral("Failed"));
    QVERIFY(seen.errorShown);
    const QString written = RunLogText().mid(logStart);
    // MultilineOption lets ^ and $ in a pattern match at each log line.
    const QRegularExpression pattern(logged, QRegularExpression::MultilineOption);
    QVERIFY2(pattern.match(written).hasMatch(), qPrintable(written));
}

// The first install fails with status 100. act then switches the installer to success and clicks
// Retry once, returning true so Install leaves the dialog open. Any later failure returns false,
// and Install closes the dialog.
void TestComponentProgressDialog::retryInstallsOnce() {
    m_fixture.SetInstallerStatus(100);
    int retries = 0;
    Seen seen;
    const bool installed = Install(seen, [&](CComponentProgressDialog* dialog, ChildFrame*) {
        if (dialog->state() != State::Failed || retries > 0)
            return false;
        ++retries;
        m_fixture.SetInstallerStatus(0);
        QTest::mouseClick(dialog->findChild<QPushButton*>("componentRetry"), Qt::LeftButton);
        return true;
    });
    QVERIFY(installed);
    QCOMPARE(retries, 1);
    // One installer run per try, each on the verified package.
    const QList<ComponentFixture::Call> calls = m_fixture.InstallerCalls();
    QCOMPARE(calls.size(), 2);
    for (const ComponentFixture::Call& call : calls)
        QCOMPARE(call.digest, m_fixture.PackageDigest());
}

// Each row pairs a slow-serving file with the bar value at which the frame is closed.
void TestComponentProgressDialog::closingDuringTheDownloadStopsIt_data() {
    QTest::addColumn<QString>("served");
    QTest::addColumn<int>("closeAt"); // the bar's value at which the frame is closed
    // Half of the package has arrived: the download's fifth of the bar is half full.
    QTest::newRow("stalled halfway") << "stall_usbmuxd.deb" << 30;
    // 20 is where the download's share of the bar begins: with the halfway point at 30 and a fifth
    // being 20 points, the share runs from 20 to 40.
    QTest::newRow("trickling") << "trickle_usbmuxd.deb" << 20;
}

void TestComponentProgressDialog::closingDuringTheDownloadStopsIt() {
    QFETCH(QString, served);
    QFETCH(int, closeAt);
    qputenv("MENDRA_COMPONENT_LIST", m_fixture.WriteList(served).toUtf8());
    Seen seen;
    QElapsedTimer clock;
    const bool installed = Install(seen, [&](CComponentProgressDialog* dialog, ChildFrame* frame) {
        // The frame is closed once only, at the row's bar value and after the server has seen the
        // request. A started clock marks that the close has happened.
        if (clock.isValid() || dialog->findChild<QProgressBar*>("componentProgressBar")->value() != closeAt ||
            !m_fixture.Requests().contains(kFolder + served))
            return false;
        clock.start();
        frame->CloseSlot();
        return true;
    });
    QVERIFY(!installed);
    QVERIFY(clock.isValid());
    // The clock starts at the close, so this bounds the time from the close to InstallAppleDrivers
    // returning.
    QVERIFY2(clock.elapsed() < 5000, "the download was not aborted at once");
    QVERIFY(m_fixture.InstallerCalls().isEmpty());
    QVERIFY(m_fixture.Requests().contains(kFolder + served));
}

void TestComponentProgressDialog::closingDuringTheInstallWaitsForIt() {
    // The installer cannot be stopped halfway: after a close the dialog stays on screen, answering, and says
    // that the install is finishing; when the installer ends, the dialog goes and what it installed counts.
    m_fixture.HoldInstaller();
    // Should the dialog not answer after the close, the installer still ends, and the test fails instead of
    // hanging.
    std::atomic<bool> done{false};
    // The thread waits up to 30 s for done and then always calls ReleaseInstaller, which also runs
    // after the test's own release.
    std::thread safety([&] {
        QElapsedTimer wait;
        wait.start();
        while (!done && wait.elapsed() < 30000)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        m_fixture.ReleaseInstaller();
    });
    EventLoopWatch watch;
    QElapsedTimer sinceClose;
    int looksWhileFinishing = 0;
    bool alwaysShown = true;
    QString finishingText;
    qint64 released = -1;
    Seen seen;
    const bool installed = Install(seen, [&](CComponentProgressDialog* dialog, ChildFrame* frame) {
        // The first look after the installer has been called closes the frame and starts the
        // event-loop watch and the clock. Every later look counts toward the release.
        if (!sinceClose.isValid()) {
            if (m_fixture.InstallerCalls().isEmpty())
                return false;
            watch.start();
            sinceClose.start();
            frame->CloseSlot();
            return true;
        }
        // A single look with the frame or dialog hidden makes this false for good.
        alwaysShown = alwaysShown && frame->isVisible() && dialog->isVisible();
        finishingText = dialog->findChild<QLabel*>("componentWorkText")->text();
        // A while with the installer still at work, then it ends.
        if (++looksWhileFinishing == 20) {
            released = sinceClose.elapsed();
            m_fixture.ReleaseInstaller();
        }
        return true;
    });
    // Read right after Install returns, so it measures the close until start-up went on.
    const qint64 closeToEnd = sinceClose.isValid() ? sinceClose.elapsed() : -1;
    watch.stop();
    // Setting done before join lets the safety thread leave its 20 ms loop at once.
    done = true;
    safety.join();
    qInfo("after the close: on screen at %d looks, installer released at %lld ms, start-up went on at %lld ms",
          looksWhileFinishing, released, closeToEnd);
    QVERIFY(sinceClose.isValid());
    QVERIFY2(looksWhileFinishing >= 20, "the dialog left the screen before the installer ended");
    QVERIFY(alwaysShown);
    QCOMPARE(finishingText, QStringLiteral("Finishing the install, please wait..."));
    // The longest gap between event-loop turns, measured from the close to the end, must pass
    // WindowAnswered.
    QVERIFY2(WindowAnswered(watch.longestGapMs(), "the install's end"),
             qPrintable(QString::number(watch.longestGapMs())));
    // Start-up may only go on after the installer was released.
    QVERIFY(closeToEnd >= released);
    QVERIFY(installed);
    QCOMPARE(m_fixture.InstallerCalls().size(), 1);
}

// The dialog is built without Install, from a list naming the stalled file. Its error label's link
// is found through the href attribute and activated by emitting linkActivated. The URL handler
// catches the opened address and is removed afterwards.
void TestComponentProgressDialog::supportLink() {
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("https", &catcher, "open");
    qputenv("MENDRA_COMPONENT_LIST", m_fixture.WriteList("stall_usbmuxd.deb").toUtf8());
    CComponentProgressDialog dialog;
    auto* label = dialog.findChild<QLabel*>("componentErrorText");
    const QRegularExpressionMatch link = QRegularExpression("href='([^']+)'").match(label->text());
    QVERIFY2(link.hasMatch(), qPrintable(label->text()));
    emit label->linkActivated(link.captured(1));
    QDesktopServices::unsetUrlHandler("https");

    QCOMPARE(catcher.opened.size(), 1);
    const QUrl support(gAppData->Support);
    QCOMPARE(catcher.opened.at(0).host(), support.host());
    QCOMPARE(catcher.opened.at(0).path(), support.path());
    // The support address keeps its host and path and gains a "lang" query item with the current
    // language.
    QCOMPARE(QUrlQuery(catcher.opened.at(0)).queryItemValue("lang"), gAppData->Language);
    // The link leaves the dialog at its work.
    QCOMPARE(dialog.state(), State::Working);
    QVERIFY(dialog.installThread()->isRunning());
}

QTEST_MAIN(TestComponentProgressDialog)
#include "tst_componentprogressdialog.moc"
