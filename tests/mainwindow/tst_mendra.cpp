/*
 * Qt Test suite that drives the Mendra main window against a FakeRepairEngine and checks what the
 * user would see. init gives every test function a new engine and a window opened on it, and
 * cleanup closes the window; the application data is created once for the whole run. A test first
 * lists a phone or sets the engine's device flags, then Reach brings the window to a starting
 * stage. It queues answers for message boxes with ExpectBoxes, clicks a button or calls a slot,
 * and compares the page name, the visible status buttons, the shown messages, the engine's
 * recorded calls and the controller's repair mode. The Controller singleton is shared by the
 * window, the engine and Reach, so its repair mode and work-device flag carry across the steps
 * within one test.
 */
#include "ExpectBoxes.h"
#include "FakeRepairEngine.h"
#include "MendraWindow.h"

#include "app/EditionData.h"
#include "controller/Controller.h"
#include "framework/MendraMessageBox.h"
#include "framework/MyFrame.h"
#include "mainwindow/Mendra.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QtTest>

namespace {
// The stages of the shared road (WindowStage), and three more the user cannot start a run from.
enum State {
    Home = int(WindowStage::Home),
    ModeChoice = int(WindowStage::ModeChoice),
    FixNoDevice = int(WindowStage::FixNoDevice),
    Selection = int(WindowStage::Selection),
    Downloading = int(WindowStage::Downloading),
    Verifying = int(WindowStage::Verifying),
    DownloadFailed = int(WindowStage::DownloadFailed),
    VerifyFailed = int(WindowStage::VerifyFailed),
    ReadyToFix = int(WindowStage::ReadyToFix),
    FixingVerify = int(WindowStage::FixingVerify),
    FixingRestore = int(WindowStage::Fixing),
    FixingEnded = int(WindowStage::FixingEnded),
    UnpackFailed = int(WindowStage::UnpackFailed),
    Done = int(WindowStage::Done),
    TryAgain = int(WindowStage::TryAgain),
    GuidePage = int(WindowStage::Guide),
    // These three have no WindowStage of their own; Reach handles them before its default case,
    // which casts the other values straight back to WindowStage, so those must keep WindowStage's
    // numbers.
    SelectionNoMode = 100,
    ReadyNoMode,
    ReadyWorkDeviceGone
};
// RetryThenBack is one step of two clicks, "Download again" and then Back, so no engine report can
// arrive between them.
enum Action { Next, Back, StandardMode, AdvancedMode, Download, RetryThenBack };

// Answers that ExpectBoxes hands to message boxes in order; Closed stands for a box left without
// Ok or No, and the rows expect it to act like No.
const int Ok = QMessageBox::Ok;
const int No = QMessageBox::No;
const int Closed = QMessageBox::Cancel;

// The handle the tests list as the phone; 8 is used as a second device, so the two handles never
// match.
const MRDeviceRef phone = 5;

// Device entries carry their handle as a qulonglong QVariant, the form AddDeviceEntry and
// AddModelEntry receive.
QVariant Handle(MRDeviceRef device) {
    return QVariant::fromValue<qulonglong>(device);
}

} // namespace

// Needed so that addColumn and QFETCH can store State and Action values in the data table.
Q_DECLARE_METATYPE(State)
Q_DECLARE_METATYPE(Action)

class TestMendra : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void startsAtHome();
    void pageFlow_data();
    void pageFlow();
    void retryDownloadOnlyOnCheckPage();
    void localFirmwareButtonsNeedDeviceAndVersion();
    void selectionFollowsPickedDevice();
    void failureRemovesFailedDeviceByHandle();
    void fixNowAgainAfterStoppedVerification();
    void keysStartNothing_data();
    void keysStartNothing();

private:
    void Reach(State state);
    QString Page() const { return MainPageName(*m_window); }
    QStringList VisibleButtons() const { return VisibleStatusButtons(*m_window); }
    QPushButton* Button(const char* name) const { return Child<QPushButton>(*m_window, name); }

    // Set in init and nulled in cleanup after CloseMendra; the test itself never deletes the
    // engine.
    Mendra* m_window = nullptr;
    FakeRepairEngine* m_engine = nullptr;
};

void TestMendra::initTestCase() {
    // Runs once before all test functions; ReleaseAppData in cleanupTestCase undoes it.
    CreateWindowAppData();
}

void TestMendra::init() {
    // A fresh engine per test function keeps recorded calls and device flags from leaking between
    // rows.
    m_engine = new FakeRepairEngine;
    m_window = OpenMendraOn(m_engine);
}

void TestMendra::cleanup() {
    CloseMendra(m_window);
    m_engine = nullptr;
}

void TestMendra::cleanupTestCase() {
    ReleaseAppData();
}

// Drives the window to a state the way the user and the engine get there.
void TestMendra::Reach(State state) {
    Controller* controller = Controller::Instance();
    switch (state) {
    case SelectionNoMode:
        DriveTo(*m_window, *m_engine, WindowStage::Selection);
        // Reaches Selection with a mode, then clears the mode, so that Download meets the "choose
        // a mode first" refusal.
        controller->SetRepairMode(RepairMode::NotChosen);
        break;
    case ReadyNoMode:
        DriveTo(*m_window, *m_engine, WindowStage::ReadyToFix);
        controller->SetRepairMode(RepairMode::NotChosen);
        break;
    case ReadyWorkDeviceGone:
        DriveTo(*m_window, *m_engine, WindowStage::ReadyToFix);
        // The window stays on the ready page while the controller thinks the work device is gone;
        // Fix Now then stops after CheckWorkDevicePresent.
        controller->SetWorkDevicePresent(false);
        break;
    default:
        // Valid only because State values below SelectionNoMode equal their WindowStage numbers.
        DriveTo(*m_window, *m_engine, static_cast<WindowStage>(state));
        break;
    }
}

void TestMendra::startsAtHome() {
    QCOMPARE(Page(), QStringLiteral("home"));
    QCOMPARE(VisibleButtons(), QStringList{"Next \"Start\""});
    // The bar of status buttons must hang directly under the status bar, not inside a page.
    QCOMPARE(m_window->statusBar()->findChild<QWidget*>(QStringLiteral("buttomWidget"))->parentWidget(),
             m_window->statusBar());
    QVERIFY(!Child<QPushButton>(*m_window, "btnDownloadFirmware")->isEnabled());
    QVERIFY(!Child<QPushButton>(*m_window, "btnSelectFirmware")->isEnabled());
    // Both progress bars count in 1000 steps.
    QCOMPARE(Child<QProgressBar>(*m_window, "FixprogressBar")->maximum(), 1000);
    QCOMPARE(Child<QProgressBar>(*m_window, "FirmwareProgressBar")->maximum(), 1000);
    // Opening the window must hand the engine the shared controller.
    QCOMPARE(m_engine->controller, Controller::Instance());
}

void TestMendra::pageFlow_data() {
    QTest::addColumn<State>("state");
    QTest::addColumn<bool>("device");
    QTest::addColumn<Action>("action");
    // Answers for the message boxes the action raises, used in order.
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QStringList>("messages");
    // Only calls made by the action itself, since pageFlow clears the list after Reach.
    QTest::addColumn<QStringList>("engineCalls");
    QTest::addColumn<RepairMode>("repairMode");

    // Compared word for word with MendraMessageBox::ShownMessages, so each text must match the
    // window's own.
    const QString stopDownload = QStringLiteral("Are you sure you want to stop downloading the firmware package?");
    const QString stopVerify = QStringLiteral("Are you sure you want to stop verifying the firmware package?");
    const QString goBack = QStringLiteral("Firmware package will be re-verfied after going back.\nGo back?");
    const QString stopFixing = QStringLiteral("Are you sure to stop fixing?");
    const QString repairing = QStringLiteral("The device is being repaired, please do not close the program.");
    const QString reconnect = QStringLiteral("Please re-connect the device to scan and fix.");
    const QString noMode = QStringLiteral("Please choose Standard Mode or Advanced Mode first.");
    const QString noDevice =
        QStringLiteral("The device to be fixed is not connected. Please connect it and try again.");
    const QStringList none;
    // Button lists in the form VisibleStatusButtons gives them, in the order it gives them.
    const QStringList selection{"Back", "Download"};
    const QStringList stopJob{"StopCurrentDevice"};
    const QStringList fixing{"Back", "Next \"Fixing\" (off)"};
    const QStringList ready{"Back", "Next \"Fix Now\""};
    // "Download again" starts a new standard-mode run.
    const QStringList retried{"StartRepair(standard)"};

    // clang-format off
    QTest::newRow("home, Next") << Home << false << Next << QList<int>{} << "mode" << QStringList{"Back"} << none << none << RepairMode::NotChosen;
    QTest::newRow("mode choice, Back") << ModeChoice << false << Back << QList<int>{} << "home" << QStringList{"Next \"Start\""} << none << none << RepairMode::NotChosen;
    QTest::newRow("standard mode with a device") << ModeChoice << true << StandardMode << QList<int>{} << "select/ChooseFirmware" << selection << none << none << RepairMode::Standard;
    QTest::newRow("advanced mode with a device") << ModeChoice << true << AdvancedMode << QList<int>{} << "select/ChooseFirmware" << selection << none << none << RepairMode::Advanced;
    QTest::newRow("standard mode without a device") << ModeChoice << false << StandardMode << QList<int>{} << "fix/NoDevice" << QStringList{"Back", "Next \"Start\" (off)"} << none << none << RepairMode::Standard;
    QTest::newRow("no device page, Back") << FixNoDevice << false << Back << QList<int>{} << "mode" << QStringList{"Back"} << none << none << RepairMode::NotChosen;
    QTest::newRow("no device page, Next once connected") << FixNoDevice << true << Next << QList<int>{} << "mode" << QStringList{"Back"} << none << none << RepairMode::Standard;
    QTest::newRow("no device page, Next still without") << FixNoDevice << false << Next << QList<int>{} << "fix/NoDevice" << QStringList{"Back", "Next \"Start\" (off)"} << none << none << RepairMode::Standard;
    QTest::newRow("selection, Back") << Selection << true << Back << QList<int>{} << "mode" << QStringList{"Back"} << none << none << RepairMode::NotChosen;
    QTest::newRow("downloading, Back, Yes") << Downloading << true << Back << QList<int>{Ok} << "select/ChooseFirmware" << selection << QStringList{stopDownload} << stopJob << RepairMode::Standard;
    QTest::newRow("downloading, Back, No") << Downloading << true << Back << QList<int>{No} << "select/CheckFirmware" << QStringList{"Back"} << QStringList{stopDownload} << none << RepairMode::Standard;
    QTest::newRow("downloading, Back, box closed") << Downloading << true << Back << QList<int>{Closed} << "select/CheckFirmware" << QStringList{"Back"} << QStringList{stopDownload} << none << RepairMode::Standard;
    QTest::newRow("verifying, Back, Yes") << Verifying << true << Back << QList<int>{Ok} << "select/ChooseFirmware" << selection << QStringList{stopVerify} << stopJob << RepairMode::Standard;
    QTest::newRow("download failed, Back") << DownloadFailed << true << Back << QList<int>{} << "select/ChooseFirmware" << selection << none << stopJob << RepairMode::Standard;
    // Right after "Download again" the new download runs, though its first report has not come yet.
    QTest::newRow("download failed, Download again, Back, No") << DownloadFailed << true << RetryThenBack << QList<int>{No} << "select/CheckFirmware" << QStringList{"Back"} << QStringList{stopDownload} << retried << RepairMode::Standard;
    // QStringList concatenation: the engine sees the new run's StartRepair and then the stop that
    // Yes causes.
    QTest::newRow("download failed, Download again, Back, Yes") << DownloadFailed << true << RetryThenBack << QList<int>{Ok} << "select/ChooseFirmware" << selection << QStringList{stopDownload} << retried + stopJob << RepairMode::Standard;
    QTest::newRow("selection without a mode, Download") << SelectionNoMode << true << Download << QList<int>{Ok} << "select/ChooseFirmware" << selection << QStringList{noMode} << none << RepairMode::NotChosen;
    QTest::newRow("verify failed, Back") << VerifyFailed << true << Back << QList<int>{} << "select/ChooseFirmware" << selection << none << stopJob << RepairMode::Standard;
    QTest::newRow("unpack failed, Back") << UnpackFailed << true << Back << QList<int>{} << "select/ChooseFirmware" << selection << none << stopJob << RepairMode::Standard;
    QTest::newRow("ready, Fix Now") << ReadyToFix << true << Next << QList<int>{} << "fix/Fixing" << fixing << none << QStringList{"CheckWorkDevicePresent", "StartRepair(standard)"} << RepairMode::Standard;
    // A start the controller refuses leaves the ready page as it was, and the user is told why.
    QTest::newRow("ready without a mode, Fix Now") << ReadyNoMode << true << Next << QList<int>{Ok} << "fix/ReadyToFix" << ready << QStringList{noMode} << none << RepairMode::NotChosen;
    QTest::newRow("ready, the device gone, Fix Now") << ReadyWorkDeviceGone << true << Next << QList<int>{Ok} << "fix/ReadyToFix" << ready << QStringList{noDevice} << QStringList{"CheckWorkDevicePresent"} << RepairMode::Standard;
    QTest::newRow("ready, Back, Yes") << ReadyToFix << true << Back << QList<int>{Ok} << "select/ChooseFirmware" << selection << QStringList{goBack} << none << RepairMode::Standard;
    QTest::newRow("ready, Back, No") << ReadyToFix << true << Back << QList<int>{No} << "fix/ReadyToFix" << QStringList{"Back", "Next \"Fix Now\""} << QStringList{goBack} << none << RepairMode::Standard;
    QTest::newRow("verifying again, Back, Yes") << FixingVerify << true << Back << QList<int>{Ok} << "fix/ReadyToFix" << QStringList{"Back", "Next \"Fix Now\""} << QStringList{stopFixing} << stopJob << RepairMode::Standard;
    QTest::newRow("verifying again, Back, No") << FixingVerify << true << Back << QList<int>{No} << "fix/Fixing" << fixing << QStringList{stopFixing} << none << RepairMode::Standard;
    // During the restore Back only warns; Ok closes the warning and nothing is stopped.
    QTest::newRow("restoring, Back") << FixingRestore << true << Back << QList<int>{Ok} << "fix/Fixing" << fixing << QStringList{repairing} << none << RepairMode::Standard;
    QTest::newRow("restoring, Next") << FixingRestore << true << Next << QList<int>{} << "fix/Fixing" << fixing << none << none << RepairMode::Standard;
    // A run that ended without a result goes home, stops the job and forgets the mode; Done below
    // uses StopRepairDevice instead.
    QTest::newRow("run ended without result, Back") << FixingEnded << true << Back << QList<int>{} << "home" << QStringList{"Next \"Start\""} << none << stopJob << RepairMode::NotChosen;
    QTest::newRow("done, Next") << Done << true << Next << QList<int>{} << "home" << QStringList{"Next \"Start\""} << none << QStringList{"StopRepairDevice"} << RepairMode::NotChosen;
    QTest::newRow("try again, Next") << TryAgain << true << Next << QList<int>{Ok} << "home" << QStringList{"Next \"Start\""} << QStringList{reconnect} << none << RepairMode::NotChosen;
    QTest::newRow("try again, Next without a device") << TryAgain << false << Next << QList<int>{Ok} << "home" << QStringList{"Next \"Start\""} << QStringList{reconnect} << none << RepairMode::NotChosen;
    QTest::newRow("guide, Back with a device") << GuidePage << true << Back << QList<int>{} << "mode" << QStringList{"Back"} << none << none << RepairMode::NotChosen;
    // Without a device, leaving the guide shows the no-device page, here with no Back button.
    QTest::newRow("guide, Back without a device") << GuidePage << false << Back << QList<int>{} << "fix/NoDevice" << QStringList{"Next \"Start\" (off)"} << none << none << RepairMode::NotChosen;
    // clang-format on
}

void TestMendra::pageFlow() {
    QFETCH(State, state);
    QFETCH(bool, device);
    QFETCH(Action, action);
    QFETCH(QList<int>, answers);
    QFETCH(QString, page);
    QFETCH(QStringList, buttons);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, engineCalls);
    QFETCH(RepairMode, repairMode);

    // Rows that end at "no device" start connected and lose the device only before the action.
    if (device || state == TryAgain)
        ListPhone(*m_window, *m_engine, phone);
    // The no-device page appears only when the engine reports no device while Reach drives there.
    if (state == FixNoDevice)
        m_engine->devicePresent = DevicePresence::NoDevice;
    Reach(state);
    // Presence is set for the action after Reach, so "Next once connected" finds a device the page
    // was reached without.
    m_engine->devicePresent = device ? DevicePresence::Selected : DevicePresence::NoDevice;
    // Clears the calls made on the way, so engineCalls holds only what the action caused.
    m_engine->calls.clear();
    // Must come before the action, since the boxes open during the click.
    ExpectBoxes(answers);

    switch (action) {
    case Next:
        // The slot is called rather than the button clicked, so rows where Next is shown off still
        // run the handler's own checks.
        m_window->btnNextClick();
        break;
    case Back:
        QTest::mouseClick(Button("btnBack"), Qt::LeftButton);
        break;
    case StandardMode:
        QTest::mouseClick(Child<QPushButton>(*m_window, "standardModeBtn"), Qt::LeftButton);
        break;
    case AdvancedMode:
        QTest::mouseClick(Child<QPushButton>(*m_window, "advancedModeBtn"), Qt::LeftButton);
        break;
    case Download:
        QTest::mouseClick(Button("btnDownload"), Qt::LeftButton);
        break;
    case RetryThenBack:
        QTest::mouseClick(Button("btnRetryDownload"), Qt::LeftButton);
        QTest::mouseClick(Button("btnBack"), Qt::LeftButton);
        break;
    }

    QCOMPARE(Page(), page);
    QCOMPARE(VisibleButtons(), buttons);
    QCOMPARE(MendraMessageBox::ShownMessages(), messages);
    QCOMPARE(m_engine->calls, engineCalls);
    QCOMPARE(Controller::Instance()->GetRepairMode(), repairMode);
}

void TestMendra::retryDownloadOnlyOnCheckPage() {
    m_engine->devicePresent = DevicePresence::Selected;
    m_engine->currentDevice = phone;
    m_window->EnableRetryDownload(true);
    // On the home page enabling the retry does not show the button.
    QVERIFY(!Button("btnRetryDownload")->isVisibleTo(m_window));
    Reach(DownloadFailed);
    m_window->EnableRetryDownload(true);
    QVERIFY(Button("btnRetryDownload")->isVisibleTo(m_window));
    QVERIFY(Button("btnRetryDownload")->isEnabled());
    QTest::mouseClick(Button("btnRetryDownload"), Qt::LeftButton);
    // The retry starts a new standard-mode run through the engine.
    QCOMPARE(m_engine->calls.last(), QStringLiteral("StartRepair(standard)"));
    // The new run has the page: a second click cannot queue another run behind it.
    QVERIFY(!Button("btnRetryDownload")->isVisibleTo(m_window));
    // The failure text is cleared as the new run starts.
    QVERIFY(Child<QLabel>(*m_window, "FirmwareStateLbl")->text().isEmpty());
    m_window->EnableRetryDownload(true);
    // The button comes back once the new run enables it again.
    QVERIFY(Button("btnRetryDownload")->isVisibleTo(m_window));
    m_window->EnableRetryDownload(false);
    QVERIFY(!Button("btnRetryDownload")->isVisibleTo(m_window));

    // A retry that gets through to the ready page takes the button with it.
    m_window->EnableRetryDownload(true);
    // Showing the ready page hides the retry button even though it was enabled.
    m_window->ShowReadyToFix();
    QCOMPARE(VisibleButtons(), (QStringList{"Back", "Next \"Fix Now\""}));
}

void TestMendra::localFirmwareButtonsNeedDeviceAndVersion() {
    m_engine->devicePresent = DevicePresence::Selected;
    // Chained assignment: the phone is both the current device and the one in the device box.
    m_engine->currentDevice = m_engine->typeBoxDevice = phone;
    m_window->AddDeviceEntry(QStringLiteral("iPhone"), Handle(phone), phone);
    m_window->AddModelEntry(QStringLiteral("iPhone"), Handle(phone));
    Reach(Selection);
    QVERIFY(!Child<QPushButton>(*m_window, "btnSelectFirmware")->isEnabled());
    // The local-firmware buttons need a system version as well as a device; one version enables
    // both, and clearing the list disables both again.
    m_window->AddSystemVersion(QStringLiteral("17.0"));
    QVERIFY(Child<QPushButton>(*m_window, "btnSelectFirmware")->isEnabled());
    QVERIFY(Child<QPushButton>(*m_window, "btnDownloadFirmware")->isEnabled());
    m_window->ClearSystemVersions();
    QVERIFY(!Child<QPushButton>(*m_window, "btnSelectFirmware")->isEnabled());
    QVERIFY(!Child<QPushButton>(*m_window, "btnDownloadFirmware")->isEnabled());
}

void TestMendra::selectionFollowsPickedDevice() {
    // The two lists hold the same devices in another order.
    m_window->AddModelEntry(QStringLiteral("iPad"), Handle(8));
    m_window->AddModelEntry(QStringLiteral("iPhone"), Handle(phone));
    m_window->AddDeviceEntry(QStringLiteral("iPhone"), Handle(phone), phone);
    m_window->AddDeviceEntry(QStringLiteral("iPad"), Handle(8), 8);
    // Index 0 is the iPhone in the device list but the iPad in the model list, so only matching by
    // handle shows the iPhone.
    m_window->SetDeviceIndex(0);
    m_engine->devicePresent = DevicePresence::Selected;
    m_engine->typeBoxDevice = phone;
    Reach(Selection);
    // Shows the selection page took the model by handle, not by the device list's index.
    QCOMPARE(Child<QComboBox>(*m_window, "DeviceModelBox")->currentText(), QStringLiteral("iPhone"));
}

void TestMendra::failureRemovesFailedDeviceByHandle() {
    ListPhone(*m_window, *m_engine, phone);
    // The phone is the device under repair; the failure must remove exactly this handle's entry.
    m_engine->repairDevice = phone;
    Reach(FixingRestore);
    // A second device arrives during the repair and becomes the current entry.
    m_window->AddDeviceEntry(QStringLiteral("iPad"), Handle(8), 8);
    Controller::Instance()->ShowRepairFailed();
    // Only the iPad is left, though it was the current entry when the failure came.
    QCOMPARE(Child<QComboBox>(*m_window, "iPhoneTypeBox")->count(), 1);
    QCOMPARE(Child<QComboBox>(*m_window, "iPhoneTypeBox")->itemText(0), QStringLiteral("iPad"));
    // A failure also counts as the end of the repair.
    QVERIFY(m_window->IsRepairDone());
    QCOMPARE(Child<QLabel>(*m_window, "fixStatusLbl")->text(), QStringLiteral("Repair failed."));
}

void TestMendra::fixNowAgainAfterStoppedVerification() {
    m_engine->devicePresent = DevicePresence::Selected;
    m_engine->currentDevice = m_engine->typeBoxDevice = phone;
    m_window->AddModelEntry(QStringLiteral("iPhone"), Handle(phone));
    m_window->AddSystemVersion(QStringLiteral("17.0"));
    Reach(FixingVerify);
    // Confirms the stop-fixing box, so Back returns to the ready page.
    ExpectBoxes({Ok});
    m_window->btnBackClick();
    m_engine->calls.clear();
    m_window->btnNextClick();
    // Fix Now after the stop runs the same checks and start as a first Fix Now.
    QCOMPARE(m_engine->calls, (QStringList{"CheckWorkDevicePresent", "StartRepair(standard)"}));
    // The restarted run is told to skip the ready page it was started from.
    QVERIFY(m_engine->skipReadyPage);
    QCOMPARE(Page(), QStringLiteral("fix/Fixing"));
}

void TestMendra::keysStartNothing_data() {
    QTest::addColumn<State>("state");
    // Empty means the key goes to the frame itself.
    QTest::addColumn<QString>("focus"); // the widget that has the focus, or none
    QTest::addColumn<int>("key");
    const struct {
        const char* name;
        State state;
        const char* focus;
    } places[] = {{"fresh home page", Home, ""},
                  {"home page, the list of works", Home, "worksComBox"},
                  {"home page, the recovery button", Home, "recoveryModeStateBtn"},
                  {"mode choice", ModeChoice, ""},
                  {"selection, the device list", Selection, "DeviceModelBox"},
                  {"selection, the version list", Selection, "SystemVersionBox"},
                  {"ready to fix", ReadyToFix, ""}};
    // Seven places by three keys give 21 rows, each named "place, key".
    for (const auto& place : places) {
        for (const auto& key : {std::make_pair("Return", Qt::Key_Return), std::make_pair("Enter", Qt::Key_Enter),
                                std::make_pair("Escape", Qt::Key_Escape)})
            QTest::addRow("%s, %s", place.name, key.first) << place.state << place.focus << int(key.second);
    }
}

// The main frame is a dialog, whose keyboard would press its first push button: a stray Return must not take a
// connected phone into recovery mode, nor start, stop or leave anything. Only a message box has a default button.
void TestMendra::keysStartNothing() {
    QFETCH(State, state);
    QFETCH(QString, focus);
    QFETCH(int, key);
    ListPhone(*m_window, *m_engine, phone);
    m_engine->deviceMode = MRModeNormal;
    m_window->ShowConnectionStateAlt(true);
    m_window->ShowRecoveryButtonState(0);
    // The window is set into a main frame so the keys reach it through a real top-level window.
    MyFrame frame(m_window, nullptr,
                  CAbstractFrame::FRAME_MAIN | CAbstractFrame::FRAME_MIN | CAbstractFrame::FRAME_CLOSE, QPixmap(), 0);
    // The window goes with the test function's clean-up, not with the frame.
    const auto release = qScopeGuard([this]() { m_window->setParent(nullptr); });
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    // Lets events queued by the exposure run before Reach changes the page.
    QTest::qWait(0);
    Reach(state);
    QWidget* target = &frame;
    if (!focus.isEmpty()) {
        // Child takes the object name as a C string.
        target = Child(*m_window, focus.toLatin1().constData());
        // A hidden widget would not take the key, and the row would prove nothing.
        QVERIFY(target->isVisible());
        target->setFocus(Qt::OtherFocusReason);
    }
    // Snapshot of the page and its buttons before the key, to compare after it.
    const QString page = Page();
    const QStringList buttons = VisibleButtons();
    m_engine->calls.clear();

    QTest::keyClick(target, Qt::Key(key));
    QCOMPARE(m_engine->calls, QStringList());
    QCOMPARE(Page(), page);
    QCOMPARE(VisibleButtons(), buttons);
    QVERIFY(Child<QPushButton>(*m_window, "recoveryModeStateBtn")->isEnabled());
    QVERIFY(frame.isVisible());
    // No push button in the frame may be default or auto-default; QVERIFY2 names the first one
    // that is.
    for (QPushButton* button : frame.findChildren<QPushButton*>())
        QVERIFY2(!button->isDefault() && !button->autoDefault(), qPrintable(button->objectName()));
}

// Creates the application object the widgets need and runs every private slot as a test; the moc
// include builds the Q_OBJECT class declared in this file.
QTEST_MAIN(TestMendra)
#include "tst_mendra.moc"
