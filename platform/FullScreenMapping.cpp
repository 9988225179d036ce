/*
 * Scales a frame to the largest centred rectangle that keeps its aspect, and converts positions
 * both ways. The other methods build on Width and Height, which yield 0 for an empty frame. A 640
 * x 480 frame on a 1920 x 1080 output is 1440 wide and starts at column 240.
 */
#include "platform/FullScreenMapping.h"

#include <cstdint>

namespace {

// Floor division that also works for negative numerators.
int FloorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    // Division cuts toward zero, so a negative inexact quotient is lowered by one. Without this,
    // the output column just left of the frame would map to frame column 0, not -1.
    if ((a % b != 0) && ((a < 0) != (b < 0))) {
        --q;
    }
    return static_cast<int>(q);
}

// Ceiling division for non-negative values.
int CeilDiv(int64_t a, int64_t b) { return static_cast<int>((a + b - 1) / b); }

}  // namespace

int FullScreenMapping::Width() const
{
    if (frameWidth <= 0 || frameHeight <= 0) {
        return 0;
    }
    // The scale is the smaller of the two ratios; compare by cross-multiplying.
    if (int64_t{outputWidth} * frameHeight <= int64_t{outputHeight} * frameWidth) {
        return outputWidth;
    }
    return static_cast<int>(int64_t{frameWidth} * outputHeight / frameHeight);
}

int FullScreenMapping::Height() const
{
    if (frameWidth <= 0 || frameHeight <= 0) {
        return 0;
    }
    // Must stay the same test as in Width, so that one side fills the output and the other is
    // scaled.
    if (int64_t{outputWidth} * frameHeight <= int64_t{outputHeight} * frameWidth) {
        return static_cast<int>(int64_t{frameHeight} * outputWidth / frameWidth);
    }
    return outputHeight;
}

int FullScreenMapping::Left() const { return (outputWidth - Width()) / 2; }
int FullScreenMapping::Top() const { return (outputHeight - Height()) / 2; }

int FullScreenMapping::FrameColumn(int outX) const
{
    const int w = Width();
    return w <= 0 ? 0 : FloorDiv(int64_t{outX - Left()} * frameWidth, w);
}

int FullScreenMapping::FrameRow(int outY) const
{
    const int h = Height();
    return h <= 0 ? 0 : FloorDiv(int64_t{outY - Top()} * frameHeight, h);
}

int FullScreenMapping::OutputColumn(int f) const
{
    // Rounding up undoes FrameColumn's rounding down: in a 640 frame shown 1440 wide, column 1
    // starts at offset 3, since offset 2 still maps to 0.
    return frameWidth <= 0 ? Left() : Left() + CeilDiv(int64_t{f} * Width(), frameWidth);
}

int FullScreenMapping::OutputRow(int f) const
{
    return frameHeight <= 0 ? Top() : Top() + CeilDiv(int64_t{f} * Height(), frameHeight);
}

void FullScreenMapping::ToFrame(int outX, int outY, int* frameX, int* frameY) const
{
    *frameX = FrameColumn(outX);
    *frameY = FrameRow(outY);
}
