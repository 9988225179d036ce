/*
 * Resizes 24-bit pixels by area, using integer weights worked out separately for the columns and
 * the rows. ResampleWeights walks the longer side and records how far each entry reaches into the
 * shorter one. ShrinkPixels spreads input pixels over two rows of running sums, while
 * EnlargePixels gathers up to four input pixels for an output pixel. Both multiply a column weight
 * by a row weight and drop the 24 fraction bits at the end.
 */
#include "engine/jpeg/Resample.h"

#include <cstddef>
#include <cstring>

#include "engine/image/DibSection.h"

namespace {

// Full weight is 1 << 12, so a column weight times a row weight carries 24 fraction bits, which is
// why the sums are shifted right by 24.
constexpr int one = 4096;

}  // namespace

// Steps by size and wraps at count, with carry as the part of the current run already covered. For
// count 5 and size 3 a reduction gives (2457, 0), (1638, 819), (2457, 0), (819, 1638), (2457, -1);
// an enlargement gives (4096, 0), (2730, 1365), (4096, 0), (1365, 2730), (4096, -1). Divisions
// round down, so the weights that meet in one output pixel add up to at most 4096.
std::vector<ResampleWeight> ResampleWeights(int count, int size, bool shrink)
{
    std::vector<ResampleWeight> table;
    if (count <= 0 || size <= 0 || size > count)
        return table;
    table.resize(static_cast<size_t>(count));
    const int64_t divisor = shrink ? count : size;
    const int full = shrink ? static_cast<int>(int64_t{size} * one / count) : one;
    int64_t carry = 0;
    for (ResampleWeight& w : table) {
        int64_t e = size + carry;
        if (e > count) {
            w.w0 = static_cast<int>((count - carry) * one / divisor);
            e -= count;
            w.w1 = static_cast<int>(e * one / divisor);
        } else {
            w.w0 = full;
            if (e == count) {
                w.w1 = -1;
                e = 0;
            } else {
                w.w1 = 0;
            }
        }
        carry = e;
    }
    return table;
}

// Sums are unsigned: a white pixel under full weight sums to 255 << 24,
// past the signed range.
void ShrinkPixels(const uint8_t* src, int srcWidth, int srcHeight, uint8_t* dst, int dstWidth, int dstHeight)
{
    if (!src || !dst || dstWidth <= 0 || dstHeight <= 0 || dstWidth > srcWidth || dstHeight > srcHeight)
        return;
    const std::vector<ResampleWeight> xs = ResampleWeights(srcWidth, dstWidth, true);
    const std::vector<ResampleWeight> ys = ResampleWeights(srcHeight, dstHeight, true);
    const size_t sums = static_cast<size_t>(dstWidth) * 3;
    // Two output rows of sums: the one being filled, and the one below it that receives the spill.
    std::vector<uint32_t> rows(2 * sums, 0);
    uint32_t* current = rows.data();
    uint32_t* next = current + sums;
    const ptrdiff_t srcRow = DibSection::StrideFor(srcWidth);
    const ptrdiff_t dstRow = DibSection::StrideFor(dstWidth);
    int written = 0;

    for (int sy = 0; sy < srcHeight && written < dstHeight; ++sy) {
        const uint32_t r0 = static_cast<uint32_t>(ys[sy].w0);
        const int r1 = ys[sy].w1;
        const uint8_t* p = src + sy * srcRow;
        uint32_t* cur = current;
        uint32_t* nxt = next;
        for (int sx = 0; sx < srcWidth; ++sx, p += 3) {
            const uint32_t u0 = static_cast<uint32_t>(xs[sx].w0);
            const int u1 = xs[sx].w1;
            for (int c = 0; c < 3; ++c) {
                const uint32_t v = p[c];
                cur[c] += u0 * r0 * v;
                // The last column ends its run exactly and has w1 == -1, so this test also keeps
                // the spill from writing past the row of sums.
                if (u1 > 0)
                    cur[3 + c] += static_cast<uint32_t>(u1) * r0 * v;
                if (r1 > 0) {
                    nxt[c] += u0 * static_cast<uint32_t>(r1) * v;
                    if (u1 > 0)
                        nxt[3 + c] += static_cast<uint32_t>(u1) * static_cast<uint32_t>(r1) * v;
                }
            }
            // A spill and an exact end both finish the output pixel, so both step on.
            if (u1 != 0) {
                cur += 3;
                nxt += 3;
            }
        }
        if (r1 != 0) {
            uint8_t* out = dst + written * dstRow;
            for (size_t i = 0; i < sums; ++i)
                out[i] = static_cast<uint8_t>(current[i] >> 24);
            // The finished row is cleared before it becomes the next one; the new current row
            // already holds the spill and must keep it.
            std::memset(current, 0, sums * sizeof(uint32_t));
            uint32_t* t = current;
            current = next;
            next = t;
            ++written;
        }
    }
}

void EnlargePixels(const uint8_t* src, int srcWidth, int srcHeight, uint8_t* dst, int dstWidth, int dstHeight)
{
    if (!src || !dst || srcWidth <= 0 || srcHeight <= 0 || srcWidth > dstWidth || srcHeight > dstHeight)
        return;
    const std::vector<ResampleWeight> xs = ResampleWeights(dstWidth, srcWidth, false);
    const std::vector<ResampleWeight> ys = ResampleWeights(dstHeight, srcHeight, false);
    const ptrdiff_t srcRow = DibSection::StrideFor(srcWidth);
    const ptrdiff_t dstRow = DibSection::StrideFor(dstWidth);
    const uint8_t* row = src;

    for (int dy = 0; dy < dstHeight; ++dy) {
        const uint32_t r0 = static_cast<uint32_t>(ys[dy].w0);
        const int r1 = ys[dy].w1;
        // A spill into the next row happens only before the last source row.
        const uint8_t* below = row + srcRow;
        const uint8_t* s = row;
        uint8_t* out = dst + dy * dstRow;
        for (int dx = 0; dx < dstWidth; ++dx, out += 3) {
            const uint32_t u0 = static_cast<uint32_t>(xs[dx].w0);
            const int u1 = xs[dx].w1;
            // The same column offset is applied to the row below.
            const ptrdiff_t at = s - row;
            for (int c = 0; c < 3; ++c) {
                uint32_t sum = u0 * r0 * s[c];
                if (u1 > 0)
                    sum += static_cast<uint32_t>(u1) * r0 * s[3 + c];
                if (r1 > 0) {
                    sum += u0 * static_cast<uint32_t>(r1) * below[at + c];
                    if (u1 > 0)
                        sum += static_cast<uint32_t>(u1) * static_cast<uint32_t>(r1) * below[at + 3 + c];
                }
                out[c] = static_cast<uint8_t>(sum >> 24);
            }
            if (u1 != 0)
                s += 3;
        }
        // A source row stays in use over several output rows until its run ends.
        if (r1 != 0)
            row += srcRow;
    }
}
