#pragma once

#include <cstdint>

class OBitmap;

// A 24-bit pixel surface (blue, green, red; rows bottom-up; stride rounded up
// to 4 bytes) holding height + 1 rows: the spare last row in memory keeps a
// 32-bit read of any pixel inside the buffer. Several images may lie side by
// side on one surface as a horizontal strip.
//
// On this platform the surface is plain memory; bitmapHandle is non-null
// exactly when that memory exists. A surface belongs to the images attached
// to it: the last one to let go deletes it.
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

    // Allocates width x height pixels (plus the spare row), zeroed. Fails
    // for a size below 1 x 1, for a buffer too large to address with int
    // offsets, and on a surface that already has memory.
    bool Create(int width, int height);
    // The same for pixels that the caller writes whole before any is read:
    // only the bytes past each row's last pixel and the spare row are zeroed.
    bool CreateForWriting(int width, int height);
    bool CreateFor(OBitmap* image);
    // Places the image at nextFreeX of the strip. Refuses (false, nothing
    // changed) a surface without memory and an image that does not fit the
    // remaining width or the height, so a strip sized from a file can never
    // be written past.
    bool Attach(OBitmap* image);
    bool Detach(OBitmap* image);

    // Bytes per row for a width: width x 3 rounded up to a multiple of 4.
    static int StrideFor(int width);

private:
    bool Allocate(int width, int height, bool clearPixels);
};
