/*
 * Drives the repair window through its public show and get methods, then checks the labels,
 * progress bars, stacked pages, combo boxes and animations it leaves behind. The tests set fields
 * on a FakeRepairEngine to choose the device presence, mode and selection that the window sees.
 * Each test gets a fresh window opened on a new engine. The download-rate clock is swapped for a
 * lambda that reads m_now, so speed tests move time by assigning to that field. Tests usually set
 * a widget to the opposite of the expected state first, so a pass proves the call changed it, and
 * several tests feed in out-of-range enum values to check that the last shown text and recorded
 * state survive.
 */
#include "FakeRepairEngine.h"
#include "MendraWindow.h"

#include "app/EditionData.h"
#include "controller/Controller.h"
#include "mainwindow/DownloadSpeed.h"
#include "mainwindow/Mendra.h"
#include "mainwindow/WrappableText.h"

#include <QComboBox>
#include <QLabel>
#include <QMovie>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

namespace {
// Shown or hidden by the window itself, whether or not its page is the current one.
bool Shown(const QWidget* widget) {
    // isHidden is used rather than isVisible because isVisible is false whenever an ancestor is
    // hidden, so every widget on a page that is not current would read as invisible.
    return !widget->isHidden();
}
} // namespace

// What the window shows of the devices, the firmware check and the repair, driven the way the engine drives
// it; the download speed on a clock the test moves.
class TestMendraDisplay : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void downloadSpeed_data();
    void downloadSpeed();
    void speedNeedsTwoSamples();
    void speedClockWrapsAt32Bits();

    void firmwareProgress_data();
    void firmwareProgress();
    void firmwareState_data();
    void firmwareState();
    void firmwareStateOutOfRangeChangesNothing();
    void firmwareHint();
    void errorKeepsItsOwnCopy();
    void longWordsGetBreaks_data();
    void longWordsGetBreaks();
    void speedLabelFollowsCounts();

    void repairProgress_data();
    void repairProgress();
    void resultTexts();
    void failureColourDoesNotCarryOver();
    void readyPageNeedsDevice();

    void recoveryButton_data();
    void recoveryButton();
    void connectionDisplayEndsAnimation();
    void fixAnimationOutlivesSecondVerification();
    void deviceTextIsWhatIsShown();
    void listsSelectNewEntry();

private:
    // Opened anew by init for each test and handed to CloseMendra in cleanup, so no state carries
    // from one test function to the next.
    Mendra* m_window = nullptr;
    // Tests set its devicePresent, deviceMode and typeBoxDevice fields to decide the device state
    // that the window's calls see.
    FakeRepairEngine* m_engine = nullptr;
    // Milliseconds returned by the clock that init installs; tests advance it to make time pass
    // between download-speed samples.
    quint64 m_now = 0;
};

void TestMendraDisplay::initTestCase() {
    // Application data is created once for the whole run and released only in cleanupTestCase, so
    // every per-test window shares it.
    CreateWindowAppData();
}

void TestMendraDisplay::init() {
    // Starts above zero because a sample taken at tick 0 counts as no sample, which would make a
    // test's first sample not count.
    m_now = 1000;
    // The lambda captures this, so each measurement reads the current m_now rather than a value
    // taken at install time.
    SetDownloadRateClock([this] { return m_now; });
    m_engine = new FakeRepairEngine;
    m_window = OpenMendraOn(m_engine);
}

void TestMendraDisplay::cleanup() {
    CloseMendra(m_window);
    m_engine = nullptr;
    // Installs a default-constructed clock so the lambda holding this fixture does not stay in
    // place after the test.
    SetDownloadRateClock(DownloadRateClock());
}

void TestMendraDisplay::cleanupTestCase() {
    ReleaseAppData();
}

// ---- Download speed ----

void TestMendraDisplay::downloadSpeed_data() {
    // Each row gives new bytes and the milliseconds they took, and the rate is bytes times 1000
    // over milliseconds, so 500 bytes in 500 ms gives 1000 B/s.
    QTest::addColumn<quint64>("bytes");
    QTest::addColumn<quint64>("milliseconds");
    QTest::addColumn<QString>("shown");
    QTest::newRow("1 B/s") << quint64(1) << quint64(1000) << "1 B/s";
    QTest::newRow("1024 B/s stays bytes") << quint64(1024) << quint64(1000) << "1024 B/s";
    // Up to 1024 B/s the rate stays in bytes, and 1025 B/s divided by 1024 rounds to 1 KB/s.
    QTest::newRow("1025 B/s is 1 KB/s") << quint64(1025) << quint64(1000) << "1 KB/s";
    // 15360 bytes over 10 s is 1536 B/s, which is 1.5 KB/s and shows rounded up as 2 KB/s.
    QTest::newRow("KB rounded") << quint64(1536 * 10) << quint64(10000) << "2 KB/s";
    QTest::newRow("1 MiB/s stays KB") << quint64(1048576) << quint64(1000) << "1024 KB/s";
    // Megabytes start only above 1048576 B/s and show two decimals, so 5 MiB in 2 s gives 2.50.
    QTest::newRow("just above 1 MiB/s") << quint64(1048577) << quint64(1000) << "1.00 MB/s";
    QTest::newRow("MB with two decimals") << quint64(5 * 1048576) << quint64(2000) << "2.50 MB/s";
    QTest::newRow("half a second") << quint64(500) << quint64(500) << "1000 B/s";
    // A zero rate shows as an empty string, and so does 1 byte in 2 s, which works out below one
    // byte a second.
    QTest::newRow("nothing new") << quint64(0) << quint64(1000) << "";
    QTest::newRow("less than a byte a second") << quint64(1) << quint64(2000) << "";
}

void TestMendraDisplay::downloadSpeed() {
    QFETCH(quint64, bytes);
    QFETCH(quint64, milliseconds);
    QFETCH(QString, shown);
    // The first call only records this count as a sample and shows nothing.
    const quint64 before = 7000;
    QCOMPARE(FormatDownloadSpeed(before), QString());
    // Time must move before the second sample, because two samples in the same millisecond give no
    // rate.
    m_now += milliseconds;
    QCOMPARE(FormatDownloadSpeed(before + bytes), shown);
}

void TestMendraDisplay::speedNeedsTwoSamples() {
    // -1 means no rate can be given yet; otherwise the result is bytes per second.
    QCOMPARE(MeasureDownloadRate(5000), -1); // first sample
    QCOMPARE(MeasureDownloadRate(9000), -1); // the same millisecond
    m_now += 1000;
    QCOMPARE(MeasureDownloadRate(8000), -1); // the count went back: a new download
    m_now += 1000;
    // 2000 bytes in the 1000 ms since the sample that restarted the count gives 2000 B/s.
    QCOMPARE(MeasureDownloadRate(10000), 2000);
    // A sample taken at tick 0 counts as no sample at all.
    m_now = 0;
    // Going from tick 3000 back to 0 is read as a span of almost 2^32 ms, and 1000 bytes over that
    // comes to 0.
    QCOMPARE(MeasureDownloadRate(11000), 0); // the clock went back: a long span of 32-bit ticks
    m_now = 500;
    // The previous sample was taken at tick 0 and so does not count, which makes this call a first
    // sample again.
    QCOMPARE(MeasureDownloadRate(12000), -1);
    m_now = 1500;
    // 1000 bytes in the 1000 ms since tick 500 gives 1000 B/s.
    QCOMPARE(MeasureDownloadRate(13000), 1000);
}

void TestMendraDisplay::speedClockWrapsAt32Bits() {
    // 256 ms before the clock passes 2^32.
    m_now = 0xFFFFFF00ULL;
    QCOMPARE(MeasureDownloadRate(0), -1);
    m_now = 0x100000000ULL + 0x300; // 1024 ms later, past the 32-bit wrap
    // The step from 0xFFFFFF00 to 0x100000300 is 0x400, or 1024 ms, so 1024 bytes give 1000 B/s.
    QCOMPARE(MeasureDownloadRate(1024), 1000);
}

// ---- Firmware check ----

void TestMendraDisplay::firmwareProgress_data() {
    // Values are tenths of a percent on a bar whose maximum is 1000. The bar takes the truncated
    // integer and the label divides by ten with one decimal, so 456.7 gives 456 and 45.7%.
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("bar");
    QTest::addColumn<QString>("text");
    QTest::newRow("start") << 0.0f << 0 << "0.0%...";
    QTest::newRow("five tenths") << 5.0f << 5 << "0.5%...";
    QTest::newRow("fraction truncated in the bar") << 456.7f << 456 << "45.7%...";
    // 999.9 over ten is 99.99, which rounds to 100.0 at one decimal while the bar still shows 999.
    QTest::newRow("almost done") << 999.9f << 999 << "100.0%...";
    QTest::newRow("done") << 1000.0f << 1000 << "100.0%...";
}

void TestMendraDisplay::firmwareProgress() {
    QFETCH(float, value);
    QFETCH(int, bar);
    QFETCH(QString, text);
    m_window->ShowFirmwareProgress(value);
    QCOMPARE(Child<QProgressBar>(*m_window, "FirmwareProgressBar")->value(), bar);
    QCOMPARE(Child<QProgressBar>(*m_window, "FirmwareProgressBar")->maximum(), 1000);
    QCOMPARE(Child<QLabel>(*m_window, "ProgressBarValueLbl")->text(), text);
}

void TestMendraDisplay::firmwareState_data() {
    // failed says whether the four error labels show and speed whether the speed label does; only
    // Downloading shows the speed, and only the three failure states show the error labels.
    QTest::addColumn<FirmwareState>("state");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<bool>("speed");
    QTest::newRow("downloading") << FirmwareState::Downloading << "Downloading the Firmware package..." << false
                                 << true;
    QTest::newRow("downloaded") << FirmwareState::Downloaded << "Download finished..." << false << false;
    QTest::newRow("download failed") << FirmwareState::DownloadFailed << "Downloading failed. Error code:" << true
                                     << false;
    QTest::newRow("verifying") << FirmwareState::Verifying << "Verifying the Firmware package..." << false << false;
    QTest::newRow("verified") << FirmwareState::Verified << "Verified finished..." << false << false;
    QTest::newRow("verify failed") << FirmwareState::VerifyFailed << "Verifying failed. Error code:" << true << false;
    QTest::newRow("unpack failed") << FirmwareState::UnpackFailed << "Unpacking failed. Error code:" << true << false;
}

void TestMendraDisplay::firmwareState() {
    QFETCH(FirmwareState, state);
    QFETCH(QString, text);
    QFETCH(bool, failed);
    QFETCH(bool, speed);
    Mendra& w = *m_window;
    // Selects the firmware check page, although Shown does not depend on which page is current.
    w.SetCheckPage(CheckPage::CheckFirmware);
    // Start from the opposite of what the state shows, so every visibility is really set.
    for (QLabel* label : {Child<QLabel>(w, "descriptionLbl"), Child<QLabel>(w, "errCodeLbl"),
                          Child<QLabel>(w, "errStringLbl"), Child<QLabel>(w, "FirmwareHintLbl")})
        label->setVisible(!failed);
    Child<QLabel>(w, "DowanLoadSpeed")->setVisible(!speed);

    w.ShowFirmwareState(state);
    QCOMPARE(Child<QLabel>(w, "FirmwareStateLbl")->text(), text);
    for (QLabel* label : {Child<QLabel>(w, "descriptionLbl"), Child<QLabel>(w, "errCodeLbl"),
                          Child<QLabel>(w, "errStringLbl"), Child<QLabel>(w, "FirmwareHintLbl")})
        QCOMPARE(Shown(label), failed);
    QCOMPARE(Shown(Child<QLabel>(w, "DowanLoadSpeed")), speed);
    // Failure states also set the description prefix; its text is not checked for the other
    // states.
    if (failed)
        QCOMPARE(Child<QLabel>(w, "descriptionLbl")->text(), QStringLiteral(", description:"));
    // The window records the state it showed, and the out-of-range test below relies on that
    // record.
    QCOMPARE(w.GetFirmwareState(), state);
}

void TestMendraDisplay::firmwareStateOutOfRangeChangesNothing() {
    m_window->ShowFirmwareState(FirmwareState::Verifying);
    // Both 7, past the last state, and Unset are ignored: the label keeps the last shown text and
    // GetFirmwareState still reports Verifying.
    for (FirmwareState state : {static_cast<FirmwareState>(7), FirmwareState::Unset}) {
        m_window->ShowFirmwareState(state);
        QCOMPARE(Child<QLabel>(*m_window, "FirmwareStateLbl")->text(),
                 QStringLiteral("Verifying the Firmware package..."));
        QCOMPARE(m_window->GetFirmwareState(), FirmwareState::Verifying);
    }
}

void TestMendraDisplay::firmwareHint() {
    QLabel* hint = Child<QLabel>(*m_window, "FirmwareHintLbl");
    // A known hint sets both the label text and the recorded hint.
    m_window->ShowFirmwareHint(FirmwareHint::TryOtherVersions);
    QCOMPARE(hint->text(), QStringLiteral("Please try other System versions or use the Advanced Mode."));
    QCOMPARE(m_window->GetHintState(), FirmwareHint::TryOtherVersions);
    hint->hide();
    m_window->ShowFirmwareHint(static_cast<FirmwareHint>(7)); // shown again, text and recorded hint kept
    QVERIFY(Shown(hint));
    QCOMPARE(m_window->GetHintState(), FirmwareHint::TryOtherVersions);
    m_window->ShowFirmwareHint(FirmwareHint::KeepConnected);
    QCOMPARE(hint->text(), QStringLiteral("Please keep the Internet well connected."));
    QCOMPARE(m_window->GetHintState(), FirmwareHint::KeepConnected);
    // No hint at all, for a failure whose description says what happened: none comes back with a language change.
    m_window->ClearFirmwareHint();
    QCOMPARE(hint->text(), QString());
    QVERIFY(!Shown(hint));
    QCOMPARE(m_window->GetHintState(), FirmwareHint::Unset);
}

// The description the library gave may be freed once its report is handled; the window shows its own copy,
// also after a language change re-applies the texts.
void TestMendraDisplay::errorKeepsItsOwnCopy() {
    // A UTF-8 byte buffer that is overwritten after it is reported, so the labels pass only if
    // they never read from it later.
    QByteArray libraryText = QByteArray("Serveur injoignable \xc3\xa9tape 2");
    m_window->ShowFirmwareError(QStringLiteral("5"), QString::fromUtf8(libraryText.constData()));
    // The error is given before the failure state that shows its labels.
    m_window->ShowFirmwareState(FirmwareState::DownloadFailed);
    libraryText.fill('#');
    QCOMPARE(Child<QLabel>(*m_window, "errCodeLbl")->text(), QStringLiteral("5"));
    QCOMPARE(Child<QLabel>(*m_window, "errStringLbl")->text(), QString::fromUtf8("Serveur injoignable \xc3\xa9tape 2"));

    // Clearing blanks the state, description, code, error and speed labels together.
    m_window->ClearFirmwareState();
    for (QLabel* label : {Child<QLabel>(*m_window, "FirmwareStateLbl"), Child<QLabel>(*m_window, "descriptionLbl"),
                          Child<QLabel>(*m_window, "errCodeLbl"), Child<QLabel>(*m_window, "errStringLbl"),
                          Child<QLabel>(*m_window, "DowanLoadSpeed")})
        QCOMPARE(label->text(), QString());
}

// A library text's long words get places to break, marked here with "|"; what a user reads stays the same.
void TestMendraDisplay::longWordsGetBreaks_data() {
    // marked is the wrappable text with each zero-width space (U+200B) turned into a bar.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("marked");
    QTest::newRow("short words") << "The server answered HTTP 404"
                                 << "The server answered HTTP 404";
    QTest::newRow("a digest") << "SHA-1 is 5d41402abc4b2a76b9719d911017c592, expected"
                              << "SHA-1 is 5d41402abc4b|2a76b9719d91|1017c592, expected";
    QTest::newRow("a path") << "Cannot write /home/anna/Documents/firmware: Permission denied"
                            << "Cannot write /home/|anna/|Documents/|firmware: Permission denied";
    const QString accented = QStringLiteral("abcdefghijke") + QChar(0x301);
    // Twelve letters are followed by a combining mark, and the break goes after the mark so the
    // letter keeps its accent.
    QTest::newRow("not between a letter and its accent") << accented + "xyz" << accented + "|xyz";
    const QString laughing = QStringLiteral("abcdefghijk") + QString::fromUcs4(U"\U0001F600");
    // Eleven letters and a surrogate pair make 13 UTF-16 units. A break after the twelfth unit
    // would split the pair, so it goes after the pair.
    QTest::newRow("not inside a surrogate pair") << laughing + "xyz" << laughing + "|xyz";
}

void TestMendraDisplay::longWordsGetBreaks() {
    QFETCH(QString, text);
    QFETCH(QString, marked);
    const QString wrappable = WrappableText(text);
    // Works on a copy because replace changes the string in place, and wrappable is still needed
    // below.
    QCOMPARE(QString(wrappable).replace(QChar(0x200B), QLatin1Char('|')), marked);
    // Removing the marks must give back exactly the input.
    QCOMPARE(WithoutBreakMarks(wrappable), text);

    // The label gets the wrappable text, and again after a language change.
    m_window->ShowFirmwareError(QStringLiteral("9"), text);
    m_window->ShowFirmwareState(FirmwareState::VerifyFailed);
    QCOMPARE(Child<QLabel>(*m_window, "errStringLbl")->text(), wrappable);
    // Retranslate re-applies the texts, and the error label must get the wrappable form again, not
    // the raw text.
    m_window->Retranslate();
    QCOMPARE(Child<QLabel>(*m_window, "errStringLbl")->text(), wrappable);
}

void TestMendraDisplay::speedLabelFollowsCounts() {
    // A first count only records a sample, so the label stays empty.
    m_window->ShowDownloadSpeed(1000);
    QCOMPARE(Child<QLabel>(*m_window, "DowanLoadSpeed")->text(), QString());
    m_now += 250;
    m_window->ShowDownloadSpeed(1000 + 256 * 1024);
    // 256 KiB in 250 ms is 1048576 B/s, which is not above 1 MiB/s and so shows in kilobytes.
    QCOMPARE(Child<QLabel>(*m_window, "DowanLoadSpeed")->text(), QStringLiteral("1024 KB/s"));
    m_now += 250;
    m_window->ShowDownloadSpeed(1000 + 256 * 1024); // stalled: the label goes blank
    QCOMPARE(Child<QLabel>(*m_window, "DowanLoadSpeed")->text(), QString());
}

// ---- Repair progress and result ----

void TestMendraDisplay::repairProgress_data() {
    // Each row pairs a step with its label prefix, and values are tenths of a percent as on the
    // firmware bar.
    QTest::addColumn<RepairStep>("step");
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("bar");
    QTest::addColumn<QString>("text");
    QTest::newRow("secondary verification")
        << RepairStep::SecondaryVerification << 0.0f << 0 << "Secondary Verification: 0.0%...";
    QTest::newRow("unzipping") << RepairStep::Unzipping << 123.0f << 123 << "Unziping: 12.3%...";
    QTest::newRow("enter recovery") << RepairStep::EnteringRecovery << 1000.0f << 1000
                                    << "Enter Recovery Mode: 100.0%...";
    QTest::newRow("repairing") << RepairStep::Repairing << 456.0f << 456 << "Repairing: 45.6%...";
    // As on the firmware bar, 999.9 truncates to 999 on the bar but shows as 100.0%.
    QTest::newRow("almost") << RepairStep::Repairing << 999.9f << 999 << "Repairing: 100.0%...";
    QTest::newRow("complete") << RepairStep::Complete << 1000.0f << 1000 << "Repair complete: 100.0%...";
    QTest::newRow("download in the second run") << RepairStep::Downloading << 250.0f << 250 << "Download: 25.0%...";
}

void TestMendraDisplay::repairProgress() {
    QFETCH(RepairStep, step);
    QFETCH(float, value);
    QFETCH(int, bar);
    QFETCH(QString, text);
    // Hidden first so the checks below prove that ShowRepairProgress shows them.
    Child<QProgressBar>(*m_window, "FixprogressBar")->hide();
    Child<QLabel>(*m_window, "progressValueLbl")->hide();
    m_window->ShowRepairProgress(step, value);
    QVERIFY(Shown(Child<QProgressBar>(*m_window, "FixprogressBar")));
    QVERIFY(Shown(Child<QLabel>(*m_window, "progressValueLbl")));
    QCOMPARE(Child<QProgressBar>(*m_window, "FixprogressBar")->value(), bar);
    QCOMPARE(Child<QLabel>(*m_window, "progressValueLbl")->text(), text);
    QCOMPARE(m_window->GetRepairStep(), step);

    // A step the window does not know moves only the bar.
    m_window->ShowRepairProgress(static_cast<RepairStep>(6), 10.0f);
    // The bar takes 10 while the label and the recorded step keep the row's values.
    QCOMPARE(Child<QProgressBar>(*m_window, "FixprogressBar")->value(), 10);
    QCOMPARE(Child<QLabel>(*m_window, "progressValueLbl")->text(), text);
    QCOMPARE(m_window->GetRepairStep(), step);
}

void TestMendraDisplay::resultTexts() {
    Mendra& w = *m_window;
    // The contact note is rich text with a link, and openExternalLinks is checked so that a click
    // follows it.
    const QString contact = QStringLiteral("<style> a {text-decoration: none} </style> <a "
                                           "href=\"https://127.0.0.1/support\">Contact us for more help.");
    w.ShowResultText(ResultState::Succeeded);
    QCOMPARE(Child<QLabel>(w, "fixStatusLbl")->text(), QStringLiteral("Repair Success."));
    QVERIFY(Shown(Child<QLabel>(w, "repairInfoLbl")));
    QCOMPARE(Child<QLabel>(w, "repairInfoLbl")->text(),
             QStringLiteral("Please restart to check the device.\nIf the repair fails, please "
                            "restart your device and PC before trying again."));
    QCOMPARE(Child<QLabel>(w, "noteInfoLbl_3")->text(), contact);
    QVERIFY(Child<QLabel>(w, "noteInfoLbl_3")->openExternalLinks());
    QCOMPARE(w.GetResultState(), ResultState::Succeeded);

    w.ShowResultText(ResultState::Failed);
    QCOMPARE(Child<QLabel>(w, "fixStatusLbl")->text(), QStringLiteral("Repair failed."));
    // A failure turns the headline red; failureColourDoesNotCarryOver checks that the next run
    // does not keep that colour.
    QCOMPARE(Child<QLabel>(w, "fixStatusLbl")->styleSheet(), QStringLiteral("color: rgb(255, 0, 0);"));
    QCOMPARE(Child<QLabel>(w, "repairInfoLbl")->text(),
             QStringLiteral("Check whether the device restarts. If the restart fails, please restart computer and "
                            "device before you use Advanced Mode to try again."));
    QCOMPARE(Child<QLabel>(w, "noteInfoLbl_3")->text(), contact);
    QCOMPARE(w.GetResultState(), ResultState::Failed);

    // 3 is past the known results, and the window shows and records it as a failure.
    w.ShowResultText(static_cast<ResultState>(3));
    QCOMPARE(Child<QLabel>(w, "fixStatusLbl")->text(), QStringLiteral("Repair failed."));
    QCOMPARE(w.GetResultState(), ResultState::Failed);

    // While fixing, the info label is emptied and hidden, and the note becomes the first
    // instruction.
    w.ShowResultText(ResultState::Fixing);
    QCOMPARE(Child<QLabel>(w, "fixStatusLbl")->text(), QStringLiteral("Reparing. It takes about 10min..."));
    QVERIFY(!Shown(Child<QLabel>(w, "repairInfoLbl")));
    QCOMPARE(Child<QLabel>(w, "repairInfoLbl")->text(), QString());
    QCOMPARE(Child<QLabel>(w, "noteInfoLbl_3")->text(),
             QStringLiteral("1. Keep your device connected, and do not use it during fixing."));
    QCOMPARE(w.GetResultState(), ResultState::Fixing);
}

// A failure followed by a successful run: the success headline is not red.
void TestMendraDisplay::failureColourDoesNotCarryOver() {
    Mendra& w = *m_window;
    // A selected device lets ShowReadyToFix reach the fix page, as readyPageNeedsDevice checks.
    // The mode is set on the shared Controller before the run.
    m_engine->devicePresent = DevicePresence::Selected;
    Controller::Instance()->SetRepairMode(RepairMode::Standard);
    w.ShowReadyToFix();
    w.ShowRepairFailed();
    QCOMPARE(Child<QLabel>(w, "fixStatusLbl")->styleSheet(), QStringLiteral("color: rgb(255, 0, 0);"));
    // The sub-page is set back to ReadyToFix so that the next-button click is the one that starts
    // a run.
    w.SetFixSubPage(FixSubPage::ReadyToFix);
    w.btnNextClick(); // "Fix Now" starts the next run
    // Starting the run puts the headline back to the normal colour before any result is known.
    QCOMPARE(Child<QLabel>(w, "fixStatusLbl")->styleSheet(), QStringLiteral("color: rgb(38, 38, 38);"));
    w.ShowRepairSucceeded();
    QCOMPARE(Child<QLabel>(w, "fixStatusLbl")->text(), QStringLiteral("Repair Success."));
    QCOMPARE(Child<QLabel>(w, "fixStatusLbl")->styleSheet(), QStringLiteral("color: rgb(38, 38, 38);"));
}

void TestMendraDisplay::readyPageNeedsDevice() {
    Mendra& w = *m_window;
    Controller::Instance()->SetSystemVersionText(QStringLiteral("17.0 (21A329)"));
    w.ShowReadyToFix();
    // With no selected device the call leaves the window on Home.
    QCOMPARE(w.GetMainPageIndex(), MainPage::Home);
    m_engine->devicePresent = DevicePresence::Selected;
    w.ShowReadyToFix();
    QCOMPARE(w.GetMainPageIndex(), MainPage::Fix);
    QCOMPARE(w.GetFixPageIndex(), FixSubPage::ReadyToFix);
    QCOMPARE(Stack<FixConnState>(w, "connStatestackedWidget"), FixConnState::FixingDevice);
    // The version text comes from the Controller, where it was set before the call.
    QCOMPARE(Child<QLabel>(w, "FirmwareVersionLbl")->text(), QStringLiteral("17.0 (21A329)"));
    QVERIFY(!Shown(Child<QLabel>(w, "repairInfoLbl")));
    QPushButton* next = w.findChild<QPushButton*>(QStringLiteral("btnNext"));
    QCOMPARE(next->text(), QStringLiteral("Fix Now"));
    // isVisibleTo judges visibility relative to the window, so the result does not depend on
    // whether the window itself is on screen.
    QVERIFY(next->isEnabled() && next->isVisibleTo(&w));
    QCOMPARE(w.GetNextButtonState(), NextButtonState::FixNow);
}

// ---- Connection display ----

void TestMendraDisplay::recoveryButton_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("text");
    // mode is kept as an int so the test can later set -1, which matches no mode. DFU is the one
    // mode that disables the button.
    QTest::newRow("normal") << int(MRModeNormal) << true << "Enter Recovery Mode";
    QTest::newRow("recovery") << int(MRModeRecovery) << true << "Quit Recovery Mode";
    QTest::newRow("DFU") << int(MRModeDFU) << false << "Quit DFU Mode";
}

void TestMendraDisplay::recoveryButton() {
    QFETCH(int, mode);
    QFETCH(bool, enabled);
    QFETCH(QString, text);
    QPushButton* button = Child<QPushButton>(*m_window, "recoveryModeStateBtn");
    button->setText(QStringLiteral("before"));
    m_engine->deviceMode = mode;
    // typeBoxDevice has not been set yet in this test, and the button keeps its text.
    m_window->ShowRecoveryButtonState(0);
    QCOMPARE(button->text(), QStringLiteral("before")); // no selected device: nothing changes

    // Once typeBoxDevice is set, the button follows deviceMode.
    m_engine->typeBoxDevice = 9;
    // Set to the opposite of the expected state so that the call really applies it.
    button->setEnabled(!enabled);
    m_window->ShowRecoveryButtonState(0);
    QCOMPARE(button->isEnabled(), enabled);
    QCOMPARE(button->text(), text);
    QCOMPARE(m_window->GetRecoveryButtonState(), mode);

    m_engine->deviceMode = -1; // a mode the library does not have
    m_window->ShowRecoveryButtonState(0);
    // An unknown mode leaves both the text and the recorded mode from the row.
    QCOMPARE(button->text(), text);
    QCOMPARE(m_window->GetRecoveryButtonState(), mode);
}

// A mode change shows the connecting animation; whatever ends it (the device's new state or a failure)
// brings back the device list and stops the animation.
void TestMendraDisplay::connectionDisplayEndsAnimation() {
    Mendra& w = *m_window;
    // Starts from the device list with the recovery button shown.
    w.ShowConnectionStateAlt(true);
    QCOMPARE(Stack<HomeConnection>(w, "connectstackedWidget_2"), HomeConnection::DeviceList);
    QVERIFY(Shown(Child<QPushButton>(w, "recoveryModeStateBtn")));
    QVERIFY(!Shown(Child<QLabel>(w, "deviceNotConnLbl")));

    w.ShowConnectingAnimation();
    QCOMPARE(Stack<HomeConnection>(w, "connectstackedWidget_2"), HomeConnection::Connecting);
    // The movie is fetched once so its state can still be checked after the page changes.
    QMovie* movie = Child<QLabel>(w, "connectLabel")->movie();
    QVERIFY(movie);
    QCOMPARE(movie->state(), QMovie::Running);

    // With 0 and 0 the stack moves to NotConnected and the connecting movie stops.
    w.ShowConnectionState(0, 0);
    QCOMPARE(Stack<HomeConnection>(w, "connectstackedWidget_2"), HomeConnection::NotConnected);
    QVERIFY(Shown(Child<QLabel>(w, "deviceNotConnLbl")));
    QVERIFY(!Shown(Child<QPushButton>(w, "recoveryModeStateBtn")));
    QCOMPARE(movie->state(), QMovie::NotRunning);
}

// "Fix Now" starts the fix page's animation, then the second run's verification starts the firmware check's:
// the fix page keeps its own until the result stops it.
void TestMendraDisplay::fixAnimationOutlivesSecondVerification() {
    Mendra& w = *m_window;
    w.ShowFixAnimation();
    QMovie* fixing = Child<QLabel>(w, "FixStateLbl")->movie();
    QVERIFY(fixing);
    w.ShowVerifyAnimation();
    // ShowVerifyAnimation leaves the fix label's movie in place and running.
    QCOMPARE(Child<QLabel>(w, "FixStateLbl")->movie(), fixing);
    QCOMPARE(fixing->state(), QMovie::Running);
    QMovie* verifying = Child<QLabel>(w, "FirmwareStatePic")->movie();
    // The firmware check's label gets a different movie object.
    QVERIFY(verifying && verifying != fixing);

    w.ShowRepairSucceeded();
    QCOMPARE(fixing->state(), QMovie::NotRunning);
    QCOMPARE(verifying->state(), QMovie::NotRunning);
    // After the result the fix label no longer holds a movie.
    QVERIFY(!Child<QLabel>(w, "FixStateLbl")->movie());
}

// The fix page's device text after a language change is the one that was shown.
void TestMendraDisplay::deviceTextIsWhatIsShown() {
    Mendra& w = *m_window;
    w.SetDeviceTypeText(QStringLiteral("iPhone"));
    w.Retranslate();
    QCOMPARE(Child<QLabel>(w, "iPhoneTypeLbl_2")->text(), QStringLiteral("iPhone"));

    // A connection report with an empty first text clears the fix page's device label, and
    // Retranslate does not bring back the earlier text.
    w.OnDeviceConnectionChanged(true, QString(), QStringLiteral("iPhone [Recovery]"), QStringLiteral("iPhone 11"));
    QCOMPARE(Child<QLabel>(w, "iPhoneTypeLbl_2")->text(), QString());
    w.Retranslate();
    QCOMPARE(Child<QLabel>(w, "iPhoneTypeLbl_2")->text(), QString());

    // A later SetDeviceTypeText sets the text that Retranslate keeps.
    w.SetDeviceTypeText(QStringLiteral("iPad"));
    w.Retranslate();
    QCOMPARE(Child<QLabel>(w, "iPhoneTypeLbl_2")->text(), QStringLiteral("iPad"));
}

void TestMendraDisplay::listsSelectNewEntry() {
    Mendra& w = *m_window;
    // The first entry added to an empty box becomes current.
    w.AddDeviceEntry(QStringLiteral("iPhone"), QVariant(qlonglong(3)), 3);
    QCOMPARE(Child<QComboBox>(w, "iPhoneTypeBox")->currentIndex(), 0);
    QCOMPARE(w.GetDeviceIndex(), 0);
    // A second entry is selected as it is added, so the index moves to 1.
    w.AddDeviceEntry(QStringLiteral("iPad [DFU]"), QVariant(qlonglong(4)), 4);
    QCOMPARE(w.GetDeviceIndex(), 1);
    QCOMPARE(w.GetDeviceCount(), 2);
    QCOMPARE(w.GetDeviceData(1).toLongLong(), 4);
    // An index past the end gives an invalid QVariant.
    QVERIFY(!w.GetDeviceData(5).isValid());
    w.RemoveDeviceEntry(0);
    QCOMPARE(w.GetDeviceCount(), 1);

    w.AddModelEntry(QStringLiteral("iPhone"), QVariant(qlonglong(3)));
    QCOMPARE(w.GetModelIndex(), 0);
    QCOMPARE(w.GetModelData(0).toLongLong(), 3);

    w.AddSystemVersion(QStringLiteral("17.0"));
    w.AddSystemVersion(QStringLiteral("16.6"));
    // System versions are added as text only, with no item data.
    QVERIFY(!Child<QComboBox>(w, "SystemVersionBox")->itemData(0).isValid());
    // Unlike the device box, the version box keeps its first entry current after a second one is
    // added.
    QCOMPARE(w.GetSystemVersionIndex(), 0);
    QCOMPARE(w.GetSystemVersionText(), QStringLiteral("17.0"));
    w.ClearSystemVersions();
    QCOMPARE(Child<QComboBox>(w, "SystemVersionBox")->count(), 0);
    // An empty combo box reports index -1.
    QCOMPARE(w.GetSystemVersionIndex(), -1);
}

// QTEST_MAIN creates the application object and runs each private test slot, with init and cleanup
// around every test.
QTEST_MAIN(TestMendraDisplay)
#include "tst_mendradisplay.moc"
