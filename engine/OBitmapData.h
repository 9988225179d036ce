#pragma once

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
};
