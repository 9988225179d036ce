#pragma once

#include <cstdint>

class OBitmap;

// Pixel access for tests by image coordinates (row 0 is the top row),
// independent of the bottom-up memory layout under test.
int PixelAt(const OBitmap& image, int column, int row);
void SetPixel(OBitmap& image, int column, int row, int colour);
// The image's mask byte at (column, row); the image must have a mask.
uint8_t& MaskAt(OBitmap& image, int column, int row);
// Gives the image a mask of all zero bytes (opaque), sized as OBitmap does.
void AddOpaqueMask(OBitmap& image);
