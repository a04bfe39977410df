#include "ReadHold.h"

#include <atomic>
#include <mutex>

namespace {

std::atomic<bool> gSet{false};

// Never freed: a worker let go at the close may pass here while the process ends.
std::mutex& HoldMutex() {
    static auto* const mutex = new std::mutex;
    return *mutex;
}

std::function<void(ReadHold::Place)>& Hold() {
    static auto* const hold = new std::function<void(ReadHold::Place)>;
    return *hold;
}

} // namespace

namespace ReadHold {

void Set(std::function<void(Place)> hold) {
    const std::lock_guard<std::mutex> lock(HoldMutex());
    gSet.store(bool(hold));
    Hold() = std::move(hold);
}

void Pass(Place place) {
    if (!gSet.load())
        return;
    std::function<void(Place)> hold;
    {
        const std::lock_guard<std::mutex> lock(HoldMutex());
        hold = Hold();
    }
    if (hold)
        hold(place);
}

} // namespace ReadHold
