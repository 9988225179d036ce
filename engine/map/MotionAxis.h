#pragma once

#include <cstdint>

// The axis a map object travels along; its offset counts along it, in
// pixels from the cell's centre.
enum class MotionAxis : uint8_t {
    Vertical = 1,    // up and down, from row to row
    Horizontal = 2,  // left and right, from column to column
};
