#pragma once

#include <cstddef>
#include <cstdint>

// The pixel rules behind OBitmap's drawing, on a block of `rows` rows of
// `width` pixels of 24-bit blue-green-red, walked row by row by stride (a
// stride may be negative). Integer arithmetic only; nothing is allocated;
// the rule's constants are set up once per call.
// A key of 0 .. 0xFFFFFF marks pixels of that colour value as transparent;
// any other key marks none.
namespace PixelRows {

// The colour value (0xRRGGBB) of the pixel at p.
inline uint32_t ColourAt(const uint8_t* p)
{
    return p[0] | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16);
}

// One channel of a blend: s + floor((d - s) * t / 256).
inline uint8_t Mix(int s, int d, int t)
{
    return static_cast<uint8_t>(s + (((d - s) * t) >> 8));
}

struct Block {
    uint8_t* dst;
    ptrdiff_t dstStride;
    const uint8_t* src;
    ptrdiff_t srcStride;
    int width;
    int rows;
};

// dst := src for every pixel that is not the key.
void KeyedCopy(const Block& b, int key);

// For every pixel that is not the key, each channel:
// d := s + floor((d - s) * alpha / 256), alpha 1 .. 255.
void KeyedBlend(const Block& b, int key, int alpha);

// Every pixel that is not the key becomes colour (0xRRGGBB).
void Silhouette(const Block& b, int key, int colour);

// Per pixel t := mask byte + alpha: t <= 0 copies the source pixel, t >= 255
// keeps the destination, otherwise each channel d := s + floor((d - s) * t / 256).
void MaskedBlend(const Block& b, const uint8_t* mask, ptrdiff_t maskStride, int alpha);

// Every pixel of the block (src unused) becomes colour (0xRRGGBB).
void Fill(const Block& b, int colour);

}  // namespace PixelRows
