/*
 * Checks how a screen finds out what changed and repaints just that. The first tests work on plain
 * rectangle lists: AddMergedRect joins overlapping ones, and CollectDirtyRects compares a clip
 * with its last drawn state and adds its old and new place. The later tests run the whole path on
 * a test window, from a change to a clip through RedrawDirty or RedrawAll to the back buffer and
 * the window. They activate the screen first, since it draws nothing without a back buffer, and
 * often redraw once so that a later change has a recorded state to differ from.
 */
#include "engine/screen/OEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/image/OBitmap.h"
#include "engine/clip/OClip.h"
#include "tests/support/ClipFixtures.h"
#include "tests/support/PixelAccess.h"
#include "tests/support/RectComparison.h"
#include "tests/support/ScriptedEventSource.h"
#include "tests/support/TestWindow.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

using Rects = std::vector<tagRECT>;

constexpr int Black = 0x000000;
constexpr int Red = 0xFF0000;
constexpr int Grey = 0x808080;
// Differs from the screen's black, so a pixel drawn outside the screen's area can be told from an
// untouched one.
constexpr int WindowBackground = 0xFFFFFF;

// --- the merge rule ----------------------------------------------------------

struct MergeCase {
    const char* name;
    // Rectangles are left, top, right, bottom, with right and bottom just outside the area.
    Rects stored;
    tagRECT added;
    Rects expected;
};

void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.name; }

// In the first case (5, 0, 25, 10) grows to (0, 0, 25, 10) by absorbing the first rectangle and so
// reaches the second, giving (0, 0, 30, 10). In the third it misses the first, absorbs the second
// and becomes (5, 5, 20, 30), which now overlaps the first. As the list is walked once, both stay,
// so stored rectangles can overlap. A merged rectangle goes to the end of the list.
const MergeCase mergeCases[] = {
    {"GrowingRectangleAbsorbsBoth", {{0, 0, 10, 10}, {20, 0, 30, 10}}, {5, 0, 25, 10}, {{0, 0, 30, 10}}},
    {"TouchingRectanglesStayApart", {{0, 0, 10, 10}}, {10, 0, 20, 10}, {{0, 0, 10, 10}, {10, 0, 20, 10}}},
    {"RectanglesPassedEarlierAreNotComparedAgain", {{0, 0, 10, 10}, {5, 20, 15, 30}}, {12, 5, 20, 25},
     {{0, 0, 10, 10}, {5, 5, 20, 30}}},
    {"EmptyRectangleIsNotStored", {{0, 0, 10, 10}}, {30, 0, 30, 10}, {{0, 0, 10, 10}}},
    {"AbsorbedRectangleLeavesItsPlace", {{0, 0, 4, 4}, {50, 0, 60, 4}}, {2, 2, 8, 8}, {{50, 0, 60, 4}, {0, 0, 8, 8}}},
};

class MergeRuleTest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeRuleTest, AddsOneRectangle)
{
    Rects list = GetParam().stored;
    OEngine::AddMergedRect(list, GetParam().added);
    // Compares the order as well as the rectangles, so the case of the moved place is checked too.
    EXPECT_EQ(list, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, MergeRuleTest, ::testing::ValuesIn(mergeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- collection --------------------------------------------------------------

// A 10 x 10 clip at (20, 10) with two frames and two looks, collected
// once (so drawn as it stands), then changed.
struct CollectCase {
    const char* name;
    std::function<void(OClip&)> change;
    Rects expected;
};

void PrintTo(const CollectCase& c, std::ostream* os) { *os << c.name; }

// The clip starts at x 20.25 and covers pixels 20 to 30. Adding 2 gives 22 to 32, which overlaps
// the old place and merges into 20 to 32. Adding 0.5 gives 20.75, still pixel 20, so nothing is
// reported. At 50 the places are apart and both are listed. An image offset of 30 has the same
// effect as that jump, because the rectangle follows the image and not just the clip's position.
const CollectCase collectCases[] = {
    {"Unchanged", [](OClip&) {}, {}},
    {"MovedTwoRightIsOneRectangle", [](OClip& c) { c.x += 2; }, {{20, 10, 32, 20}}},
    {"FractionalMoveWithinThePixelIsNoChange", [](OClip& c) { c.x += 0.5; }, {}},
    {"JumpFarIsTwoRectangles", [](OClip& c) { c.x = 50; }, {{20, 10, 30, 20}, {50, 10, 60, 20}}},
    {"FrameChangedInPlace", [](OClip& c) { c.sequences[0]->SetFrame(1, -1); }, {{20, 10, 30, 20}}},
    {"SequenceChanged", [](OClip& c) { c.SetFrame(0, 1); }, {{20, 10, 30, 20}}},
    {"TransparencyChanged", [](OClip& c) { c.SetTransparency(128); }, {{20, 10, 30, 20}}},
    {"MadeInvisible", [](OClip& c) { c.visible = 0; }, {{20, 10, 30, 20}}},
    {"SmoothIsAlwaysRepainted", [](OClip& c) { c.smooth = 1; }, {{20, 10, 30, 20}}},
    {"ImageOffsetMovesTheRectangle", [](OClip& c) { c.drawList[0]->offsetX = 30; }, {{20, 10, 30, 20}, {50, 10, 60, 20}}},
};

class CollectTest : public ::testing::TestWithParam<CollectCase> {};

TEST_P(CollectTest, ChangedClipAddsItsOldAndNewPlace)
{
    OClip clip;
    // Every frame gets its own colour, and all have the same size, so a change of frame or look
    // leaves the rectangle as it was.
    for (int look = 0; look < 2; ++look) {
        OClip* child = clip.AddSequence();
        AddSolidFrame(*child, 10, 10, LookColour(look));
        AddSolidFrame(*child, 10, 10, LookColour(look) + 1);
    }
    clip.SetFrame(0, 0);
    clip.x = 20.25;
    clip.y = 10;
    // Collecting only compares states and needs neither a window nor a back buffer.
    OEngine screen(nullptr, 0, 0, 64, 48);
    Rects first;
    // Collecting also records the clip's present state as drawn, which is what the changes below
    // are measured against.
    screen.CollectDirtyRects(&clip, first);
    ASSERT_EQ(first, (Rects{{20, 10, 30, 20}})) << "a clip never drawn adds only its new place";

    GetParam().change(clip);
    Rects list;
    screen.CollectDirtyRects(&clip, list);
    EXPECT_EQ(list, GetParam().expected);

    // A smooth clip is reported on every collection, so the check for an empty second result does
    // not apply to it.
    if (!clip.smooth) {
        Rects again;
        screen.CollectDirtyRects(&clip, again);
        EXPECT_TRUE(again.empty()) << "the drawn state was saved";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CollectTest, ::testing::ValuesIn(collectCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The last place is 30 to 40 by 2 to 10 and the present one, cut to whole pixels, 12 to 22 by 5 to
// 13. One rectangle spans both, (12, 2, 40, 13), and is appended although the stored one overlaps
// it.
TEST(InvalidateClip, CoversTheLastDrawnAndThePresentPlaceUnmerged)
{
    OClip clip;
    AddSolidFrame(clip, 10, 8, Red);
    clip.drawnX = 30;
    clip.drawnY = 2;
    clip.x = 12.7;
    clip.y = 5.2;
    OEngine screen(nullptr, 0, 0, 64, 48);
    screen.dirtyRects = {{0, 0, 40, 40}};
    screen.InvalidateClip(&clip);
    EXPECT_EQ(screen.dirtyRects, (Rects{{0, 0, 40, 40}, {12, 2, 40, 13}}));
}

// --- redraws -----------------------------------------------------------------

// A 40 x 30 screen at (8, 6) of a 64 x 48 window, on black.
class OEngineRenderTest : public ::testing::Test {
protected:
    // The set-up is here and not in a constructor so that ASSERT_TRUE can stop the test when the
    // window does not open.
    void SetUp() override
    {
        ASSERT_TRUE(window.Open(64, 48, WindowBackground));
        screen.renderMode = RenderMode::DirtyRects;
        screen.backgroundColour = Black;
    }

    OClip* AddClip(int x, int y, int w, int h, int colour)
    {
        auto* clip = new OClip();
        AddSolidFrame(*clip, w, h, colour);
        clip->x = x;
        clip->y = y;
        // From here on the screen holds the clip; tests keep the returned pointer only to change
        // or remove it.
        screen.AddClip(clip);
        return clip;
    }

    // Activation creates the back buffer and paints the whole screen, so tests can check pixels
    // right after it.
    void Activate() { screen.Activate(&current); }

    // Screen pixel (x, y) in the back buffer and on the window.
    void ExpectPixel(int x, int y, int colour)
    {
        // Checking both places separates a drawing error from a missing copy to the window.
        EXPECT_EQ(PixelAt(*screen.backBuffer, x, y), colour) << "back buffer " << x << "," << y;
        EXPECT_EQ(window.Pixel(OriginX + x, OriginY + y), colour) << "window " << x << "," << y;
    }

    static constexpr int OriginX = 8;
    static constexpr int OriginY = 6;
    // The event source takes the clock and the screen takes the window, so the order of these
    // members matters.
    ScriptedClock clock{1000};
    ScriptedEventSource input{clock};
    TestWindow window;
    OEngine screen{&window, OriginX, OriginY, 40, 30};
    OEngine* current = nullptr;
};

TEST_F(OEngineRenderTest, RedrawAllPaintsVisibleClipsInListOrderAtTheOrigin)
{
    AddClip(2, 2, 10, 10, Red);
    AddClip(6, 6, 10, 10, Grey);
    // Hidden, so pixel (0, 0) must stay black although this clip covers it.
    AddClip(0, 0, 4, 4, 0x00FF00)->visible = 0;
    Activate();

    ExpectPixel(3, 3, Red);
    ExpectPixel(8, 8, Grey);  // drawn later, so in front
    ExpectPixel(0, 0, Black);
    ExpectPixel(39, 29, Black);
    EXPECT_EQ(window.Pixel(OriginX - 1, OriginY), WindowBackground);
    // A full redraw records the drawn position and size too, which later dirty redraws compare
    // with.
    EXPECT_EQ(screen.clips[1]->drawnX, 6);
    EXPECT_EQ(screen.clips[1]->drawnWidth, 10);
}

TEST_F(OEngineRenderTest, MovedSpriteLeavesBackgroundAndRepaintsWhatItUncovers)
{
    OClip* under = AddClip(0, 0, 40, 30, Grey);
    OClip* sprite = AddClip(10, 10, 6, 6, Red);
    Activate();
    screen.RedrawDirty();  // the first collection records both

    // The sprite's old place, 10 to 16, becomes dirty. The grey clip did not change, yet it must
    // be painted again there, or the pixel at 12 would end up black.
    sprite->x = 20;
    screen.RedrawDirty();

    ExpectPixel(12, 12, Grey);
    ExpectPixel(22, 12, Red);
    EXPECT_TRUE(screen.dirtyRects.empty());
    (void)under;
}

TEST_F(OEngineRenderTest, ClipDrawnClippedToTheRectangle)
{
    AddClip(0, 0, 40, 30, Grey);
    OClip* sprite = AddClip(10, 10, 6, 6, Red);
    Activate();
    screen.RedrawDirty();
    // The grey clip covers this marked pixel, so drawing that clip whole instead of cut to the
    // dirty rectangle would wipe the mark out.
    SetPixel(*screen.backBuffer, 30, 20, 0x123456);  // outside every dirty rectangle

    sprite->x = 12;
    screen.RedrawDirty();

    EXPECT_EQ(PixelAt(*screen.backBuffer, 30, 20), 0x123456);
    ExpectPixel(10, 10, Grey);
    // The moved sprite covers 12 to 18 by 10 to 16, which makes this its last pixel.
    ExpectPixel(17, 15, Red);
}

TEST_F(OEngineRenderTest, ClipWithOverlaysIsDrawnWholeOverlaysIncluded)
{
    OClip* field = AddClip(4, 4, 6, 6, Grey);
    // The overlay lives on the stack and the draw list only points to it, so it must be taken off
    // the list before the test ends.
    OBitmap overlay(20, 4, nullptr);
    overlay.fillColour = Red;
    overlay.Fill(nullptr);
    overlay.offsetX = 2;
    overlay.offsetY = 20;  // reaches below the field's box
    field->drawList.push_back(&overlay);
    Activate();
    screen.RedrawDirty();
    // Blanking the buffer proves that the pixels checked below come from the second redraw.
    screen.backBuffer->fillColour = Black;
    screen.backBuffer->Fill(nullptr);

    field->drawnVisible = 0;  // forces its repaint, as an edit field does
    screen.RedrawDirty();

    EXPECT_EQ(PixelAt(*screen.backBuffer, 5, 5), Grey);
    // The overlay covers x 6 to 26 and y 24 to 28, while the dirty rectangle is the field's box, 4
    // to 10 each way.
    EXPECT_EQ(PixelAt(*screen.backBuffer, 20, 25), Red);  // outside the dirty rectangle
    field->drawList.pop_back();
}

TEST_F(OEngineRenderTest, InvisibleClipIsClearedAndNotDrawn)
{
    OClip* sprite = AddClip(10, 10, 6, 6, Red);
    Activate();
    screen.RedrawDirty();
    ExpectPixel(12, 12, Red);

    // The old place must still be reported once after the clip is hidden, or its last image would
    // stay on the screen.
    sprite->visible = 0;
    screen.RedrawDirty();

    ExpectPixel(12, 12, Black);
}

// A full redraw between a change and its undoing must not hide the undoing
// from the next dirty-rectangle redraw.
TEST_F(OEngineRenderTest, ChangeUndoneAfterAFullRedrawIsRepainted)
{
    for (const bool byLook : {false, true}) {
        SCOPED_TRACE(byLook ? "look" : "visibility");
        auto* sprite = new OClip();
        AddLooks(*sprite, 2, 6, 6);
        sprite->x = 10;
        sprite->y = 10;
        sprite->visible = byLook ? 1 : 0;
        screen.AddClip(sprite);
        Activate();
        screen.RedrawDirty();  // collected hidden, or in look 0

        if (byLook)
            sprite->SetFrame(0, 1);
        else
            sprite->visible = 1;
        // If this redraw did not record what it drew, the undone change would match the state from
        // the earlier collection. For visibility that means hidden compared with hidden: nothing
        // would be dirty and the sprite would stay visible.
        screen.RedrawAll();
        ExpectPixel(12, 12, LookColour(byLook ? 1 : 0));

        if (byLook)
            sprite->SetFrame(0, 0);
        else
            sprite->visible = 0;
        screen.RedrawDirty();
        ExpectPixel(12, 12, byLook ? LookColour(0) : Black);
        // Both passes share one screen, so the sprite is deleted here to keep the second pass from
        // drawing over it.
        screen.RemoveClip(sprite, true);
    }
}

TEST_F(OEngineRenderTest, TransparencyChangeRepaintsAClipThatDidNotMove)
{
    AddClip(0, 0, 40, 30, Grey);
    OClip* sprite = AddClip(10, 10, 6, 6, Red);
    Activate();
    screen.RedrawDirty();

    sprite->SetTransparency(300);  // above 255: not drawn at all
    screen.RedrawDirty();
    const int silhouette = PixelAt(*screen.backBuffer, 12, 12);
    // The exact colour is left open: the test asks that the red is gone and that the window shows
    // the same pixel as the back buffer.
    EXPECT_NE(silhouette, Red);
    EXPECT_EQ(window.Pixel(OriginX + 12, OriginY + 12), silhouette);
}

TEST_F(OEngineRenderTest, WithoutPresentOnlyTheBackBufferChanges)
{
    OClip* sprite = AddClip(10, 10, 6, 6, Red);
    Activate();
    screen.RedrawDirty();
    // Switched off after the first redraw, so the window keeps showing the sprite at its old place
    // while the back buffer moves on.
    screen.present = 0;

    sprite->x = 25;
    screen.RedrawDirty();

    EXPECT_EQ(PixelAt(*screen.backBuffer, 26, 12), Red);
    EXPECT_EQ(PixelAt(*screen.backBuffer, 12, 12), Black);
    EXPECT_EQ(window.Pixel(OriginX + 26, OriginY + 12), Black);
    EXPECT_EQ(window.Pixel(OriginX + 12, OriginY + 12), Red);
    EXPECT_TRUE(screen.dirtyRects.empty());
}

TEST_F(OEngineRenderTest, RemovedClipLeavesItsAreaToBeCleared)
{
    OClip* sprite = AddClip(10, 10, 6, 6, Red);
    Activate();
    screen.RedrawDirty();

    screen.RemoveClip(sprite, true);
    // The deleted clip can no longer be collected, so removal itself has to put its last place on
    // the list.
    ASSERT_EQ(screen.dirtyRects.size(), 1u);
    screen.RedrawDirty();

    ExpectPixel(12, 12, Black);
}

TEST_F(OEngineRenderTest, ScreenWithoutBackBufferDrawsNothingAndKeepsItsList)
{
    AddClip(10, 10, 6, 6, Red);
    // The screen is not activated here, so it has no back buffer. The waiting rectangle must
    // survive both redraws instead of being dropped unpainted.
    screen.dirtyRects = {{0, 0, 5, 5}};
    screen.RedrawDirty();
    screen.RedrawAll();
    EXPECT_EQ(screen.dirtyRects.size(), 1u);
    EXPECT_EQ(window.Pixel(OriginX + 12, OriginY + 12), WindowBackground);
}

// Sprites across the screen's edges: only the part on the back buffer is
// filled, drawn and copied; the window around the screen keeps its pixels.
struct EdgeCase {
    const char* name;
    int fromX, fromY, toX, toY;
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

// At (36, 26) an 8 x 8 sprite reaches to 44 and 34, past the 40 x 30 screen, so only part of it
// may be drawn. The far positions give rectangles wholly outside the buffer, which must be cut to
// nothing without disturbing the other place.
const EdgeCase edgeCases[] = {
    {"AcrossTheLeftAndTop", -5, -4, -3, -2},
    {"AcrossTheRightAndBottom", 36, 26, 37, 27},
    {"FromInsideToFarOutside", 10, 10, -500, 900},
    {"FromFarOutsideToInside", 1000000, -3000000, 30, 20},
};

class OEngineEdgeTest : public OEngineRenderTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(OEngineEdgeTest, DirtyRectanglesStayOnTheBackBuffer)
{
    const EdgeCase& c = GetParam();
    OClip* sprite = AddClip(c.fromX, c.fromY, 8, 8, Red);
    Activate();
    screen.RedrawDirty();

    sprite->x = c.toX;
    sprite->y = c.toY;
    screen.RedrawDirty();

    // Walks the whole window in screen coordinates, x from -8 to 55 and y from -6 to 41, so the
    // border around the screen is checked as well.
    for (int y = -OriginY; y < 48 - OriginY; ++y) {
        for (int x = -OriginX; x < 64 - OriginX; ++x) {
            const bool onScreen = x >= 0 && x < 40 && y >= 0 && y < 30;
            const bool onSprite = x >= c.toX && x < c.toX + 8 && y >= c.toY && y < c.toY + 8;
            const int expected = !onScreen ? WindowBackground : onSprite ? Red : Black;
            // ASSERT stops at the first wrong pixel instead of reporting up to 64 * 48 = 3072 of
            // them.
            ASSERT_EQ(window.Pixel(OriginX + x, OriginY + y), expected) << x << "," << y;
            // The back buffer has only the screen's 40 x 30 pixels, so positions in the border
            // must not be read from it.
            if (onScreen) {
                ASSERT_EQ(PixelAt(*screen.backBuffer, x, y), expected) << x << "," << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, OEngineEdgeTest, ::testing::ValuesIn(edgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
