/*
 * Checks that a language switch re-translates the main window's texts without changing anything
 * else about it. Each test gets a new FakeRepairEngine and window from init. Reach then drives the
 * window into one State. Snapshot records every widget's page, visibility, enabled and checked
 * state. SwitchLanguage loads a .qm file from LanguageFolder and calls RetranslateAll. Then the
 * shown texts are compared with Tr of their English sources, the kept texts with their given
 * values, and the snapshot with the one taken before. cleanup removes the extra translator and
 * reloads English, so each test starts from English.
 */
#include "ExpectBoxes.h"
#include "FakeRepairEngine.h"
#include "MendraWindow.h"

#include "app/EditionData.h"
#include "app/Language.h"
#include "controller/Controller.h"
#include "mainwindow/Mendra.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTranslator>
#include <QtTest>

namespace {

// The stages of the shared road (WindowStage), and the home page's device modes and the two guides.
enum State {
    // The values up to TryAgain equal their WindowStage values, so Reach can static_cast them
    // straight back for DriveTo.
    Home = int(WindowStage::Home),
    ModeChoice = int(WindowStage::ModeChoice),
    FixNoDevice = int(WindowStage::FixNoDevice),
    Selection = int(WindowStage::Selection),
    Downloading = int(WindowStage::Downloading),
    DownloadFailed = int(WindowStage::DownloadFailed),
    Verifying = int(WindowStage::Verifying),
    VerifyFailed = int(WindowStage::VerifyFailed),
    Verified = int(WindowStage::Verified),
    ReadyToFix = int(WindowStage::ReadyToFix),
    Fixing = int(WindowStage::Fixing),
    UnpackFailed = int(WindowStage::UnpackFailed),
    Done = int(WindowStage::Done),
    TryAgain = int(WindowStage::TryAgain),
    // Starting at 100 keeps the home modes and guides apart from every WindowStage value; Reach
    // returns before the cast for these four.
    HomeRecoveryMode = 100,
    HomeDfuMode,
    RecoveryGuide,
    DfuGuide
};

// The device handle that Reach lists through ListPhone for every state that needs a device.
const MRDeviceRef phone = 5;
const QString deviceEntry = QStringLiteral("Anna's iPhone (recovery)");
// Used as the error description of DownloadFailed and UnpackFailed; DescriptionTranslator turns it
// into "(translated) Network unreachable".
const QString libraryDescription = QStringLiteral("Network unreachable");
// 31 entries, which startupTexts counts. The trailing spaces before each newline are removed by
// TrimmedLines on both sides of the comparison.
const QString problemList = QStringLiteral(
    "Stuck on white Apple logo \nStuck on black screen \nStuck in boot loop \nStuck on connect to iTunes \n"
    "Stuck on Slide to Upgrade screen \nStuck in recovery mode \nStuck in DFU mode \nStuck in headphone mode \n"
    "Stuck in the data recovery process \niPhone frozen \niPhone disabled \niPhone bricked \niPad bricked \n"
    "iPhone boot loop \niPhone crash \niPhone blue screen \niPhone keeps restarting \niPhone activation error \n"
    "iPhone won't turn on \niPad won't turn on \niPhone red screen \niPhone won't turn off \n"
    "iPhone keeps turning off \niPhone won't update \niPhone failed to update \niPhone stuck on loading screen \n"
    "iPhone is disabled connect to iTunes \niPhone could not be restored error \niPhone won't restore \n"
    "iPhone won't charge \niPhone no service");

// Relies on MENDRA_RUNTIME_DIR; unset, the folder becomes "/Language".
QString LanguageFolder() {
    return qEnvironmentVariable("MENDRA_RUNTIME_DIR") + QStringLiteral("/Language");
}

// Looks the source up in the "Mendra" context through the installed translators; with no match Qt
// returns the source itself, which the check for an untranslated source depends on.
QString Tr(const QString& source) {
    return QCoreApplication::translate("Mendra", source.toUtf8().constData());
}

// The exact markup expected of noteInfoLbl_3; its text is translated at call time, so call it
// after the language switch.
QString ContactLink() {
    return QStringLiteral("<style> a {text-decoration: none} </style> <a href=\"%1\">%2")
        .arg(gAppData->Support, Tr(QStringLiteral("Contact us for more help.")));
}

// Example: " a \n\n b " gives ["a", "b"]; empty pieces are dropped before trimming.
QStringList TrimmedLines(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& line : lines)
        line = line.trimmed();
    return lines;
}

// The device library's own description of a failure, which a translation may know.
class DescriptionTranslator : public QTranslator {
public:
    // Answers only libraryDescription in the "Mendra" context. The null QString for everything
    // else lets Qt go on to the translators loaded from .qm files.
    QString translate(const char* context, const char* source, const char*, int) const override {
        return qstrcmp(context, "Mendra") == 0 && libraryDescription == QLatin1String(source)
                   ? QStringLiteral("(translated) ") + libraryDescription
                   : QString();
    }
    // No .qm data is loaded into this translator, so the base class would report it as empty.
    bool isEmpty() const override { return false; }
};

} // namespace

// Lets State serve as a QTest data column.
Q_DECLARE_METATYPE(State)

// A language switch while the main window shows any of its states: the texts that state shows come
// back in the new language, nothing else about the window changes, and the lists are rebuilt as at
// start-up.
class TestMendraTexts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void startupTexts();
    void languageSwitchInState_data();
    void languageSwitchInState();
    void refilledListsShowFirstEntry();
    void backToEnglish();
    void readyPageKeepsThePackagesVersion();

private:
    void Reach(State state);
    void SwitchLanguage(const QString& code);
    QWidget* Find(const QString& name) const;
    QString Text(const QString& name) const;
    // Pages, visibility, enabled and checked states of every widget of the window.
    QStringList Snapshot() const;
    void VerifyLists();

    // Deleted in cleanup; a new one is made for every test and every data row.
    Mendra* m_window = nullptr;
    // cleanup only clears this pointer after deleting the window.
    FakeRepairEngine* m_engine = nullptr;
    // A member, so its address stays valid while it is installed; it is removed again in cleanup.
    DescriptionTranslator m_descriptions;
};

void TestMendraTexts::initTestCase() {
    CreateWindowAppData();
    // The language tests load de, jp, fr and zh from this folder; only the German file is checked
    // up front.
    QVERIFY(QFile::exists(LanguageFolder() + QStringLiteral("/Mendra_de.qm")));
}

void TestMendraTexts::init() {
    m_engine = new FakeRepairEngine;
    m_engine->deviceName = QStringLiteral("Anna's iPhone");
    m_window = OpenMendraOn(m_engine);
}

void TestMendraTexts::cleanup() {
    // The extra translator is removed and English reloaded before the window is deleted. The next
    // test's window then starts in English.
    CheckExpectedBoxesShown();
    QCoreApplication::removeTranslator(&m_descriptions);
    LoadTranslator(QStringLiteral("en"), LanguageFolder(), QStringLiteral("Mendra"));
    delete m_window;
    m_window = nullptr;
    m_engine = nullptr;
}

void TestMendraTexts::cleanupTestCase() {
    ReleaseAppData();
}

QWidget* TestMendraTexts::Find(const QString& name) const {
    // The guide link sits in the status bar and is fetched through StatusBarLink rather than by
    // object name.
    if (name == QLatin1String("guideLink"))
        return StatusBarLink(*m_window);
    return m_window->findChild<QWidget*>(name);
}

QString TestMendraTexts::Text(const QString& name) const {
    QWidget* widget = Find(name);
    // A missing widget yields "<no name>", so a comparison fails with the widget's name instead of
    // dereferencing null.
    return widget ? widget->property("text").toString() : QStringLiteral("<no %1>").arg(name);
}

QStringList TestMendraTexts::Snapshot() const {
    QStringList shown;
    // One line per child, in findChildren order. A retranslation that adds, removes or reorders
    // widgets therefore changes the list.
    for (QWidget* widget : m_window->findChildren<QWidget*>()) {
        QString entry = QStringLiteral("%1 %2 visible=%3 enabled=%4")
                            .arg(widget->metaObject()->className(), widget->objectName())
                            .arg(widget->isVisibleTo(m_window))
                            .arg(widget->isEnabled());
        if (auto* stack = qobject_cast<QStackedWidget*>(widget))
            entry += QStringLiteral(" page=%1").arg(stack->currentIndex());
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            entry += QStringLiteral(" checked=%1").arg(button->isChecked());
        shown << entry;
    }
    return shown;
}

void TestMendraTexts::SwitchLanguage(const QString& code) {
    // On a failed load QVERIFY returns from this helper only; the failure is still recorded for
    // the test.
    QVERIFY(LoadTranslator(code, LanguageFolder(), QStringLiteral("Mendra")));
    // Loading alone changes no widget; RetranslateAll makes the window re-read its texts.
    Controller::Instance()->RetranslateAll();
}

// Drives the window the way the user and the engine get it there.
void TestMendraTexts::Reach(State state) {
    // Only these three states run without a device; the home modes and both guides list the phone
    // first.
    const bool withDevice = state != FixNoDevice && state != Home && state != ModeChoice;
    if (withDevice) {
        ListPhone(*m_window, *m_engine, phone);
        m_window->ShowConnectionStateAlt(true);
        m_window->OnDeviceConnectionChanged(true, m_engine->deviceName, deviceEntry, QString());
        // The connection change clears the device text; the controller then shows it when the device is detected.
        m_window->SetDeviceTypeText(deviceEntry);
    }
    StageDetails details;
    switch (state) {
    case HomeRecoveryMode:
    case HomeDfuMode:
        // The engine's mode decides the recovery button's text, e.g. MRModeDFU gives "Quit DFU
        // Mode" in the data rows.
        m_engine->deviceMode = state == HomeDfuMode ? MRModeDFU : MRModeRecovery;
        m_window->ShowRecoveryButtonState(0);
        return;
    case RecoveryGuide:
    case DfuGuide:
        // Advanced leads to the DFU guide and Standard to the recovery guide, as the two guide
        // rows expect.
        Controller::Instance()->SetRepairMode(state == DfuGuide ? RepairMode::Advanced : RepairMode::Standard);
        DriveTo(*m_window, *m_engine, WindowStage::Guide);
        return;
    case DownloadFailed:
        // The codes come back unchanged in errCodeLbl. VerifyFailed gets no description, so
        // errStringLbl is expected empty.
        details.errorCode = QStringLiteral("0x1F");
        details.errorDescription = libraryDescription;
        break;
    case VerifyFailed:
        details.errorCode = QStringLiteral("0x2A");
        break;
    case UnpackFailed:
        details.errorCode = QStringLiteral("8");
        details.errorDescription = libraryDescription;
        break;
    default:
        break;
    }
    // Only the states that mirror WindowStage reach this cast.
    DriveTo(*m_window, *m_engine, static_cast<WindowStage>(state), details);
    if (state == Downloading || state == Verifying)
        m_window->ShowFirmwareProgress(455);
}

void TestMendraTexts::VerifyLists() {
    // One copy of the problem list, in the current language.
    QCOMPARE(TrimmedLines(Child<QTextBrowser>(*m_window, "problemsBrowser")->toPlainText()),
             TrimmedLines(Tr(problemList)));
    for (QComboBox* box : {Child<QComboBox>(*m_window, "iPhoneComBox"), Child<QComboBox>(*m_window, "iPadComBox"),
                           Child<QComboBox>(*m_window, "iPodComBox"), Child<QComboBox>(*m_window, "AppleTvComBox")}) {
        // Every device combo has entries, and none of them can be enabled or selected.
        QVERIFY(box->count() > 0);
        for (int row = 0; row < box->count(); ++row) {
            const Qt::ItemFlags flags = box->model()->flags(box->model()->index(row, 0));
            QVERIFY2(!(flags & (Qt::ItemIsEnabled | Qt::ItemIsSelectable)),
                     qPrintable(box->objectName() + QLatin1Char(' ') + box->itemText(row)));
        }
    }
    // The works list has exactly four rows, each selectable.
    QCOMPARE(Child<QComboBox>(*m_window, "worksComBox")->count(), 4);
    for (int row = 0; row < 4; ++row)
        QVERIFY(Child<QComboBox>(*m_window, "worksComBox")
                    ->model()
                    ->flags(Child<QComboBox>(*m_window, "worksComBox")->model()->index(row, 0)) &
                Qt::ItemIsSelectable);
}

void TestMendraTexts::startupTexts() {
    VerifyLists();
    // In English at start-up: the 31 lines of problemList and 26 iPhone entries.
    QCOMPARE(TrimmedLines(Child<QTextBrowser>(*m_window, "problemsBrowser")->toPlainText()).size(), 31);
    QCOMPARE(Child<QComboBox>(*m_window, "iPhoneComBox")->count(), 26);
}

void TestMendraTexts::languageSwitchInState_data() {
    QTest::addColumn<State>("state");
    QTest::addColumn<QString>("language");
    // "widget|source": the widget shows the source's translation in the window's context; "CONTACT" as
    // source stands for the contact link. "widget|source|rest": the translation followed by the rest as it is.
    QTest::addColumn<QStringList>("translated");
    // "widget|text": texts the window keeps as it was given them.
    QTest::addColumn<QStringList>("kept");

    // Each entry has the form "widget|source" or "widget|source|rest", as described by the column
    // comments above.
    const QStringList start{"btnNext|Start"};
    const QStringList device{"iPhoneTypeLbl_2|" + deviceEntry, "FirmwareVersionLbl|17.0"};
    // For progressValueLbl the expected text is Tr("Unziping") + ": 30.0%...".
    const QStringList fixing{"btnNext|Fixing", "fixStatusLbl|Reparing. It takes about 10min...",
                             "noteInfoLbl_3|1. Keep your device connected, and do not use it during fixing.",
                             "progressValueLbl|Unziping|: 30.0%..."};
    // iPhoneFixingLabel keeps the engine's device name, without the "(recovery)" that deviceEntry
    // carries.
    const QStringList fixingKept = device + QStringList{"iPhoneFixingLabel|Anna's iPhone"};
    struct Row {
        const char* name;
        State state;
        QStringList translated;
        QStringList kept;
    };
    const QList<Row> rows{
        {"home", Home, start, {}},
        {"home, device in recovery mode",
         HomeRecoveryMode,
         start + QStringList{"recoveryModeStateBtn|Quit Recovery Mode"},
         {}},
        {"home, device in DFU mode", HomeDfuMode, start + QStringList{"recoveryModeStateBtn|Quit DFU Mode"}, {}},
        {"mode choice", ModeChoice, start, {}},
        {"fix page without device", FixNoDevice, start, {}},
        {"selection", Selection, start, {"FirmwareVersionLbl|17.0"}},
        {"downloading",
         Downloading,
         {"FirmwareStateLbl|Downloading the Firmware package..."},
         {"ProgressBarValueLbl|45.5%..."}},
        {"download failed",
         DownloadFailed,
         {"FirmwareStateLbl|Downloading failed. Error code:", "descriptionLbl|, description:",
          "FirmwareHintLbl|Please keep the Internet well connected."},
         {"errCodeLbl|0x1F", "errStringLbl|(translated) " + libraryDescription}},
        {"verifying",
         Verifying,
         {"FirmwareStateLbl|Verifying the Firmware package..."},
         {"ProgressBarValueLbl|45.5%..."}},
        {"verify failed without a description",
         VerifyFailed,
         {"FirmwareStateLbl|Verifying failed. Error code:", "descriptionLbl|, description:",
          "FirmwareHintLbl|Please try other System versions or use the Advanced Mode."},
         {"errCodeLbl|0x2A", "errStringLbl|"}},
        {"verified", Verified, {"FirmwareStateLbl|Verified finished..."}, {}},
        {"unpack failed",
         UnpackFailed,
         {"FirmwareStateLbl|Unpacking failed. Error code:", "descriptionLbl|, description:",
          "FirmwareHintLbl|Please free up space on the disk of the download folder, then try again.",
          "btnRetryDownload|Try again"},
         {"errCodeLbl|8", "errStringLbl|(translated) " + libraryDescription}},
        {"ready to fix", ReadyToFix, {"btnNext|Fix Now"}, device},
        {"fixing", Fixing, fixing, fixingKept},
        {"done",
         Done,
         {"btnNext|Done", "fixStatusLbl|Repair Success.",
          "repairInfoLbl|Please restart to check the device.\nIf the repair fails, please restart your device and PC "
          "before trying again.",
          "noteInfoLbl_3|CONTACT", "progressValueLbl|Unziping|: 30.0%..."},
         fixingKept},
        {"try again",
         TryAgain,
         {"btnNext|Try again", "fixStatusLbl|Repair failed.",
          "repairInfoLbl|Check whether the device restarts. If the restart fails, please restart computer and device "
          "before you use Advanced Mode to try again.",
          "noteInfoLbl_3|CONTACT"},
         fixingKept},
        {"recovery guide",
         RecoveryGuide,
         {"guideLink|Failed to enter Recovery Mode? Click here to enter DFU Mode."},
         {}},
        {"DFU guide", DfuGuide, {"guideLink|Failed to enter DFU Mode? Click here to enter Recovery Mode."}, {}},
    };
    // Every row runs once per language, named like "home, de".
    for (const char* language : {"de", "jp"}) {
        for (const Row& row : rows)
            QTest::addRow("%s, %s", row.name, language) << row.state << language << row.translated << row.kept;
    }
}

void TestMendraTexts::languageSwitchInState() {
    QFETCH(State, state);
    QFETCH(QString, language);
    QFETCH(QStringList, translated);
    QFETCH(QStringList, kept);

    Reach(state);
    const QStringList before = Snapshot();
    // Installed after the snapshot and before the switch, so "(translated) ..." in errStringLbl
    // can only come from the retranslation.
    QCoreApplication::installTranslator(&m_descriptions);
    SwitchLanguage(language);

    for (const QString& expectation : translated) {
        const QString name = expectation.section(QLatin1Char('|'), 0, 0);
        const QString source = expectation.section(QLatin1Char('|'), 1, 1);
        const bool contact = source == QLatin1String("CONTACT");
        // section(2) runs to the end and is empty when there is no third field.
        // "noteInfoLbl_3|CONTACT" expects ContactLink() as built now.
        const QString expected = (contact ? ContactLink() : Tr(source)) + expectation.section(QLatin1Char('|'), 2);
        // A source the language leaves untranslated would make the comparison pass trivially; the
        // contact link is exempt.
        QVERIFY2(contact || expected != source, qPrintable(language + QStringLiteral(" lacks ") + source));
        QString shown = Text(name);
        // Only containment is checked for the guide link.
        if (name == QLatin1String("guideLink"))
            QVERIFY2(shown.contains(expected), qPrintable(shown));
        else
            QCOMPARE(shown, expected);
    }
    for (const QString& expectation : kept)
        QCOMPARE(Text(expectation.section(QLatin1Char('|'), 0, 0)), expectation.section(QLatin1Char('|'), 1));
    // In every state: the status bar's buttons and the fix page's guide link; the retry button says "Try again"
    // only for the package that is kept after its unpack failed.
    QCOMPARE(Text("btnDownload"), Tr("Download"));
    // After an unpack failure the retry button says "Try again" instead; that row lists it among
    // its translated texts.
    if (state != UnpackFailed)
        QCOMPARE(Text("btnRetryDownload"), Tr("Download again"));
    QVERIFY(Text("showRecoveryGuideLbl").contains(Tr("Device is connected but not recognized")));
    // After the switch, the product line must no longer be this English text.
    QVERIFY(Text("productInfoLbl") !=
            QStringLiteral("Fix 50+ iOS issues like various stuck problems, black screen, etc."));
    VerifyLists();
    // Apart from the texts, the whole window must be as it was before the switch.
    QCOMPARE(Snapshot(), before);
}

void TestMendraTexts::refilledListsShowFirstEntry() {
    // Choosing row 2 shows page 2 of WorksWidget, so the reset after the switch can be seen.
    Child<QComboBox>(*m_window, "worksComBox")->setCurrentIndex(2);
    QCOMPARE(Child<QStackedWidget>(*m_window, "WorksWidget")->currentIndex(), 2);
    SwitchLanguage(QStringLiteral("fr"));
    // The refilled list starts again at its first entry, and the stack follows it back to page 0.
    QCOMPARE(Child<QComboBox>(*m_window, "worksComBox")->currentIndex(), 0);
    QCOMPARE(Child<QStackedWidget>(*m_window, "WorksWidget")->currentIndex(), 0);
    VerifyLists();
}

void TestMendraTexts::backToEnglish() {
    Reach(Done);
    SwitchLanguage(QStringLiteral("zh"));
    // Switching through Chinese and back must give the exact English texts, not the Chinese ones
    // left in place.
    SwitchLanguage(QStringLiteral("en"));
    QCOMPARE(Text("btnNext"), QStringLiteral("Done"));
    QCOMPARE(Text("fixStatusLbl"), QStringLiteral("Repair Success."));
    // ContactLink is built after the switch back, so it holds the English text.
    QCOMPARE(Text("noteInfoLbl_3"), ContactLink());
    QVERIFY(ContactLink().contains(QStringLiteral("Contact us for more help.")));
    VerifyLists();
}

// The ready page names the package the run verified, a local one by its own version, not by the list's entry
// ("17.0"); a change of language keeps it.
void TestMendraTexts::readyPageKeepsThePackagesVersion() {
    // Set before Reach, so the ready page shows this version rather than the list's "17.0".
    Controller::Instance()->SetSystemVersionText(QStringLiteral("17.1 (21B74)"));
    Reach(ReadyToFix);
    QCOMPARE(Text("FirmwareVersionLbl"), QStringLiteral("17.1 (21B74)"));
    SwitchLanguage(QStringLiteral("de"));
    // Re-translation leaves the version label as it was given.
    QCOMPARE(Text("FirmwareVersionLbl"), QStringLiteral("17.1 (21B74)"));
}

QTEST_MAIN(TestMendraTexts)
#include "tst_mendratexts.moc"
