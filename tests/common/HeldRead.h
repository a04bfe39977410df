#pragma once

// Holds a network check's worker where it begins to read what the server sent (app/ReadHold.h) until the test
// releases it: a read that no stop reaches, for as long as the test wants. Released, and no longer holding, once
// the object goes. A worker held longer than longestMs goes on by itself, so that code that waits for it makes its
// test fail on a time bound instead of hanging it.

#include "RunLogText.h"
#include "TimeBound.h"
#include "app/BoundedWorker.h"
#include "app/ReadHold.h"

#include <QElapsedTimer>
#include <QtTest>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class HeldRead {
public:
    explicit HeldRead(ReadHold::Place place, int longestMs = 10000) : m_state(std::make_shared<State>()) {
        // The worker may pass after this object has gone: it holds the state itself.
        ReadHold::Set([state = m_state, place, longestMs](ReadHold::Place reached) {
            if (reached != place)
                return;
            std::unique_lock<std::mutex> lock(state->mutex);
            ++state->held;
            state->changed.wait_for(lock, std::chrono::milliseconds(longestMs), [&state] { return state->released; });
        });
    }

    ~HeldRead() {
        ReadHold::Set({});
        Release();
        if (m_releaser.joinable())
            m_releaser.join();
    }

    HeldRead(const HeldRead&) = delete;
    HeldRead& operator=(const HeldRead&) = delete;

    // A worker has reached the hold (and may have been released since).
    bool Held() const {
        const std::lock_guard<std::mutex> lock(m_state->mutex);
        return m_state->held > 0;
    }

    // The held workers go on, and later ones pass; from any thread.
    void Release() { Release(*m_state); }

    // Releases them milliseconds from now, while the test's thread is busy (waiting for the worker, say).
    void ReleaseAfter(int milliseconds) {
        m_releaser = std::thread([state = m_state, milliseconds] {
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
            Release(*state);
        });
    }

    // Runs end, which ends the held worker's check as the close does, while the read goes on readMs more (-1: without
    // end): end returns within about waitMs, lets the worker go exactly when the read outlasts that, and the run log
    // says so then.
    void EndWhileRead(int readMs, int waitMs, const std::function<void()>& end) {
        const int logged = RunLogText().size();
        if (readMs >= 0)
            ReleaseAfter(readMs);
        QElapsedTimer clock;
        clock.start();
        end();
        const qint64 endedMs = clock.elapsed();
        qInfo("the check ended in %lld ms", endedMs);
        QVERIFY2(endedMs < TimeBound(waitMs + 500), qPrintable(QString::number(endedMs)));
        const bool letGo = readMs < 0;
        QCOMPARE(BoundedWorker::LetGoRunning(), letGo ? 1 : 0);
        QCOMPARE(RunLogText().mid(logged).contains("left to end by itself"), letGo);
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        int held = 0;
        bool released = false;
    };
    static void Release(State& state) {
        const std::lock_guard<std::mutex> lock(state.mutex);
        state.released = true;
        state.changed.notify_all();
    }

    std::shared_ptr<State> m_state;
    std::thread m_releaser;
};
