#include "UpdateCheck.h"

#include "CRegImpl.h"
#include "UpdateService.h"
#include "app/BoundedWorker.h"
#include "app/RunLog.h"

UpdateCheck::UpdateCheck(std::shared_ptr<CRegImpl> service, QObject* parent)
    : QObject(parent), m_service(std::move(service)), m_worker(std::make_unique<BoundedWorker>()) {
    connect(m_worker.get(), &BoundedWorker::Finished, this, [this] { emit Finished(m_code->load()); });
}

UpdateCheck::~UpdateCheck() {
    Shutdown();
}

bool UpdateCheck::IsRunning() const {
    return m_worker->IsRunning();
}

bool UpdateCheck::Start(const QNetworkProxy& proxy) {
    // A worker let go may still use the service's client, which only one check at a time may touch.
    if (!m_worker->IsFree())
        return false;
    SetServiceProxy(proxy, *m_service);
    m_service->ClearAbort();
    m_code = std::make_shared<std::atomic<int>>(0);
    // The worker holds the service and its result itself: either may outlive this object.
    const std::shared_ptr<CRegImpl> service = m_service;
    const std::shared_ptr<std::atomic<int>> code = m_code;
    return m_worker->Start([service, code] { code->store(service->RunCheck()); }, QStringLiteral("UpdateCheck"));
}

void UpdateCheck::Shutdown() {
    if (!m_worker->IsRunning())
        return;
    m_service->Abort();
    if (!m_worker->End(ShutdownWaitMs))
        RunLog->WriteString(TextLog::Warning,
                            QStringLiteral("The update check did not end within %1 ms of its abort; it is left to "
                                           "end by itself, and its result is dropped")
                                .arg(ShutdownWaitMs),
                            true);
}
