/*
 * Reads and writes single pixels and mask bytes by turning a top-first row into its place in
 * bottom-up memory. Coordinates are not range checked.
 */
#include "tests/support/PixelAccess.h"

#include <cstddef>
#include <cstring>

#include "engine/image/OBitmap.h"

namespace {

uint8_t* At(const OBitmap& image, int column, int row)
{
    const OBitmapData* d = image.data;
    // With height 10, row 0 is stored row 9. Rows step by the stride, which need not equal 3 *
    // width.
    return image.Pixels() + static_cast<ptrdiff_t>(d->height - 1 - row) * d->surface->stride + 3 * column;
}

}  // namespace

int PixelAt(const OBitmap& image, int column, int row)
{
    const uint8_t* p = At(image, column, row);
    // The lowest byte is stored first: colour 0x204060 is the bytes 60 40 20.
    return p[0] | (p[1] << 8) | (p[2] << 16);
}

void SetPixel(OBitmap& image, int column, int row, int colour)
{
    uint8_t* p = At(image, column, row);
    p[0] = static_cast<uint8_t>(colour);
    p[1] = static_cast<uint8_t>(colour >> 8);
    p[2] = static_cast<uint8_t>(colour >> 16);
}

uint8_t& MaskAt(OBitmap& image, int column, int row)
{
    const OBitmapData* d = image.data;
    // Mask rows hold one byte per pixel and step by the width, not by the surface's stride.
    return d->mask[static_cast<ptrdiff_t>(d->height - 1 - row) * d->width + column];
}

void AddOpaqueMask(OBitmap& image)
{
    OBitmapData* d = image.data;
    // One row and one byte more than the pixels need: a 4 x 3 image gets 17 bytes.
    size_t bytes = static_cast<size_t>(d->width) * (d->height + 1) + 1;
    delete[] d->mask;
    d->mask = new uint8_t[bytes];
    std::memset(d->mask, 0, bytes);
}
