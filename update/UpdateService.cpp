/*
 * Keeps the process-wide update service and feeds it the edition's data, the server address with
 * its environment override, the language and the proxy.
 */
#include "UpdateService.h"

#include "CRegImpl.h"
#include "app/EditionData.h"

const std::shared_ptr<CRegImpl>& UpdateService() {
    // A function-local static, made once on the first call, even when several threads make that
    // call at once.
    static const std::shared_ptr<CRegImpl> service = std::make_shared<CRegImpl>();
    return service;
}

QString UpdateEndpoint() {
    // A variable that is set but empty yields an empty address, not the edition's server.
    if (qEnvironmentVariableIsSet("MENDRA_UPDATE_SERVER"))
        return qEnvironmentVariable("MENDRA_UPDATE_SERVER").trimmed();
    return gAppData ? gAppData->UpdateServer : QString();
}

void SetUpUpdateService(CRegImpl& service) {
    if (!gAppData)
        return;
    service.SetUp(gAppData->RegName.toUtf8(), gAppData->Version.toUtf8(), gAppData->Language.toUtf8(),
                  UpdateEndpoint().toUtf8());
}

void SetServiceLanguage(const QByteArray& lang) {
    UpdateService()->SetServiceLanguage(lang);
}

void SetServiceProxy(const QNetworkProxy& proxy, CRegNet& service) {
    // The proxy's type is passed as its integer QNetworkProxy::ProxyType value, and the strings in
    // the local 8-bit encoding.
    service.SetProxy(static_cast<int>(proxy.type()), proxy.hostName().toLocal8Bit(), proxy.port(),
                     proxy.user().toLocal8Bit(), proxy.password().toLocal8Bit());
}

const char* GetUpdateInfo(int index) {
    return UpdateService()->GetUpdateInfo(index);
}
