#include "platform/FullScreenMapping.h"

#include <gtest/gtest.h>

namespace ZORBLAT2_TEST_FILE {

namespace {

TEST(FullScreenMappingTest, FrameIsScaledAndCentred)
{
    struct Case {
        int outW, outH;
        int left, top, width, height;
    } cases[] = {
        {1920, 1080, 240, 0, 1440, 1080},  // wide desktop: bars left and right
        {800, 600, 0, 0, 800, 600},        // same size
        {1280, 1024, 0, 32, 1280, 960},    // tall desktop: bars above and below
        {640, 480, 0, 0, 640, 480},        // smaller desktop shrinks
    };
    for (const Case& c : cases) {
        const FullScreenMapping m{800, 600, c.outW, c.outH};
        EXPECT_EQ(m.Left(), c.left) << c.outW;
        EXPECT_EQ(m.Top(), c.top) << c.outW;
        EXPECT_EQ(m.Width(), c.width) << c.outW;
        EXPECT_EQ(m.Height(), c.height) << c.outW;
    }
}

TEST(FullScreenMappingTest, MouseMapsBackIntoTheFrame)
{
    const FullScreenMapping m{800, 600, 1920, 1080};
    struct Case {
        int outX, outY, frameX, frameY;
    } cases[] = {
        {240, 0, 0, 0},
        {1679, 1079, 799, 599},  // last output pixel of the frame
        {960, 540, 400, 300},    // centre
        {239, 0, -1, 0},         // the bar left of the frame is outside it
        {1680, 0, 800, 0},
    };
    for (const Case& c : cases) {
        int x = 0;
        int y = 0;
        m.ToFrame(c.outX, c.outY, &x, &y);
        EXPECT_EQ(x, c.frameX) << c.outX;
        EXPECT_EQ(y, c.frameY) << c.outY;
    }
}

TEST(FullScreenMappingTest, OutputColumnIsTheFirstShowingAFrameColumn)
{
    const FullScreenMapping m{800, 600, 1920, 1080};
    for (int f = 0; f <= 800; ++f) {
        const int o = m.OutputColumn(f);
        if (f < 800) {
            EXPECT_EQ(m.FrameColumn(o), f);
        }
        EXPECT_EQ(m.FrameColumn(o - 1), f - 1);
    }
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
