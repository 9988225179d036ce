#pragma once

#include <cstdint>
#include <vector>

// Box-filter (area) resampling of 24-bit pixels in 12-bit fixed point.
//
// Pixel memory is laid out as a surface exactly as wide as the picture:
// rows of (width * 3 + 3) & ~3 bytes, walked in memory order (the vertical
// sense does not matter to a box filter).

// One entry of a weight table, in units of 1/4096. w0 weighs the entry's
// own pixel: for a reduction in the current output pixel, for an
// enlargement the current input pixel. w1 > 0 is the spill-over into the
// next pixel; w1 == -1 ends the run exactly after this entry; w1 == 0 means
// no advance.
struct ResampleWeight {
    int w0;
    int w1;
    bool operator==(const ResampleWeight&) const = default;
};

// Reduction (shrink): count is the input length, size the output length,
// one entry per input pixel. Enlargement: count is the output length, size
// the input length, one entry per output pixel. Both lengths must be
// positive and the ratio must suit the direction (size <= count).
std::vector<ResampleWeight> ResampleWeights(int count, int size, bool shrink);

// Area-average reduction; each output pixel is the weighted sum of the
// input pixels it covers, truncated. Does nothing unless
// 0 < dstWidth <= srcWidth and 0 < dstHeight <= srcHeight.
void ShrinkPixels(const uint8_t* src, int srcWidth, int srcHeight, uint8_t* dst, int dstWidth, int dstHeight);

// Box-filter enlargement. Does nothing unless 0 < srcWidth <= dstWidth and
// 0 < srcHeight <= dstHeight.
void EnlargePixels(const uint8_t* src, int srcWidth, int srcHeight, uint8_t* dst, int dstWidth, int dstHeight);
