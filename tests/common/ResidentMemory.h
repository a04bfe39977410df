#pragma once

// The test process's resident memory from /proc/self/status, and a reset of its peak, so that a test
// can bound what one step costs; and the peak of another process, for a program the test runs.

#include <QFile>
#include <QString>

#include <malloc.h>

namespace ResidentMemory {

// A "VmRSS" or "VmHWM" value in kB of the process whose status file that is; -1 when it cannot be read.
inline qint64 StatusKb(const char* key, const QString& path = QStringLiteral("/proc/self/status")) {
    QFile status(path);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

inline qint64 CurrentMb() {
    return StatusKb("VmRSS") / 1024;
}

// The highest resident size since the process started or since the last ResetPeak().
inline qint64 PeakMb() {
    return StatusKb("VmHWM") / 1024;
}

// The highest resident size of the process pid so far.
inline qint64 PeakMbOf(qint64 pid) {
    return StatusKb("VmHWM", QStringLiteral("/proc/%1/status").arg(pid)) / 1024;
}

// A bound in MB on what a step may cost, for the build the test is part of. AddressSanitizer pads every allocation
// and holds freed memory back for a while, ThreadSanitizer shadows it: there the bound is widened, and still far
// below what the faults these bounds catch cost (hundreds of MB in a plain build).
constexpr qint64 MemoryBound(qint64 mb) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return mb * 4;
#else
    return mb;
#endif
}

// Sets the peak back to the current size (Linux 4.0 and later). Memory freed before is handed back to the system
// first: kept by the allocator, it would be reused unseen, and a step that costs a lot could seem to cost nothing.
inline void ResetPeak() {
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

} // namespace ResidentMemory
