#pragma once

#include <cstdint>

// A millisecond clock that wraps past 2^32 like the system tick count.
class Clock {
public:
    virtual ~Clock() = default;
    virtual uint32_t NowMs() = 0;
};

// Replaces the clock; null restores the monotonic system clock.
void PlatformSetClock(Clock* clock);
uint32_t PlatformTimeMs();

// Milliseconds of the wall clock since 1970, cut to 32 bits. Unlike the tick
// clock it differs from run to run (and scripted clocks do not replace it):
// the seed of chance, never a measure of time.
uint32_t PlatformWallClockMs();
