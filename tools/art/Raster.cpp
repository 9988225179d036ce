/*
 * Keeps pixels in one flat byte array, black at first and without a mask, and converts them to and
 * from 0xRRGGBB; coordinates are not checked, so callers must stay inside the picture.
 */
#include "tools/art/Raster.h"

#include <cstddef>

Raster::Raster(int width, int height)
    : width(width), height(height), pixels(static_cast<size_t>(width) * height * 3, 0)
{
}

int Raster::ColourAt(int x, int y) const
{
    const size_t at = (static_cast<size_t>(y) * width + x) * 3;
    return pixels[at] | pixels[at + 1] << 8 | pixels[at + 2] << 16;
}

void Raster::SetColour(int x, int y, int colour)
{
    const size_t at = (static_cast<size_t>(y) * width + x) * 3;
    pixels[at] = static_cast<uint8_t>(colour);
    pixels[at + 1] = static_cast<uint8_t>(colour >> 8);
    pixels[at + 2] = static_cast<uint8_t>(colour >> 16);
}
