/*
 * Draws laid-out views on their canvas and reads the pixels back to see where words, pictures,
 * shadows and outlines went. SetText comes first, as Render draws the lines it finds. Many tests
 * make the view's background green after the layout, which leaves each word as a white box whose
 * edges can be measured; others compare two drawings pixel by pixel. Expected places are worked
 * out from measured text sizes and the line's own gap, and the last test follows a drawn view to
 * the screen that repaints it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/screen/OEngine.h"
#include "frontend/AScrollText.h"
#include "tests/frontend/ScrollTextFixture.h"
#include "tests/support/PixelAccess.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

using Render = ScrollTextTest;

constexpr int kWhite = 0xFFFFFF;
constexpr int kGreen = 0x00FF00;
constexpr int kRed = 0xFF0000;
constexpr int kBlue = 0x0000FF;

// The view is drawn on green: each word's own white box then shows where
// it went.
void RenderOnGreen(AScrollText& view, int start = 0, bool pixelMode = false)
{
    // Set after the layout, so the words keep the white background they were given and just the
    // area around them turns green.
    view.style.backgroundColour = kGreen;
    view.Render(start, pixelMode);
}

// First and last column of the row whose colour is not the given one;
// {-1, -1} when there is none.
std::pair<int, int> Columns(const OBitmap& image, int row, int background)
{
    // Background between the two ends does not matter: with background at columns 0, 3 and 5 of
    // six, the result is {1, 4}.
    std::pair<int, int> found{-1, -1};
    for (int c = 0; c < image.data->width; ++c) {
        if (PixelAt(image, c, row) != background) {
            if (found.first < 0)
                found.first = c;
            found.second = c;
        }
    }
    return found;
}

// First row that holds a pixel of the colour inside the columns, or -1.
int TopRowOf(const OBitmap& image, int colour, int fromColumn, int toColumn)
{
    // Rows are the outer loop, so the first hit is the topmost. toColumn itself is not searched.
    for (int r = 0; r < image.data->height; ++r)
        for (int c = fromColumn; c < toColumn; ++c)
            if (PixelAt(image, c, r) == colour)
                return r;
    return -1;
}

bool AllOf(const OBitmap& image, int colour)
{
    for (int r = 0; r < image.data->height; ++r)
        for (int c = 0; c < image.data->width; ++c)
            if (PixelAt(image, c, r) != colour)
                return false;
    return true;
}

std::vector<int> Row(const OBitmap& image, int row)
{
    std::vector<int> out;
    for (int c = 0; c < image.data->width; ++c)
        out.push_back(PixelAt(image, c, row));
    return out;
}

// The space counted after the last word shifts the line. With "Hi" 12 wide and a space of 4 in a
// box of 200, Right starts at 200 - 16 = 184 and Center at 184 / 2 = 92.
TEST_F(Render, EachAlignmentPlacesTheLineWhereItsModeSays)
{
    const int box = 200;
    const OTextStyle plain = Plain();
    const int space = Extent(plain, " ").w;
    const int hi = Extent(plain, "Hi").w;
    const struct {
        TextAlignMode mode;
        std::string text;
        int left;  // of the word's box; may lie left of the canvas
        int width;
    } cases[] = {
        {TextAlignMode::Left, "Hi", 0, hi},
        {TextAlignMode::Justify, "Hi", 0, hi},
        {TextAlignMode::LeftClip, "Hi", 0, hi},
        {TextAlignMode::Right, "Hi", box - (hi + space), hi},
        {TextAlignMode::RightClip, "Hi", box - (hi + space), hi},
        {TextAlignMode::Center, "Hi", (box - (hi + space)) / 2, hi},
        // an empty first word adds no gap
        {TextAlignMode::Left, "<b>Hi", 0, Extent([&] { OTextStyle b = plain; b.bits = TextStyleBits::Bold; return b; }(), "Hi").w},
    };
    for (const auto& c : cases) {
        auto view = View(box, 40, plain);
        view->SetText(c.text, c.mode, false);
        // Set beforehand, so that the check below can see Render clear it.
        view->drawnVisible = 1;
        RenderOnGreen(*view);
        // The word's box is filled with white, so a row through its middle differs from green from
        // the first column of the box to the last.
        const int row = Extent(plain, "Hi").h / 2;
        const std::pair<int, int> expected{std::max(0, c.left), std::min(box - 1, c.left + c.width - 1)};
        EXPECT_EQ(Columns(*view->canvas, row, kGreen), expected) << c.text << " mode " << static_cast<int>(c.mode);
        EXPECT_EQ(view->drawnVisible, 0) << "the screen repaints the view";
        EXPECT_EQ(view->canvas->colourKey, kGreen);
    }
}

// A word 500 wide in a box of 200 starts at (200 - 500) / 2 = -150 when centred, so both of its
// ends are cut off. The right-hand modes start at 0 instead and lose just the end.
TEST_F(Render, OverWideLineStartsLeftOfTheCanvasOnlyWhenCentred)
{
    const int box = 200;
    const OTextStyle plain = Plain();
    const std::string word = "Wide" + std::string(40, 'W') + "End";
    const int wide = Extent(plain, word).w;
    ASSERT_GT(wide, box);
    // The whole word, drawn from column 0 of a canvas wide enough for it.
    auto whole = View(wide + 20, 40, plain);
    whole->SetText(word, TextAlignMode::Left, false);
    whole->Render(0, false);
    const struct {
        TextAlignMode mode;
        int left;
    } cases[] = {
        {TextAlignMode::Center, (box - wide) / 2},
        {TextAlignMode::Right, 0},
        {TextAlignMode::RightClip, 0},
    };
    const int row = Extent(plain, word).h / 2;
    const std::vector<int> reference = Row(*whole->canvas, row);
    for (const auto& c : cases) {
        auto view = View(box, 40, plain);
        view->SetText(word, c.mode, false);
        view->Render(0, false);
        const std::vector<int> drawn = Row(*view->canvas, row);
        // Column col of the canvas must show column col - left of the whole word: with left at
        // -150, column 0 shows column 150.
        for (int col = 0; col < box; ++col)
            ASSERT_EQ(drawn[col], reference[col - c.left]) << "mode " << static_cast<int>(c.mode) << " column " << col;
    }
}

// The same text is drawn without a shadow to learn where the letters are. A blue pixel is then
// right if the pixel dx to the left and dy above it belongs to a letter.
TEST_F(Render, ShadowLiesBehindTheLettersAtItsOffset)
{
    const struct {
        int dx, dy;
    } offsets[] = {{1, 1}, {2, 2}, {3, 1}};
    const OTextStyle plain = Plain(28);
    auto bare = View(120, 40, plain);
    bare->SetText("HIH", TextAlignMode::Left, false);
    bare->Render(0, false);
    const OBitmap& letters = *bare->canvas;
    for (const auto& o : offsets) {
        auto view = View(120, 40, plain, true, kBlue);
        view->shadowDx = o.dx;
        view->shadowDy = o.dy;
        view->SetText("HIH", TextAlignMode::Left, false);
        view->Render(0, false);
        const OBitmap& shadowed = *view->canvas;
        int shadowPixels = 0;
        for (int r = 0; r < 40; ++r) {
            for (int c = 0; c < 120; ++c) {
                // Pure black marks the inside of a letter; the blended pixels at its edges are
                // passed over.
                if (PixelAt(letters, c, r) == 0x000000) {
                    EXPECT_EQ(PixelAt(shadowed, c, r), 0x000000) << "letters over the shadow at " << c << "," << r;
                }
                if (PixelAt(shadowed, c, r) == kBlue) {
                    ++shadowPixels;
                    // Also keeps the next line from reading left of or above the canvas.
                    ASSERT_TRUE(c >= o.dx && r >= o.dy);
                    EXPECT_EQ(PixelAt(letters, c - o.dx, r - o.dy), 0x000000) << c << "," << r;
                }
            }
        }
        // Without this, a view that drew no shadow at all would pass the checks above.
        EXPECT_GT(shadowPixels, 0) << o.dx << "," << o.dy;
    }
}

// An outline rings every letter pixel with the shadow colour, above and to
// the left too, where a drop shadow never reaches: no pixel next to a
// letter keeps the background (the letters' smoothed edges blend).
TEST_F(Render, OutlineRingsTheLettersWithTheShadowColour)
{
    const OTextStyle plain = Plain(28);
    auto bare = View(120, 40, plain);
    bare->SetText("HIH", TextAlignMode::Left, false);
    bare->Render(0, false);
    const OBitmap& letters = *bare->canvas;
    auto view = View(120, 40, plain, true, kBlue);
    view->outline = 1;
    view->SetText("HIH", TextAlignMode::Left, false);
    view->Render(0, false);
    const OBitmap& ringed = *view->canvas;
    int aboveLeft = 0;
    // The outermost rows and columns are left out so that all eight neighbours of a pixel lie on
    // the canvas.
    for (int r = 1; r < 39; ++r) {
        for (int c = 1; c < 119; ++c) {
            if (PixelAt(letters, c, r) != 0x000000)
                continue;
            ASSERT_EQ(PixelAt(ringed, c, r), 0x000000) << "letters over the ring at " << c << "," << r;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) {
                    EXPECT_NE(PixelAt(ringed, c + dc, r + dr), kWhite) << c + dc << "," << r + dr;
                }
            if (PixelAt(letters, c - 1, r - 1) != 0x000000 && PixelAt(ringed, c - 1, r - 1) == kBlue)
                ++aboveLeft;
        }
    }
    // Letters alone could satisfy the check for white, so at least one pure ring pixel must be
    // found above and to the left of a letter.
    EXPECT_GT(aboveLeft, 0);
}

// Whichever is lower, picture or text, moves by the line's alignment, and the other stays at the
// top. Aligned text sits one row higher than plain arithmetic gives: heights of 46 and 16 put the
// centred small word at (46 - 16) / 2 - 1 = 14.
TEST_F(Render, WordsAndPicturesSitByTheLinesAlignment)
{
    const OTextStyle plain = Plain();
    const Size big = Extent(Plain(30), "Big");
    const Size small = Extent(Plain(10), "small");
    const struct {
        std::string text;
        int pictureHeight;
        int smallTop;    // first row of the small word's box
        int pictureTop;  // first row of the picture, -1 without one
    } cases[] = {
        // text centred in the line by default
        {"<font_size_30>Big <font_size_10>small", 0, (big.h - small.h) / 2 - 1, -1},
        // a picture lower than the text: the picture by the alignment, the text at the top
        {"<font_size_30>Big <pic_down_p> <font_size_10>small", 4, 0, big.h - 4},
        {"<font_size_30>Big <pic_center_p> <font_size_10>small", 4, 0, (big.h - 4) / 2},
        // a picture at least as high: the picture at the top, the text by the alignment
        {"<font_size_30>Big <pic_down_p> <font_size_10>small", big.h + 10, big.h + 10 - small.h - 1, 0},
        {"<font_size_30>Big <pic_up_p> <font_size_10>small", big.h + 10, -1, 0},
    };
    for (const auto& c : cases) {
        auto view = View(300, 80, plain);
        if (c.pictureHeight)
            view->AddPicture("p", Picture(3, c.pictureHeight, kRed));
        view->SetText(c.text, TextAlignMode::Left, false);
        ASSERT_EQ(view->lines.size(), 1u) << c.text;
        const AScrollString& line = *view->lines[0];
        // Adds up the words before the last one to find where "small" starts. A word of no width
        // adds no gap, which covers the empty word at the front.
        int left = 0;
        for (size_t i = 0; i + 1 < line.words.size(); ++i)
            left += line.words[i]->width + (line.words[i]->width ? line.gap : 0);
        RenderOnGreen(*view);
        const OBitmap& canvas = *view->canvas;
        // The search stays within the columns of the small word, as the white box of "Big" would
        // otherwise be found first. A top of -1 is cut off by the canvas and reads as row 0.
        EXPECT_EQ(TopRowOf(canvas, kWhite, left, left + small.w), std::max(0, c.smallTop)) << c.text;
        if (c.pictureTop >= 0) {
            EXPECT_EQ(TopRowOf(canvas, kRed, 0, 300), c.pictureTop) << c.text;
        }
    }
}

// Lines lie h + 2 rows apart. The start counts lines, or pixels when pixelMode is true, and a
// negative start counts as 0 in both.
TEST_F(Render, StartLineAndPixelOffset)
{
    const OTextStyle plain = Plain();
    const int h = Extent(plain, "W").h;
    auto view = View(100, 4 * h, plain);
    view->SetText("one\ntwo\nthree\nfour\nfive\nsix", TextAlignMode::Left, false);
    ASSERT_EQ(view->lines.size(), 6u);
    auto canvasAfter = [&](int start, bool pixelMode) {
        RenderOnGreen(*view, start, pixelMode);
        std::vector<std::vector<int>> rows;
        for (int r = 0; r < 4 * h; ++r)
            rows.push_back(Row(*view->canvas, r));
        return rows;
    };
    const auto fromLine0 = canvasAfter(0, false);
    const auto fromLine1 = canvasAfter(1, false);
    EXPECT_NE(fromLine0, fromLine1);
    EXPECT_EQ(canvasAfter(0, true), fromLine0);
    EXPECT_EQ(canvasAfter(-5, true), fromLine0);
    EXPECT_EQ(canvasAfter(-1, false), fromLine0);

    // Scrolled 3 pixels into line 1: line 1 starts 3 rows above the canvas.
    const auto scrolled = canvasAfter(h + 2 + 3, true);
    for (int r = 0; r + 3 < h; ++r)
        EXPECT_EQ(scrolled[r], fromLine1[r + 3]) << "row " << r;

    // One past the last line, far past it, and a pixel start below the end of the text: each
    // leaves an empty canvas.
    for (auto [start, pixelMode] : {std::pair{6, false}, {100, false}, {6 * (h + 2) + h, true}}) {
        RenderOnGreen(*view, start, pixelMode);
        EXPECT_TRUE(AllOf(*view->canvas, kGreen)) << start << " " << pixelMode;
    }
}

TEST_F(Render, DrawingStopsBelowTheBoxAndAtALineWithoutWords)
{
    const OTextStyle plain = Plain();
    const int h = Extent(plain, "W").h;
    // Line 1 starts at h + 2, inside a box of h + 3 rows, and is drawn
    // though it runs past the bottom; line 2 starts below the box.
    auto view = View(100, h + 3, plain);
    view->SetText("one\ntwo\nthree", TextAlignMode::Left, false);
    RenderOnGreen(*view);
    EXPECT_NE(Columns(*view->canvas, h + 2, kGreen).first, -1) << "line 1 is drawn";

    auto tall = View(100, 5 * h, plain);
    tall->SetText("one\ntwo\nthree", TextAlignMode::Left, false);
    // Put in by hand after the layout, between "one" and "two". The box has room for more, so the
    // bare rows below come from the empty line and not from the box's end.
    tall->lines.insert(tall->lines.begin() + 1, new AScrollString());
    RenderOnGreen(*tall);
    for (int r = h; r < 5 * h; ++r)
        EXPECT_EQ(Columns(*tall->canvas, r, kGreen).first, -1) << "nothing below the empty line, row " << r;

    // Without text the canvas is still cleared to the background, which stays white here.
    auto none = View(50, 20, plain);
    none->Render(0, false);
    EXPECT_TRUE(AllOf(*none->canvas, kWhite));
    EXPECT_EQ(none->canvas->colourKey, kWhite) << "transparent on its screen";
}

TEST_F(Render, LinesThatFitAndTotalHeight)
{
    const OTextStyle plain = Plain();
    const int h = Extent(plain, "W").h;
    const struct {
        const char* text;
        int boxHeight;
        int firstLine;
        int fit;
    } cases[] = {
        {"a\nb\nc\nd\ne", h * 5 / 2, 0, 2},
        {"a\nb\nc\nd\ne", h * 5 / 2, 1, 2},
        {"a\nb\nc\nd\ne", h * 5 / 2, 3, 1},
        {"a\nb\nc\nd\ne", h * 2, 0, 1},
        {"a\nb\nc\nd\ne", h * 10, 0, 4},  // the last line never counts
        {"a\nb\nc\nd\ne", h * 10, 2, 2},
        {"a\nb\nc\nd\ne", h * 10, 4, 0},
        {"a\nb\nc\nd\ne", h * 10, 9, 0},
        {"a\nb\nc\nd\ne", h * 10, -1, 0},
        {"a", h * 10, 0, 0},
        {"", h * 10, 0, 0},
    };
    for (const auto& c : cases) {
        auto view = View(100, c.boxHeight, plain);
        view->SetText(c.text, TextAlignMode::Left, false);
        EXPECT_EQ(view->LinesThatFit(c.firstLine), c.fit) << c.text << " box " << c.boxHeight << " from " << c.firstLine;
        // Unlike the count above, the total includes the last line and the two rows after it, and
        // is 0 when there are no lines.
        EXPECT_EQ(view->TotalHeight(), static_cast<int>(view->lines.size()) * (h + 2)) << c.text;
    }
}

// The file cannot be read, so "p" is the red square, which is easy to find on the canvas.
TEST_F(Render, PicturesAndTabs)
{
    const OTextStyle plain = Plain();
    const int space = Extent(plain, " ").w;
    auto view = View(300, 40, plain);
    view->SetText("<add_clip_p_none> a <tab> <pic_up_p>", TextAlignMode::Left, false);
    ASSERT_EQ(Flat(*view), (std::vector<std::string>{"", "a", "\t", "[p]"}));
    RenderOnGreen(*view);
    // The tab moves on five spaces without a gap of its own.
    const int left = Extent(plain, "a").w + view->lines[0]->gap + 5 * space;
    // Tries one column at a time from the left and stops at the first that holds red.
    int firstRed = -1;
    for (int c = 0; c < 300 && firstRed < 0; ++c)
        if (TopRowOf(*view->canvas, kRed, c, c + 1) >= 0)
            firstRed = c;
    EXPECT_EQ(firstRed, left);
}

TEST_F(Render, ScreenRepaintsTheViewAfterEachRender)
{
    OEngine screen(nullptr, 0, 0, 200, 100);
    AScrollText view(nullptr, 12, 8, 60, 20, "first", TextAlignMode::Left, false, 0);
    std::vector<tagRECT> rects;
    // The first pass takes in the new view, and what it reports is dropped. A second pass with
    // nothing to report gives the state that the later check starts from.
    screen.CollectDirtyRects(&view, rects);
    rects.clear();
    screen.CollectDirtyRects(&view, rects);
    ASSERT_TRUE(rects.empty()) << "drawn and unchanged";

    view.SetText("second", TextAlignMode::Left, false);
    view.Render(0, false);
    screen.CollectDirtyRects(&view, rects);
    // One rectangle covers the whole view, with right and bottom just outside it: 12 + 60 = 72 and
    // 8 + 20 = 28.
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].left, 12);
    EXPECT_EQ(rects[0].top, 8);
    EXPECT_EQ(rects[0].right, 72);
    EXPECT_EQ(rects[0].bottom, 28);
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
