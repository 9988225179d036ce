/*
 * Supplies two 32-bit millisecond clocks: a monotonic one, which an installed Clock can replace,
 * and the system's wall clock.
 */
#include "platform/PlatformClock.h"

#include <time.h>

namespace {
Clock* installed = nullptr;
}

void PlatformSetClock(Clock* clock) { installed = clock; }

uint32_t PlatformTimeMs()
{
    if (installed != nullptr) {
        return installed->NowMs();
    }
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Milliseconds since boot, cut to 32 bits: wraps after 49.7 days.
    const uint64_t ms = static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
    return static_cast<uint32_t>(ms);
}

// Does not consult the installed clock. It follows changes to the system time and so can jump
// either way, besides wrapping at 32 bits.
uint32_t PlatformWallClockMs()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    const uint64_t ms = static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
    return static_cast<uint32_t>(ms);
}
