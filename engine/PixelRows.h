#pragma once

#include <cstdint>

// The per-row pixel rules behind OBitmap's drawing, on runs of n pixels of
// 24-bit blue-green-red. Integer arithmetic only; nothing is allocated.
// A key of 0 .. 0xFFFFFF marks pixels of that colour value as transparent;
// any other key marks none.
namespace PixelRows {

// dst := src for every pixel that is not the key.
void KeyedCopy(uint8_t* dst, const uint8_t* src, int n, int key);

// For every pixel that is not the key, each channel:
// d := s + floor((d - s) * alpha / 256), alpha 1 .. 255.
void KeyedBlend(uint8_t* dst, const uint8_t* src, int n, int key, int alpha);

// Every pixel that is not the key becomes colour (0xRRGGBB).
void Silhouette(uint8_t* dst, const uint8_t* src, int n, int key, int colour);

// Per pixel t := mask byte + alpha: t <= 0 copies the source pixel, t >= 255
// keeps the destination, otherwise each channel d := s + floor((d - s) * t / 256).
void MaskedBlend(uint8_t* dst, const uint8_t* src, const uint8_t* mask, int n, int alpha);

// Every pixel becomes colour (0xRRGGBB).
void Fill(uint8_t* dst, int n, int colour);

}  // namespace PixelRows
