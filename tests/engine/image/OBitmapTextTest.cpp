/*
 * Checks how an OBitmap measures and draws text under the global CurrentTextStyle. Measurements go
 * through TextExtent, and the drawing tests use the measured width and height to predict, pixel by
 * pixel, which part of the image TextOut may change. The style is shared state, so the fixture
 * copies it before each test and puts it back afterwards; within a test, changes to it build up
 * from one step to the next.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/image/OBitmap.h"
#include "engine/image/OTextStyle.h"
#include "tests/support/PixelAccess.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

constexpr int kFill = 0x00FF00;
constexpr int kBack = 0x0000FF;
constexpr int kInk = 0x000000;

// Each test starts from the start-up style and leaves it as it found it.
class Text : public ::testing::Test {
protected:
    void SetUp() override { saved_ = CurrentTextStyle; }
    void TearDown() override { CurrentTextStyle = saved_; }

    // The last byte of faceName is not written, so a name that fills the array needs that byte to
    // be zero already. strncpy pads a shorter name with zeros, which leaves nothing of a longer
    // earlier name behind.
    static void Face(const char* name) { std::strncpy(CurrentTextStyle.faceName, name, sizeof(CurrentTextStyle.faceName) - 1); }

    // The caller deletes the image. Every pixel starts as kFill, so one that TextOut has touched
    // can be told from one it has left alone.
    static OBitmap* Canvas(int width, int height, DibSection* surface = nullptr)
    {
        auto* image = new OBitmap(width, height, surface);
        image->fillColour = kFill;
        image->Fill(nullptr);
        return image;
    }

    static void Extent(const char* text, int* w, int* h)
    {
        // One pixel is enough: measuring needs an image that has pixels, but the text may be far
        // larger than the image. A failed assertion leaves only this helper, so the calling test
        // goes on with its starting values.
        OBitmap probe(1, 1, nullptr);
        ASSERT_TRUE(probe.TextExtent(text, w, h)) << text;
    }

private:
    OTextStyle saved_;
};

TEST_F(Text, StartStyleIsTenPointArialBlackOnWhite)
{
    EXPECT_EQ(CurrentTextStyle.textColour, 0x000000);
    EXPECT_EQ(CurrentTextStyle.backgroundColour, 0xFFFFFF);
    EXPECT_EQ(CurrentTextStyle.bits, 0);
    EXPECT_EQ(CurrentTextStyle.charset, DEFAULT_CHARSET);
    EXPECT_EQ(CurrentTextStyle.pointSize, 10);
    EXPECT_STREQ(CurrentTextStyle.faceName, "Arial");
}

TEST_F(Text, ExtentIsTheAdvanceSumAndTheCellHeight)
{
    // emptyW starts at -1 so that the expected 0 can only come from the call.
    int plainW = 0, plainH = 0, boldW = 0, boldH = 0, emptyW = -1, emptyH = 0, lowW = 0, lowH = 0;
    Extent("Hello World", &plainW, &plainH);
    CurrentTextStyle.bits = TextStyleBits::Bold;
    Extent("Hello World", &boldW, &boldH);
    CurrentTextStyle.bits = 0;
    Extent("", &emptyW, &emptyH);
    Extent("...", &lowW, &lowH);
    EXPECT_GT(plainW, 0);
    EXPECT_GT(boldW, plainW) << "the bold face is wider";
    EXPECT_EQ(boldH, plainH);
    EXPECT_EQ(emptyW, 0);
    EXPECT_EQ(emptyH, plainH) << "the cell height, also for the empty string";
    EXPECT_EQ(lowH, plainH) << "the cell height, not the ink's";
    int a = 0, b = 0, ab = 0, h = 0;
    Extent("Wo", &a, &h);
    Extent("rld", &b, &h);
    Extent("World", &ab, &h);
    EXPECT_EQ(ab, a + b) << "integer advances, no kerning";

    CurrentTextStyle.pointSize = 20;
    int bigW = 0, bigH = 0;
    Extent("Hello World", &bigW, &bigH);
    // Doubling the point size need not double the pixels exactly, so one and a half times is the
    // bound: a height of 16 would have to grow past 24.
    EXPECT_GT(bigH, plainH * 3 / 2);
    EXPECT_GT(bigW, plainW * 3 / 2);
}

TEST_F(Text, FaceNameIsMatchedInAnyLetterCase)
{
    CurrentTextStyle.bits = TextStyleBits::Bold;
    Face("Liberation Sans");
    int wantW = 0, wantH = 0;
    Extent("Hello World", &wantW, &wantH);
    // Arial in any spelling must measure the same as Liberation Sans, which set the wanted
    // numbers. The bold bit stays on throughout, so only the name differs between the calls.
    for (const char* name : {"Arial", "arial", "ARIAL", "liberation sans", "LIBERATION SANS"}) {
        Face(name);
        int w = 0, h = 0;
        Extent("Hello World", &w, &h);
        EXPECT_EQ(w, wantW) << name;
        EXPECT_EQ(h, wantH) << name;
    }
    Face("Liberation Mono");
    int monoW = 0, h = 0;
    Extent("Hello World", &monoW, &h);
    EXPECT_NE(monoW, wantW) << "another face measures differently";
}

// TextOut of a space: exactly the text box in the background colour.
struct BoxCase {
    const char* name;
    int surfaceHeight, imageHeight;
    int x, y;
    // Equals y - 1 - (surfaceHeight - imageHeight): with a 30 row surface and a 20 row image, y =
    // 14 gives 14 - 1 - 10 = 3. At -1 the first row of the box falls above the image and only the
    // rest shows.
    int top;  // image row of the box's top
};

TEST_F(Text, TextIsDrawnOnAnOpaqueBoxPlacedAtYMinusOne)
{
    const BoxCase cases[] = {
        {"as tall as its surface", 20, 20, 3, 4, 3},
        {"shorter than its surface", 30, 20, 3, 14, 3},
        {"into the spare row", 20, 20, 5, 0, -1},
        {"left of the image", 20, 20, -2, 9, 8},
    };
    CurrentTextStyle.backgroundColour = kBack;
    int w = 0, h = 0;
    Extent(" ", &w, &h);
    ASSERT_GT(w, 0);
    for (const BoxCase& c : cases) {
        auto* surface = new DibSection();
        ASSERT_TRUE(surface->Create(25, c.surfaceHeight));
        OBitmap* image = Canvas(25, c.imageHeight, surface);
        image->TextOut(" ", c.x, c.y);
        // Every pixel is compared, so both a gap in the box and a stray pixel outside it are
        // caught. For x = -2 the box covers columns 0 to w - 3.
        for (int r = 0; r < c.imageHeight; ++r)
            for (int col = 0; col < 25; ++col) {
                bool inside = col >= c.x && col < c.x + w && r >= c.top && r < c.top + h;
                ASSERT_EQ(PixelAt(*image, col, r), inside ? kBack : kFill) << c.name << " at " << col << "," << r;
            }
        delete image;
    }
}

TEST_F(Text, GlyphsStayInsideTheMeasuredBox)
{
    const struct { const char* name; int bits; } cases[] = {
        {"plain", 0},
        {"bold", TextStyleBits::Bold},
        {"underlined", TextStyleBits::Underline},
    };
    // Neither ink nor background has any green, so no blend of the two along a glyph's edge can be
    // mistaken for the fill.
    CurrentTextStyle.backgroundColour = kBack;
    CurrentTextStyle.textColour = kInk;
    for (const auto& c : cases) {
        CurrentTextStyle.bits = c.bits;
        int w = 0, h = 0;
        Extent("Hello", &w, &h);
        OBitmap* image = Canvas(60, 24);
        image->TextOut("Hello", 4, 6);
        int ink = 0, back = 0, inkRows = 0;
        for (int r = 0; r < 24; ++r) {
            int rowInk = 0;
            for (int col = 0; col < 60; ++col) {
                int p = PixelAt(*image, col, r);
                bool inside = col >= 4 && col < 4 + w && r >= 5 && r < 5 + h;
                if (!inside) {
                    ASSERT_EQ(p, kFill) << c.name << " drew outside its box at " << col << "," << r;
                    continue;
                }
                ASSERT_NE(p, kFill) << c.name << " left a hole in its box at " << col << "," << r;
                // Blended pixels count as neither ink nor background.
                ink += p == kInk;
                rowInk += p == kInk;
                back += p == kBack;
            }
            // A row counts only if all w pixels are pure ink, which letters with gaps between them
            // do not reach but an underline does.
            inkRows += rowInk == w;
        }
        EXPECT_GT(ink, 0) << c.name << ": some pixels are wholly in the text colour";
        EXPECT_GT(back, ink) << c.name;
        EXPECT_EQ(inkRows > 0, c.bits == TextStyleBits::Underline) << c.name << ": a full-width line only when underlined";
        delete image;
    }
}

TEST_F(Text, ImageWithoutPixelsMeasuresNothing)
{
    OBitmap empty;
    // Odd starting values show that a failed call writes neither output.
    int w = 77, h = 88;
    EXPECT_FALSE(empty.TextExtent("Hello", &w, &h));
    EXPECT_EQ(w, 77);
    EXPECT_EQ(h, 88);
    // Nothing is expected here beyond a normal return.
    empty.TextOut("Hello", 0, 0);
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
