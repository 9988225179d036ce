/*
 * Allocates the pixel memory of a strip surface and gives out places on it from left to right.
 * Create and CreateForWriting both end in Allocate, which sets the size fields only once the
 * memory exists. Attach then gives an image its x and counts it; Detach lowers the count but frees
 * nothing, so its caller must check users and delete the surface.
 */
#include "engine/image/DibSection.h"

#include <climits>
#include <cstring>
#include <new>

#include "engine/image/OBitmap.h"

namespace {

// Computed wide: a row of any int width fits.
int64_t RowBytes(int w)
{
    // Width 5 needs 15 bytes; adding 3 gives 18, and clearing the low two bits gives 16.
    return (int64_t{w} * 3 + 3) & ~int64_t{3};
}

}  // namespace

DibSection::~DibSection()
{
    delete[] bits;
}

int DibSection::StrideFor(int w)
{
    return static_cast<int>(RowBytes(w));
}

bool DibSection::Create(int w, int h)
{
    return Allocate(w, h, true);
}

bool DibSection::CreateForWriting(int w, int h)
{
    return Allocate(w, h, false);
}

bool DibSection::Allocate(int w, int h, bool clearPixels)
{
    if (bits || w < 1 || h < 1)
        return false;
    const int64_t rowBytes = RowBytes(w);
    int64_t total = rowBytes * (static_cast<int64_t>(h) + 1);
    if (total > INT_MAX)
        return false;
    bits = clearPixels ? new (std::nothrow) uint8_t[total]() : new (std::nothrow) uint8_t[total];
    if (!bits)
        return false;
    if (!clearPixels) {
        // A decoded picture fills its pixels; the rest stays defined, as a
        // 32-bit read of a row's last pixel takes a byte past it.
        const size_t pixelBytes = static_cast<size_t>(w) * 3;
        // At 5 x 2 pixels, one byte is cleared in each 16-byte row, then the whole spare row.
        if (rowBytes > static_cast<int64_t>(pixelBytes))
            for (int r = 0; r < h; ++r)
                std::memset(bits + static_cast<int64_t>(r) * rowBytes + pixelBytes, 0, static_cast<size_t>(rowBytes) - pixelBytes);
        std::memset(bits + static_cast<int64_t>(h) * rowBytes, 0, static_cast<size_t>(rowBytes));
    }
    width = w;
    height = h;
    stride = static_cast<int>(rowBytes);
    bitmapHandle = bits;
    return true;
}

bool DibSection::CreateFor(OBitmap* image)
{
    if (!image || !image->data)
        return false;
    return Create(image->data->width, image->data->height);
}

bool DibSection::Attach(OBitmap* image)
{
    if (!bitmapHandle || !image || !image->data)
        return false;
    OBitmapData* d = image->data;
    if (d->width < 0 || d->height < 0 || d->height > height ||
        d->width > width - nextFreeX)
        return false;
    d->x = nextFreeX;
    d->y = 0;
    // Detach does not move this back, so a place given up on the strip is not handed out again.
    nextFreeX += d->width;
    ++users;
    return true;
}

bool DibSection::Detach(OBitmap*)
{
    if (users <= 0)
        return false;
    --users;
    return true;
}
