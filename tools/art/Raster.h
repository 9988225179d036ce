#pragma once

#include <cstdint>
#include <vector>

// A 24-bit picture as clip files store it: rows from the top down, each
// pixel blue, green, red, no row padding; optionally one transparency byte
// per pixel in the same order (0 opaque, 255 transparent).
struct Raster {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 3
    std::vector<uint8_t> mask;    // width * height, or empty for none

    Raster() = default;
    Raster(int width, int height);

    bool HasMask() const { return !mask.empty(); }
    // 0xRRGGBB of pixel (x, y), y counted from the top.
    int ColourAt(int x, int y) const;
    void SetColour(int x, int y, int colour);
};
