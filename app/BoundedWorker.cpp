#include "BoundedWorker.h"

#include <QThread>

#include <atomic>

namespace {

std::atomic<int> gLetGoRunning{0};

// Whose the worker is: its owner's until the owner lets go of it or the work returns, whichever comes first.
enum Phase : int { Owned, LetGo, Returned };

} // namespace

struct BoundedWorker::Shared {
    std::atomic<int> phase{Owned};
};

BoundedWorker::BoundedWorker(QObject* parent) : QObject(parent) {}

BoundedWorker::~BoundedWorker() {
    End(0);
}

bool BoundedWorker::IsFree() const {
    return !m_thread && !(m_shared && m_shared->phase.load() == LetGo);
}

bool BoundedWorker::Start(std::function<void()> work, const QString& name) {
    if (!IsFree())
        return false;
    const std::shared_ptr<Shared> shared = std::make_shared<Shared>();
    m_shared = shared;
    const quint64 generation = ++m_generation;
    m_thread = QThread::create([work = std::move(work), shared]() mutable {
        work();
        // What the work held goes with it, so that a worker let go keeps nothing once it has returned.
        work = nullptr;
        if (shared->phase.exchange(Returned) == LetGo)
            gLetGoRunning.fetch_sub(1);
    });
    m_thread->setObjectName(name);
    // The thread object lives here, so its end is delivered queued to this object's thread.
    connect(m_thread, &QThread::finished, this, [this, generation] { OnThreadFinished(generation); });
    m_thread->start();
    return true;
}

void BoundedWorker::OnThreadFinished(quint64 generation) {
    // A worker that End already waited for or let go has nothing to report.
    if (generation != m_generation || !m_thread)
        return;
    QThread* thread = m_thread;
    m_thread = nullptr;
    thread->wait();
    delete thread;
    emit Finished();
}

bool BoundedWorker::End(int milliseconds) {
    if (!m_thread)
        return true;
    QThread* thread = m_thread;
    m_thread = nullptr;
    ++m_generation;
    disconnect(thread, &QThread::finished, this, nullptr);
    if (thread->wait(milliseconds)) {
        delete thread;
        return true;
    }
    // Counted before it is marked, so that the count never misses a worker that returns in between.
    gLetGoRunning.fetch_add(1);
    int owned = Owned;
    if (!m_shared->phase.compare_exchange_strong(owned, LetGo))
        gLetGoRunning.fetch_sub(1);
    // A running thread must not be destroyed: it goes after its end, when an event loop of this thread still turns.
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    if (thread->isFinished())
        thread->deleteLater();
    return false;
}

int BoundedWorker::LetGoRunning() {
    return gLetGoRunning.load();
}
