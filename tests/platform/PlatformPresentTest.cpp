/*
 * Draws a small image into a real window with PlatformPresent and reads the shown pixels back.
 * Strip supplies an image in which each pixel has its own colour, and PresentTest a window already
 * filled with Background, so a pixel that is misplaced, missing or spilled over is noticed. What
 * is presented shows only once the device context is released, so the tests release it before they
 * look for the image. The full-screen tests then show the window, switch it and probe the scaled
 * frame.
 */
#include "platform/PlatformPresent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <utility>
#include <vector>

#include "platform/PlatformWindow.h"
#include "platform/PlatformWindowState.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// The low byte 0x30 sets it apart from the image's colours, which end in 0x0F, and from the 0xEE
// filler.
constexpr int Background = 0x102030;
constexpr int ClientW = 64;
constexpr int ClientH = 48;

// A 5 x 4 image at column 2 of a 9-pixel strip: 27 bytes of pixels per row
// padded to a stride of 28, plus the spare row; everything that is not the
// image holds a colour that must never show.
struct Strip {
    static constexpr int SurfaceWidth = 9;
    static constexpr int X = 2;
    static constexpr int W = 5;
    static constexpr int H = 4;
    // Rows are padded to whole 32-bit words: 9 * 24 = 216 bits, plus 31 is 247, masked to 224,
    // which is 28 bytes.
    static constexpr int Stride = ((SurfaceWidth * 24 + 31) & ~31) / 8;

    std::vector<uint8_t> bytes = std::vector<uint8_t>((H + 1) * Stride, 0xEE);

    // The column sets red and the row green, so a shifted or flipped copy cannot match: (0, 0) is
    // 0x10200F and (4, 3) is 0x50800F.
    static int Colour(int c, int r) { return ((0x10 * (c + 1)) << 16) | ((0x20 * (r + 1)) << 8) | 0x0F; }

    Strip()
    {
        for (int r = 0; r < H; ++r) {
            for (int c = 0; c < W; ++c) {
                // Row 0 goes to stored row 3, so its first pixel is at byte 3 * 28 + 3 * 2 = 90.
                // Stored row 4 is the spare one and keeps the filler.
                uint8_t* p = bytes.data() + (H - 1 - r) * Stride + 3 * (X + c);  // rows bottom-up
                const int colour = Colour(c, r);
                p[0] = colour & 0xFF;
                p[1] = (colour >> 8) & 0xFF;
                p[2] = (colour >> 16) & 0xFF;
            }
        }
    }
    // Hands out a pointer into bytes, so the Strip has to outlive the use of the image.
    BgrImage Image() const { return BgrImage{bytes.data(), Stride, X, W, H}; }
};

intptr_t Proc(PlatformWindow* w, unsigned m, uintptr_t wp, intptr_t lp) { return PlatformDefWindowProc(w, m, wp, lp); }

class PresentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(PlatformRegisterClass("PresentTest", Proc, Background));
        window = PlatformCreateWindow("PresentTest", "t", 0, ClientW, ClientH);
        ASSERT_NE(window, nullptr);
        PlatformEndPaint(window, PlatformBeginPaint(window));  // shows the background
    }
    void TearDown() override { PlatformDestroyWindow(window); }

    // Returns -1, which equals no colour, if the read fails and leaves the value alone. The check
    // is an EXPECT because ASSERT needs a function returning void.
    int Pixel(int x, int y)
    {
        int colour = -1;
        EXPECT_TRUE(PlatformReadWindowPixel(window, x, y, &colour));
        return colour;
    }

    PlatformWindow* window = nullptr;
    Strip strip;
};

// A blit of `rect` (image coordinates) of the image placed at (x, y).
struct BlitCase {
    const char* name;
    int x, y;
    int left, top, right, bottom;
};

// GoogleTest finds this by its name and prints the case's name instead of its raw bytes.
void PrintTo(const BlitCase& c, std::ostream* os) { *os << c.name; }

// The rectangles that reach outside the image must be clipped: 3, 2, 9, 9 leaves columns 3 to 4
// and rows 2 to 3. Those off the window lose what lies beyond its edge: at (-2, -3) only columns 2
// to 4 of row 3 remain.
const BlitCase blitCases[] = {
    {"SubRectangle", 10, 20, 1, 1, 4, 3},
    {"WholeImage", 10, 20, 0, 0, Strip::W, Strip::H},
    {"RectangleReachingOutsideTheImage", 0, 0, 3, 2, 9, 9},
    {"RectangleStartingBeforeTheImage", 10, 10, -2, -1, 2, 2},
    {"OffTheWindowLeftAndTop", -2, -3, 0, 0, Strip::W, Strip::H},
    {"OffTheWindowRightAndBottom", ClientW - 2, ClientH - 2, 0, 0, Strip::W, Strip::H},
};

class PresentBlitTest : public PresentTest, public ::testing::WithParamInterface<BlitCase> {};

TEST_P(PresentBlitTest, ImagePixelLandsAtItsPlaceAndNothingElseChanges)
{
    const BlitCase& c = GetParam();
    PlatformDC* dc = PlatformGetDC(window);
    ASSERT_NE(dc, nullptr);
    // The target moves by the rectangle's own corner, so image pixel (u, v) belongs at (x + u, y +
    // v) whichever part is copied. SubRectangle thus copies 3 x 2 pixels to (11, 21).
    PlatformPresent(dc, strip.Image(), c.left, c.top, c.right - c.left, c.bottom - c.top, c.x + c.left, c.y + c.top);
    PlatformReleaseDC(window, dc);

    // The part of the rectangle that lies within the image, with right and bottom exclusive. The
    // window's edges need no clipping here, as the loops visit only client pixels.
    const int u0 = std::max(c.left, 0);
    const int u1 = std::min(c.right, Strip::W);
    const int v0 = std::max(c.top, 0);
    const int v1 = std::min(c.bottom, Strip::H);
    int copied = 0;
    for (int py = 0; py < ClientH; ++py) {
        for (int px = 0; px < ClientW; ++px) {
            const int u = px - c.x;
            const int v = py - c.y;
            const bool inside = u >= u0 && u < u1 && v >= v0 && v < v1;
            copied += inside;
            ASSERT_EQ(Pixel(px, py), inside ? Strip::Colour(u, v) : Background) << px << "," << py;
        }
    }
    // Without this, a case that lies wholly outside would pass on background alone.
    EXPECT_GT(copied, 0);
}

// The names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, PresentBlitTest, ::testing::ValuesIn(blitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PresentTest, NothingShowsBeforeTheContextIsReleased)
{
    PlatformDC* dc = PlatformGetDC(window);
    PlatformPresent(dc, strip.Image(), 0, 0, Strip::W, Strip::H, 0, 0);
    EXPECT_EQ(Pixel(0, 0), Background);
    PlatformReleaseDC(window, dc);
    EXPECT_EQ(Pixel(0, 0), Strip::Colour(0, 0));
}

TEST_F(PresentTest, FullScreenShowsTheFrameScaledAndCentred)
{
    PlatformDC* dc = PlatformGetDC(window);
    PlatformPresent(dc, strip.Image(), 0, 0, Strip::W, Strip::H, 0, 0);
    PlatformReleaseDC(window, dc);
    PlatformShowWindow(window, SW_SHOW);  // only a shown window goes full screen
    ASSERT_NE(PlatformEnterFullScreen(window), nullptr);

    int w = 0;
    int h = 0;
    PlatformGetDesktopSize(&w, &h);
    ASSERT_GT(w, 0);
    // Each client pixel covers scale x scale output pixels, the frame centred.
    const int scale = std::min(w / ClientW, h / ClientH);
    // On a 1920 x 1080 desktop the scale is min(30, 22) = 22, which gives left = (1920 - 1408) / 2
    // = 256 and top = (1080 - 1056) / 2 = 12.
    const int left = (w - ClientW * scale) / 2;
    const int top = (h - ClientH * scale) / 2;
    // Probes take the middle of a scaled pixel, away from its borders.
    EXPECT_EQ(Pixel(left + scale / 2, top + scale / 2), Strip::Colour(0, 0));
    EXPECT_EQ(Pixel(left + 4 * scale + scale / 2, top + 3 * scale + scale / 2), Strip::Colour(4, 3));
    // Column 5 is the first one right of the image.
    EXPECT_EQ(Pixel(left + 5 * scale + scale / 2, top + scale / 2), Background);

    int cw = 0;
    int ch = 0;
    PlatformGetClientSize(window, &cw, &ch);
    EXPECT_EQ(cw, ClientW);  // the client keeps its size
    EXPECT_EQ(ch, ClientH);
}

// SDL reports the desktop's size once full screen is asked for; the window
// may have another (no window manager answered, or it gave less room): the
// frame is scaled to the size measured, and the pointer mapped back by it.
struct ShownCase {
    const char* name;
    int shownW, shownH;
    int scale, left, top;
};

void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }

// In the second case 192 x 128 would fit three times across but the height of 96 allows only 2, so
// the 128-pixel frame leaves 32 at each side.
const ShownCase shownCases[] = {
    {"WindowLeftAsItWas", ClientW, ClientH, 1, 0, 0},
    {"RoomForTwiceTheFrameWithBarsAtTheSides", 3 * ClientW, 2 * ClientH, 2, ClientW / 2, 0},
};

class PresentShownTest : public PresentTest, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(PresentShownTest, FullScreenFollowsTheMeasuredSize)
{
    const ShownCase& c = GetParam();
    PlatformDC* dc = PlatformGetDC(window);
    PlatformPresent(dc, strip.Image(), 0, 0, Strip::W, Strip::H, 0, 0);
    PlatformReleaseDC(window, dc);
    PlatformShowWindow(window, SW_SHOW);
    ASSERT_NE(PlatformEnterFullScreen(window), nullptr);
    // Set after the switch so that these sizes replace the ones it left; ShowWholeFrame then draws
    // the frame again by them.
    window->shownWidth = c.shownW;
    window->shownHeight = c.shownH;
    platform_detail::ShowWholeFrame(window);

    for (const auto& [u, v] : {std::pair{0, 0}, std::pair{4, 3}}) {
        // With scale 2 and left 32, image pixel (4, 3) is probed at (41, 7), and ClientFromWindow
        // must lead back from there to (4, 3).
        const int x = c.left + u * c.scale + c.scale / 2;
        const int y = c.top + v * c.scale + c.scale / 2;
        EXPECT_EQ(Pixel(x, y), Strip::Colour(u, v)) << u << "," << v;
        int cx = x;
        int cy = y;
        platform_detail::ClientFromWindow(window, &cx, &cy);
        EXPECT_EQ(std::make_pair(cx, cy), std::make_pair(u, v));
    }
    // The frame's last pixel, far from the image: the whole client is scaled, not just the part
    // drawn on.
    EXPECT_EQ(Pixel(c.left + ClientW * c.scale - 1, c.top + ClientH * c.scale - 1), Background);
    if (c.left > 0) {
        EXPECT_EQ(Pixel(c.left - 1, 0), 0);  // a black bar
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PresentShownTest, ::testing::ValuesIn(shownCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
