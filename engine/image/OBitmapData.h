#pragma once

#include <cstddef>
#include <cstdint>

class DibSection;

// The pixel description of an image, shared and counted between images.
struct OBitmapData {
    int extraRefs = 0;          // sharers beyond the first owner
    uint8_t* mask = nullptr;    // width * (height + 1) + 1 bytes, or null
    int width = 0;
    int height = 0;
    int x = 0;                  // strip offset on the surface
    int y = 0;                  // always 0
    DibSection* surface = nullptr;

    // Size of a mask for this width and height (one row and a byte spare).
    size_t MaskBytes() const { return static_cast<size_t>(width) * (static_cast<size_t>(height) + 1) + 1; }
};
