#pragma once

#include <cstdint>

// How a play field runs: normally, recording a demo, or replaying one.
enum class DemoMode : uint8_t {
    Off = 0,
    Record = 1,
    Playback = 2,
};
