/*
 * Checks the sizes, the clipping and the held fonts of the text drawing. The calls are static and
 * open fonts stay behind them from one call to the next, so the tests share those fonts. The
 * drawing tests fill a buffer with a byte that is neither text nor background colour, draw into a
 * PixelTarget laid over part of it, and then examine the pixels.
 */
#include "platform/FontRasteriser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace ZORBLAT2_TEST_FILE {

namespace {

TEST(FontRasteriser, PixelSizeIsMulDivOfPointsAtNinetySixDpi)
{
    // Points times 96 / 72, rounded to the nearest: 10 gives 13.33 and so 13, 8 gives 10.67 and so
    // 11. The sign is dropped, and 0 points still give 1 pixel.
    const struct { int points, pixels; } cases[] = {
        {10, 13}, {12, 16}, {8, 11}, {7, 9}, {9, 12}, {-10, 13}, {0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FontRasteriser::PixelSize(c.points), c.pixels) << c.points;
}

TEST(FontRasteriser, DrawClipsToTheTarget)
{
    // A 3 x 2 target inside a larger buffer: nothing outside it is touched.
    uint8_t buffer[5 * 4 * 3];
    for (uint8_t& b : buffer)
        b = 0x55;
    PixelTarget target;
    // The target starts at row 1, column 1 of a buffer of 5 x 4 pixels and steps by the buffer's
    // full row, so a border one pixel wide is left around it to catch stray writes.
    target.topRow = buffer + 5 * 3 + 3;
    target.rowStep = 5 * 3;
    target.width = 3;
    target.height = 2;
    FontSpec spec;
    spec.faceName = "Arial";
    spec.underline = true;
    ASSERT_TRUE(FontRasteriser::Draw(spec, "WWW", -4, -5, 0x000000, 0xFFFFFF, target));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c) {
            bool inside = r >= 1 && r < 3 && c >= 1 && c < 4;
            const uint8_t* p = buffer + (r * 5 + c) * 3;
            if (!inside) {
                EXPECT_EQ(p[0], 0x55) << c << "," << r;
            } else {
                EXPECT_NE(p[0], 0x55) << "the box covers the target at " << c << "," << r;
            }
        }
}

}  // namespace

namespace {

TEST(FontRasteriser, FontsHeldStayBoundedAndHugeSizesStillDraw)
{
    FontSpec spec;
    spec.faceName = "Arial";
    spec.pointSize = 10;
    int w10 = 0, h10 = 0;
    ASSERT_TRUE(FontRasteriser::Measure(spec, "Zorblat", &w10, &h10));
    // A text may ask for every size there is.
    for (int points = 1; points <= 200; ++points) {
        spec.pointSize = points;
        int w = 0, h = 0;
        ASSERT_TRUE(FontRasteriser::Measure(spec, "Zorblat", &w, &h));
    }
    // The loop asked for 200 sizes; what stays open must not grow with that number, and size 10
    // must measure as before even if its font had to be opened again.
    EXPECT_LE(FontRasteriser::OpenFonts(), 64u);
    spec.pointSize = 10;
    int w = 0, h = 0;
    ASSERT_TRUE(FontRasteriser::Measure(spec, "Zorblat", &w, &h));
    EXPECT_EQ(w, w10);
    EXPECT_EQ(h, h10);

    // A huge glyph is drawn, clipped to a small target.
    uint8_t buffer[40 * 40 * 3];
    for (uint8_t& b : buffer)
        b = 0x80;
    PixelTarget target{buffer, 40 * 3, 40, 40};
    // 700 points are about 933 pixels, so the negative offset puts the small target well inside
    // the letter's box; on the grey fill, black can only be ink.
    spec.pointSize = 700;
    ASSERT_TRUE(FontRasteriser::Draw(spec, "M", -60, -200, 0x000000, 0xFFFFFF, target));
    int black = 0;
    for (int i = 0; i < 40 * 40; ++i)
        black += buffer[3 * i] == 0 && buffer[3 * i + 1] == 0 && buffer[3 * i + 2] == 0;
    EXPECT_GT(black, 0);
}

}  // namespace

namespace {

// A window onto part of a text drawn at full size must show exactly that
// part: glyphs outside the window may be left out, no ink inside it.
TEST(FontRasteriser, AWindowShowsExactlyItsPartOfTheText)
{
    constexpr int kW = 220, kH = 60;
    const struct { const char* name; int points; bool italic; int left, top, width, height; } cases[] = {
        {"right part", 10, false, 70, 0, 60, kH},
        {"left part", 10, false, 0, 0, 9, kH},
        {"italic overhang at the cut", 10, true, 31, 0, 40, kH},
        {"top rows", 10, false, 0, 0, kW, 19},
        {"bottom rows", 10, false, 0, 22, kW, 38},
        {"one column inside a big glyph", 40, true, 57, 0, 1, kH},
        {"one row of a big text", 40, false, 0, 41, kW, 1},
    };
    for (const auto& c : cases) {
        FontSpec spec;
        spec.faceName = "Arial";
        spec.pointSize = c.points;
        spec.italic = c.italic;
        const int x = 3, y = 15;
        // Both buffers start alike, so pixels that neither drawing paints compare equal.
        std::vector<uint8_t> full(kW * kH * 3, 0x55);
        PixelTarget whole{full.data(), kW * 3, kW, kH};
        ASSERT_TRUE(FontRasteriser::Draw(spec, "Wolf jy Tq", x, y, 0x000000, 0xFFFFFF, whole));
        std::vector<uint8_t> part(kW * kH * 3, 0x55);
        // The window begins at the cut and the text moves back by the same amount, so each letter
        // lands on the same bytes in both buffers: with left 70, x is 3 - 70 = -67.
        PixelTarget window{part.data() + c.top * kW * 3 + c.left * 3, kW * 3, c.width, c.height};
        ASSERT_TRUE(FontRasteriser::Draw(spec, "Wolf jy Tq", x - c.left, y - c.top, 0x000000, 0xFFFFFF, window));
        int differ = 0;
        for (int r = c.top; r < c.top + c.height; ++r)
            for (int col = c.left; col < c.left + c.width; ++col)
                differ += std::memcmp(&full[(r * kW + col) * 3], &part[(r * kW + col) * 3], 3) != 0;
        EXPECT_EQ(differ, 0) << c.name;
    }
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
