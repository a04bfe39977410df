#include "ExitDeadline.h"

#include <chrono>
#include <shared_mutex>
#include <thread>

#include <unistd.h>

namespace platform {

namespace {

// Longer than any write of a line takes; one that takes longer is stuck (a drive gone), and the end goes on.
constexpr std::chrono::milliseconds kUncutWriteWait(1000);

// Never freed: an end may come while the exit handlers run.
std::shared_timed_mutex& WriteGate() {
    static auto* const gate = new std::shared_timed_mutex;
    return *gate;
}

} // namespace

UncutWrite::UncutWrite() {
    WriteGate().lock_shared();
}

UncutWrite::~UncutWrite() {
    WriteGate().unlock_shared();
}

void endProcessNow(int result) {
    // Held to the end: no write begins after it.
    static_cast<void>(WriteGate().try_lock_for(kUncutWriteWait));
    // Without the exit handlers: they are what may be waiting, or what would free objects still in use.
    ::_exit(result);
}

void endProcessWithin(int milliseconds, int result) {
    std::thread([milliseconds, result] {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        endProcessNow(result);
    }).detach();
}

} // namespace platform
