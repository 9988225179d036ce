#pragma once

#include <cstdint>

class OBitmap;

// A 24-bit pixel surface (blue, green, red; rows bottom-up; stride rounded up
// to 4 bytes) holding height + 1 rows: the spare last row in memory keeps a
// 32-bit read of any pixel inside the buffer. Several images may lie side by
// side on one surface as a horizontal strip.
class DibSection {
public:
    int nextFreeX = 0;          // x at which the next attached image begins
    int width = 0;              // strip size in pixels
    int height = 0;
    void* bitmapHandle = nullptr;  // non-null once the memory exists
    int users = 0;              // images attached
    int stride = 0;             // bytes per row
    uint8_t* bits = nullptr;    // first byte of the pixel buffer

    DibSection() = default;
    ~DibSection();
    DibSection(const DibSection&) = delete;
    DibSection& operator=(const DibSection&) = delete;

    bool Create(int width, int height);
    bool CreateFor(OBitmap* image);
    bool Attach(OBitmap* image);
    bool Detach(OBitmap* image);
};
