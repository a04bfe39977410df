// Starts the real program as a child process on the X server of the test command, with its data, settings
// and single-instance socket in a private folder, and drives it through its test control channel.

#include "app/EditionData.h"
#include "app/MyConfig.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <memory>
#include <optional>

#include <csignal>

#include <QTcpServer>
#include <QTcpSocket>

#include "ComponentFixture.h"
#include "DamagedXml.h"
#include "FileModes.h"
#include "PythonHttpServer.h"
#include "RealRules.h"
#include "ResidentMemory.h"
#include "ScriptedSmtpPeer.h"
#include "SilentNameServer.h"
#include "StandInProgram.h"
#include "TimeBound.h"
#include "UpdateTestServer.h"

namespace {

const QString kTitle = QStringLiteral("Tavik Mendra");
const QString kOtherTitle = QStringLiteral("another program");

// A port on 127.0.0.1 where nothing listens.
quint16 ClosedPort() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

// The web engine's switches for tests, with every host name it looks up leading to address.
QString WebEngineFlags(const QString& address) {
    return QString("--no-sandbox --disable-gpu \"--host-resolver-rules=MAP * %1\"").arg(address);
}

// A private home for one run of the program: data, settings, runtime folder (where the single-instance
// socket lives, so that a program the developer has open never answers).
class Sandbox {
public:
    Sandbox() {
        for (const char* folder : {"data", "home", "config", "runtime"})
            QDir().mkpath(m_root.filePath(QString::fromLatin1(folder)));
        QFile::setPermissions(m_root.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // A system where the device support software is installed, whatever this machine has.
        QDir().mkpath(m_root.filePath("system/usr/sbin"));
        QFile daemon(m_root.filePath("system/usr/sbin/usbmuxd"));
        if (daemon.open(QIODevice::WriteOnly))
            daemon.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString DataFolder() const { return m_root.filePath("data/Tavik/Mendra"); }
    QString Path(const QString& name) const { return m_root.filePath(name); }

    QProcessEnvironment Environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_DATA_HOME", m_root.filePath("data"));
        environment.insert("HOME", m_root.filePath("home"));
        environment.insert("XDG_CONFIG_HOME", m_root.filePath("config"));
        environment.insert("XDG_RUNTIME_DIR", m_root.filePath("runtime"));
        environment.insert("MENDRA_TEST_CONTROL", "1");
        environment.insert("MENDRA_SYSTEM_ROOT", m_root.filePath("system"));
        environment.insert("LANGUAGE", "en");
        environment.insert("LC_ALL", "C.UTF-8");
        for (const char* name : {"no_proxy", "NO_PROXY", "MENDRA_DEVICE_LIBRARY", "MENDRA_DEVICE_SCENARIO"})
            environment.remove(name);
        // Whatever the program asks of the network at start-up (the statistics page, the update check) stays
        // on this machine and finds nobody listening.
        const QString nowhere = QString("127.0.0.1:%1").arg(ClosedPort());
        for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            environment.insert(name, "http://" + nowhere);
        environment.insert("QTWEBENGINE_CHROMIUM_FLAGS", WebEngineFlags(nowhere));
        return environment;
    }

    // Makes this test process see the sandbox's data folder, for reading and writing the program's settings.
    void Enter() const {
        qputenv("XDG_DATA_HOME", m_root.filePath("data").toUtf8());
        qputenv("HOME", m_root.filePath("home").toUtf8());
    }

private:
    QTemporaryDir m_root;
};

// One run of the program, with its control channel on standard input and output.
class ProgramRun {
public:
    ProgramRun(const QString& program, const QProcessEnvironment& environment, const QStringList& arguments = {}) {
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] {
            m_buffer += m_process.readAllStandardOutput();
            int end;
            while ((end = m_buffer.indexOf('\n')) >= 0) {
                m_lines.append(m_buffer.left(end));
                m_buffer.remove(0, end + 1);
            }
        });
        m_process.start(program, arguments);
    }

    ~ProgramRun() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    QProcess& Process() { return m_process; }

    // Waits for a line the program prints by itself ("ready").
    bool WaitForLine(const QByteArray& line, int timeoutMs) {
        return QTest::qWaitFor([&] { return TakeLine(line, false).has_value() || Ended(); }, timeoutMs) &&
               TakeLine(line, true).has_value();
    }

    // Sends one command and returns its reply (what follows "<command>: "); "<no reply>" when none came.
    QByteArray Ask(const QByteArray& command, int timeoutMs = 10000) {
        const QByteArray word = command.split(' ').value(0) + ':';
        m_process.write(command + '\n');
        QByteArray reply = "<no reply>";
        // A reply that does not come in time stays "<no reply>", for the caller's comparison to show.
        static_cast<void>(QTest::qWaitFor(
            [&] {
                for (int i = 0; i < m_lines.size(); ++i) {
                    if (m_lines.at(i).startsWith(word)) {
                        reply = m_lines.takeAt(i).mid(word.size()).trimmed();
                        return true;
                    }
                }
                return Ended();
            },
            timeoutMs));
        return reply;
    }

    bool SawLine(const QByteArray& line) const { return m_lines.contains(line); }
    bool Ended() const { return m_process.state() == QProcess::NotRunning; }

    // Waits for the end; true when the program ended by itself with result 0.
    bool EndsWithZero(int timeoutMs) {
        // The test's own servers and windows keep running meanwhile.
        if (!QTest::qWaitFor([this] { return Ended(); }, timeoutMs))
            return false;
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }

private:
    std::optional<int> TakeLine(const QByteArray& line, bool remove) {
        const int index = m_lines.indexOf(line);
        if (index < 0)
            return std::nullopt;
        if (remove)
            m_lines.removeAt(index);
        return index;
    }

    QProcess m_process;
    QByteArray m_buffer;
    QList<QByteArray> m_lines;
};

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// How many of the X server's top-level windows lie above the one with that name (xwininfo lists them
// from the top down); -1 when there is none.
int StackDepth(const QString& name) {
    QProcess xwininfo;
    xwininfo.start("xwininfo", {"-root", "-children"});
    if (!xwininfo.waitForFinished(10000))
        return -1;
    const QList<QByteArray> lines = xwininfo.readAllStandardOutput().split('\n');
    const QByteArray quoted = '"' + name.toUtf8() + '"';
    int depth = 0;
    for (const QByteArray& line : lines) {
        if (!line.trimmed().startsWith("0x"))
            continue;
        if (line.contains(quoted))
            return depth;
        ++depth;
    }
    return -1;
}

QByteArray StackDump() {
    QProcess xwininfo;
    xwininfo.start("xwininfo", {"-root", "-children"});
    xwininfo.waitForFinished(10000);
    return xwininfo.readAllStandardOutput();
}

// Covers the program's window of that title with another window, then starts the program a second time, with a data
// folder of its own where it must not even make its settings: it hands over before any of that and ends, and the
// window comes back up. Only the hand-over raises it: a second start whose message was not taken would have ended
// all the same, after its sending timed out.
void SecondStartRaises(const QString& program, const QString& title, QProcessEnvironment environment) {
    QWidget other;
    other.setWindowTitle(kOtherTitle);
    other.resize(400, 300);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QTRY_VERIFY2(StackDepth(kOtherTitle) < StackDepth(title), StackDump().constData());

    QTemporaryDir secondData;
    environment.insert("XDG_DATA_HOME", secondData.path());
    ProgramRun second(program, environment);
    QVERIFY(second.EndsWithZero(30000));
    QVERIFY(!second.SawLine("ready"));
    QVERIFY(QDir(secondData.path()).isEmpty());
    QTRY_VERIFY2(StackDepth(title) < StackDepth(kOtherTitle), StackDump().constData());
}

// What the X server knows of the top-level window with that name.
QByteArray XWindowInfo(const QString& name) {
    QProcess xwininfo;
    xwininfo.start("xwininfo", {"-name", name});
    if (!xwininfo.waitForFinished(10000))
        return QByteArray();
    return xwininfo.readAllStandardOutput();
}

// As a user would: waits for the program and its device, picks the standard mode and starts the download of
// the device's first system version.
void StartFirmwareDownload(ProgramRun& run) {
    QVERIFY(run.WaitForLine("ready", 60000));
    QTRY_VERIFY_WITH_TIMEOUT(run.Ask("get iPhoneTypeBox count").toInt() > 0, 20000);
    QCOMPARE(run.Ask("click btnNext"), QByteArray("ok"));
    QCOMPARE(run.Ask("click standardModeBtn"), QByteArray("ok"));
    QTRY_VERIFY_WITH_TIMEOUT(run.Ask("get SystemVersionBox count").toInt() > 0, 20000);
    QTRY_COMPARE(run.Ask("get btnDownload enabled"), QByteArray("true"));
    QCOMPARE(run.Ask("click btnDownload"), QByteArray("ok"));
}

// The environment of a program whose simulated iPhone's firmware comes from the server, under a path where the
// server takes the request and never answers: a download started there is still running whenever the test acts.
QProcessEnvironment HangingDownloadEnvironment(const Sandbox& sandbox, const PythonHttpServer& server) {
    const QString scenario = sandbox.Path("scenario.json");
    QFile file(scenario);
    if (file.open(QIODevice::WriteOnly))
        file.write(
            QString(R"({"devices": [{"id": 7, "name": "iPhone", "info": "iPhone 11", "productType": "iPhone12,1"}],
                        "firmware": {"iPhone12,1": [{"version": "17.0", "url": "%1", "size": 1000,
                                     "sha1": "0000000000000000000000000000000000000000"}]}})")
                .arg(server.url("/hang/firmware.ipsw").toString())
                .toUtf8());
    QProcessEnvironment environment = sandbox.Environment();
    environment.insert("MENDRA_DEVICE_SCENARIO", scenario);
    environment.insert("no_proxy", "127.0.0.1");
    return environment;
}

// A program folder of its own in the sandbox: a copy of the program with everything else it reads linked in
// beside it, so that the copy's folder is the program's real folder. Started through bin/mendra, a link to the
// copy, as after an install. Returns the folder.
QString MakeProgramCopy(const Sandbox& sandbox, const QString& program) {
    const QString folder = QFileInfo(sandbox.Path(".")).canonicalFilePath() + "/program";
    QDir().mkpath(folder);
    QDir().mkpath(sandbox.Path("bin"));
    const QFileInfo original(program);
    for (const QFileInfo& entry : original.dir().entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry.fileName() != original.fileName())
            QFile::link(entry.absoluteFilePath(), folder + "/" + entry.fileName());
    }
    QFile::copy(program, folder + "/mendra");
    QFile::link(folder + "/mendra", sandbox.Path("bin/mendra"));
    return folder;
}

// Closes the program's window: the program ends by itself with result 0 within seconds, whatever it still waits for
// (the model's shut-down wait alone is five).
void ClosesPromptly(ProgramRun& run) {
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(run.Ask("close"), QByteArray("ok"));
    QVERIFY(run.EndsWithZero(30000));
    qInfo("the program ended %lld ms after its window was closed", timer.elapsed());
    QVERIFY2(timer.elapsed() < TimeBound(4000), qPrintable(QString::number(timer.elapsed())));
}

// A stand-in patch launcher in the folder: records its arguments and counts its starts.
void WriteLauncher(const QString& folder, const QString& record) {
    StandIn::WriteRecorder(folder + "/Launch", record);
}

// The settings the program finds at its start: the update rules on the test's server.
void WriteUpdateUrl(const Sandbox& sandbox, const QUrl& url) {
    QDir().mkpath(sandbox.DataFolder());
    QFile config(sandbox.DataFolder() + "/config.xml");
    config.open(QIODevice::WriteOnly);
    config.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config><Options><UpdateUrl>" + url.toString().toUtf8() +
                 "</UpdateUrl></Options></config>\n");
}

// The environment of a program run whose elevation helper, for a user other than root, is a stand-in (the
// system's own, under the sandbox's system root) that runs the program as it is. The proxy the program takes
// from it (where nobody listens) names a user and a password.
QProcessEnvironment PatchEnvironment(const Sandbox& sandbox, quint16 proxyPort) {
    QDir().mkpath(sandbox.Path("system/usr/bin"));
    StandIn::WritePassThrough(sandbox.Path("system/usr/bin/pkexec"));
    QProcessEnvironment environment = sandbox.Environment();
    const QString proxy = QString("http://proxy-user:pass%20word@127.0.0.1:%1").arg(proxyPort);
    for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        environment.insert(name, proxy);
    return environment;
}

const QByteArray kPatchRules =
    "<update><linux><Tavik><Patch product=\"Tavik Mendra\" version=\"1.0.0.1\">"
    "<File path=\"%APPPATH%/mendra\" version=\"99.0\" url=\"https://files.tavik.example/mendra\"/>"
    "<File path=\"%APPPATH%/Missing.dat\" MD5=\"0123456789abcdef0123456789abcdef\""
    " url=\"https://files.tavik.example/Missing.dat\"/>"
    "</Patch></Tavik></linux></update>";

// What a patch check at the program's start meets: a sandbox with a program copy (and, if asked for, the
// stand-in launcher) and the rules on a server of the test's own.
struct PatchSurroundings {
    PatchSurroundings(const QString& program, bool withLauncher)
        : folder(MakeProgramCopy(sandbox, program)), record(sandbox.Path("launcher-arguments")),
          server(WriteRules(served.path())) {
        if (withLauncher)
            WriteLauncher(folder, record);
    }

    static QString WriteRules(const QString& folder) {
        QFile rules(folder + "/rules.xml");
        rules.open(QIODevice::WriteOnly);
        rules.write(kPatchRules);
        return folder;
    }

    Sandbox sandbox;
    QTemporaryDir served;
    const QString folder;
    const QString record;
    PythonHttpServer server;
};

// When a signal asks the program to end: a version skipped in the update offer, a download running, or the box
// that asks whether to stop that download waiting for an answer.
enum class SignalMoment { VersionSkipped, Downloading, BoxOpen };

// The environment of a program whose simulated iPhone takes its time in the steps on the device, with the demo
// firmware; with failingRestore its restore fails half way.
QProcessEnvironment SlowDeviceEnvironment(const Sandbox& sandbox, int recoveryMs, int restoreMs,
                                          bool failingRestore = false) {
    const QString scenario = sandbox.Path("slow-device.json");
    QFile file(scenario);
    if (file.open(QIODevice::WriteOnly))
        file.write(QString(R"({"timing": {"enterRecoveryMs": %1, "quitRecoveryMs": %1, "restoreMs": %2},
                               "firmwareFile": "${LIBDIR}/DemoFirmware.json",
                               "devices": [{"id": 7, "name": "iPhone", "info": "iPhone 11",
                                            "productType": "iPhone12,1", "faults": [%3]}]})")
                       .arg(recoveryMs)
                       .arg(restoreMs)
                       .arg(failingRestore ? R"({"step": "restore", "atPercent": 50, "code": 13,
                                                 "description": "The device refused the restore"})"
                                           : "")
                       .toUtf8());
    QProcessEnvironment environment = sandbox.Environment();
    environment.insert("MENDRA_DEVICE_SCENARIO", scenario);
    return environment;
}

} // namespace

Q_DECLARE_METATYPE(SignalMoment)

class TestProgram : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    // One program that runs through the first four functions, in this order.
    void showsItsFrame();
    void createsSettingsAndRunLog();
    void secondStartHandsOverAndEnds();
    void closingTheWindowEndsTheProgram();

    void closingDuringARepairAsksFirst();
    void closingDuringADownloadAsksFirst();
    void closingWhileTheMailServerWaitsEnds();
    void missingSkinFolderEnds();
    void installsMissingSupportSoftware();
    void installedProgramRuns();
    void statisticsMode_data();
    void statisticsMode();
    void startsAfterDamagedSettings_data();
    void startsAfterDamagedSettings();
    void statisticsModeLeavesSettingsAlone_data();
    void statisticsModeLeavesSettingsAlone();
    void patchCheckStartsTheLauncher();
    void patchCheckDoesNothing_data();
    void patchCheckDoesNothing();
    void patchCheckCostsLittle_data();
    void patchCheckCostsLittle();
    void closingEndsThePatchCheck();
    void closingEndsAHeldCheck_data();
    void closingEndsAHeldCheck();
    void closingEndsWhileNameLookupsWait();
    void offersANewerVersionAtStart_data();
    void offersANewerVersionAtStart();
    void endsOnSignal_data();
    void endsOnSignal();
    void signalWaitsForTheRepair_data();
    void signalWaitsForTheRepair();
    void signalDuringTheSupportInstall_data();
    void signalDuringTheSupportInstall();
    void signalDuringTheSupportDownload();
    void closingDuringARecoveryChangeEnds();

private:
    QString m_program;
    std::unique_ptr<Sandbox> m_sandbox;
    std::unique_ptr<ProgramRun> m_first;
    // The first run's peak resident size when it was ready: what an ordinary start costs.
    qint64 m_ordinaryStartMb = -1;
};

void TestProgram::initTestCase() {
    m_program = qEnvironmentVariable("MENDRA_RUNTIME_DIR") + "/mendra";
    QVERIFY2(QFileInfo(m_program).isExecutable(), qPrintable(m_program));
    QVERIFY2(qgetenv("QT_QPA_PLATFORM").isEmpty() && !qgetenv("DISPLAY").isEmpty(), "needs an X server");
    QVERIFY(LoadEditionData());

    m_sandbox = std::make_unique<Sandbox>();
    m_sandbox->Enter();
    m_first = std::make_unique<ProgramRun>(m_program, m_sandbox->Environment());
    QVERIFY2(m_first->WaitForLine("ready", 60000), "the program did not finish its start-up");
    m_ordinaryStartMb = ResidentMemory::PeakMbOf(m_first->Process().processId());
}

void TestProgram::cleanupTestCase() {
    m_first.reset();
    FreeEditionData();
}

void TestProgram::showsItsFrame() {
    QCOMPARE(m_first->Ask("get frame windowTitle"), kTitle.toUtf8());
    QCOMPARE(m_first->Ask("get frame visible"), QByteArray("true"));
    // The window manager's view, not only the program's own.
    QVERIFY(XWindowInfo(kTitle).contains("Map State: IsViewable"));
}

void TestProgram::createsSettingsAndRunLog() {
    QVERIFY(QFileInfo::exists(m_sandbox->DataFolder() + "/config.xml"));
    const QByteArray log = ReadFile(m_sandbox->DataFolder() + "/Log/myrun.log");
    const QByteArray startLine = "[Info]Startup begin!!! QS:" + gAppData->Version.toUtf8() + " Edition:Win";
    QVERIFY2(log.startsWith(startLine), log.constData());
}

void TestProgram::secondStartHandsOverAndEnds() {
    SecondStartRaises(m_program, kTitle, m_sandbox->Environment());
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(m_first->Ask("get frame visible"), QByteArray("true"));
}

void TestProgram::closingTheWindowEndsTheProgram() {
    const int width = m_first->Ask("get frame width").toInt();
    QVERIFY(width > 0);
    QCOMPARE(m_first->Ask("close"), QByteArray("ok"));
    QVERIFY(m_first->EndsWithZero(20000));

    // The frame stores its size in the settings, which are saved after it: both were shut down in order.
    MyConfig settings(*gAppData);
    QCOMPARE(settings.GetWidth(), width);
}

void TestProgram::closingDuringARepairAsksFirst() {
    Sandbox sandbox;
    ProgramRun run(m_program, sandbox.Environment());
    // The simulated iPhone's first system version, downloaded and verified, then fixed.
    StartFirmwareDownload(run);
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE_WITH_TIMEOUT(run.Ask("get btnNext text"), QByteArray("Fix Now"), 60000);
    QTRY_COMPARE(run.Ask("get btnNext enabled"), QByteArray("true"));
    QCOMPARE(run.Ask("click btnNext"), QByteArray("ok"));
    QTRY_COMPARE(run.Ask("get btnNext enabled"), QByteArray("false"));

    // Closing now is refused with a notice; the program goes on with the repair.
    QCOMPARE(run.Ask(QByteArray("answer ") + QByteArray::number(int(QMessageBox::Ok))), QByteArray("ok"));
    QCOMPARE(run.Ask("close"), QByteArray("ok"));
    QTRY_VERIFY(run.Ask("messages").startsWith("Fixing the device now."));
    QCOMPARE(run.Ask("get frame visible"), QByteArray("true"));
    QVERIFY(!run.Ended());

    // Once the repair has its result, the window closes and the program ends by itself.
    QTRY_VERIFY_WITH_TIMEOUT(run.Ask("get btnNext enabled") == "true", 120000);
    QCOMPARE(run.Ask("close"), QByteArray("ok"));
    QVERIFY(run.EndsWithZero(20000));
}

void TestProgram::closingDuringADownloadAsksFirst() {
    Sandbox sandbox;
    PythonHttpServer server(sandbox.Path("."));
    QVERIFY(server.start());
    ProgramRun run(m_program, HangingDownloadEnvironment(sandbox, server));
    StartFirmwareDownload(run);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(server.waitForRequestTo("/hang/firmware.ipsw", 30000));

    // "No" keeps the program and its download.
    QCOMPARE(run.Ask(QByteArray("answer ") + QByteArray::number(int(QMessageBox::No))), QByteArray("ok"));
    QCOMPARE(run.Ask("close"), QByteArray("ok"));
    QTRY_VERIFY(run.Ask("messages").startsWith("Downloading/Verifying Firmware package..."));
    QCOMPARE(run.Ask("get frame visible"), QByteArray("true"));

    // "Yes" stops the download and the program ends, however long the server keeps silent.
    QCOMPARE(run.Ask(QByteArray("answer ") + QByteArray::number(int(QMessageBox::Ok))), QByteArray("ok"));
    QCOMPARE(run.Ask("close"), QByteArray("ok"));
    QVERIFY(run.EndsWithZero(20000));
}

// A bug report whose mail server never answers the end of the mail: the dialog's close cannot stop it (the
// server may be taking the mail), but closing the program cuts it off, the program ends at once,
// and the next start shows its own window instead of handing over to a program that is still going.
void TestProgram::closingWhileTheMailServerWaitsEnds() {
    ScriptedSmtpPeer peer;
    QVERIFY(peer.start());
    peer.setReply(ScriptedSmtpPeer::EndOfData, QByteArray());
    Sandbox sandbox;
    QFile account(sandbox.Path("mail.ini"));
    QVERIFY(account.open(QIODevice::WriteOnly));
    account.write(QString("[mail]\nhost = 127.0.0.1\nport = %1\nsecurity = plain\nuser = reports@tavik.example\n")
                      .arg(peer.serverPort())
                      .toUtf8());
    account.close();
    QProcessEnvironment environment = sandbox.Environment();
    environment.insert("MENDRA_MAIL_CONFIG", sandbox.Path("mail.ini"));

    auto run = std::make_unique<ProgramRun>(m_program, environment);
    QVERIFY(run->WaitForLine("ready", 60000));
    QCOMPARE(run->Ask("trigger Bug Report"), QByteArray("ok"));
    QTRY_COMPARE(run->Ask("get SubmitButton visible"), QByteArray("true"));
    QCOMPARE(run->Ask("set EmailEdit text erika@example.com"), QByteArray("ok"));
    QCOMPARE(run->Ask("set textEdit plainText It hangs at 42 %."), QByteArray("ok"));
    QCOMPARE(run->Ask("click SubmitButton"), QByteArray("ok"));
    QTRY_VERIFY_WITH_TIMEOUT(peer.dataEnded(), 60000);
    QCOMPARE(run->Ask("close bugReportFrame"), QByteArray("ok"));
    QTRY_COMPARE(run->Ask("get SubmitButton visible"), QByteArray("none"));

    ClosesPromptly(*run);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY(peer.clientGone());
    QVERIFY(ReadFile(sandbox.DataFolder() + "/Log/myrun.log").contains("Bug report: the send was cut off at exit"));

    run = std::make_unique<ProgramRun>(m_program, environment);
    QVERIFY(run->WaitForLine("ready", 60000));
    QCOMPARE(run->Ask("get frame visible"), QByteArray("true"));
    QCOMPARE(run->Ask("close"), QByteArray("ok"));
    QVERIFY(run->EndsWithZero(20000));
}

void TestProgram::missingSkinFolderEnds() {
    // A program folder with the program alone.
    Sandbox sandbox;
    const QString copy = sandbox.Path("program/mendra");
    QDir().mkpath(sandbox.Path("program"));
    QVERIFY(QFile::copy(m_program, copy));

    ProgramRun run(copy, sandbox.Environment());
    QTRY_COMPARE_WITH_TIMEOUT(run.Ask("modal"), QByteArray("Skin initialization failed!"), 30000);
    QCOMPARE(run.Ask("accept"), QByteArray("Skin initialization failed!"));
    QVERIFY(run.EndsWithZero(20000));
    QVERIFY(!run.SawLine("ready"));
}

void TestProgram::installsMissingSupportSoftware() {
    ComponentFixture fixture;
    QString why;
    QVERIFY2(fixture.Prepare(&why), qPrintable(why));
    // The installer takes a while, so that the dialog can be seen at work.
    fixture.SetInstallerDelay(3);
    Sandbox sandbox;
    QProcessEnvironment environment = sandbox.Environment();
    fixture.ApplyTo(environment, fixture.AbsentRoot(), fixture.WriteList("usbmuxd_amd64.deb"));

    ProgramRun run(m_program, environment);
    // The restart notice comes before "ready"; this answers it.
    QCOMPARE(run.Ask(QByteArray("answer ") + QByteArray::number(int(QMessageBox::Ok)), 60000), QByteArray("ok"));
    QTRY_COMPARE_WITH_TIMEOUT(fixture.InstallerCalls().size(), 1, 60000);
    QCOMPARE(run.Ask("get componentWorkText text"), QByteArray("Installing..."));
    QCOMPARE(run.Ask("get componentProgressBar value"), QByteArray("60"));
    QVERIFY(!run.SawLine("ready"));

    QVERIFY(run.WaitForLine("ready", 60000));
    QCOMPARE(run.Ask("get componentProgressDialog visible"), QByteArray("none"));
    QCOMPARE(run.Ask("messages"),
             QByteArray("Component Installed.  Please restart program and then re-connect device."));
    const QList<ComponentFixture::Call> calls = fixture.InstallerCalls();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.at(0).arguments.mid(0, 3), (QStringList{"apt-get", "install", "-y"}));
    QCOMPARE(calls.at(0).digest, fixture.PackageDigest());
    QCOMPARE(fixture.Requests(), QStringList{"/update/linux/Tavik Sorvanta/components/usbmuxd_amd64.deb"});
    QCOMPARE(fixture.DecoyStarts(), QStringList());
    QCOMPARE(run.Ask("close"), QByteArray("ok"));
    QVERIFY(run.EndsWithZero(20000));
}

void TestProgram::installedProgramRuns() {
    Sandbox sandbox;
    const QString prefix = sandbox.Path("prefix");
    QVERIFY2(!qEnvironmentVariableIsEmpty("MENDRA_CMAKE") && !qEnvironmentVariableIsEmpty("MENDRA_BUILD_DIR"),
             "the test command names cmake and the build folder");
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(qEnvironmentVariable("MENDRA_CMAKE"),
                  {"--install", qEnvironmentVariable("MENDRA_BUILD_DIR"), "--prefix", prefix});
    QVERIFY(install.waitForFinished(120000));
    QVERIFY2(install.exitCode() == 0, install.readAll().constData());

    // Started through the link on the PATH, it finds its skin, languages, device library and firmware.
    ProgramRun run(prefix + "/bin/mendra", sandbox.Environment());
    QVERIFY(run.WaitForLine("ready", 60000));
    QTRY_VERIFY_WITH_TIMEOUT(run.Ask("get iPhoneTypeBox count").toInt() > 0, 20000);
    QCOMPARE(run.Ask("get frame windowTitle"), kTitle.toUtf8());
    QCOMPARE(run.Ask("close"), QByteArray("ok"));
    QVERIFY(run.EndsWithZero(20000));
}

void TestProgram::statisticsMode_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("reports");
    QTest::addColumn<bool>("serverAnswers");

    QTest::newRow("install, the server hangs up") << QStringList{"--count--url--", "install"} << true << true;
    QTest::newRow("uninstall, the server never answers") << QStringList{"--count--url--", "uninstall"} << true << false;
    QTest::newRow("switch in capitals") << QStringList{"--COUNT--URL--", "install"} << true << true;
    QTest::newRow("action in capitals starts the program") << QStringList{"--count--url--", "INSTALL"} << false << true;
}

void TestProgram::statisticsMode() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, reports);
    QFETCH(bool, serverAnswers);

    // Every host name the web engine looks up leads to this server; the page is asked for over TLS, whose
    // first message names the host it wants.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    QByteArray received;
    QList<QTcpSocket*> held;
    connect(&server, &QTcpServer::newConnection, this, [&] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [&received, socket, serverAnswers] {
                received += socket->readAll();
                if (serverAnswers)
                    socket->disconnectFromHost();
            });
            held.append(socket);
        }
    });
    Sandbox sandbox;
    QProcessEnvironment environment = sandbox.Environment();
    environment.insert(
        "QTWEBENGINE_CHROMIUM_FLAGS",
        QString("--no-sandbox --disable-gpu \"--host-resolver-rules=MAP * 127.0.0.1:%1\"").arg(server.serverPort()));

    ProgramRun run(m_program, environment, arguments);
    if (!reports) {
        QVERIFY(run.WaitForLine("ready", 60000));
        QCOMPARE(run.Ask("close"), QByteArray("ok"));
        QVERIFY(run.EndsWithZero(20000));
        QVERIFY(received.isEmpty());
        return;
    }
    // The page gives up after 30 s at the latest and then waits at most 6 s before the mode ends; the rest is
    // for the web engine's start on a loaded machine.
    QVERIFY(run.EndsWithZero(90000));
    QVERIFY(!run.SawLine("ready"));
    QTRY_VERIFY2(received.contains("stats.tavik.example"), "the statistics page was not asked for");
}

namespace {

// Settings as an earlier run of the program leaves them.
const QByteArray kEarlierSettings("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                  "<config>\n"
                                  "    <Options>\n"
                                  "        <IsFirstRun>0</IsFirstRun>\n"
                                  "        <isIsDeleteFile>0</isIsDeleteFile>\n"
                                  "        <Language>en</Language>\n"
                                  "        <Width>900</Width>\n"
                                  "    </Options>\n"
                                  "</config>\n");

// Where the settings file of the sandbox was kept aside.
QStringList KeptAside(const QString& dataFolder) {
    return QDir(dataFolder).entryList({"config.xml.damaged-*"}, QDir::Files);
}

} // namespace

void TestProgram::startsAfterDamagedSettings_data() {
    QTest::addColumn<QByteArray>("damaged");
    const auto damaged = [](DamagedXml::Damage damage) { return DamagedXml::Apply(kEarlierSettings, damage); };
    QTest::newRow("8000 levels deep") << damaged(DamagedXml::Damage::Deep);
    QTest::newRow("5 MiB") << damaged(DamagedXml::Damage::Large);
    QTest::newRow("binary") << damaged(DamagedXml::Damage::Binary);
    QTest::newRow("truncated") << damaged(DamagedXml::Damage::Truncated);
    // 154 KB that an expanding parser reads as 200 million characters, at every settings read of the start.
    QTest::newRow("a document type whose entity is used 50 000 times")
        << DamagedXml::WithEntity(kEarlierSettings, 50000);
    // Within the size limit: a tree of 1.7 million nodes, and an element whose attributes the reader would compare
    // for twenty minutes.
    QTest::newRow("empty elements filling 4 MiB") << damaged(DamagedXml::Damage::ManyNodes);
    QTest::newRow("attributes of one element filling 4 MiB") << damaged(DamagedXml::Damage::ManyAttributes);
}

void TestProgram::startsAfterDamagedSettings() {
    QFETCH(QByteArray, damaged);
    Sandbox sandbox;
    const QString settings = sandbox.DataFolder() + "/config.xml";
    QVERIFY(QDir().mkpath(sandbox.DataFolder()));
    QFile file(settings);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(damaged) == damaged.size());
    file.close();

    QElapsedTimer clock;
    clock.start();
    ProgramRun run(m_program, sandbox.Environment());
    QVERIFY2(run.WaitForLine("ready", 60000), "the program did not start");
    const qint64 peak = ResidentMemory::PeakMbOf(run.Process().processId());
    qInfo("ready after %lld ms, at a peak of %lld MB (an ordinary start: %lld MB)", clock.elapsed(), peak,
          m_ordinaryStartMb);
    QCOMPARE(run.Ask("get frame visible"), QByteArray("true"));
    QVERIFY(XWindowInfo(kTitle).contains("Map State: IsViewable"));
    // Whatever the file holds within the size limit, its reads cost the start little more than sound settings do.
    QVERIFY2(peak - m_ordinaryStartMb < ResidentMemory::MemoryBound(100),
             qPrintable(QStringLiteral("%1 MB").arg(peak)));

    // The damaged file is kept whole under another name; the program runs on fresh settings.
    const QStringList aside = KeptAside(sandbox.DataFolder());
    QCOMPARE(aside.size(), 1);
    QVERIFY2(aside.first().startsWith("config.xml.damaged-"), qPrintable(aside.first()));
    QVERIFY(ReadFile(sandbox.DataFolder() + "/" + aside.first()) == damaged);
    QVERIFY(ReadFile(settings).contains("<IsFirstRun>0</IsFirstRun>"));

    QCOMPARE(run.Ask("close"), QByteArray("ok"));
    QVERIFY(run.EndsWithZero(20000));
    QCOMPARE(KeptAside(sandbox.DataFolder()).size(), 1);
}

void TestProgram::statisticsModeLeavesSettingsAlone_data() {
    QTest::addColumn<QByteArray>("settings"); // empty: no file at all
    QTest::newRow("no settings file") << QByteArray();
    QTest::newRow("fresh settings file") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config/>\n");
    QTest::newRow("settings of an earlier run") << kEarlierSettings;
    QTest::newRow("damaged settings file") << DamagedXml::Apply(kEarlierSettings, DamagedXml::Damage::Deep);
}

void TestProgram::statisticsModeLeavesSettingsAlone() {
    QFETCH(QByteArray, settings);
    // An installer reports its run before the user ever starts the program: that start must still be the
    // first, and the settings of a program already in use must not change under it.
    Sandbox sandbox;
    const QString path = sandbox.DataFolder() + "/config.xml";
    if (!settings.isEmpty()) {
        QVERIFY(QDir().mkpath(sandbox.DataFolder()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(settings) == settings.size());
    }
    const QDateTime modified = QFileInfo(path).lastModified();

    // Nobody answers for the statistics page: the mode ends as soon as the page has failed.
    ProgramRun run(m_program, sandbox.Environment(), {"--count--url--", "install"});
    QVERIFY(run.EndsWithZero(45000));
    QVERIFY(!run.SawLine("ready"));

    QCOMPARE(QFileInfo::exists(path), !settings.isEmpty());
    QVERIFY(ReadFile(path) == settings);
    QCOMPARE(QFileInfo(path).lastModified(), modified);
    QVERIFY(KeptAside(sandbox.DataFolder()).isEmpty());
}

void TestProgram::patchCheckStartsTheLauncher() {
    PatchSurroundings patch(m_program, true);
    QVERIFY(patch.server.start());
    WriteUpdateUrl(patch.sandbox, patch.server.url("/rules.xml"));
    const Sandbox& sandbox = patch.sandbox;
    const QString& record = patch.record;

    const quint16 proxyPort = ClosedPort();
    ProgramRun run(sandbox.Path("bin/mendra"), PatchEnvironment(sandbox, proxyPort));
    QVERIFY(run.WaitForLine("ready", 60000));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(record), 30000);
    const QString request = sandbox.DataFolder() + "/Log/ucplog";
    QCOMPARE(StandIn::RecordedArguments(record), (QStringList{request, "Tavik Mendra", "/adminoption", "1"}));
    // The program's real folder, not the folder of the link it was started through; the proxy the program
    // itself uses; the copy's own version block is older than the rule's.
    const QString expected =
        QString("<update>\n"
                "    <WorkDir value=\"%1/\"/>\n"
                "    <LogFile value=\"%2/Log/update.log\"/>\n"
                "    <Proxy hostName=\"127.0.0.1\" port=\"%3\" user=\"proxy-user\" password=\"pass word\" "
                "type=\"3\"/>\n"
                "    <Patch>\n"
                "        <File url=\"https://files.tavik.example/mendra\" path=\"%1/mendra\" "
                "type=\"Version\" value=\"99.0\"/>\n"
                "        <File url=\"https://files.tavik.example/Missing.dat\" "
                "path=\"%1/Missing.dat\" type=\"MD5\" value=\"0123456789abcdef0123456789abcdef\"/>\n"
                "    </Patch>\n"
                "</update>\n")
            .arg(patch.folder, sandbox.DataFolder())
            .arg(proxyPort);
    QCOMPARE(QString::fromUtf8(ReadFile(request)), expected);
    QCOMPARE(patch.server.requestsSoFar(), QStringList{"GET /rules.xml"});

    QCOMPARE(run.Ask("close"), QByteArray("ok"));
    QVERIFY(run.EndsWithZero(20000));
    QCOMPARE(ReadFile(record + ".starts"), QByteArray("started\n"));
}

void TestProgram::patchCheckDoesNothing_data() {
    QTest::addColumn<bool>("withLauncher");
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("no launcher") << false << QStringList();
    QTest::newRow("-v start") << true << QStringList{"-v", "start"};
}

void TestProgram::patchCheckDoesNothing() {
    QFETCH(bool, withLauncher);
    QFETCH(QStringList, arguments);
    PatchSurroundings patch(m_program, withLauncher);
    QVERIFY(patch.server.start());
    WriteUpdateUrl(patch.sandbox, patch.server.url("/rules.xml"));
    const Sandbox& sandbox = patch.sandbox;
    const QString& record = patch.record;

    // Whatever the umask: the program makes what it keeps private itself.
    const FileModes::Umask open(0);
    ProgramRun run(sandbox.Path("bin/mendra"), PatchEnvironment(sandbox, ClosedPort()), arguments);
    QVERIFY(run.WaitForLine("ready", 60000));
    // The check is queued before the event loop starts, so it has run once the program answers.
    QCOMPARE(run.Ask("get frame visible"), QByteArray("true"));
    QCOMPARE(run.Ask("close"), QByteArray("ok"));
    QVERIFY(run.EndsWithZero(20000));
    QCOMPARE(patch.server.requestsSoFar(), QStringList());
    QVERIFY(!QFileInfo::exists(record + ".starts"));
    QVERIFY(!QFileInfo::exists(sandbox.DataFolder() + "/Log/ucplog"));
    // No patch check made the Log folder, yet it is the user's alone, as are the settings and the run log.
    QCOMPARE(FileModes::Of(sandbox.DataFolder() + "/Log"), mode_t(0700));
    QCOMPARE(FileModes::Of(sandbox.DataFolder() + "/Log/myrun.log"), mode_t(0600));
    QCOMPARE(FileModes::Of(sandbox.DataFolder() + "/config.xml"), mode_t(0600));
    QCOMPARE(FileModes::Of(sandbox.DataFolder()), mode_t(0700));
    // What it makes for itself elsewhere no other account may write: the skin cache and the download folder.
    const QString skinCache = sandbox.Path("home/.cache/Tavik/Mendra/Skin");
    const QStringList sheets = QDir(skinCache).entryList({"*.sheet"}, QDir::Files);
    QCOMPARE(sheets.size(), 1);
    QCOMPARE(FileModes::Of(skinCache + "/" + sheets.first()), mode_t(0600));
    QCOMPARE(FileModes::Of(skinCache), mode_t(0700));
    QCOMPARE(FileModes::Of(sandbox.Path("home/.cache")), mode_t(0700));
    QCOMPARE(FileModes::Of(sandbox.Path("home/Documents/Tavik/Mendra/firmware")), mode_t(0755));
    QCOMPARE(FileModes::Of(sandbox.Path("home/Documents")), mode_t(0755));
}

// Rules that ask for the digest of a file of many gigabytes: the window answers meanwhile, and closing it ends
// the program at once, without starting the launcher.
void TestProgram::patchCheckCostsLittle_data() {
    QTest::addColumn<QByteArray>("rules");
    QTest::addColumn<QString>("logged"); // empty: the launcher starts

    QTest::newRow("ordinary rules") << kPatchRules << "";
    // 4 194 300 bytes, within the download's limit: as a tree of 1.7 million nodes, the check took 700 MB.
    const int rootEnd = kPatchRules.indexOf("</update>");
    QByteArray flood = kPatchRules.left(rootEnd) + QByteArray("x<a/>").repeated((4194300 - kPatchRules.size()) / 5) +
                       kPatchRules.mid(rootEnd);
    flood += QByteArray(4194300 - flood.size(), ' ');
    QTest::newRow("the patch among 838 000 empty elements") << flood << "not read: " + XmlLimits::TooManyNodes() + ".";
    QTest::newRow("platforms, products and versions of 107 file rules, 4 MiB")
        << RealRules::Filled(RealRules::Shape::Platforms) << "";
    QTest::newRow("file rules of 94 bytes, 4 MiB") << RealRules::Filled(RealRules::Shape::Shortest) << "";
}

// Whatever the rules hold within the download's limit, the check costs the program little more than its start.
void TestProgram::patchCheckCostsLittle() {
    QFETCH(QByteArray, rules);
    QFETCH(QString, logged);
    PatchSurroundings patch(m_program, true);
    QFile served(patch.served.filePath("rules.xml"));
    QVERIFY(served.open(QIODevice::WriteOnly | QIODevice::Truncate) && served.write(rules) == rules.size());
    served.close();
    QVERIFY(patch.server.start());
    WriteUpdateUrl(patch.sandbox, patch.server.url("/rules.xml"));

    QElapsedTimer clock;
    clock.start();
    ProgramRun run(patch.sandbox.Path("bin/mendra"), PatchEnvironment(patch.sandbox, ClosedPort()));
    QVERIFY(run.WaitForLine("ready", 60000));
    if (logged.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(patch.record), 30000);
    } else {
        const QString runLog = patch.sandbox.DataFolder() + "/Log/myrun.log";
        QTRY_VERIFY_WITH_TIMEOUT(ReadFile(runLog).contains(logged.toUtf8()), 30000);
        QVERIFY(!QFileInfo::exists(patch.record));
    }
    const qint64 peak = ResidentMemory::PeakMbOf(run.Process().processId());
    qInfo("checked after %lld ms, at a peak of %lld MB (an ordinary start: %lld MB)", clock.elapsed(), peak,
          m_ordinaryStartMb);
    QVERIFY2(peak - m_ordinaryStartMb < ResidentMemory::MemoryBound(100),
             qPrintable(QStringLiteral("%1 MB").arg(peak)));
    QCOMPARE(run.Ask("close"), QByteArray("ok"));
    QVERIFY(run.EndsWithZero(20000));
}

void TestProgram::closingEndsThePatchCheck() {
    PatchSurroundings patch(m_program, true);
    QFile huge(patch.folder + "/Huge.bin");
    QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(16LL * 1024 * 1024 * 1024));
    huge.close();
    QFile rules(patch.served.filePath("huge.xml"));
    QVERIFY(rules.open(QIODevice::WriteOnly));
    rules.write("<update><linux><Tavik><Patch product=\"Tavik Mendra\" version=\"1.0.0.1\">"
                "<File path=\"%APPPATH%/Huge.bin\" MD5=\"0123456789abcdef0123456789abcdef\"/>"
                "</Patch></Tavik></linux></update>");
    rules.close();
    QVERIFY(patch.server.start());
    WriteUpdateUrl(patch.sandbox, patch.server.url("/huge.xml"));

    ProgramRun run(patch.sandbox.Path("bin/mendra"), PatchEnvironment(patch.sandbox, ClosedPort()));
    QVERIFY(run.WaitForLine("ready", 60000));
    QVERIFY(patch.server.waitForRequestTo("/huge.xml", 30000));
    QCOMPARE(run.Ask("get frame visible"), QByteArray("true"));

    ClosesPromptly(run);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!QFileInfo::exists(patch.record + ".starts"));
    QVERIFY(!QFileInfo::exists(patch.sandbox.DataFolder() + "/Log/ucplog"));
}

void TestProgram::closingEndsAHeldCheck_data() {
    QTest::addColumn<QByteArray>("held"); // what MENDRA_TEST_HOLD names
    QTest::newRow("the update check reading its reply") << QByteArray("update-reply");
    QTest::newRow("the patch check reading its rules") << QByteArray("patch-rules");
}

// A check whose worker reads what its server sent where no stop reaches it (as a parse of a hostile reply or rules
// file would, for minutes): closing the window ends the program within seconds all the same, with its settings saved
// and a line in the run log; what the check was reading is dropped, and no launcher starts.
void TestProgram::closingEndsAHeldCheck() {
    QFETCH(QByteArray, held);
    // One check at a time: the patch check runs only with its launcher, the update check only with its server.
    const bool patchCheck = held == "patch-rules";
    PythonPeer updates;
    QVERIFY2(StartUpdateServer(updates, {"--newest", "99.0"}), qPrintable(updates.errorText()));
    PatchSurroundings patch(m_program, patchCheck);
    QVERIFY(patch.server.start());
    WriteUpdateUrl(patch.sandbox, patch.server.url("/rules.xml"));
    QProcessEnvironment environment = patch.sandbox.Environment();
    for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        environment.remove(name);
    environment.insert("MENDRA_UPDATE_SERVER", patchCheck ? QString() : AnswerEndpoint(updates, "newer"));
    environment.insert("MENDRA_TEST_HOLD", QString::fromLatin1(held));

    ProgramRun run(patch.sandbox.Path("bin/mendra"), environment);
    QVERIFY(run.WaitForLine("ready", 60000));
    QVERIFY(run.WaitForLine("held " + held, 30000));
    const int width = run.Ask("get frame width").toInt();
    QVERIFY(width > 0);

    ClosesPromptly(run);
    if (QTest::currentTestFailed())
        return;
    const QByteArray log = ReadFile(patch.sandbox.DataFolder() + "/Log/myrun.log");
    QVERIFY2(log.contains("left to end by itself"), log.constData());
    if (patchCheck) {
        QVERIFY(!QFileInfo::exists(patch.record + ".starts"));
        QVERIFY(!QFileInfo::exists(patch.sandbox.DataFolder() + "/Log/ucplog"));
    } else {
        QVERIFY2(!log.contains("Update: start-up check ended"), log.constData());
    }
    patch.sandbox.Enter();
    QCOMPARE(MyConfig(*gAppData, MyConfig::Access::ReadOnly).GetWidth(), width);
    m_sandbox->Enter();
}

// A name server that never answers: when the window is closed, the update check and the patch check's rules
// download wait on the lookups of their servers' names, which the system's resolver would give up only minutes
// later. The program ends at once all the same, and the next start shows its own window.
void TestProgram::closingEndsWhileNameLookupsWait() {
    SilentNameServer names(QStringLiteral(RESOLVERHELPER_PATH));
    if (!names.unavailable().isEmpty())
        QSKIP(qPrintable(names.unavailable()));
    PatchSurroundings patch(m_program, true);
    WriteUpdateUrl(patch.sandbox, QUrl("https://rules.mendra.test/update.xml"));
    QProcessEnvironment environment = patch.sandbox.Environment();
    for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        environment.remove(name);
    environment.insert("MENDRA_UPDATE_SERVER", "http://updates.mendra.test/update-product-info/update.php");
    const QStringList arguments = names.arguments(patch.sandbox.Path("bin/mendra"));

    auto run = std::make_unique<ProgramRun>(names.program(), environment, arguments);
    QVERIFY(run->WaitForLine("ready", 60000));
    QVERIFY(names.waitForQuery("updates.mendra.test", 30000));
    if (!names.waitForQuery("rules.mendra.test", 10000))
        qWarning("the patch check looked up no rules server: only the update check's lookup waits");

    ClosesPromptly(*run);
    if (QTest::currentTestFailed())
        return;

    run = std::make_unique<ProgramRun>(names.program(), environment, arguments);
    QVERIFY(run->WaitForLine("ready", 60000));
    QCOMPARE(run->Ask("get frame visible"), QByteArray("true"));
    QCOMPARE(run->Ask("close"), QByteArray("ok"));
    QVERIFY(run->EndsWithZero(20000));
}

// The update check of the start-up asks the server that MENDRA_UPDATE_SERVER names, in the background: the
// window is there first, and the offer of the newer version follows. "Skip" in it reaches the settings file at
// once, so that even a program killed after it does not offer that version again.
void TestProgram::offersANewerVersionAtStart_data() {
    QTest::addColumn<bool>("killed");
    QTest::newRow("closed") << false;
    QTest::newRow("killed after Skip") << true;
}

void TestProgram::offersANewerVersionAtStart() {
    QFETCH(bool, killed);
    PythonPeer server;
    QVERIFY2(StartUpdateServer(server, {"--newest", "99.0"}), qPrintable(server.errorText()));
    Sandbox sandbox;
    QProcessEnvironment environment = sandbox.Environment();
    // The check takes the system's proxy: none, so that it reaches the server on this machine.
    for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        environment.remove(name);
    environment.insert("MENDRA_UPDATE_SERVER", AnswerEndpoint(server, "newer"));

    ProgramRun run(m_program, environment);
    QVERIFY(run.WaitForLine("ready", 60000));
    QTRY_COMPARE_WITH_TIMEOUT(run.Ask("get UpdateView visible"), QByteArray("true"), 30000);
    QCOMPARE(run.Ask("get frame visible"), QByteArray("true"));
    QCOMPARE(run.Ask("get LastLabel text"), QByteArray("Update available: 99.0"));
    QCOMPARE(server.records("REQUEST").size(), 1);
    QCOMPARE(run.Ask("click SkipButton"), QByteArray("ok"));
    QTRY_COMPARE(run.Ask("get UpdateView visible"), QByteArray("false"));
    if (killed) {
        run.Process().kill();
        QVERIFY(run.Process().waitForFinished(20000));
    } else {
        QCOMPARE(run.Ask("close"), QByteArray("ok"));
        QVERIFY(run.EndsWithZero(20000));
    }

    sandbox.Enter();
    QCOMPARE(MyConfig(*gAppData, MyConfig::Access::ReadOnly).GetSkipVersion(), QStringLiteral("99.0"));
    m_sandbox->Enter();
}

void TestProgram::endsOnSignal_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<SignalMoment>("moment");
    QTest::newRow("log-out or shut-down") << int(SIGTERM) << QByteArray("SIGTERM") << SignalMoment::VersionSkipped;
    QTest::newRow("Ctrl+C") << int(SIGINT) << QByteArray("SIGINT") << SignalMoment::VersionSkipped;
    QTest::newRow("the terminal goes away") << int(SIGHUP) << QByteArray("SIGHUP") << SignalMoment::VersionSkipped;
    QTest::newRow("log-out during a download") << int(SIGTERM) << QByteArray("SIGTERM") << SignalMoment::Downloading;
    QTest::newRow("log-out while a box waits for the user")
        << int(SIGTERM) << QByteArray("SIGTERM") << SignalMoment::BoxOpen;
}

// The session or a terminal asks the program to end: it ends as closing its window outside a repair does, with
// nobody there to answer a box. The device job stops, the settings are saved, a version the user skipped in this
// session among them, the run log says why, and the result is 0.
void TestProgram::endsOnSignal() {
    QFETCH(int, number);
    QFETCH(QByteArray, name);
    QFETCH(SignalMoment, moment);
    Sandbox sandbox;
    PythonHttpServer files(sandbox.Path("."));
    QVERIFY(files.start());
    PythonPeer updates;
    QVERIFY2(StartUpdateServer(updates, {"--newest", "99.0"}), qPrintable(updates.errorText()));
    QProcessEnvironment environment = HangingDownloadEnvironment(sandbox, files);
    if (moment == SignalMoment::VersionSkipped) {
        for (const char* proxy : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            environment.remove(proxy);
        environment.insert("MENDRA_UPDATE_SERVER", AnswerEndpoint(updates, "newer"));
    }
    ProgramRun run(m_program, environment);
    if (moment == SignalMoment::VersionSkipped) {
        QVERIFY(run.WaitForLine("ready", 60000));
        QTRY_COMPARE_WITH_TIMEOUT(run.Ask("get UpdateView visible"), QByteArray("true"), 30000);
        QCOMPARE(run.Ask("click SkipButton"), QByteArray("ok"));
        QTRY_COMPARE(run.Ask("get UpdateView visible"), QByteArray("false"));
    } else {
        StartFirmwareDownload(run);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(files.waitForRequestTo("/hang/firmware.ipsw", 30000));
    }
    if (moment == SignalMoment::BoxOpen) {
        QCOMPARE(run.Ask("close"), QByteArray("ok"));
        // "Downloading/Verifying Firmware package... Are you sure to exit?", which nobody answers.
        QTRY_COMPARE(run.Ask("get PTMessageBox visible"), QByteArray("true"));
    }
    const int width = run.Ask("get frame width").toInt();
    QVERIFY(width > 0);

    QElapsedTimer clock;
    clock.start();
    QCOMPARE(::kill(pid_t(run.Process().processId()), number), 0);
    QVERIFY(run.EndsWithZero(20000));
    // However long the firmware server keeps silent.
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));

    const QByteArray log = ReadFile(sandbox.DataFolder() + "/Log/myrun.log");
    QVERIFY2(log.contains("[Info]Program ends on " + name + ": "), log.constData());
    sandbox.Enter();
    const MyConfig settings(*gAppData, MyConfig::Access::ReadOnly);
    QCOMPARE(settings.GetWidth(), width);
    if (moment == SignalMoment::VersionSkipped)
        QCOMPARE(settings.GetSkipVersion(), QStringLiteral("99.0"));
    m_sandbox->Enter();
}

// In the steps on the device itself (entering recovery mode, the restore) a signal does not cut the repair short:
// the run log says that the program ends once the repair has ended, and it ends then, well or not, with its
// settings saved and result 0.
void TestProgram::signalWaitsForTheRepair_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("step"); // what the fix page shows when the signal comes
    QTest::addColumn<bool>("fails");
    QTest::newRow("log-out while the phone enters recovery mode")
        << int(SIGTERM) << QByteArray("SIGTERM") << QByteArray("Enter Recovery Mode: ") << false;
    QTest::newRow("Ctrl+C during the restore")
        << int(SIGINT) << QByteArray("SIGINT") << QByteArray("Repairing: ") << false;
    QTest::newRow("the terminal goes away during a restore that fails")
        << int(SIGHUP) << QByteArray("SIGHUP") << QByteArray("Repairing: ") << true;
}

void TestProgram::signalWaitsForTheRepair() {
    QFETCH(int, number);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, step);
    QFETCH(bool, fails);
    Sandbox sandbox;
    ProgramRun run(m_program, SlowDeviceEnvironment(sandbox, 3000, 4000, fails));
    StartFirmwareDownload(run);
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE_WITH_TIMEOUT(run.Ask("get btnNext text"), QByteArray("Fix Now"), 60000);
    QCOMPARE(run.Ask("click btnNext"), QByteArray("ok"));
    QTRY_VERIFY_WITH_TIMEOUT(run.Ask("get progressValueLbl text").startsWith(step), 60000);
    const int width = run.Ask("get frame width").toInt();
    QVERIFY(width > 0);

    QElapsedTimer clock;
    clock.start();
    QCOMPARE(::kill(pid_t(run.Process().processId()), number), 0);
    // The program is still there, on the repair's page.
    QCOMPARE(run.Ask("get btnNext text"), QByteArray("Fixing"));
    QVERIFY(run.EndsWithZero(60000));
    qInfo("the program ended %lld ms after the signal", clock.elapsed());

    const QByteArray log = ReadFile(sandbox.DataFolder() + "/Log/myrun.log");
    const int asked = log.indexOf("[Info]Program ends on " + name + ": ");
    const int ended = log.indexOf(fails ? "Repair finished...error code:13" : "Restore succeed... ");
    QVERIFY2(asked >= 0 && ended > asked, log.constData());
    QVERIFY2(log.indexOf("The repair has ended; the program ends now.") > ended, log.constData());
    sandbox.Enter();
    QCOMPARE(MyConfig(*gAppData, MyConfig::Access::ReadOnly).GetWidth(), width);
    m_sandbox->Enter();
}

// Before the main window, while the support software is installed: the install's dialog is the program's window,
// which a second start brings to the front, and a signal ends the program as it does later: with a line in the run
// log and result 0, once the installer at work has finished (it cannot be stopped), and without the main window.
void TestProgram::signalDuringTheSupportInstall_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("log-out") << int(SIGTERM) << QByteArray("SIGTERM");
    QTest::newRow("Ctrl+C") << int(SIGINT) << QByteArray("SIGINT");
    QTest::newRow("the terminal goes away") << int(SIGHUP) << QByteArray("SIGHUP");
}

void TestProgram::signalDuringTheSupportInstall() {
    QFETCH(int, number);
    QFETCH(QByteArray, name);
    ComponentFixture fixture;
    QString why;
    QVERIFY2(fixture.Prepare(&why), qPrintable(why));
    fixture.HoldInstaller();
    Sandbox sandbox;
    QProcessEnvironment environment = sandbox.Environment();
    fixture.ApplyTo(environment, fixture.AbsentRoot(), fixture.WriteList("usbmuxd_amd64.deb"));
    ProgramRun run(m_program, environment);
    QTRY_COMPARE_WITH_TIMEOUT(fixture.InstallerCalls().size(), 1, 60000);
    QCOMPARE(run.Ask("get componentWorkText text"), QByteArray("Installing..."));
    const QString dialogTitle = QString::fromUtf8(run.Ask("get componentProgressDialog windowTitle"));
    QVERIFY(!dialogTitle.isEmpty());

    SecondStartRaises(m_program, dialogTitle, environment);
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(::kill(pid_t(run.Process().processId()), number), 0);
    QTRY_COMPARE(run.Ask("get componentWorkText text"), QByteArray("Finishing the install, please wait..."));
    QVERIFY(!run.Ended());
    fixture.ReleaseInstaller();
    QVERIFY(run.EndsWithZero(60000));
    QVERIFY(!run.SawLine("ready"));
    const QByteArray log = ReadFile(sandbox.DataFolder() + "/Log/myrun.log");
    QVERIFY2(log.contains("[Info]Program ends on " + name + ": "), log.constData());
    QVERIFY(QFileInfo::exists(sandbox.DataFolder() + "/config.xml"));
}

// The support software's download, unlike its installer, is no reason to stay: a signal while the server holds the
// download half-way ends the program within seconds, before its main window, and nothing is installed.
void TestProgram::signalDuringTheSupportDownload() {
    ComponentFixture fixture;
    QString why;
    QVERIFY2(fixture.Prepare(&why), qPrintable(why));
    Sandbox sandbox;
    QProcessEnvironment environment = sandbox.Environment();
    fixture.ApplyTo(environment, fixture.AbsentRoot(), fixture.WriteList("stall_usbmuxd.deb"));
    ProgramRun run(m_program, environment);
    QTRY_VERIFY_WITH_TIMEOUT(fixture.Requests().join('\n').contains("/stall_usbmuxd.deb"), 60000);
    QTRY_COMPARE(run.Ask("get componentWorkText text"), QByteArray("Downloading..."));

    QElapsedTimer clock;
    clock.start();
    QCOMPARE(::kill(pid_t(run.Process().processId()), SIGTERM), 0);
    QVERIFY(run.EndsWithZero(20000));
    qInfo("the program ended %lld ms after the signal", clock.elapsed());
    QVERIFY2(clock.elapsed() < TimeBound(4000), qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!run.SawLine("ready"));
    QVERIFY(fixture.InstallerCalls().isEmpty());
    const QByteArray log = ReadFile(sandbox.DataFolder() + "/Log/myrun.log");
    QVERIFY2(log.contains("[Info]Program ends on SIGTERM: "), log.constData());
}

// A recovery-mode change is stopped when the program is closed: it ends at once, instead of staying on
// without a window until the change has run its course.
void TestProgram::closingDuringARecoveryChangeEnds() {
    Sandbox sandbox;
    ProgramRun run(m_program, SlowDeviceEnvironment(sandbox, 60000, 4000));
    QVERIFY(run.WaitForLine("ready", 60000));
    QTRY_COMPARE_WITH_TIMEOUT(run.Ask("get recoveryModeStateBtn enabled"), QByteArray("true"), 20000);
    QCOMPARE(run.Ask("click recoveryModeStateBtn"), QByteArray("ok"));
    QTRY_COMPARE(run.Ask("get recoveryModeStateBtn enabled"), QByteArray("false"));

    ClosesPromptly(run);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(ReadFile(sandbox.DataFolder() + "/Log/myrun.log").contains("A recovery-mode change was stopped at exit."));
}

QTEST_MAIN(TestProgram)
#include "tst_program.moc"
