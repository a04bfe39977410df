// What the main window shows of the devices, their lists and the firmware check.
#include "Mendra.h"

#include "MendraForm.h"

#include "DownloadSpeed.h"
#include "MendraTexts.h"
#include "WrappableText.h"

#include "controller/Controller.h"
#include "device/RepairEngine.h"
#include "framework/MyButton.h"
#include "framework/SkinManager.h"

#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QMovie>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>

namespace {
// Truncates after scaling: 200 at a scale of 1.25 gives 250.
int Scaled(double size) {
    return static_cast<int>(size * SkinManager::Instance()->GetScale());
}
} // namespace

// The skin part is switched before the lookup, so the name is looked up within that part.
void Mendra::ShowSkinPicture(QLabel* label, const QString& part, const QString& name, int width, int height) {
    SkinManager* skin = SkinManager::Instance();
    skin->ChangePart(part);
    const QPixmap picture = skin->GetPagePixmap(name);
    // A missing picture clears the label rather than leaving the old one, and a found one is
    // stretched to the exact scaled size, ignoring its aspect ratio.
    if (picture.isNull())
        label->clear();
    else
        label->setPixmap(
            picture.scaled(Scaled(width), Scaled(height), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// The slot is a QPointer, so a movie that was deleted elsewhere reads as null and is not touched.
void Mendra::PlayMovie(QPointer<QMovie>& slot, QLabel* label, const QString& file, int width, int height) {
    if (slot) {
        slot->stop();
        slot->deleteLater();
    }
    // The label is cleared before the new movie is set, so it stops showing the old movie, which
    // goes on the next event loop pass.
    label->clear();
    slot = new QMovie(file, QByteArray(), this);
    slot->setScaledSize(QSize(Scaled(width), Scaled(height)));
    label->setMovie(slot);
    slot->start();
}

// ---- Connection display ----

void Mendra::ShowRecoveryButtonState(int) {
    // Without a selected device, or for a mode that has no button text, the button is left as it
    // was.
    const MRDeviceRef device = controller->GetSelectedDevice();
    if (!device)
        return;
    const int mode = controller->GetDeviceMode(device);
    const char* text = RecoveryButtonSource(mode);
    if (!text)
        return;
    // One change at a time: a device that arrives meanwhile is shown, but cannot be changed until it is over.
    ui->recoveryModeStateBtn->setEnabled(mode != MRModeDFU && !(model && model->IsChangingMode()));
    ui->recoveryModeStateBtn->setText(tr(text));
    // The mode the button text was chosen for.
    recoveryButtonState = mode;
}

void Mendra::ShowConnectionState(int, MRDeviceRef device) {
    // Only whether a device is given counts; the int argument is not used.
    ShowConnectionStateAlt(device != 0);
}

void Mendra::ShowConnectionStateAlt(bool connected) {
    // The connecting animation belongs to a mode change that has now ended, well or not.
    if (connectMovie)
        connectMovie->stop();
    ShowSkinPicture(ui->connstatusIogoLbl, QStringLiteral("Other"),
                    connected ? QStringLiteral("Connected") : QStringLiteral("UnConnected"), 200, 380);
    SetHomeConnection(connected ? HomeConnection::DeviceList : HomeConnection::NotConnected);
    ui->deviceNotConnLbl->setVisible(!connected);
    ui->recoveryModeStateBtn->setVisible(connected);
}

void Mendra::ShowConnectingAnimation() {
    SetHomeConnection(HomeConnection::Connecting);
    PlayMovie(connectMovie, ui->connectLabel, QStringLiteral(":/Tavik/Resources/img/connect.gif"), 100, 30);
}

// The device text is not shown here (the label is cleared until the firmware page's list names the device), so
// it is not kept either: a language change must bring back what the label showed.
void Mendra::OnDeviceConnectionChanged(bool connected, const QString& name, const QString&, const QString&) {
    SetDeviceTypeText(QString());
    const bool onFixPage = GetMainPageIndex() == MainPage::Fix;
    if (connected) {
        if (onFixPage) {
            ui->userNameLbl->setVisible(!name.isEmpty());
            ui->userNameLbl->setText(name);
            // Only the no-device subpage moves to the device's details with Start; other subpages
            // keep their state, though Next is shown.
            if (GetFixPageIndex() == FixSubPage::NoDevice) {
                SetFixConnState(FixConnState::DeviceInfo);
                ShowFixStateConnected();
                btnNext->setEnabled(true);
                SetNextButton(NextButtonState::Start);
            }
            btnNext->show();
        }
        // The result page's picture gives way to the connected one once; the flag is then cleared.
        if (resultPageShown) {
            ShowFixStateConnected();
            resultPageShown = false;
        }
        return;
    }
    ShowFixStateUnconnected();
    if (onFixPage) {
        SetFixConnState(FixConnState::Disconnected);
        const bool running = model && model->IsRepairRunning();
        // A repair that is running or finished keeps its subpage; otherwise the page goes back to
        // waiting for a device, with Next disabled.
        if (!running && !controller->IsRepairFinished()) {
            SetFixSubPage(FixSubPage::NoDevice);
            btnNext->setEnabled(false);
            SetNextButton(NextButtonState::Start);
        }
    }
}

void Mendra::SetDeviceTypeText(const QString& text) {
    ui->iPhoneTypeLbl_2->clear();
    ui->iPhoneTypeLbl_2->setText(text);
    deviceTypeText = text;
}

void Mendra::ShowFixingDeviceName(MRDeviceRef device) {
    deviceNameText = controller->GetDeviceName(device);
    ui->iPhoneFixingLabel->setText(deviceNameText);
    qDebug() << "iPhoneName:" << deviceNameText;
}

void Mendra::ShowFixStateConnected() {
    ShowSkinPicture(ui->FixStateLbl, QStringLiteral("Other"), "Connected", 200, 390);
}

void Mendra::ShowFixStateFix() {
    ShowSkinPicture(ui->FixStateLbl, QStringLiteral("Other"), "Fix", 200, 390);
}

void Mendra::ShowFixStateUnconnected() {
    ShowSkinPicture(ui->FixStateLbl, QStringLiteral("Other"), "UnConnected", 200, 390);
}

void Mendra::ShowFixAnimation() {
    PlayMovie(fixMovie, ui->FixStateLbl, QStringLiteral(":/Tavik/Resources/img/fixpix.gif"), 200, 390);
}

void Mendra::StopFixAnimation() {
    // Stops both the repair and the firmware movies, skipping any that was never made or is gone.
    for (QMovie* movie : {fixMovie.data(), firmwareMovie.data()}) {
        if (movie)
            movie->stop();
    }
}

// ---- Device lists and system versions ----

void Mendra::AddDeviceEntry(const QString& text, const QVariant& data, MRDeviceRef) {
    // Each new entry becomes the current one, so the last one added stays selected.
    ui->iPhoneTypeBox->addItem(text, data);
    SetDeviceIndex(ui->iPhoneTypeBox->count() - 1);
}

void Mendra::AddModelEntry(const QString& text, const QVariant& data) {
    ui->DeviceModelBox->addItem(text, data);
    SetModelIndex(ui->DeviceModelBox->count() - 1);
}

// The cached count follows the box after each removal.
void Mendra::RemoveDeviceEntry(int index) {
    ui->iPhoneTypeBox->removeItem(index);
    deviceCount = ui->iPhoneTypeBox->count();
}

void Mendra::RemoveModelEntry(int index) {
    ui->DeviceModelBox->removeItem(index);
    modelCount = ui->DeviceModelBox->count();
}

// The getters also refresh their cached fields from the boxes, so a field is as current as the
// last get or set.
int Mendra::GetDeviceCount() {
    return deviceCount = ui->iPhoneTypeBox->count();
}

int Mendra::GetModelCount() {
    return modelCount = ui->DeviceModelBox->count();
}

int Mendra::GetDeviceIndex() {
    return deviceIndex = ui->iPhoneTypeBox->currentIndex();
}

int Mendra::GetModelIndex() {
    return modelIndex = ui->DeviceModelBox->currentIndex();
}

QVariant Mendra::GetDeviceData(int index) const {
    return ui->iPhoneTypeBox->itemData(index, Qt::UserRole);
}

QVariant Mendra::GetModelData(int index) const {
    return ui->DeviceModelBox->itemData(index, Qt::UserRole);
}

// The field is set before setCurrentIndex, so a handler of the box's index change signal that
// reads it sees the new index.
void Mendra::SetDeviceIndex(int index) {
    deviceIndex = index;
    ui->iPhoneTypeBox->setCurrentIndex(index);
}

void Mendra::SetModelIndex(int index) {
    modelIndex = index;
    ui->DeviceModelBox->setCurrentIndex(index);
}

void Mendra::SetDeviceItemText(int index, const QString& text) {
    ui->iPhoneTypeBox->setItemText(index, text);
}

void Mendra::SetModelItemText(int index, const QString& text) {
    ui->DeviceModelBox->setItemText(index, text);
}

void Mendra::ClearSystemVersions() {
    ui->SystemVersionBox->clear();
}

void Mendra::AddSystemVersion(const QString& text) {
    // System version entries carry no data; only their text and index are read.
    ui->SystemVersionBox->addItem(text, QVariant());
}

int Mendra::GetSystemVersionIndex() {
    return systemVersionIndex = ui->SystemVersionBox->currentIndex();
}

QString Mendra::GetSystemVersionText() const {
    return ui->SystemVersionBox->currentText();
}

// ---- Firmware check ----

bool Mendra::IsFailure(FirmwareState state) {
    // Only these three states count as a failed check.
    return state == FirmwareState::DownloadFailed || state == FirmwareState::VerifyFailed ||
           state == FirmwareState::UnpackFailed;
}

// An unknown state changes nothing. A failure shows the description, error code, error text and
// hint labels; the speed shows only while downloading. The state is recorded for
// IsFirmwareCheckFailed.
void Mendra::ShowFirmwareState(FirmwareState state) {
    const char* text = FirmwareStateSource(state);
    if (!text)
        return;
    const bool failed = IsFailure(state);
    ui->FirmwareStateLbl->setText(tr(text));
    ui->descriptionLbl->setVisible(failed);
    if (failed)
        ui->descriptionLbl->setText(tr(", description:"));
    ui->errCodeLbl->setVisible(failed);
    ui->errStringLbl->setVisible(failed);
    ui->DowanLoadSpeed->setVisible(state == FirmwareState::Downloading);
    ui->FirmwareHintLbl->setVisible(failed);
    btnRetryDownload->setText(tr(RetryButtonSource(state)));
    firmwareState = state;
}

void Mendra::ShowFirmwareHint(FirmwareHint hint) {
    // The label is shown before the text lookup, so an unknown hint leaves it visible with its
    // earlier text.
    ui->FirmwareHintLbl->show();
    const char* text = FirmwareHintSource(hint);
    if (!text)
        return;
    ui->FirmwareHintLbl->setText(tr(text));
    hintState = hint;
}

void Mendra::ClearFirmwareHint() {
    ui->FirmwareHintLbl->clear();
    // A failure without a hint shows none, and the language refresh brings none back.
    ui->FirmwareHintLbl->hide();
    hintState = FirmwareHint::Unset;
}

// Only the text is cleared; visibility stays as it was, and ShowCheckStarting hides the failure
// labels itself.
void Mendra::ClearFirmwareState() {
    for (QLabel* label :
         {ui->FirmwareStateLbl, ui->descriptionLbl, ui->errCodeLbl, ui->errStringLbl, ui->DowanLoadSpeed})
        label->clear();
}

void Mendra::ShowFirmwareError(const QString& code, const QString& description) {
    // Kept alongside the labels, so the error can be shown again.
    errorCodeText = code;
    errorDescription = description;
    ui->errCodeLbl->setText(code);
    ui->errStringLbl->setText(WrappableText(description));
}

// Back and the retry button then act as after a failed first check: nothing runs any more.
void Mendra::ReturnToFirmwareCheck() {
    // The animations stop first, so no movie runs on a page that is no longer shown.
    StopFixAnimation();
    SetMainPage(MainPage::FirmwareSelection);
    SetCheckPage(CheckPage::CheckFirmware);
    SetNextButton(NextButtonState::Start);
    btnNext->hide();
    btnNext->setEnabled(false);
    btnDownload->hide();
    btnDownload->setEnabled(false);
    btnBack->show();
    btnBack->setEnabled(true);
    guideLinkLbl->hide();
    controller->UpdateModeTitle();
}

bool Mendra::IsFirmwareCheckFailed() const {
    return IsFailure(firmwareState);
}

// Until the new run's first report, the page would still show the failure before it: Back would take it for
// a check with nothing running, and "Download again" could start a second run behind the first.
void Mendra::ShowCheckStarting() {
    btnRetryDownload->hide();
    btnRetryDownload->setEnabled(false);
    ClearFirmwareHint();
    ui->FirmwareHintLbl->hide();
    ClearFirmwareState();
    for (QLabel* label : {ui->descriptionLbl, ui->errCodeLbl, ui->errStringLbl})
        label->hide();
    // With the state reset, IsFirmwareCheckFailed is false until the new run reports.
    firmwareState = FirmwareState::Unset;
    hintState = FirmwareHint::Unset;
}

void Mendra::ShowFirmwareProgress(float value) {
    ui->FirmwareProgressBar->setValue(static_cast<int>(value));
    // The label shows a tenth of the value: 537 gives "53.7%...", while the bar gets 537,
    // truncated to an int.
    ui->ProgressBarValueLbl->setText(QStringLiteral("%1%...").arg(QString::asprintf("%0.1f", value / 10.0)));
}

void Mendra::ShowDownloadSpeed(qint64 bytesDone) {
    ui->DowanLoadSpeed->setText(QStringLiteral("%1").arg(FormatDownloadSpeed(static_cast<quint64>(bytesDone))));
}

void Mendra::ShowDownloadAnimation() {
    // Download and verify share one movie slot, so starting either one replaces the other.
    PlayMovie(firmwareMovie, ui->FirmwareStatePic, QStringLiteral(":/Tavik/Resources/img/DownloadGif.gif"), 200, 180);
}

void Mendra::ShowVerifyAnimation() {
    PlayMovie(firmwareMovie, ui->FirmwareStatePic, QStringLiteral(":/Tavik/Resources/img/VerifyGif.gif"), 200, 180);
}

void Mendra::ShowDownloadFailedPicture() {
    ShowSkinPicture(ui->FirmwareStatePic, QStringLiteral("Other"), QStringLiteral("DownloadFailed"), 200, 180);
}

void Mendra::ShowVerifyFailedPicture() {
    ShowSkinPicture(ui->FirmwareStatePic, QStringLiteral("Other"), QStringLiteral("VerifyFailed"), 200, 180);
}
