// The "Bug Report" dialog: its look when new, what "Submit" hands to the program, each display state of a
// send by object name and exact text, the stop when it closes, the remembered sender, and its texts in
// another language.

#include "FindWidget.h"
#include "FrameworkSkin.h"
#include "UnattachableFile.h"
#include "app/EditionData.h"
#include "app/Language.h"
#include "app/MendraData.h"
#include "app/MyConfig.h"
#include "app/TextUtils.h"
#include "dialogs/BugReportViewHost.h"
#include "dialogs/MyBugReportView.h"
#include "framework/ChildFrame.h"
#include "framework/MyButton.h"
#include "framework/TitleBar.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <functional>
#include <memory>

// Lets BugReportViewState serve as a QTest data column and a QList element in states_data.
Q_DECLARE_METATYPE(BugReportViewState)

namespace {

// What the host read from the dialog at the moment of a SendBugReport call.
struct Handover {
    QString name;
    QString email;
    QString description;
    QString attachment;
};

// The program's side as the dialog sees it: it records what it is handed and, when told to, answers as
// the sending side does.
class RecordingHost : public BugReportViewHost {
public:
    bool IsBugReportSetUp() override { return setUp; }
    // The handover is recorded before onSend runs, so it counts even when onSend starts nothing.
    void SendBugReport(BugReportDisplay* view) override {
        handovers << Handover{view->Name(), view->Email(), view->Content(), view->AttachmentPath()};
        if (onSend)
            onSend(view);
    }
    // Every stop is recorded, but only a dialog that says it is sending is moved to Stopped. An
    // idle dialog keeps its state.
    void StopBugReport(BugReportDisplay* view) override {
        stops << view;
        if (view->IsSending())
            view->SetState(BugReportViewState::Stopped);
    }
    void BugReportViewDestroyed(BugReportDisplay* view) override { destroyed << view; }
    QString SupportedFilesFilter() override { return QStringLiteral("Supported Files (*.png;*.jpg);;"); }

    bool setUp = true;
    // When empty, a send starts nothing and the dialog stays Idle.
    std::function<void(BugReportDisplay*)> onSend;
    QList<Handover> handovers;
    QList<BugReportDisplay*> stops;
    QList<BugReportDisplay*> destroyed;
};

// How the sending side starts a send it accepts.
void StartSend(BugReportDisplay* view) {
    // The progress is reset before the state changes, so a new send starts at 0 even after an
    // earlier one reached 80.
    view->SetProgress(0);
    view->ShowEmailValid();
    view->SetState(BugReportViewState::Sending);
}

// The sending side's checks before a send: the address, then the description.
void CheckThenSend(BugReportDisplay* view) {
    view->SetProgress(0);
    if (!IsValidEmail(view->Email())) {
        view->ShowEmailInvalid();
        return;
    }
    view->ShowEmailValid();
    if (view->Content().isEmpty())
        return;
    view->SetState(BugReportViewState::Sending);
}

QString LabelText(const QWidget& view, const char* name) {
    return Find<QLabel>(view, name)->text();
}

// Shown within the dialog (the dialog itself may sit in a hidden frame).
bool Shown(const QWidget& view, const char* name) {
    // isVisibleTo(&view) ignores whether the dialog's own window is visible and looks only within
    // the dialog.
    return Find<QWidget>(view, name)->isVisibleTo(&view);
}

void Click(const QWidget& view, const char* name) {
    QTest::mouseClick(Find<QPushButton>(view, name), Qt::LeftButton);
}

// A dialog that goes away during a send, and one that goes away idle.
void AddSendingRows() {
    QTest::addColumn<bool>("sending");
    QTest::newRow("while sending") << true;
    QTest::newRow("idle") << false;
}

// These texts are compared exactly, with their colour markup.
const char kNotSetUp[] = "Bug reports are not set up on this installation.";
const char kSent[] = "<font color=#1fa97a>Bug Report sent successful!</font>";
const char kFailed[] = "<font color=#e5484d>Bug Report sent failed!</font>";

// The language is set before the translator is loaded from the runtime directory's Language
// folder. The load result is returned so callers can QVERIFY it.
bool UseLanguage(const char* code) {
    gAppData->Language = QLatin1String(code);
    return LoadTranslator(QLatin1String(code), qEnvironmentVariable("MENDRA_RUNTIME_DIR") + "/Language",
                          QStringLiteral("Mendra"));
}

} // namespace

class TestMyBugReportView : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void newView_data();
    void newView();
    void chinesePromptHeight();
    void submitHandsOverWhatIsTyped_data();
    void submitHandsOverWhatIsTyped();
    void attachment();
    void states_data();
    void states();
    void progress_data();
    void progress();
    void results_data();
    void results();
    void secondSubmitWhileSending();
    void retryAfterFailure();
    void notSetUp();
    void addressCheck_data();
    void addressCheck();
    void fieldMarks_data();
    void fieldMarks();
    void descriptionEdited_data();
    void descriptionEdited();
    void attachmentSizeWhenChosen_data();
    void attachmentSizeWhenChosen();
    void attachmentThatCannotBeAttached_data();
    void attachmentThatCannotBeAttached();
    void closingStopsTheSend_data();
    void closingStopsTheSend();
    void destroyedView_data();
    void destroyedView();
    void remembersTheSender();
    void otherLanguage();

private:
    // Serves as HOME and XDG_DATA_HOME, so anything the configuration writes stays inside this
    // temporary folder.
    QTemporaryDir m_home;
};

void TestMyBugReportView::initTestCase() {
    QVERIFY(m_home.isValid());
    // The environment is set before LoadEditionData and before MyConfig is built, so both see the
    // temporary home.
    qputenv("HOME", m_home.filePath(QStringLiteral("home")).toUtf8());
    qputenv("XDG_DATA_HOME", m_home.filePath(QStringLiteral("data")).toUtf8());
    QVERIFY(LoadEditionData());
    // The global configuration is made once here and deleted in cleanupTestCase.
    gConfig = new MyConfig();
    QCOMPARE(InitShippedSkin(), int(SkinManager::StatusFound));
}

// Each test starts at scale 1.0 in English, with no remembered sender.
void TestMyBugReportView::init() {
    SetSkinScaleForScreenWidth(1920);
    QVERIFY(UseLanguage("en"));
    gConfig->SetCustomName(QString(), false);
    gConfig->SetCustomEmail(QString(), false);
}

void TestMyBugReportView::cleanupTestCase() {
    delete gConfig;
    gConfig = nullptr;
}

void TestMyBugReportView::newView_data() {
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<QString>("storedEmail");
    QTest::newRow("nothing stored at 1.0") << 1920 << ""
                                           << "";
    QTest::newRow("sender stored at 1.0") << 1920 << "Erika Müller"
                                          << "erika@example.com";
    QTest::newRow("sender stored at 1.5") << 3840 << "Erika Müller"
                                          << "erika@example.com";
}

void TestMyBugReportView::newView() {
    QFETCH(int, screenWidth);
    QFETCH(QString, storedName);
    QFETCH(QString, storedEmail);
    SetSkinScaleForScreenWidth(screenWidth);
    gConfig->SetCustomName(storedName, false);
    gConfig->SetCustomEmail(storedEmail, false);
    // The skin part is switched away first; the check at the end proves that building or showing
    // the dialog selects "Message".
    SkinManager::Instance()->ChangePart(QStringLiteral("Successful"));

    MyBugReportView view(nullptr, Qt::FramelessWindowHint);
    view.show();
    const auto scaled = [](int w, int h) { return QSize(UiScaled(w), UiScaled(h)); };
    QCOMPARE(view.windowTitle(), QStringLiteral("Bug Report"));
    QCOMPARE(LabelText(view, "PromptLabel"), QStringLiteral("Please send us the questions you encountered during the "
                                                            "use of this software. We will answer you as soon as we "
                                                            "receive it."));
    auto* email = Find<QLineEdit>(view, "EmailEdit");
    auto* name = Find<QLineEdit>(view, "NameEdit");
    auto* description = Find<QTextEdit>(view, "textEdit");
    QCOMPARE(email->text(), storedEmail);
    QCOMPARE(name->text(), storedName);
    QCOMPARE(email->placeholderText(), QStringLiteral("Email"));
    QCOMPARE(name->placeholderText(), QStringLiteral("Name"));
    QCOMPARE(description->placeholderText(), QStringLiteral("If you have encountered some problems or received an "
                                                            "error,please send us your details or screenshots."));
    QVERIFY(description->toPlainText().isEmpty());
    QCOMPARE(Find<QPushButton>(view, "SubmitButton")->text(), QStringLiteral("Submit"));
    QCOMPARE(Find<QPushButton>(view, "AttachButton")->text(), QStringLiteral("Attach File"));
    for (const char* hidden : {"WarningLbl", "BRStateLbl", "progressBar"})
        QVERIFY2(!Shown(view, hidden), hidden);
    QVERIFY(LabelText(view, "WarningLbl").isEmpty());
    QVERIFY(LabelText(view, "BRStateLbl").isEmpty());
    auto* bar = Find<QProgressBar>(view, "progressBar");
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 100);
    QCOMPARE(bar->value(), 0);
    QVERIFY(!bar->isTextVisible());
    QCOMPARE(view.GetState(), BugReportViewState::Idle);
    QVERIFY(!view.IsSending());
    QVERIFY(view.AttachmentPath().isEmpty());

    QCOMPARE(view.size(), scaled(468, 350));
    QCOMPARE(Find<QPushButton>(view, "SubmitButton")->size(), scaled(120, 32));
    QCOMPARE(name->size(), scaled(134, 20));
    QCOMPARE(email->size(), scaled(280, 20));
    QCOMPARE(description->height(), UiScaled(160));
    QCOMPARE(Find<QPushButton>(view, "SubmitButton")->focusPolicy(), Qt::NoFocus);

    // Each widget's STYLE_KEY property selects its skin style; the email and name fields share one
    // key.
    const QList<QPair<const char*, const char*>> keys{
        {"PromptLabel", "BUG_PROMPT"},  {"EmailEdit", "BUG_INFOEDIT"},      {"NameEdit", "BUG_INFOEDIT"},
        {"SubmitButton", "BUG_BTN"},    {"AttachButton", "BUG_ATTACH_BTN"}, {"WarningLbl", "BUG_WARNING"},
        {"progressBar", "BR_PROGRESS"}, {"textEdit", "BUG_TEXT_EDIT"}};
    for (const auto& key : keys)
        QCOMPARE(Find<QWidget>(view, key.first)->property("STYLE_KEY").toString(), QLatin1String(key.second));
    QCOMPARE(SkinManager::Instance()->GetCurrentPart(), QStringLiteral("Message"));
}

// Only the Chinese edition fixes the prompt's height; another language gives the prompt its lines back.
void TestMyBugReportView::chinesePromptHeight() {
    SetSkinScaleForScreenWidth(3840);
    QVERIFY(UseLanguage("zh"));
    MyBugReportView view;
    view.show();
    auto* prompt = Find<QLabel>(view, "PromptLabel");
    QCOMPARE(prompt->height(), UiScaled(40));
    view.Retranslate();
    QCOMPARE(prompt->minimumHeight(), UiScaled(40));
    QCOMPARE(prompt->maximumHeight(), UiScaled(40));

    QVERIFY(UseLanguage("de"));
    view.Retranslate();
    QCOMPARE(prompt->minimumHeight(), 0);
    QCOMPARE(prompt->maximumHeight(), QWIDGETSIZE_MAX);
}

void TestMyBugReportView::submitHandsOverWhatIsTyped_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("attachment");
    QTest::newRow("plain") << "Erika"
                           << "erika@example.com"
                           << "The repair stopped at 42 %."
                           << "";
    QTest::newRow("attachment with blanks") << "Erika"
                                            << "erika@example.com"
                                            << "See the picture."
                                            << "/tmp/my pictures/screen shot 1.png";
    QTest::newRow("non-ASCII and lines") << "Jürgen 王"
                                         << "jürgen@example.com"
                                         << "Zeile 1\nZeile 2\n.\nÄnde"
                                         << "/tmp/bild.jpg";
    QTest::newRow("blanks kept") << "  Erika  "
                                 << " erika@example.com "
                                 << "  text  "
                                 << "";
    // The dialog checks nothing: the program decides what an empty form means.
    QTest::newRow("empty form") << ""
                                << ""
                                << ""
                                << "";
}

// Each click hands the dialog over once; the program reads exactly what was typed and chosen.
void TestMyBugReportView::submitHandsOverWhatIsTyped() {
    QFETCH(QString, name);
    QFETCH(QString, email);
    QFETCH(QString, description);
    QFETCH(QString, attachment);
    RecordingHost host;
    MyBugReportView view;
    view.SetHost(&host);
    // The file chooser is replaced by one that returns the row's path, so an empty path stands for
    // a cancelled choice.
    view.SetAttachmentChooser([&](QWidget*, const QString&, const QString&, const QString&) { return attachment; });
    view.show();
    Find<QLineEdit>(view, "NameEdit")->setText(name);
    Find<QLineEdit>(view, "EmailEdit")->setText(email);
    Find<QTextEdit>(view, "textEdit")->setPlainText(description);
    // The attachment is chosen before Submit, so AttachmentPath holds it at the handover.
    Click(view, "AttachButton");

    Click(view, "SubmitButton");
    QCOMPARE(host.handovers.size(), 1);
    const Handover& handed = host.handovers.first();
    QCOMPARE(handed.name, name);
    QCOMPARE(handed.email, email);
    QCOMPARE(handed.description, description);
    QCOMPARE(handed.attachment, attachment);
    // Nothing was started, so the dialog shows nothing new.
    QCOMPARE(view.GetState(), BugReportViewState::Idle);
    QVERIFY(!Shown(view, "progressBar"));
    QVERIFY(!Shown(view, "BRStateLbl"));

    // A second click is handed over again; nothing in the dialog blocks a repeat.
    Click(view, "SubmitButton");
    QCOMPARE(host.handovers.size(), 2);
}

// The file dialog gets its caption, the data folder and the program's filter; a cancelled choice takes the
// former attachment back.
void TestMyBugReportView::attachment() {
    RecordingHost host;
    MyBugReportView view;
    view.SetHost(&host);
    struct Call {
        QWidget* parent;
        QString caption, folder, filter;
    };
    QList<Call> calls;
    // The first click gets a path and the second an empty string, a cancelled choice; takeFirst
    // hands them out in that order.
    QStringList answers{QStringLiteral("/tmp/shots/screen shot.png"), QString()};
    view.SetAttachmentChooser(
        [&](QWidget* parent, const QString& caption, const QString& folder, const QString& filter) {
            calls << Call{parent, caption, folder, filter};
            return answers.takeFirst();
        });
    view.show();
    auto* button = Find<QPushButton>(view, "AttachButton");

    Click(view, "AttachButton");
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].parent, &view);
    QCOMPARE(calls[0].caption, QStringLiteral("Add Attachment"));
    QCOMPARE(calls[0].folder, gConfig->GetDataDir());
    QCOMPARE(calls[0].filter, QStringLiteral("Supported Files (*.png;*.jpg);;"));
    QCOMPARE(view.AttachmentPath(), QStringLiteral("/tmp/shots/screen shot.png"));
    // The button shows only the file name, while the tooltip shows the full path.
    QCOMPARE(button->text(), QStringLiteral("Attachment: screen shot.png"));
    QCOMPARE(button->toolTip(), QStringLiteral("/tmp/shots/screen shot.png"));

    Click(view, "AttachButton");
    QCOMPARE(calls.size(), 2);
    QVERIFY(view.AttachmentPath().isEmpty());
    QCOMPARE(button->text(), QStringLiteral("Attach File"));
    QVERIFY(button->toolTip().isEmpty());
}

// Each row lists SetState calls in order and the expected state, sending flag, and visibility of
// the progress bar and result label.
void TestMyBugReportView::states_data() {
    QTest::addColumn<QList<BugReportViewState>>("steps");
    QTest::addColumn<BugReportViewState>("state");
    QTest::addColumn<bool>("sending");
    QTest::addColumn<bool>("progress");
    QTest::addColumn<bool>("label");
    using S = BugReportViewState;
    QTest::newRow("sending") << QList<S>{S::Sending} << S::Sending << true << true << false;
    QTest::newRow("sending, finished") << QList<S>{S::Sending, S::Finished} << S::Finished << false << false << true;
    QTest::newRow("sending, stopped") << QList<S>{S::Sending, S::Stopped} << S::Stopped << false << true << false;
    QTest::newRow("finished, stopped keeps the label")
        << QList<S>{S::Sending, S::Finished, S::Stopped} << S::Stopped << false << true << true;
    QTest::newRow("finished, sending again")
        << QList<S>{S::Sending, S::Finished, S::Sending} << S::Sending << true << true << false;
    QTest::newRow("back to idle") << QList<S>{S::Sending, S::Finished, S::Idle} << S::Idle << false << false << false;
    // 42 is outside the enumeration; the dialog ignores it and stays in Sending.
    QTest::newRow("an unknown state changes nothing")
        << QList<S>{S::Sending, static_cast<S>(42)} << S::Sending << true << true << false;
}

void TestMyBugReportView::states() {
    QFETCH(QList<BugReportViewState>, steps);
    QFETCH(BugReportViewState, state);
    QFETCH(bool, sending);
    QFETCH(bool, progress);
    QFETCH(bool, label);
    MyBugReportView view;
    view.show();
    // The label text is set before any state, and the last check shows that no state change
    // rewrites it.
    view.SetStateText(QStringLiteral("<b>done</b>"));
    for (const BugReportViewState step : steps)
        view.SetState(step);
    QCOMPARE(view.GetState(), state);
    QCOMPARE(view.IsSending(), sending);
    QCOMPARE(Shown(view, "progressBar"), progress);
    QCOMPARE(Shown(view, "BRStateLbl"), label);
    QCOMPARE(LabelText(view, "BRStateLbl"), QStringLiteral("<b>done</b>"));
    // Submit stays visible in every state.
    QVERIFY(Shown(view, "SubmitButton"));
}

void TestMyBugReportView::progress_data() {
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("shown");
    QTest::newRow("start") << 0 << 0;
    QTest::newRow("a third") << 33 << 33;
    QTest::newRow("all") << 100 << 100;
    // Values are clamped to 0..100: 140 shows as 100 and -5 as 0.
    QTest::newRow("past the estimate") << 140 << 100;
    QTest::newRow("below zero") << -5 << 0;
}

void TestMyBugReportView::progress() {
    QFETCH(int, percent);
    QFETCH(int, shown);
    MyBugReportView view;
    view.show();
    view.SetState(BugReportViewState::Sending);
    // Starting at 50 means a clamped result of 0 or 100 can only come from clamping, not from a
    // bar left unchanged.
    view.SetProgress(50);
    view.SetProgress(percent);
    QCOMPARE(Find<QProgressBar>(view, "progressBar")->value(), shown);
    QVERIFY(Shown(view, "progressBar"));
}

void TestMyBugReportView::results_data() {
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QString>("text");
    QTest::newRow("sent") << true << kSent;
    QTest::newRow("failed") << false << kFailed;
}

// The end of a send: progress gone, the result in the skin's colour, the sending mark cleared.
void TestMyBugReportView::results() {
    QFETCH(bool, sent);
    QFETCH(QString, text);
    RecordingHost host;
    host.onSend = StartSend;
    MyBugReportView view;
    view.SetHost(&host);
    view.show();
    // StartSend runs from the click, so ShowResult ends a real send.
    Click(view, "SubmitButton");
    view.SetProgress(70);
    view.ShowResult(sent);
    QCOMPARE(view.GetState(), BugReportViewState::Finished);
    QVERIFY(!view.IsSending());
    QVERIFY(!Shown(view, "progressBar"));
    QVERIFY(Shown(view, "BRStateLbl"));
    QCOMPARE(LabelText(view, "BRStateLbl"), text);
    // The result label must be at least UiScaled(200) wide.
    QVERIFY(Find<QLabel>(view, "BRStateLbl")->width() >= UiScaled(200));
}

// A second "Submit" during a send is handed over as well: the program answers it (it sends one report at a
// time). The running send's display stays, and only the sender of the accepted report is remembered.
void TestMyBugReportView::secondSubmitWhileSending() {
    RecordingHost host;
    // Only the first submit starts a send; the second, with the name "Max", is handed over while
    // the running send goes on.
    host.onSend = [](BugReportDisplay* view) {
        if (!view->IsSending())
            StartSend(view);
    };
    MyBugReportView view;
    view.SetHost(&host);
    view.show();
    Find<QLineEdit>(view, "NameEdit")->setText(QStringLiteral("Erika"));
    Find<QLineEdit>(view, "EmailEdit")->setText(QStringLiteral("erika@example.com"));
    Click(view, "SubmitButton");
    view.SetProgress(40);
    Find<QLineEdit>(view, "NameEdit")->setText(QStringLiteral("Max"));
    Click(view, "SubmitButton");

    QCOMPARE(host.handovers.size(), 2);
    QCOMPARE(host.handovers[1].name, QStringLiteral("Max"));
    QCOMPARE(view.GetState(), BugReportViewState::Sending);
    QVERIFY(view.IsSending());
    QCOMPARE(Find<QProgressBar>(view, "progressBar")->value(), 40);
    // The name is remembered when a send is accepted, so "Erika" stays.
    QCOMPARE(gConfig->GetCustomName(), QStringLiteral("Erika"));
}

// A failed send, then "Submit" (or the program's own retry): the same report again, shown as a new send.
void TestMyBugReportView::retryAfterFailure() {
    RecordingHost host;
    host.onSend = StartSend;
    MyBugReportView view;
    view.SetHost(&host);
    view.SetAttachmentChooser(
        [](QWidget*, const QString&, const QString&, const QString&) { return QStringLiteral("/tmp/shot.png"); });
    view.show();
    Find<QLineEdit>(view, "NameEdit")->setText(QStringLiteral("Erika"));
    Find<QLineEdit>(view, "EmailEdit")->setText(QStringLiteral("erika@example.com"));
    Find<QTextEdit>(view, "textEdit")->setPlainText(QStringLiteral("It hangs."));
    Click(view, "AttachButton");
    Click(view, "SubmitButton");
    view.SetProgress(80);
    view.ShowResult(false);
    QCOMPARE(LabelText(view, "BRStateLbl"), QString(kFailed));

    Click(view, "SubmitButton");
    QCOMPARE(host.handovers.size(), 2);
    const Handover& again = host.handovers[1];
    QCOMPARE(again.name, QStringLiteral("Erika"));
    QCOMPARE(again.email, QStringLiteral("erika@example.com"));
    QCOMPARE(again.description, QStringLiteral("It hangs."));
    QCOMPARE(again.attachment, QStringLiteral("/tmp/shot.png"));
    QCOMPARE(view.GetState(), BugReportViewState::Sending);
    // StartSend resets the bar, so the retry starts from 0 after the failed send stopped at 80.
    QCOMPARE(Find<QProgressBar>(view, "progressBar")->value(), 0);
    QVERIFY(Shown(view, "progressBar"));
    QVERIFY(!Shown(view, "BRStateLbl"));

    view.SetProgress(100);
    view.ShowResult(true);
    QCOMPARE(LabelText(view, "BRStateLbl"), QString(kSent));
    QVERIFY(!Shown(view, "progressBar"));
}

// Without a mail account the dialog says so as it opens, before anything is typed, and "Submit" is disabled, so
// that it never looks as if it would send: a click hands nothing over. A dialog opened once there is an account
// offers it again, and the report goes.
void TestMyBugReportView::notSetUp() {
    RecordingHost host;
    // The host reports no setup before show, so the dialog opens in NotSetUp.
    host.setUp = false;
    host.onSend = StartSend;
    MyBugReportView view;
    view.SetHost(&host);
    view.show();
    QCOMPARE(view.GetState(), BugReportViewState::NotSetUp);
    QVERIFY(Shown(view, "BRStateLbl"));
    QCOMPARE(LabelText(view, "BRStateLbl"), QString(kNotSetUp));
    QVERIFY(!Find<QPushButton>(view, "SubmitButton")->isEnabled());
    Find<QLineEdit>(view, "EmailEdit")->setText(QStringLiteral("erika@example.com"));
    Find<QTextEdit>(view, "textEdit")->setPlainText(QStringLiteral("It hangs."));

    // Two clicks on the disabled button, to show that repeated clicks hand nothing over and leave
    // the display as it was.
    for (int click = 0; click < 2; ++click) {
        Click(view, "SubmitButton");
        QVERIFY(host.handovers.isEmpty());
        QCOMPARE(view.GetState(), BugReportViewState::NotSetUp);
        QVERIFY(!view.IsSending());
        QVERIFY(Shown(view, "BRStateLbl"));
        QCOMPARE(LabelText(view, "BRStateLbl"), QString(kNotSetUp));
        QVERIFY(!Shown(view, "progressBar"));
        QVERIFY(!Shown(view, "WarningLbl"));
        QVERIFY(!Find<QPushButton>(view, "SubmitButton")->isEnabled());
    }
    // Nothing was accepted, so no address is remembered.
    QVERIFY(gConfig->GetCustomEmail().isEmpty());

    // Only a dialog opened after the host reports a setup offers Submit again.
    host.setUp = true;
    MyBugReportView next;
    next.SetHost(&host);
    next.show();
    QCOMPARE(next.GetState(), BugReportViewState::Idle);
    QVERIFY(Find<QPushButton>(next, "SubmitButton")->isEnabled());
    QVERIFY(!Shown(next, "BRStateLbl"));
    Find<QLineEdit>(next, "EmailEdit")->setText(QStringLiteral("erika@example.com"));
    Find<QTextEdit>(next, "textEdit")->setPlainText(QStringLiteral("It hangs."));
    Click(next, "SubmitButton");
    QCOMPARE(host.handovers.size(), 1);
    QCOMPARE(next.GetState(), BugReportViewState::Sending);
    QVERIFY(!Shown(next, "BRStateLbl"));
}

void TestMyBugReportView::addressCheck_data() {
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("sends");
    QTest::newRow("empty address") << ""
                                   << "It hangs." << false << false;
    QTest::newRow("no dot after the @") << "erika@example"
                                        << "It hangs." << false << false;
    // A line break in the address, followed by a header, must fail the check.
    QTest::newRow("a header in the address") << "erika@example.com\r\nBcc: all@example.com"
                                             << "It hangs." << false << false;
    // A valid address with no description: the address is marked valid, but nothing is sent.
    QTest::newRow("empty description") << "erika@example.com"
                                       << "" << true << false;
    QTest::newRow("valid") << "erika@example.com"
                           << "It hangs." << true << true;
}

// The address as the sending side's check marks it: a red border and the warning, both gone after a later
// valid check.
void TestMyBugReportView::addressCheck() {
    QFETCH(QString, email);
    QFETCH(QString, description);
    QFETCH(bool, valid);
    QFETCH(bool, sends);
    RecordingHost host;
    host.onSend = CheckThenSend;
    MyBugReportView view;
    view.SetHost(&host);
    view.show();
    auto* address = Find<QLineEdit>(view, "EmailEdit");
    address->setText(email);
    Find<QTextEdit>(view, "textEdit")->setPlainText(description);

    // Each click is handed over whatever the check finds; CheckThenSend decides what the dialog
    // shows.
    Click(view, "SubmitButton");
    QCOMPARE(host.handovers.size(), 1);
    QCOMPARE(Shown(view, "WarningLbl"), !valid);
    // Invalid addresses get a red border (#ff0000) and valid ones #ccd0d2.
    QCOMPARE(address->styleSheet(),
             valid ? QStringLiteral("border: 1px solid #ccd0d2;") : QStringLiteral("border: 1px solid #ff0000;"));
    if (!valid)
        QCOMPARE(LabelText(view, "WarningLbl"), QStringLiteral("Invalid email address."));
    QCOMPARE(view.IsSending(), sends);
    QCOMPARE(Shown(view, "progressBar"), sends);
    if (valid)
        return;

    // The same dialog, checked again with a valid address, clears the warning and the red border.
    // Whether it sends then depends only on the description.
    address->setText(QStringLiteral("erika@example.com"));
    Click(view, "SubmitButton");
    QVERIFY(!Shown(view, "WarningLbl"));
    QCOMPARE(address->styleSheet(), QStringLiteral("border: 1px solid #ccd0d2;"));
    QCOMPARE(view.IsSending(), !description.isEmpty());
}

void TestMyBugReportView::fieldMarks_data() {
    // Calls are replayed in this order on a fresh dialog.
    QTest::addColumn<QStringList>("marks"); // the sending side's calls, in order
    QTest::addColumn<QString>("warning");   // empty: none shown
    QTest::addColumn<bool>("nameMarked");
    const QString name = QStringLiteral("Invalid characters in the name.");
    const QString size = QStringLiteral("The attachment is larger than 17 MB.");
    // The rows show a fixed priority for the single warning, whatever the call order: address,
    // then name, then attachment, then description. For example, DescriptionTooLong followed by
    // AttachmentTooLarge shows the attachment text.
    QTest::newRow("name") << QStringList{"EmailValid", "NameInvalid"} << name << true;
    QTest::newRow("attachment") << QStringList{"EmailValid", "NameValid", "AttachmentTooLarge"} << size << false;
    QTest::newRow("the address before the name")
        << QStringList{"NameInvalid", "EmailInvalid"} << QStringLiteral("Invalid email address.") << true;
    QTest::newRow("the name before the attachment") << QStringList{"AttachmentTooLarge", "NameInvalid"} << name << true;
    QTest::newRow("name mended") << QStringList{"NameInvalid", "NameValid"} << QString() << false;
    QTest::newRow("all mended") << QStringList{"EmailInvalid", "NameInvalid", "AttachmentTooLarge",
                                               "EmailValid",   "NameValid",   "AttachmentFits"}
                                << QString() << false;
    const QString description = QStringLiteral("The description is too long.");
    QTest::newRow("description") << QStringList{"EmailValid", "NameValid", "AttachmentFits", "DescriptionTooLong"}
                                 << description << false;
    QTest::newRow("the attachment before the description")
        << QStringList{"DescriptionTooLong", "AttachmentTooLarge"} << size << false;
    QTest::newRow("description mended") << QStringList{"DescriptionTooLong", "DescriptionFits"} << QString() << false;
}

// The name, the attachment and the description are marked as the address is: one warning under the fields for
// the first problem, a red border on a name that cannot go into the mail, both gone once mended.
void TestMyBugReportView::fieldMarks() {
    QFETCH(QStringList, marks);
    QFETCH(QString, warning);
    QFETCH(bool, nameMarked);
    MyBugReportView view;
    view.show();
    // The name's starting style sheet is read before any mark, so "unmarked" is compared with the
    // dialog's own default.
    const auto nameSheet = Find<QLineEdit>(view, "NameEdit")->styleSheet();
    for (const QString& mark : marks) {
        if (mark == "EmailValid")
            view.ShowEmailValid();
        else if (mark == "EmailInvalid")
            view.ShowEmailInvalid();
        else if (mark == "NameValid")
            view.ShowNameValid();
        else if (mark == "NameInvalid")
            view.ShowNameInvalid();
        else if (mark == "AttachmentFits")
            view.ShowAttachmentFits();
        else if (mark == "AttachmentTooLarge")
            view.ShowAttachmentTooLarge();
        else if (mark == "DescriptionFits")
            view.ShowDescriptionFits();
        else if (mark == "DescriptionTooLong")
            view.ShowDescriptionTooLong();
    }
    QCOMPARE(Shown(view, "WarningLbl"), !warning.isEmpty());
    if (!warning.isEmpty())
        QCOMPARE(LabelText(view, "WarningLbl"), warning);
    QCOMPARE(Find<QLineEdit>(view, "NameEdit")->styleSheet(),
             nameMarked ? QStringLiteral("border: 1px solid #ff0000;") : nameSheet);
}

void TestMyBugReportView::descriptionEdited_data() {
    QTest::addColumn<QStringList>("edits");       // the description's texts, one after the other
    QTest::addColumn<bool>("attachmentTooLarge"); // the attachment's warning beside it
    QTest::addColumn<bool>("stillTooLong");       // the description's notice still held
    QTest::newRow("emptied") << QStringList{""} << false << false;
    QTest::newRow("emptied, then written anew") << QStringList{"", "It hangs."} << false << false;
    // Only the next packing can tell whether a shorter text fits.
    QTest::newRow("shortened") << QStringList{"It hangs."} << false << true;
    // A lone line break counts as text, so the notice stays.
    QTest::newRow("a line break left") << QStringList{"\n"} << false << true;
    QTest::newRow("emptied beside an attachment over the limit") << QStringList{""} << true << false;
    QTest::newRow("shortened beside an attachment over the limit") << QStringList{"It hangs."} << true << true;
}

// A description the program found too long: emptied, it is no longer too long, at once and for good; any other
// edit leaves the notice to the next "Submit". The attachment's warning stays whatever the description does.
void TestMyBugReportView::descriptionEdited() {
    QFETCH(QStringList, edits);
    QFETCH(bool, attachmentTooLarge);
    QFETCH(bool, stillTooLong);
    const QString tooLong = QStringLiteral("The description is too long.");
    MyBugReportView view;
    view.show();
    auto* text = Find<QTextEdit>(view, "textEdit");
    // 1000 characters of 'w' stand in for a description the program found too long. The notice is
    // raised by hand, since nothing here measures it.
    text->setPlainText(QString(1000, QLatin1Char('w')));
    view.ShowDescriptionTooLong();
    if (attachmentTooLarge)
        view.ShowAttachmentTooLarge();
    for (const QString& edit : edits)
        text->setPlainText(edit);
    // The attachment's warning outranks the description's; otherwise the description's notice
    // shows only while it is still held.
    const QString shown = attachmentTooLarge ? QStringLiteral("The attachment is larger than 17 MB.")
                          : stillTooLong     ? tooLong
                                             : QString();
    QCOMPARE(LabelText(view, "WarningLbl"), shown);
    QCOMPARE(Shown(view, "WarningLbl"), !shown.isEmpty());
    // With the attachment's problem gone, what is left of the description's shows.
    view.ShowAttachmentFits();
    QCOMPARE(LabelText(view, "WarningLbl"), stillTooLong ? tooLong : QString());
    QCOMPARE(Shown(view, "WarningLbl"), stillTooLong);
}

void TestMyBugReportView::attachmentSizeWhenChosen_data() {
    QTest::addColumn<bool>("throughLinks");
    QTest::newRow("the files themselves") << false;
    QTest::newRow("links to them") << true;
}

// A file over the limit is named too large as soon as it is chosen, before the report is written; chosen through
// a link, it is the file the link leads to that counts.
void TestMyBugReportView::attachmentSizeWhenChosen() {
    QFETCH(bool, throughLinks);
    QTemporaryDir folder;
    QString big = folder.filePath(QStringLiteral("big.png"));
    QString small = folder.filePath(QStringLiteral("small.png"));
    QFile file(big);
    // The large file is exactly one byte over MaxAttachmentBytes, and the small one holds 3 bytes.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(BugReportDisplay::MaxAttachmentBytes + 1));
    file.close();
    QFile smallFile(small);
    QVERIFY(smallFile.open(QIODevice::WriteOnly) && smallFile.write("png") == 3);
    smallFile.close();
    if (throughLinks) {
        // Both paths are replaced by links beside them, so the size must be read from the link's
        // target.
        for (QString* chosen : {&big, &small}) {
            const QString link = *chosen + QStringLiteral(".link.png");
            QVERIFY(QFile::link(*chosen, link));
            *chosen = link;
        }
    }
    RecordingHost host;
    MyBugReportView view;
    view.SetHost(&host);
    // Large, small, large, then a cancelled choice: the warning appears, clears, appears again,
    // and clears along with the path.
    QStringList answers{big, small, big, QString()};
    view.SetAttachmentChooser(
        [&](QWidget*, const QString&, const QString&, const QString&) { return answers.takeFirst(); });
    view.show();

    Click(view, "AttachButton");
    QVERIFY(Shown(view, "WarningLbl"));
    QCOMPARE(LabelText(view, "WarningLbl"), QStringLiteral("The attachment is larger than 17 MB."));
    // The dialog keeps the path as chosen, the link itself, while measuring the file it leads to.
    QCOMPARE(view.AttachmentPath(), big);
    Click(view, "AttachButton");
    QVERIFY(!Shown(view, "WarningLbl"));
    Click(view, "AttachButton");
    QVERIFY(Shown(view, "WarningLbl"));
    // A cancelled choice takes the file back, and the warning with it.
    Click(view, "AttachButton");
    QVERIFY(!Shown(view, "WarningLbl"));
    QVERIFY(view.AttachmentPath().isEmpty());
}

void TestMyBugReportView::attachmentThatCannotBeAttached_data() {
    QTest::addColumn<QString>("kind");
    // The file name used in the warning; MakeUnattachable makes the unattachable kind of file
    // under that name in the temporary folder.
    QTest::addColumn<QString>("named"); // the name the warning gives
    QTest::newRow("no such file") << "removed"
                                  << "gone.png";
    QTest::newRow("a FIFO") << "fifo"
                            << "pipe.png";
    QTest::newRow("/dev/zero typed in") << "device"
                                        << "zero";
    QTest::newRow("a folder") << "folder"
                              << "folder.png";
    QTest::newRow("a link whose picture has gone") << "link to removed"
                                                   << "link.png";
    QTest::newRow("a link to a FIFO") << "link to fifo"
                                      << "link.png";
    QTest::newRow("a link to a folder") << "link to folder"
                                        << "link.png";
    // A name full of markup, used to check that the warning shows it literally and not as rich
    // text.
    QTest::newRow("markup in the name") << "removed"
                                        << "<b>bold<i>&amp;.png";
}

// A file that cannot be attached is named under the fields as soon as it is chosen, as plain text; a file that
// can takes the warning back.
void TestMyBugReportView::attachmentThatCannotBeAttached() {
    QFETCH(QString, kind);
    QFETCH(QString, named);
    QTemporaryDir folder;
    const QString good = folder.filePath(QStringLiteral("good.png"));
    QFile goodFile(good);
    QVERIFY(goodFile.open(QIODevice::WriteOnly) && goodFile.write("png") == 3);
    goodFile.close();
    // A non-empty result shows the file could be made; the good file chosen next must clear the
    // warning.
    const QString chosen = MakeUnattachable(kind, folder.filePath(named));
    QVERIFY(!chosen.isEmpty());
    RecordingHost host;
    MyBugReportView view;
    view.SetHost(&host);
    QStringList answers{chosen, good};
    view.SetAttachmentChooser(
        [&](QWidget*, const QString&, const QString&, const QString&) { return answers.takeFirst(); });
    view.show();

    Click(view, "AttachButton");
    QVERIFY(Shown(view, "WarningLbl"));
    // The name as it is, or cut in its middle to the room the row leaves beside the attachment's button.
    auto* warning = Find<QLabel>(view, "WarningLbl");
    const QRegularExpressionMatch said =
        QRegularExpression("^The file (.+) cannot be attached\\.$").match(LabelText(view, "WarningLbl"));
    QVERIFY2(said.hasMatch(), qPrintable(LabelText(view, "WarningLbl")));
    const QString shown = said.captured(1);
    // The name is accepted whole or cut with a U+2026 ellipsis, as long as the part before the
    // ellipsis starts the real name and the part after it ends it.
    QVERIFY2(shown == named || (shown.contains(QChar(0x2026)) && named.startsWith(shown.section(QChar(0x2026), 0, 0)) &&
                                named.endsWith(shown.section(QChar(0x2026), 1))),
             qPrintable(shown));
    // The tooltip carries the full path in native separators, and the plain-text format keeps
    // markup in the name from being rendered.
    QCOMPARE(warning->toolTip(), QDir::toNativeSeparators(chosen));
    QCOMPARE(warning->textFormat(), Qt::PlainText);
    QCOMPARE(view.AttachmentPath(), chosen);
    Click(view, "AttachButton");
    QVERIFY(!Shown(view, "WarningLbl"));
    QVERIFY(warning->toolTip().isEmpty());
}

void TestMyBugReportView::closingStopsTheSend_data() {
    AddSendingRows();
}

// The frame's close button during a send stops it: the program is told once and the dialog shows the stop.
void TestMyBugReportView::closingStopsTheSend() {
    QFETCH(bool, sending);
    RecordingHost host;
    host.onSend = StartSend;
    auto* view = new MyBugReportView(nullptr, Qt::FramelessWindowHint);
    view->SetHost(&host);
    // The frame is built with a close button so the test can click it.
    ChildFrame frame(view, nullptr, CAbstractFrame::FRAME_CLOSE, QPixmap(), 0);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    if (sending) {
        Click(*view, "SubmitButton");
        view->SetProgress(30);
    }

    QTest::mouseClick(frame.GetTitleBar()->CloseButton(), Qt::LeftButton);
    // QTRY_VERIFY keeps polling until the frame has hidden after the click.
    QTRY_VERIFY(!frame.isVisible());
    QCOMPARE(host.stops.size(), sending ? 1 : 0);
    QVERIFY(!view->IsSending());
    QCOMPARE(view->GetState(), sending ? BugReportViewState::Stopped : BugReportViewState::Idle);
    QCOMPARE(Shown(*view, "progressBar"), sending);
    QCOMPARE(Find<QProgressBar>(*view, "progressBar")->value(), sending ? 30 : 0);
    // Closing only hides the dialog; the host hears of its destruction only when it is deleted.
    QVERIFY(host.destroyed.isEmpty());
    delete view;
    // A stopped dialog is no longer sending, so deleting it does not stop the send a second time.
    QCOMPARE(host.stops.size(), sending ? 1 : 0);
    QCOMPARE(host.destroyed.size(), 1);
}

void TestMyBugReportView::destroyedView_data() {
    AddSendingRows();
}

// A dialog deleted during its send stops the send first; the program then forgets the dialog.
void TestMyBugReportView::destroyedView() {
    QFETCH(bool, sending);
    RecordingHost host;
    host.onSend = StartSend;
    auto* view = new MyBugReportView;
    view->SetHost(&host);
    // The dialog is never shown here, so the send is started through SltReport rather than a
    // click.
    if (sending)
        view->SltReport();
    // The address is kept as a BugReportDisplay pointer before the delete and is only compared
    // afterwards, never dereferenced.
    BugReportDisplay* display = view;
    delete view;
    QCOMPARE(host.stops, sending ? QList<BugReportDisplay*>{display} : QList<BugReportDisplay*>{});
    QCOMPARE(host.destroyed, QList<BugReportDisplay*>{display});
}

// The sender of a report that goes out is offered by the next dialog of the run; a refused one is not. The
// settings file does not get the address.
void TestMyBugReportView::remembersTheSender() {
    RecordingHost host;
    host.onSend = CheckThenSend;
    {
        MyBugReportView view;
        view.SetHost(&host);
        view.show();
        Find<QLineEdit>(view, "NameEdit")->setText(QStringLiteral("Jürgen"));
        // An address without a dot after the @ fails CheckThenSend, so neither the name nor the
        // address is remembered.
        Find<QLineEdit>(view, "EmailEdit")->setText(QStringLiteral("juergen@example"));
        Find<QTextEdit>(view, "textEdit")->setPlainText(QStringLiteral("It hangs."));
        Click(view, "SubmitButton");
        QVERIFY(gConfig->GetCustomName().isEmpty());
        QVERIFY(gConfig->GetCustomEmail().isEmpty());

        Find<QLineEdit>(view, "EmailEdit")->setText(QStringLiteral("juergen@example.com"));
        Click(view, "SubmitButton");
        QVERIFY(view.IsSending());
        QCOMPARE(gConfig->GetCustomName(), QStringLiteral("Jürgen"));
        QCOMPARE(gConfig->GetCustomEmail(), QStringLiteral("juergen@example.com"));
    }
    MyBugReportView next;
    QCOMPARE(Find<QLineEdit>(next, "NameEdit")->text(), QStringLiteral("Jürgen"));
    QCOMPARE(Find<QLineEdit>(next, "EmailEdit")->text(), QStringLiteral("juergen@example.com"));
    // The remembered address lives only for the run; the settings file has no CustomEmail value.
    QVERIFY(gConfig->ReadValue(QStringLiteral("CustomEmail"), QString()).isEmpty());
}

// A change of language gives every text anew, also what the labels say about the address, the result and
// the attachment.
void TestMyBugReportView::otherLanguage() {
    RecordingHost host;
    host.onSend = StartSend;
    MyBugReportView view;
    view.SetHost(&host);
    view.SetAttachmentChooser(
        [](QWidget*, const QString&, const QString&, const QString&) { return QStringLiteral("/tmp/bild.png"); });
    view.show();
    Click(view, "AttachButton");
    Click(view, "SubmitButton");
    view.ShowResult(false);
    view.ShowEmailInvalid();

    QVERIFY(UseLanguage("de"));
    view.Retranslate();
    // Form texts come from the "BugReportView" translation context and the dialog's own messages
    // from "MyBugReportView". The result text comes from "MyModel".
    const auto form = [](const char* text) { return QCoreApplication::translate("BugReportView", text); };
    const auto own = [](const char* text) { return QCoreApplication::translate("MyBugReportView", text); };
    // Each check that a German text differs from the English one proves the translator is loaded,
    // so the comparisons after it are meaningful.
    QVERIFY(form("Submit") != QLatin1String("Submit"));
    QCOMPARE(view.windowTitle(), form("Bug Report"));
    QCOMPARE(LabelText(view, "PromptLabel"),
             form("Please send us the questions you encountered during the use of this software. We will answer you "
                  "as soon as we receive it."));
    QCOMPARE(Find<QPushButton>(view, "SubmitButton")->text(), form("Submit"));
    QCOMPARE(LabelText(view, "WarningLbl"), own("Invalid email address."));
    QVERIFY(Shown(view, "WarningLbl"));
    view.ShowEmailValid();
    view.ShowNameInvalid();
    QVERIFY(own("Invalid characters in the name.") != QLatin1String("Invalid characters in the name."));
    QCOMPARE(LabelText(view, "WarningLbl"), own("Invalid characters in the name."));
    view.ShowNameValid();
    view.ShowAttachmentTooLarge();
    QCOMPARE(LabelText(view, "WarningLbl"), own("The attachment is larger than %1 MB.").arg(17));
    QCOMPARE(LabelText(view, "WarningLbl"), QStringLiteral("Der Anhang ist größer als 17 MB."));
    view.ShowAttachmentUnreadable();
    // The name may be cut to the room the German words leave.
    QVERIFY(own("The file %1 cannot be attached.") == QStringLiteral("Die Datei %1 kann nicht angehängt werden."));
    // The file name in the warning may be cut in its middle to fit, so both "bild.png" and "b…g"
    // are accepted.
    QVERIFY2(QRegularExpression(QStringLiteral("^Die Datei b(ild.pn|\u2026)g kann nicht angehängt werden\\.$"))
                 .match(LabelText(view, "WarningLbl"))
                 .hasMatch(),
             qPrintable(LabelText(view, "WarningLbl")));
    view.ShowAttachmentFits();
    view.ShowDescriptionTooLong();
    QVERIFY(own("The description is too long.") != QLatin1String("The description is too long."));
    QCOMPARE(LabelText(view, "WarningLbl"), own("The description is too long."));
    view.ShowDescriptionFits();
    view.ShowEmailInvalid();
    QCOMPARE(Find<QLineEdit>(view, "EmailEdit")->placeholderText(), own("Email"));
    QCOMPARE(Find<QLineEdit>(view, "NameEdit")->placeholderText(), own("Name"));
    QCOMPARE(Find<QTextEdit>(view, "textEdit")->placeholderText(),
             own("If you have encountered some problems or received an error,please send us your details or "
                 "screenshots."));
    QCOMPARE(Find<QPushButton>(view, "AttachButton")->text(), own("Attachment: %1").arg(QStringLiteral("bild.png")));
    QCOMPARE(LabelText(view, "BRStateLbl"),
             QStringLiteral("<font color=#e5484d>%1</font>")
                 .arg(QCoreApplication::translate("MyModel", "Bug Report sent failed!")));
    QCOMPARE(LabelText(view, "BRStateLbl"),
             QStringLiteral("<font color=#e5484d>Fehlerbericht konnte nicht gesendet werden!</font>"));
    QCOMPARE(view.GetState(), BugReportViewState::Finished);

    // With the setup gone, a click on Submit shows the German not-set-up text in place of the
    // result.
    host.setUp = false;
    Click(view, "SubmitButton");
    QCOMPARE(LabelText(view, "BRStateLbl"), QStringLiteral("Fehlerberichte sind in dieser Installation nicht "
                                                           "eingerichtet."));
    // A text the program gave stays as it was given.
    view.SetStateText(QStringLiteral("<i>Fertig</i>"));
    view.Retranslate();
    QCOMPARE(LabelText(view, "BRStateLbl"), QStringLiteral("<i>Fertig</i>"));
    QVERIFY(UseLanguage("en"));
    view.Retranslate();
    // Switching back to English retranslates the attachment button with the file name kept.
    QCOMPARE(Find<QPushButton>(view, "AttachButton")->text(), QStringLiteral("Attachment: bild.png"));
}

QTEST_MAIN(TestMyBugReportView)
#include "tst_mybugreportview.moc"
