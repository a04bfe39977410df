#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QThread;

// One worker thread at a time for work on what a server sent, which may be busy where no stop reaches it (a parse
// of a long document): its owner waits for it only so long. A worker still busy when the wait is over is let go:
// its thread object is never destroyed while it runs (it goes once the work has returned, or never, when no event
// loop runs any more), and Finished never follows for it. The work must therefore own everything it touches, by
// shared ownership or by value; its captures live as long as its thread object. The process ends without a worker it
// let go (see LetGoRunning).
class BoundedWorker : public QObject {
    Q_OBJECT
public:
    explicit BoundedWorker(QObject* parent = nullptr);
    // Lets go of a worker that still runs, without waiting.
    ~BoundedWorker() override;

    // Starts work on a new thread of that name; false, and nothing starts, unless IsFree.
    bool Start(std::function<void()> work, const QString& name);
    bool IsRunning() const { return m_thread != nullptr; }
    // No worker runs, and none that this object let go is still at work: whatever the work shares with the next
    // one is its own again.
    bool IsFree() const;
    // Waits at most milliseconds for the running worker; true when it has ended (or none ran). One that has not is
    // let go.
    bool End(int milliseconds);

    // Workers of the whole process that were let go and whose work has not returned yet.
    static int LetGoRunning();

signals:
    // The work has returned and its thread has ended; on this object's thread.
    void Finished();

private:
    struct Shared;
    void OnThreadFinished(quint64 generation);

    QThread* m_thread = nullptr;
    // Of the running worker, or of the last one let go.
    std::shared_ptr<Shared> m_shared;
    quint64 m_generation = 0;
};
