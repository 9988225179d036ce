#pragma once

#include <cstdint>

// The axis a map object travels along; its offset counts along it.
enum class MotionAxis : uint8_t {
    Vertical = 1,    // along rows: offsets count in cell heights
    Horizontal = 2,  // along columns: offsets count in cell widths
};
