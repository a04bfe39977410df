#pragma once

// A bound in milliseconds on how long the code under test may take (a gap of the event loop, the time to end),
// for the build the test is part of. The sanitizer builds check every allocation and access and do the same
// work several times slower; there the bound is widened by MENDRA_TEST_SLOWDOWN, which those builds define.
// The plain build, which runs the same tests, holds the exact bounds.

#include <QtGlobal>

#ifndef MENDRA_TEST_SLOWDOWN
#define MENDRA_TEST_SLOWDOWN 1
#endif

constexpr qint64 TimeBound(qint64 ms) {
    return ms * MENDRA_TEST_SLOWDOWN;
}

// The window stopped answering: a gap of its event loop this long is a freeze. The faults these tests guard
// against froze the window for about a second to many seconds. Sound runs went up to 175 ms without answering on a
// machine whose 8 cores had 16 busy loops, other builds and a parallel test run beside them (a load of 20 to 50),
// the time the kernel gave other programs taken out (EventLoopWatch). How soon the window answers when nothing else
// runs is measured by bench/windowgaps.sh, against its goal of 100 ms.
constexpr qint64 kWindowStallMs = TimeBound(500);
