// Draw and Fill against a plain per-pixel model of the rules, over sizes and
// positions that reach every block and tail of the row loops.
#include "engine/image/OBitmap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "tests/support/PixelAccess.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// The rules as stated, one pixel and one channel at a time, on copies of the
// images' pixels (row 0 = top).
struct Model {
    int width, height;
    std::vector<int> pixels;

    // Copies the pixels out through PixelAt, so later drawing into the image leaves the model as
    // it was. The image must have pixels, since data is used unchecked.
    static Model Of(const OBitmap& image)
    {
        Model m{image.data->width, image.data->height, {}};
        for (int r = 0; r < m.height; ++r)
            for (int c = 0; c < m.width; ++c)
                m.pixels.push_back(PixelAt(image, c, r));
        return m;
    }
    // Does no range check; ModelDraw tests the destination position before it calls this.
    int& At(int c, int r) { return pixels[r * width + c]; }
};

// k counts from the low byte: 0 is blue, 1 green and 2 red.
int Channel(int colour, int k) { return (colour >> (8 * k)) & 0xFF; }

// t is the share of the destination in 256ths: 0 gives s, and 255 still keeps a trace of it. The
// shift rounds down for negative differences too, so s = 255, d = 0, t = 128 gives 255 - 128 =
// 127, not 128.
int MixColour(int s, int d, int t)
{
    int out = 0;
    for (int k = 0; k < 3; ++k) {
        int sc = Channel(s, k), dc = Channel(d, k);
        out |= (sc + (((dc - sc) * t) >> 8)) << (8 * k);
    }
    return out;
}

void ModelDraw(Model& dest, int destFill, OBitmap& source, int x, int y, const tagRECT* rect)
{
    const OBitmapData* sd = source.data;
    int c0 = 0, c1 = sd->width - 1, r0 = 0, r1 = sd->height - 1;
    // The rectangle is cut to the source, with right and bottom exclusive, so the loops run over
    // inclusive ends. An empty cut leaves c1 below c0 or r1 below r0 and draws nothing.
    if (rect) {
        c0 = std::max(rect->left, 0);
        c1 = std::min(rect->right - 1, c1);
        r0 = std::max(rect->top, 0);
        r1 = std::min(rect->bottom - 1, r1);
    }
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            // The rectangle selects source pixels without moving them: column c lands at x + c
            // even when the rectangle starts further right.
            int dx = x + c, dy = y + r;
            if (dx < 0 || dy < 0 || dx >= dest.width || dy >= dest.height)
                continue;
            int s = PixelAt(source, c, r);
            int& d = dest.At(dx, dy);
            const int alpha = source.alphaLevel;
            if (sd->mask) {
                // Mask and level add up to a transparency, and the colour key plays no part. With
                // a mask of 200, level 54 gives 254 and still blends, while 55 gives 255 and
                // leaves the destination alone.
                int t = MaskAt(source, c, r) + alpha;
                if (t <= 0)
                    d = s;
                else if (t < 255)
                    d = MixColour(s, d, t);
            } else if (s == source.colourKey) {
                continue;
            } else if (alpha == 0) {
                d = s;
            } else if (alpha > 0 && alpha < 256) {
                d = MixColour(s, d, alpha);
            } else {
                // A level below 0 or above 255 draws a silhouette in the destination's fill
                // colour; only key pixels are spared.
                d = destFill;
            }
        }
}

// Pixels from a few colours in runs, so that keyed blocks come out whole,
// empty and mixed.
void Paint(OBitmap& image, std::mt19937& rng, const int* palette, int colours)
{
    std::uniform_int_distribution<int> pick(0, colours - 1), run(1, 24);
    int colour = palette[0], left = 0;
    for (int r = 0; r < image.data->height; ++r)
        for (int c = 0; c < image.data->width; ++c) {
            // The pixel that picks the colour comes on top of the count, so a run is 2 to 25
            // pixels long. Runs carry on from one row into the next.
            if (left-- == 0) {
                colour = palette[pick(rng)];
                left = run(rng);
            }
            SetPixel(image, c, r, colour);
        }
}

void PaintMask(OBitmap& image, std::mt19937& rng)
{
    AddOpaqueMask(image);
    const uint8_t levels[] = {0, 0, 255, 255, 1, 128, 200, 254};
    std::uniform_int_distribution<int> pick(0, 7), run(1, 24), any(0, 255);
    uint8_t level = 0;
    int left = 0;
    for (int r = 0; r < image.data->height; ++r)
        for (int c = 0; c < image.data->width; ++c) {
            if (left-- == 0) {
                int p = pick(rng);
                // Half of the picks are fully opaque or fully transparent, which gives the row
                // loops uniform stretches; one pick in eight takes a random level.
                level = p == 7 ? static_cast<uint8_t>(any(rng)) : levels[p];
                left = run(rng);
            }
            MaskAt(image, c, r) = level;
        }
}

// Every byte of the surface outside the image's pixels.
std::vector<uint8_t> Outside(const OBitmap& image)
{
    // Covers the spare row past the top as well. The image's own bytes are zeroed so that only the
    // others count in a comparison, which holds for an image that starts at the surface's first
    // column.
    const DibSection* s = image.data->surface;
    std::vector<uint8_t> bytes(s->bits, s->bits + static_cast<size_t>(s->stride) * (s->height + 1));
    for (int r = 0; r < image.data->height; ++r)
        std::memset(bytes.data() + static_cast<size_t>(r) * s->stride, 0, 3 * image.data->width);
    return bytes;
}

TEST(DrawRules, MatchThePerPixelModel)
{
    std::mt19937 rng(12345);
    // The first four serve as keys; the rest differ from one of them in a
    // single channel.
    const int palette[] = {0x00FF00, 0xFFFFFF, 0x000000, 0x123456, 0x01FF00, 0xFFFEFF, 0x000001, 0x808080};
    const int levels[] = {0, 0, 1, 77, 128, 254, 255, 256, 300, -1};
    // The extremes decide alone: 400 hides even a mask of 0, and -300 copies even a mask of 255.
    // Both level tables must keep ten entries, because pick runs from 0 to 9.
    const int maskLevels[] = {0, 0, 10, 54, 55, 254, 255, 400, -20, -300};
    std::uniform_int_distribution<int> size(1, 70), height(1, 4), place(-20, 60), pick(0, 9), coin(0, 3);

    for (int round = 0; round < 600; ++round) {
        const int sw = size(rng), sh = height(rng);
        OBitmap source(sw, sh, nullptr);
        Paint(source, rng, palette, 8);
        const bool masked = coin(rng) == 0;
        if (masked)
            PaintMask(source, rng);
        source.alphaLevel = masked ? maskLevels[pick(rng)] : levels[pick(rng)];
        source.colourKey = coin(rng) == 0 ? -1 : palette[coin(rng)];

        OBitmap dest(64, 6, nullptr);
        Paint(dest, rng, palette + 2, 6);
        dest.fillColour = 0x0A0B0C;
        // The left edge lies in -5 to 15 and the right in -20 to 60, so some rectangles are empty
        // or reversed.
        tagRECT rect{place(rng) / 4, -1, place(rng), 3};
        const bool useRect = coin(rng) == 0;
        const int x = place(rng), y = coin(rng) - 2;

        // The model and the outside bytes must be taken before Draw changes dest.
        Model want = Model::Of(dest);
        ModelDraw(want, dest.fillColour, source, x, y, useRect ? &rect : nullptr);
        std::vector<uint8_t> outside = Outside(dest);
        dest.Draw(&source, x, y, useRect ? &rect : nullptr);
        ASSERT_EQ(Model::Of(dest).pixels, want.pixels)
            << "round " << round << ": " << sw << "x" << sh << " at " << x << "," << y << " level "
            << source.alphaLevel << (masked ? " masked" : "") << " key " << source.colourKey;
        ASSERT_EQ(Outside(dest), outside) << "round " << round << " wrote outside the image";
    }
}

TEST(DrawRules, FillMatchesThePerPixelModel)
{
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> edge(-10, 80);
    for (int round = 0; round < 200; ++round) {
        auto* strip = new DibSection();
        ASSERT_TRUE(strip->Create(90, 3));
        // The three widths fill the 90 columns exactly, so a fill that runs over either side of
        // image lands in a neighbour's pixels.
        OBitmap left(7, 3, strip);
        OBitmap image(70, 3, strip);
        OBitmap right(13, 2, strip);
        image.fillColour = 0x345678;
        // Dividing by 20 gives rows 0 to 4, some past the bottom. Edges in reverse order must fill
        // nothing, as the inside test below then fails for all pixels.
        tagRECT rect{edge(rng), edge(rng) / 20, edge(rng), edge(rng) / 20};
        image.Fill(&rect);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 70; ++c) {
                bool inside = c >= rect.left && c < rect.right && r >= rect.top && r < rect.bottom;
                ASSERT_EQ(PixelAt(image, c, r), inside ? 0x345678 : 0xFFFFFF) << "round " << round;
            }
        // These are the columns that touch the image, the last one of left and the first one of
        // right.
        ASSERT_EQ(PixelAt(left, 6, 0), 0xFFFFFF);
        ASSERT_EQ(PixelAt(right, 0, 0), 0xFFFFFF);
    }
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
