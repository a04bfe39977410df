#pragma once

#include <QNetworkProxy>
#include <QObject>

#include <atomic>
#include <memory>

class BoundedWorker;
class CRegImpl;

// Runs update checks of one service on a worker thread, one at a time, and reports each result on the
// thread that owns this object. Destroying it (or Shutdown) ends a running check first: the transfer is
// aborted and the worker waited for a moment; a worker still reading the reply then is let go, the service in
// its hands, and no result ever arrives after its owner has gone.
class UpdateCheck : public QObject {
    Q_OBJECT
public:
    explicit UpdateCheck(std::shared_ptr<CRegImpl> service, QObject* parent = nullptr);
    ~UpdateCheck() override;

    // Starts one check through the given proxy; false, and nothing starts, while a check runs, or while one that
    // Shutdown let go is still at work on the service.
    bool Start(const QNetworkProxy& proxy);
    bool IsRunning() const;
    // Ends a running check without a result. An aborted transfer ends within about a second; a reply being read
    // sees no abort.
    void Shutdown();

    CRegImpl& Service() const { return *m_service; }

    // How long Shutdown waits for the worker before it lets it go: part of the program's close.
    static constexpr int ShutdownWaitMs = 500;

signals:
    // Every check that was not shut down ends in exactly one of these: the result code (UpdateResult).
    void Finished(int code);

private:
    std::shared_ptr<CRegImpl> m_service;
    std::unique_ptr<BoundedWorker> m_worker;
    // The running check's result, shared with its worker.
    std::shared_ptr<std::atomic<int>> m_code;
};
