#include "platform/FontRasteriser.h"

#include <gtest/gtest.h>

namespace {

TEST(FontRasteriser, PixelSizeIsMulDivOfPointsAtNinetySixDpi)
{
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
