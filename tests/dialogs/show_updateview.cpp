// Shows the update dialog in its child frame with the shipped skin, for a person (or a screenshot) to look
// at:   show_updateview checking|available|latest|failed|check [LANG [NEW_VERSION]]
// "check" runs a real update check against MENDRA_UPDATE_SERVER and shows what it finds; the other words
// show that state with made-up values.

#include "FlowViewHost.h"
#include "ShowSetup.h"
#include "dialogs/MyUpdateView.h"
#include "dialogs/UpdateViewHost.h"
#include "update/CRegImpl.h"
#include "update/UpdateFlow.h"
#include "update/UpdateResult.h"
#include "update/UpdateService.h"

#include <QApplication>

namespace {

// Answers every host call without touching the network: the actions do nothing, and the
// description and download address are fixed texts, so the made-up states have something to show.
// The description mixes several scripts on its last line.
class ShowHost : public UpdateViewHost {
public:
    void CheckForUpdate() override {}
    void SkipVersion(const QString&) override {}
    QString GetUpdateDescription() override {
        return QStringLiteral("Fixes and improvements:\n"
                              "- Devices in recovery mode are found sooner.\n"
                              "- The firmware download resumes after a lost connection.\n"
                              "- Verbesserte Übersetzungen · traductions améliorées · 改进了翻译 · 翻訳を改善");
    }
    QString GetUpdateDownloadUrl() override { return QStringLiteral("https://dl.tavik.example/mendra.exe"); }
    void OpenDownloadAddress(const QUrl&) override {}
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QString state = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("checking");
    const QString language = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("en");
    const QString newVersion = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("1.1.0.0");

    SetUpLikeTheProgram(language);

    ShowHost host;
    // The service is set up before the flow is built, since UpdateFlow takes it in its
    // constructor. Both objects are made for every state, though only "check" hands the view to
    // them.
    SetUpUpdateService(*UpdateService());
    UpdateFlow flow(UpdateService());
    FlowViewHost flowHost(flow);
    auto* view = new MyUpdateView(nullptr, Qt::FramelessWindowHint);
    view->SetHost(&host);
    view->SetNewVersion(newVersion);
    // A word that matches none of the branches, such as the default "checking", calls no SetState,
    // so the view keeps the state it was built with.
    if (state == QLatin1String("available")) {
        view->SetState(UpdateViewState::UpdateAvailable);
    } else if (state == QLatin1String("latest")) {
        view->SetMessage(resultMessage(UpdateResult::NewestInUse));
        view->SetState(UpdateViewState::LatestVersion);
    } else if (state == QLatin1String("failed")) {
        view->SetMessage(resultMessage(UpdateResult::TransferFailed));
        view->SetState(UpdateViewState::CheckFailed);
    } else if (state == QLatin1String("check")) {
        // For "check" the view drops ShowHost for the flow's host, so its buttons reach the real
        // flow. SetChecking comes before CheckForUpdate so the checking look is up while the
        // request runs.
        view->SetHost(&flowHost);
        flow.SetUpdateView(view);
        view->SetChecking(true);
        flow.CheckForUpdate(false);
    }

    // The returned frame is held in a local until exec() returns, so it lasts as long as the event
    // loop.
    const auto frame = ShowInChildFrame(view, "UPDATE_FRAME", QStringLiteral("updateFrame"));
    return application.exec();
}
