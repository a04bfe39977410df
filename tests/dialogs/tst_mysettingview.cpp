// The settings dialog: what opening it shows (and that it stores nothing), the folder choice with its
// refusals, the delete-after-repair box, what reaches the device library, its sizes, and its texts and
// warning in every language.

#include "FrameworkSkin.h"
#include "SettingsTestEnv.h"
#include "SharedDrive.h"
#include "UrlRecorder.h"
#include "app/Config.h"
#include "app/Language.h"
#include "app/MyConfig.h"
#include "dialogs/MySettingView.h"
#include "dialogs/SettingViewHost.h"
#include "framework/ChildFrame.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// Stands in for the device library. Each call is kept as one line of text, "folder <path>" or
// "delete 1"/"delete 0", so a test can compare the whole run of calls with a single QStringList.
class RecordingHost : public SettingViewHost {
public:
    void SetDownloadFolder(const QString& folder) override { calls << QStringLiteral("folder ") + folder; }
    void SetDeleteFirmware(bool enable) override { calls << QStringLiteral("delete %1").arg(enable ? 1 : 0); }
    QStringList calls;
};

// One call of the folder chooser as the view made it. The tests check its caption, its starting
// folder and its dialog options.
struct ChooserCall {
    QString caption;
    QString folder;
    QFileDialog::Options options;
};

// Which folder the user picks in a row of the folder table.
enum class Pick { NewFolder, UnwritableFolder, VanishedFolder, Drive, Nothing };

// A free-space answer of the table that leaves the platform's own query in place.
const qint64 kAskThePlatform = -2;
// 1 << 40 bytes is 1 TiB, far above the 2 MiB that the space check needs, so rows with this answer
// are decided by write access alone.
const qint64 kPlenty = qint64(1) << 40;

// The expected warnings. They are compared whole with the label text and also used as source texts
// for the translation lookups in otherLanguage.
const char kNoSpace[] =
    "There is not enough disk space. Please clean up the destination disk or select another folder.";
const char kNotWritable[] = "This folder cannot be written to. Please select another folder.";
const char kOpenToAll[] = "Every account may change the files in this folder, as its drive keeps no owners or "
                          "permissions. Please select another folder.";
const char kOthersOwn[] = "The files made in this folder belong to another account. Please select another folder.";

// The warning for a folder on a drive of the table in SharedDrive.h, as its check finds it.
QString WarningFor(FoundThere found) {
    // A private folder gives no warning. The empty result marks the row in chooseFolder_data as a
    // folder that is taken.
    switch (found) {
    case FoundThere::Private:
        break;
    case FoundThere::OpenToAll:
        return QString::fromLatin1(kOpenToAll);
    case FoundThere::OthersOwn:
        return QString::fromLatin1(kOthersOwn);
    case FoundThere::CouldNotLook:
        return QString::fromLatin1(kNotWritable);
    }
    return QString();
}

// Looks a child widget up by type and object name. A missing widget comes back null after a
// warning that names it, so a failing check can be traced to the right name.
template <typename T> T* Find(const QWidget& view, const char* name) {
    T* widget = view.findChild<T*>(QLatin1String(name));
    if (!widget)
        qWarning("no widget %s", name);
    return widget;
}

// The translation files are read from the Language folder under the runtime directory named in the
// environment.
QString RuntimeLanguageFolder() {
    return qEnvironmentVariable("MENDRA_RUNTIME_DIR") + QStringLiteral("/Language");
}

} // namespace

// Registered so that Pick can serve as a QTest data column.
Q_DECLARE_METATYPE(Pick)

class TestMySettingView : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void openingStoresNothing_data();
    void openingStoresNothing();
    void deleteBox_data();
    void deleteBox();
    void chooseFolder_data();
    void chooseFolder();
    void goodFolderAfterARefusal();
    void noStoredFolderStartsAtHome();
    void openShowsTheFolder();
    void sizes_data();
    void sizes();
    void otherLanguage();
    void warningFitsInEveryLanguage_data();
    void warningFitsInEveryLanguage();

private:
    // Stored as a fresh start reads them: written to the file, then the settings object made anew.
    void Store(const QString& downloadPath, const QString& deleteFile);
    // Reads through a new Config on the settings file, so it sees what is on disk and not what
    // gConfig holds in memory.
    QString StoredValue(const QString& key) const { return Config(gConfig->GetFile()).GetValue(key); }
    std::unique_ptr<MySettingView> MakeView();

    // The test's own settings files and home folder, reset before every test.
    SettingsTestEnv m_env;
    // Made once in initTestCase; each MyConfig is built from it.
    std::unique_ptr<MyApplicationData> m_edition;
    // The folder stored before every test, with native separators, as the field and the settings
    // show it.
    QString m_oldFolder;
    // Its calls are cleared in init, so each test sees only the calls its own view made.
    RecordingHost m_host;
    // Filled by the recording choosers; cleared in init.
    QList<ChooserCall> m_chooserCalls;
};

void TestMySettingView::initTestCase() {
    // Every test depends on the environment, so it is checked once, before any test runs.
    QVERIFY(m_env.IsValid());
    m_edition = SettingsTestEnv::Edition();
    QCOMPARE(InitShippedSkin(), 3);
}

void TestMySettingView::init() {
    // The environment is reset before gConfig is made, so the new MyConfig reads fresh files.
    // Store then writes the old folder and "0", so every test starts from the same stored state.
    m_env.Reset();
    // A width of 1920 gives scale 1.0, as sizes_data pairs them, so the unscaled sizes such as
    // 468×150 hold in tests that do not set a width.
    SetSkinScaleForScreenWidth(1920);
    m_oldFolder = QDir::toNativeSeparators(m_env.Root() + QStringLiteral("/firmware-old"));
    QVERIFY(QDir().mkpath(m_oldFolder));
    gConfig = new MyConfig(*m_edition);
    Store(m_oldFolder, QStringLiteral("0"));
    m_host.calls.clear();
    m_chooserCalls.clear();
}

void TestMySettingView::cleanup() {
    // gConfig is global. Deleting and nulling it here pairs with the new in init, so no test sees
    // the previous test's object.
    delete gConfig;
    gConfig = nullptr;
}

// Both values go through the setters. The object is then deleted and built anew, so a view made
// next reads them as it would after a restart. deleteFile is given as text, as the file holds it;
// "2" is stored as 2.
void TestMySettingView::Store(const QString& downloadPath, const QString& deleteFile) {
    QVERIFY(gConfig->SetDownloadPath(downloadPath, true));
    QVERIFY(gConfig->SetIsDeleteFile(deleteFile.toInt()));
    delete gConfig;
    gConfig = new MyConfig(*m_edition);
}

// Views are frameless. Each gets the recording host and a chooser that records its call and
// returns an empty string, as a cancelled dialog would. Tests that need a pick replace the
// chooser.
std::unique_ptr<MySettingView> TestMySettingView::MakeView() {
    auto view = std::make_unique<MySettingView>(nullptr, Qt::FramelessWindowHint);
    view->SetHost(&m_host);
    view->SetFolderChooser(
        [this](QWidget* parent, const QString& caption, const QString& folder, QFileDialog::Options options) {
            // QVERIFY returns from the function it sits in, so it is wrapped in a void lambda to
            // run inside a chooser that must return a QString. It demands that the dialog passes a
            // parent.
            [&] { QVERIFY(parent != nullptr); }();
            m_chooserCalls << ChooserCall{caption, folder, options};
            return QString();
        });
    return view;
}

// A stored "1" from an older release must read as checked, just like "2".
void TestMySettingView::openingStoresNothing_data() {
    QTest::addColumn<QString>("deleteFile");
    QTest::addColumn<bool>("checked");
    QTest::newRow("stored 0: off") << "0" << false;
    QTest::newRow("stored 2: on, as the box stores it") << "2" << true;
    QTest::newRow("stored 1: on, as an older release stored it") << "1" << true;
}

// The dialog shows the stored values and neither writes the settings nor calls the device library.
void TestMySettingView::openingStoresNothing() {
    QFETCH(QString, deleteFile);
    QFETCH(bool, checked);
    Store(m_oldFolder, deleteFile);
    // Both the bytes and the modification time are kept, because rewriting the same contents would
    // leave the bytes equal but change the time.
    const QByteArray before = SettingsTestEnv::ReadAll(gConfig->GetFile());
    const QDateTime modified = QFileInfo(gConfig->GetFile()).lastModified();

    auto view = MakeView();
    view->ShowDownloadPath();
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));

    auto* path = Find<QLineEdit>(*view, "filePathLineEdit");
    QCOMPARE(path->text(), m_oldFolder);
    QVERIFY(path->isReadOnly());
    // A cursor at 0 keeps the start of a long path in view.
    QCOMPARE(path->cursorPosition(), 0);
    QCOMPARE(Find<QCheckBox>(*view, "deleteFileBox")->isChecked(), checked);
    QVERIFY(!Find<QLabel>(*view, "warningLbl")->isVisible());
    QCOMPARE(view->windowTitle(), QStringLiteral("Setting"));
    QCOMPARE(Find<QLabel>(*view, "fileDownloadLbl")->text(), QStringLiteral("Repair file download:"));
    // The folder button shows three middle dots.
    QCOMPARE(Find<QPushButton>(*view, "SettingPath")->text(), QString::fromUtf8("\u00b7\u00b7\u00b7"));
    QCOMPARE(Find<QPushButton>(*view, "selectBtn")->text(), QStringLiteral("Open"));

    view->close();
    // Showing and closing the dialog alone reaches neither the host nor the chooser.
    QVERIFY(m_host.calls.isEmpty());
    QVERIFY(m_chooserCalls.isEmpty());
    QCOMPARE(SettingsTestEnv::ReadAll(gConfig->GetFile()), before);
    QCOMPARE(QFileInfo(gConfig->GetFile()).lastModified(), modified);
}

// The stored value after each of two clicks. From "1", the first click unchecks to "0" and the
// second checks to "2", so the older value is gone after two clicks.
void TestMySettingView::deleteBox_data() {
    QTest::addColumn<QString>("deleteFile");
    QTest::addColumn<QString>("firstClick"); // stored value after it
    QTest::addColumn<QString>("secondClick");
    QTest::newRow("from 0") << "0"
                            << "2"
                            << "0";
    QTest::newRow("from 2") << "2"
                            << "0"
                            << "2";
    QTest::newRow("from 1") << "1"
                            << "0"
                            << "2";
}

// Each change is written at once and handed on as 1 or 0, whatever the box's own state value is.
void TestMySettingView::deleteBox() {
    QFETCH(QString, deleteFile);
    QFETCH(QString, firstClick);
    QFETCH(QString, secondClick);
    Store(m_oldFolder, deleteFile);
    auto view = MakeView();
    view->show();
    auto* box = Find<QCheckBox>(*view, "deleteFileBox");

    // Clicks half the box's height in from its left and top edges, where the indicator sits,
    // instead of at the widget's centre.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
    // Checked both in the file and in the live gConfig.
    QCOMPARE(StoredValue(QStringLiteral("isIsDeleteFile")), firstClick);
    QCOMPARE(gConfig->GetIsDeleteFile(), firstClick.toInt());
    // The host gets "delete 1" whenever the stored value is not "0", so a stored 2 reaches the
    // library as 1.
    QCOMPARE(m_host.calls, QStringList{QStringLiteral("delete %1").arg(firstClick != "0")});

    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
    QCOMPARE(StoredValue(QStringLiteral("isIsDeleteFile")), secondClick);
    QCOMPARE(m_host.calls.size(), 2);
    QCOMPARE(m_host.calls.last(), QStringLiteral("delete %1").arg(secondClick != "0"));
    // The folder is not touched by the box.
    QCOMPARE(StoredValue(QStringLiteral("DownloadPath")), m_oldFolder);
}

void TestMySettingView::chooseFolder_data() {
    QTest::addColumn<Pick>("pick");
    QTest::addColumn<qint64>("freeBytes");
    QTest::addColumn<QString>("warning"); // empty: the folder is taken
    QTest::addColumn<int>("drive");       // of a Drive pick, in DriveKinds()

    // kAskThePlatform leaves the real free-space query in place, so this row and the vanished
    // folder go through the platform.
    QTest::newRow("good folder, the platform asked") << Pick::NewFolder << kAskThePlatform << "" << -1;
    // 0x200000 is 2097152 bytes. It is accepted, while one byte less is refused, so the limit is 2
    // MiB inclusive.
    QTest::newRow("exactly 2 MiB free") << Pick::NewFolder << qint64(0x200000) << "" << -1;
    QTest::newRow("full drive") << Pick::NewFolder << qint64(0x200000 - 1) << kNoSpace << -1;
    QTest::newRow("nothing free") << Pick::NewFolder << qint64(0) << kNoSpace << -1;
    // -1, a query that failed, counts as no space.
    QTest::newRow("free space cannot be queried") << Pick::NewFolder << qint64(-1) << kNoSpace << -1;
    // This folder is never created. With the platform's query it ends in the space warning, not
    // the write one.
    QTest::newRow("folder gone since it was picked") << Pick::VanishedFolder << kAskThePlatform << kNoSpace << -1;
    // No one may create a file in /proc, root included.
    QTest::newRow("unwritable folder") << Pick::UnwritableFolder << kPlenty << kNotWritable << -1;
    // Drives whose files are not the user's alone: one that keeps no owners or permissions, as a desktop mounts a
    // FAT or NTFS drive, or one that gives every file another account; the same kinds showing files as their
    // owner's alone, or refusing only names that begin with a dot, are as good as any. The run finds the same there.
    for (size_t kind = 0; kind < DriveKinds().size(); ++kind)
        QTest::addRow("a drive: %s", DriveKinds()[kind].name)
            << Pick::Drive << kPlenty << WarningFor(DriveKinds()[kind].found) << int(kind);
    // The chooser returns an empty string. There is no warning and nothing is stored.
    QTest::newRow("cancelled dialog") << Pick::Nothing << kPlenty << "" << -1;
}

// A folder is taken only with room and write access: stored at once, shown and handed on. Otherwise the
// warning says why and the old folder stays in force in the settings, the field and the device library.
void TestMySettingView::chooseFolder() {
    QFETCH(Pick, pick);
    QFETCH(qint64, freeBytes);
    QFETCH(QString, warning);
    QFETCH(int, drive);
    // What the chooser will return. It stays empty for Pick::Nothing.
    QString answer;
    // Held for the whole test body, so the drive is still there for the view's check and for the
    // emptiness check at the end.
    std::unique_ptr<SharedDrive> mounted;
    switch (pick) {
    case Pick::NewFolder:
        answer = m_env.Root() + QStringLiteral("/firmware-new");
        QVERIFY(QDir().mkpath(answer));
        break;
    case Pick::UnwritableFolder:
        answer = QStringLiteral("/proc");
        break;
    case Pick::VanishedFolder:
        answer = m_env.Root() + QStringLiteral("/firmware-gone");
        break;
    case Pick::Drive: {
        const DriveKind& kind = DriveKinds()[size_t(drive)];
        mounted = std::make_unique<SharedDrive>(QString::fromLatin1(kind.options), kind.names);
        // The row is skipped, with the drive's own reason, where it cannot be mounted.
        if (!mounted->mounted())
            QSKIP(mounted->why.c_str());
        answer = QString::fromStdString(mounted->path);
        break;
    }
    case Pick::Nothing:
        break;
    }
    // Whether the folder should be taken follows from the row alone: only when something was
    // picked and no warning is expected.
    const bool taken = pick != Pick::Nothing && warning.isEmpty();

    auto view = MakeView();
    // Replaces MakeView's chooser. It captures answer by reference.
    view->SetFolderChooser([&](QWidget*, const QString& caption, const QString& folder, QFileDialog::Options options) {
        m_chooserCalls << ChooserCall{caption, folder, options};
        return answer;
    });
    QStringList asked;
    // Only rows with a set answer replace the query. asked collects each folder the query
    // received.
    if (freeBytes != kAskThePlatform) {
        view->SetFreeSpaceQuery([&](const QString& folder) {
            asked << folder;
            return freeBytes;
        });
    }
    view->ShowDownloadPath();
    view->show();
    // Read after show, so a refusal can be shown to leave the file unchanged byte for byte.
    const QByteArray before = SettingsTestEnv::ReadAll(gConfig->GetFile());

    QTest::mouseClick(Find<QPushButton>(*view, "SettingPath"), Qt::LeftButton);

    QCOMPARE(m_chooserCalls.size(), 1);
    QCOMPARE(m_chooserCalls.first().caption, QStringLiteral("Open Directory"));
    QCOMPARE(m_chooserCalls.first().folder, m_oldFolder);
    // ShowDirsOnly alone here. Only the start without a stored folder adds DontResolveSymlinks.
    QCOMPARE(m_chooserCalls.first().options, QFileDialog::Options(QFileDialog::ShowDirsOnly));
    // The query is asked exactly once, with exactly the picked path.
    if (freeBytes != kAskThePlatform && pick != Pick::Nothing)
        QCOMPARE(asked, QStringList{answer});

    auto* path = Find<QLineEdit>(*view, "filePathLineEdit");
    auto* warningLabel = Find<QLabel>(*view, "warningLbl");
    QCOMPARE(warningLabel->isVisible(), !warning.isEmpty());
    if (!warning.isEmpty())
        QCOMPARE(warningLabel->text(), warning);
    if (taken) {
        // With native separators, as the folder is stored, shown and handed on.
        const QString native = QDir::toNativeSeparators(answer);
        QCOMPARE(path->text(), native);
        QCOMPARE(path->cursorPosition(), 0);
        QCOMPARE(gConfig->GetDownloadPath(), native);
        QCOMPARE(StoredValue(QStringLiteral("DownloadPath")), native);
        QCOMPARE(m_host.calls, QStringList{QStringLiteral("folder ") + native});
        // A taken folder clears any folder problem.
        QCOMPARE(view->GetFolderProblem(), MySettingView::FolderProblem::None);
    } else {
        QCOMPARE(path->text(), m_oldFolder);
        QCOMPARE(gConfig->GetDownloadPath(), m_oldFolder);
        QCOMPARE(SettingsTestEnv::ReadAll(gConfig->GetFile()), before);
        QVERIFY(m_host.calls.isEmpty());
    }
    // Checking a folder leaves nothing behind in it.
    if (pick == Pick::NewFolder || mounted)
        QVERIFY(QDir(answer).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

// A refused folder grows the dialog and its frame for the warning; a good folder afterwards takes the
// warning away and both return to their size.
void TestMySettingView::goodFolderAfterARefusal() {
    const QString good = m_env.Root() + QStringLiteral("/firmware-new");
    QVERIFY(QDir().mkpath(good));
    // Released from its unique_ptr because the view goes into the frame below.
    auto* view = MakeView().release();
    // The query reads this by reference. The 0 refuses the first pick; the value then becomes
    // kPlenty for the second.
    qint64 freeBytes = 0;
    view->SetFolderChooser([&](QWidget*, const QString&, const QString&, QFileDialog::Options) { return good; });
    view->SetFreeSpaceQuery([&](const QString&) { return freeBytes; });
    ChildFrame frame(view, nullptr, CAbstractFrame::FRAME_CLOSE, QPixmap(), 0);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    // The view is 468×150 at scale 1.0 before any warning.
    QCOMPARE(view->size(), QSize(468, 150));
    // Kept so the test can see the frame return to this height.
    const int frameHeight = frame.height();
    auto* warningLabel = Find<QLabel>(*view, "warningLbl");

    // Called directly instead of through a button click.
    view->SltSelectFile();
    QVERIFY(warningLabel->isVisible());
    QVERIFY(view->height() >= 150);
    // QTRY, because the frame follows the view only after later events. The view's geometry is
    // relative to the frame, so it is moved by the frame's top-left corner before the two are
    // compared.
    QTRY_VERIFY(frame.geometry().contains(view->geometry().translated(frame.geometry().topLeft())));
    QCOMPARE(view->GetFolderProblem(), MySettingView::FolderProblem::NotEnoughSpace);
    QVERIFY(m_host.calls.isEmpty());

    freeBytes = kPlenty;
    view->SltSelectFile();
    QVERIFY(!warningLabel->isVisible());
    QCOMPARE(view->GetFolderProblem(), MySettingView::FolderProblem::None);
    QCOMPARE(view->size(), QSize(468, 150));
    QTRY_COMPARE(frame.height(), frameHeight);
    QCOMPARE(m_host.calls, QStringList{QStringLiteral("folder ") + good});
    QCOMPARE(Find<QLineEdit>(*view, "filePathLineEdit")->text(), good);
}

// With no stored folder the dialog starts in the user's home folder, without following links there.
void TestMySettingView::noStoredFolderStartsAtHome() {
    // The empty path is set on the live gConfig, without rebuilding it.
    QVERIFY(gConfig->SetDownloadPath(QString(), true));
    auto view = MakeView();
    view->ShowDownloadPath();
    view->show();
    QCOMPARE(Find<QLineEdit>(*view, "filePathLineEdit")->text(), QString());
    QTest::mouseClick(Find<QPushButton>(*view, "SettingPath"), Qt::LeftButton);
    QCOMPARE(m_chooserCalls.size(), 1);
    // The chooser starts at QDir::homePath(), which in this environment is the test's own home
    // folder.
    QCOMPARE(m_chooserCalls.first().folder, QDir::homePath());
    QCOMPARE(QDir(m_chooserCalls.first().folder), QDir(m_env.Home()));
    // DontResolveSymlinks is added only for this home start.
    QCOMPARE(m_chooserCalls.first().options,
             QFileDialog::Options(QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks));
    QVERIFY(m_host.calls.isEmpty());
}

// "Open" hands the folder in the field to the desktop's file manager.
void TestMySettingView::openShowsTheFolder() {
    // Records the file URLs handed to the desktop instead of opening them.
    UrlRecorder desktop({QStringLiteral("file")});
    auto view = MakeView();
    view->ShowDownloadPath();
    view->show();
    QTest::mouseClick(Find<QPushButton>(*view, "selectBtn"), Qt::LeftButton);
    // The URL is made from the folder in the field, with native separators.
    QCOMPARE(desktop.opened, QList<QUrl>{QUrl::fromLocalFile(m_oldFolder)});
    QVERIFY(m_host.calls.isEmpty());
}

void TestMySettingView::sizes_data() {
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<double>("scale");
    QTest::newRow("1.0") << 1920 << 1.0;
    // A width of 3840 gives scale 1.5.
    QTest::newRow("1.5") << 3840 << 1.5;
}

void TestMySettingView::sizes() {
    QFETCH(int, screenWidth);
    QFETCH(double, scale);
    SetSkinScaleForScreenWidth(screenWidth);
    // Truncated to int. At 1.5, 468×150 becomes 702×225, a field height of 22 becomes 33, 24×22
    // becomes 36×33, and 80×24 becomes 120×36.
    const auto sized = [scale](int w, int h) { return QSize(int(w * scale), int(h * scale)); };
    auto view = MakeView();
    view->show();
    QCOMPARE(view->size(), sized(468, 150));
    QCOMPARE(Find<QLineEdit>(*view, "filePathLineEdit")->height(), int(22 * scale));
    QCOMPARE(Find<QPushButton>(*view, "SettingPath")->size(), sized(24, 22));
    QCOMPARE(Find<QPushButton>(*view, "selectBtn")->size(), sized(80, 24));
}

// A change of language gives the form's texts anew and keeps a warning on show readable.
void TestMySettingView::otherLanguage() {
    auto view = MakeView();
    // /proc with plenty of space is refused as not writable, so the warning is showing before the
    // language changes.
    view->SetFolderChooser(
        [](QWidget*, const QString&, const QString&, QFileDialog::Options) { return QStringLiteral("/proc"); });
    view->SetFreeSpaceQuery([](const QString&) { return kPlenty; });
    view->ShowDownloadPath();
    view->show();
    view->SltSelectFile();
    // German is loaded after the warning is shown. Retranslate must then redo both the form texts
    // and the warning.
    QVERIFY(LoadTranslator(QStringLiteral("de"), RuntimeLanguageFolder(), QStringLiteral("Mendra")));
    view->Retranslate();
    // Looks each text up and requires the translation to differ from the English, so a missing
    // entry fails. QVERIFY2 is wrapped in a void lambda because this lambda returns a QString.
    const auto german = [](const char* context, const char* text) {
        const QString translated = QCoreApplication::translate(context, text);
        [&] { QVERIFY2(translated != QLatin1String(text), text); }();
        return translated;
    };
    // Form texts are looked up in the "SettingView" context and the view's own texts in
    // "MySettingView".
    QCOMPARE(view->windowTitle(), german("SettingView", "Setting"));
    QCOMPARE(Find<QLabel>(*view, "fileDownloadLbl")->text(), german("SettingView", "Repair file download:"));
    QCOMPARE(Find<QPushButton>(*view, "selectBtn")->text(), german("SettingView", "Open"));
    QCOMPARE(Find<QCheckBox>(*view, "deleteFileBox")->text(),
             german("SettingView", "Automatically delete the file after completion"));
    auto* warningLabel = Find<QLabel>(*view, "warningLbl");
    QVERIFY(warningLabel->isVisible());
    QCOMPARE(warningLabel->text(), german("MySettingView", kNotWritable));
    // The field keeps the old folder, since /proc was refused.
    QCOMPARE(Find<QLineEdit>(*view, "filePathLineEdit")->text(), m_oldFolder);

    // The folder dialog asks in the new language too.
    view->SetFolderChooser(
        [this](QWidget*, const QString& caption, const QString& folder, QFileDialog::Options options) {
            m_chooserCalls << ChooserCall{caption, folder, options};
            return QString();
        });
    // Picks again, to see the chooser's caption in German.
    view->SltSelectFile();
    QCOMPARE(m_chooserCalls.size(), 1);
    QCOMPARE(m_chooserCalls.first().caption, german("MySettingView", "Open Directory"));
    // English is restored so later tests compare English texts.
    QVERIFY(LoadTranslator(QStringLiteral("en"), RuntimeLanguageFolder(), QStringLiteral("Mendra")));
}

void TestMySettingView::warningFitsInEveryLanguage_data() {
    QTest::addColumn<QString>("language");
    // Of the folder picked: "full", "unwritable", "open to all" or "another account's".
    QTest::addColumn<QString>("problem");
    // Five languages times four problems give 20 rows.
    for (const char* language : {"en", "zh", "fr", "jp", "de"}) {
        for (const char* problem : {"full", "unwritable", "open to all", "another account's"})
            QTest::addRow("%s, %s", language, problem) << language << problem;
    }
}

// However long the warning runs in a language, it is shown whole, between the path field and the box.
void TestMySettingView::warningFitsInEveryLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, problem);
    std::unique_ptr<SharedDrive> drive;
    // "unwritable" picks /proc. "full" picks home and answers zero free bytes. The two drive
    // problems replace the folder with a drive mounted with their own options.
    QString folder = problem == QLatin1String("unwritable") ? QStringLiteral("/proc") : m_env.Home();
    if (problem == QLatin1String("open to all") || problem == QLatin1String("another account's")) {
        drive = std::make_unique<SharedDrive>(problem == QLatin1String("open to all")
                                                  ? QStringLiteral("--perms=a+rwX")
                                                  : QStringLiteral("--force-user=nobody --perms=go-w"));
        if (!drive->mounted())
            QSKIP(drive->why.c_str());
        folder = QString::fromStdString(drive->path);
    }
    QVERIFY(LoadTranslator(language, RuntimeLanguageFolder(), QStringLiteral("Mendra")));
    auto view = MakeView();
    view->SetFolderChooser([&](QWidget*, const QString&, const QString&, QFileDialog::Options) { return folder; });
    // Zero bytes for "full"; plenty of space for every other problem.
    view->SetFreeSpaceQuery([&](const QString&) { return problem == QLatin1String("full") ? qint64(0) : kPlenty; });
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    view->SltSelectFile();
    // Lets the layout place the warning before its geometry is read.
    QApplication::processEvents();

    auto* warningLabel = Find<QLabel>(*view, "warningLbl");
    QVERIFY(warningLabel->isVisible());
    QVERIFY(!warningLabel->text().isEmpty());
    const QRect warning = warningLabel->geometry();
    // heightForWidth gives the height the wrapped text needs at the label's width. A shorter label
    // would cut the warning off.
    QVERIFY2(
        warning.height() >= warningLabel->heightForWidth(warning.width()),
        qPrintable(QStringLiteral("%1 < %2").arg(warning.height()).arg(warningLabel->heightForWidth(warning.width()))));
    const QRect field = Find<QLineEdit>(*view, "filePathLineEdit")->geometry();
    auto* deleteBox = Find<QCheckBox>(*view, "deleteFileBox");
    const QRect box = deleteBox->geometry();
    // Strict vertical order: the field, then the warning, then the box, with the box fully inside
    // the view.
    QVERIFY(field.bottom() < warning.top());
    QVERIFY(warning.bottom() < box.top());
    QVERIFY(box.bottom() < view->height());
    QVERIFY(box.height() >= deleteBox->sizeHint().height());
    // The width stays fixed; only the height grows for a long warning.
    QCOMPARE(view->width(), 468);
    // English is restored for the tests that follow.
    QVERIFY(LoadTranslator(QStringLiteral("en"), RuntimeLanguageFolder(), QStringLiteral("Mendra")));
}

QTEST_MAIN(TestMySettingView)
#include "moc_UrlRecorder.cpp"
#include "tst_mysettingview.moc"
