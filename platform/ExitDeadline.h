#pragma once

namespace platform {

// Ends the process with result once milliseconds have passed, whatever it is doing by then; returns at once.
// For the last steps of a shut-down, which may wait on the system: Qt's application object waits for every name
// lookup its network classes started, and a lookup through a name server that never answers ends only when the
// system's resolver gives up, minutes later. Nothing of the program's own is left to do by then.
void endProcessWithin(int milliseconds, int result);

// Ends the process with result now, without the exit handlers: for a process that leaves a thread at work, whose
// objects those handlers would free under it.
[[noreturn]] void endProcessNow(int result);

// A write that the end of the process must not cut in half, such as a line of a log, from whatever thread: both ends
// above wait for those under way (a second at most, for one that is stuck) and let none begin after. Held for the
// length of the write.
class UncutWrite {
public:
    UncutWrite();
    ~UncutWrite();

    UncutWrite(const UncutWrite&) = delete;
    UncutWrite& operator=(const UncutWrite&) = delete;
};

} // namespace platform
