/*
 * Tests the scrolling text box and the file view built on it. A press, key or pointer message sets
 * up a state, Update carries out held arrows and thumb drags, and the tests compare the text
 * position with the thumb's place in the track. The position counts pixels or lines depending on
 * pixelMode. Pointer moves travel through a scripted event source as window messages, so they must
 * be delivered before the box reads them. The file view tests reuse the same screen and clips to
 * check how loaded text is converted and what failures show.
 */
#include "frontend/ATextBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>

#include "engine/clip/OClip.h"
#include "engine/controls/OClipButton.h"
#include "engine/datafile/EncryptedFile.h"
#include "engine/datafile/FileKeys.h"
#include "engine/image/OTextStyle.h"
#include "engine/screen/OEngine.h"
#include "frontend/AFileView.h"
#include "frontend/AScrollText.h"
#include "platform/VirtualKeys.h"
#include "tests/support/ClipFixtures.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedEventSource.h"
#include "tests/support/TestWindow.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// The box at (10, 20) on a screen whose origin is (100, 50), 300 wide, on a
// 200-high track: the track at x 287, the buttons 20 high, so the thumb (30
// high) travels from y 40 down to 170.
constexpr int TrackTop = 40;
// The 200-high track less two 20-high buttons and the 30-high thumb leaves 130; the top is the
// box's y of 20 plus the up button's 20.
constexpr int TrackLength = 130;

// Lines(2) gives "line0 <br> line1 <br> ", so the text also ends with a break.
std::string Lines(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "line" + std::to_string(i) + " <br> ";
    return text;
}

OTextStyle Plain()
{
    OTextStyle style;
    style.pointSize = 12;
    return style;
}

class ATextBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.Open(800, 600));
        AddLooks(up, 3, 20, 20);
        AddLooks(down, 3, 20, 20);
        AddLooks(thumb, 3, 20, 30);
        AddSolidFrame(track, 22, 200, 0x444444);
        owner.Activate(&current);
    }

    // Replaces the fixture's box, so a reference from an earlier call is dead afterwards. The new
    // box is built before the old one is destroyed. A height other than 30 rebuilds the shared
    // thumb clip and stays in force: a later call with the default does not bring the 30-high
    // frames back.
    ATextBox& Box(const std::string& text, int thumbHeight = 30)
    {
        if (thumbHeight != 30) {
            thumb.Clear();
            AddLooks(thumb, 3, 20, thumbHeight);
        }
        const OTextStyle style = Plain();
        box = std::make_unique<ATextBox>(&owner, 10, 20, 0, 300, &up, &down, &thumb, &track, nullptr, text, &style,
                                         TextAlignMode::Left, false, 0, 5, 5, 5, 5);
        return *box;
    }
    // The pointer moves to a point of the owner screen with the left button
    // held, as the mouse messages tell it (outside the window too: a held
    // button keeps the pointer's messages coming).
    void Cursor(double x, double y)
    {
        // Messages carry window coordinates, so the owner's origin is added: the point (10, 20) is
        // posted as (110, 70).
        input.PostMouse(window.hwnd, WM_MOUSEMOVE, static_cast<int>(x) + owner.originX,
                        static_cast<int>(y) + owner.originY, MK_LBUTTON);
        input.DeliverWaiting();
    }
    // The furthest pixel offset, at which the end of the text meets the bottom of the view. It is
    // negative when the text is shorter than the view.
    static int PixelRange(const ATextBox& b) { return b.text->TotalHeight() - b.text->height; }

    ScriptedClock clock{1000};
    ScriptedEventSource input{clock};
    TestWindow window;
    OEngine owner{&window, 100, 50, 400, 300};
    OEngine* current = nullptr;
    OClip up;
    OClip down;
    OClip thumb;
    OClip track;
    // Declared last and so destroyed first, while the owner whose lists it leaves and the clips it
    // was given still exist.
    std::unique_ptr<ATextBox> box;
};

TEST_F(ATextBoxTest, PartsSitAtTheRightEdgeOnTheOwnersLists)
{
    ATextBox& b = Box("hello");
    EXPECT_EQ(b.height, 200);
    EXPECT_EQ(b.track->x, 287);
    EXPECT_EQ(b.upButton->x, 288);
    EXPECT_EQ(b.upButton->y, 20);
    EXPECT_EQ(b.downButton->y, 200);
    EXPECT_EQ(b.thumb->y, TrackTop);
    EXPECT_EQ(b.text->x, 15);
    // The track's 22 and the paddings of 5 on the left and right come off the width; the height
    // loses the upper and lower 5, leaving 190.
    EXPECT_EQ(b.text->width, 300 - 22 - 10);
    EXPECT_EQ(b.text->height, 190);
    EXPECT_EQ(owner.controls.size(), 3u);
    EXPECT_EQ(owner.clips.size(), 5u);
    // Destroying the box must take its parts off both lists of the owner, or the screen would keep
    // pointers to dead objects.
    box.reset();
    EXPECT_TRUE(owner.clips.empty());
    EXPECT_TRUE(owner.controls.empty());
}

struct ThumbCase {
    const char* name;
    int lines;
    int scrollTo;  // -1: to the end
};

void PrintTo(const ThumbCase& c, std::ostream* os) { *os << c.name; }

const ThumbCase thumbCases[] = {
    {"LongTextAtTheTop", 40, 0},
    {"LongTextPartWay", 40, 100},
    {"LongTextAtTheEnd", 40, -1},
    {"ShortTextSitsAtTheBottom", 2, 0},
};

class ATextBoxThumbTest : public ATextBoxTest, public ::testing::WithParamInterface<ThumbCase> {};

TEST_P(ATextBoxThumbTest, ThumbFollowsThePixelPosition)
{
    const ThumbCase& c = GetParam();
    ATextBox& b = Box(Lines(c.lines));
    b.pixelMode = 1;
    const int range = PixelRange(b);
    // 1 << 20 lies far beyond the end of the 40 lines, so ScrollTo has to clamp it to the range.
    b.ScrollTo(c.scrollTo < 0 ? 1 << 20 : c.scrollTo);
    // With the short text the range is negative, so even a target of 0 lies above it and the
    // position becomes the range itself.
    const int expectedPosition = c.scrollTo < 0 || c.scrollTo > range ? range : std::max(c.scrollTo, 0);
    EXPECT_EQ(b.position, expectedPosition);
    // The factor 1.0 forces a floating division; whole numbers would give 0 everywhere before the
    // end. At the end the ratio is 1 and the thumb stands at 40 + 130 = 170, which also holds for
    // the short text, where position and range are the same negative number.
    EXPECT_EQ(b.thumb->y, static_cast<int>(TrackLength * (b.position * 1.0 / range)) + TrackTop);
    if (range < 0) {
        EXPECT_LT(b.position, 0);  // the text is drawn from its top
        EXPECT_EQ(b.thumb->y, TrackTop + TrackLength);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ATextBoxThumbTest, ::testing::ValuesIn(thumbCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ATextBoxTest, ThumbWithoutTravelNeverDivides)
{
    // The buttons leave 160 of the track, so a thumb of 160 has a travel of 0 and one of 175 a
    // travel of -15. Dividing by the travel would fail for the first and turn the sign for the
    // second.
    for (int thumbHeight : {160, 175}) {  // track length 0, then below 0
        ATextBox& b = Box(Lines(40), thumbHeight);
        b.pixelMode = 1;
        b.ScrollTo(50);
        if (thumbHeight == 160) {
            EXPECT_EQ(b.thumb->y, TrackTop);
        }
        b.OnPress(b.thumb);
        // The drag asks for a place far down the track, yet without travel it maps to offset 0,
        // replacing the 50 set above.
        Cursor(b.thumb->x + 5, 190);
        b.Update();
        EXPECT_EQ(b.position, 0) << thumbHeight;
        b.OnRelease();
        EXPECT_EQ(b.position, 0) << thumbHeight;
        EXPECT_EQ(b.dragging, 0);
    }
}

TEST_F(ATextBoxTest, HeldArrowScrollsAStepPerUpdateClampedAtBothEndsInPixelMode)
{
    ATextBox& b = Box(Lines(40));
    b.pixelMode = 1;
    b.step = 15;
    const int end = PixelRange(b);
    b.OnKeyDown(VK_DOWN);
    b.Update();
    EXPECT_EQ(b.position, 15);
    b.Update();
    EXPECT_EQ(b.position, 30);
    // The count limits the loop, so a position that stops short of the end fails the check below
    // instead of hanging the test. The extra Update afterwards shows that a still held arrow does
    // not push past the end.
    for (int i = 0; i < 1000 && b.position < end; ++i)
        b.Update();
    b.Update();
    EXPECT_EQ(b.position, end);
    b.OnKeyUp();
    EXPECT_EQ(b.scrollState, ScrollState::None);

    // Page keys act at once in OnKeyDown, unlike the arrows, which wait for Update.
    b.OnKeyDown(VK_PRIOR);  // a page is the view's height
    EXPECT_EQ(b.position, end - b.text->height);
    b.OnKeyDown(VK_UP);
    for (int i = 0; i < 1000 && b.position > 0; ++i)
        b.Update();
    b.Update();
    EXPECT_EQ(b.position, 0);
    b.OnKeyDown(VK_NEXT);
    EXPECT_EQ(b.position, b.text->height);
}

TEST_F(ATextBoxTest, LineModeScrollsByLinesAndPagesUpToTheLastFullPage)
{
    ATextBox& b = Box(Lines(40));
    b.step = 1;
    const int count = static_cast<int>(b.text->lines.size());
    const int page = b.text->LinesThatFit(0);
    // Guarantees enough lines below the first page for the single-line step and the paging that
    // follow.
    ASSERT_GT(count, page + 1);
    b.OnPress(b.downButton);
    b.Update();
    EXPECT_EQ(b.position, 1);
    b.OnRelease();
    b.Update();
    EXPECT_EQ(b.position, 1);  // the release stopped it

    b.OnKeyDown(VK_NEXT);
    EXPECT_EQ(b.position, 1 + b.text->LinesThatFit(1));
    b.ScrollTo(count + 10);
    // The last page is measured from the position held when ScrollTo is called, here 1 +
    // LinesThatFit(1) after the page down, and not from the target.
    EXPECT_EQ(b.position, count - b.text->LinesThatFit(1 + b.text->LinesThatFit(1)));
    b.ScrollTo(-3);
    EXPECT_EQ(b.position, 0);
    b.OnPress(b.upButton);
    b.Update();
    EXPECT_EQ(b.position, 0);
}

TEST_F(ATextBoxTest, ClickInTheTrackPagesTowardsIt)
{
    ATextBox& b = Box(Lines(40));
    b.pixelMode = 1;
    b.ScrollTo(100);
    const double thumbY = b.thumb->y;
    // The thumb is 30 high, so 40 below its top is under its lower edge and pages down by the
    // view's 190, from 100 to 290. The reach ends 20 to the right of the thumb.
    Cursor(b.thumb->x + b.thumb->width + 20, thumbY + 40);  // below, at the edge of the reach
    // A null control stands for a press that hit none of the buttons; the box then judges by the
    // pointer's place.
    b.OnPress(nullptr);
    EXPECT_EQ(b.position, 100 + b.text->height);
    b.ScrollTo(100);
    // A page up from 100 would give -90, which is clamped to 0.
    Cursor(b.thumb->x, b.thumb->y);  // level with the thumb's top
    b.OnPress(nullptr);
    EXPECT_EQ(b.position, 0);
    b.ScrollTo(100);
    Cursor(b.thumb->x + b.thumb->width + 21, b.thumb->y + 40);  // beyond the reach
    b.OnPress(nullptr);
    EXPECT_EQ(b.position, 100);
}

TEST_F(ATextBoxTest, DraggingTheThumbMapsItsPlaceInTheTrackToTheOffset)
{
    ATextBox& b = Box(Lines(40));
    b.pixelMode = 1;
    const int range = PixelRange(b);
    b.OnPress(b.thumb);
    // The thumb's top goes to the pointer's y, 40 + 65 = 105. That is half of the travel, so the
    // offset is half of the range, rounded down.
    Cursor(b.thumb->x + 5, TrackTop + TrackLength / 2);
    b.Update();
    EXPECT_EQ(b.thumb->y, TrackTop + TrackLength / 2);
    EXPECT_EQ(b.position, static_cast<int>(range * ((TrackLength / 2) * 1.0 / TrackLength)));

    Cursor(b.thumb->x + 5, 590);  // below the window: the thumb stops at the down button
    b.Update();
    EXPECT_EQ(b.thumb->y, TrackTop + TrackLength);
    EXPECT_EQ(b.position, range);
    // A y of 20 would send the thumb to the top of the track if the sideways limit did not hold,
    // so an unmoved thumb proves the limit.
    Cursor(-300, 20);  // left of the window, outside the band beside the bar: nothing moves
    b.Update();
    EXPECT_EQ(b.thumb->y, TrackTop + TrackLength);
    b.OnRelease();
    EXPECT_EQ(b.position, range);
    EXPECT_EQ(b.dragging, 0);
}

// --- file views ------------------------------------------------------------------

class AFileViewTest : public ATextBoxTest {
protected:
    // Loads a file through a temporary view and returns a copy of its text, since the view is gone
    // on return. It also checks that a file view starts in pixel mode without being told.
    std::string Shown(const std::string& file, const std::string& key)
    {
        const OTextStyle style = Plain();
        AFileView view(&owner, 10, 20, 0, 300, &up, &down, &thumb, &track, nullptr, file, key, &style,
                       TextAlignMode::Justify, false, 0, 5, 5, 5, 5);
        EXPECT_EQ(view.pixelMode, 1);
        return view.text->fullText;
    }
    ScratchDir dir;
};

TEST_F(AFileViewTest, FailuresShowTheirTexts)
{
    ASSERT_TRUE(WriteEncryptedFile(dir.File("help.dat").c_str(), "the <b> help </b>", helpFileKey));
    dir.Write("damaged.dat", "no container");
    EXPECT_EQ(Shown(dir.File("help.dat"), helpFileKey), "the <b> help </b>");
    // A wrong key, a damaged container and a missing enciphered file all end in the same text, so
    // the reader cannot tell them apart.
    EXPECT_EQ(Shown(dir.File("help.dat"), optionsFileKey), "Invalid file");
    EXPECT_EQ(Shown(dir.File("damaged.dat"), helpFileKey), "Invalid file");
    EXPECT_EQ(Shown(dir.File("missing.dat"), helpFileKey), "Invalid file");
    EXPECT_EQ(Shown("", ""), "Invalid file name");
    EXPECT_EQ(Shown(dir.File("missing.txt"), ""), "Invalid file name");
    EXPECT_EQ(Shown(dir.Path(), ""), "Invalid file name");  // a folder is no text file
}

TEST_F(AFileViewTest, EncipheredNewlinesAreSpacesAndPlainWhiteSpaceCollapses)
{
    ASSERT_TRUE(WriteEncryptedFile(dir.File("help.dat").c_str(), "one\ntwo <br> three", helpFileKey));
    EXPECT_EQ(Shown(dir.File("help.dat"), helpFileKey), "one two <br> three");
    dir.Write("plain.txt", "one\ntwo  \\n\tthree <br>\n\nfour");
    // In the plain file a run of spaces, tabs and line ends shrinks to one space, while a written
    // backslash with n and the <br> tag both become real line breaks. The enciphered text above
    // keeps its <br> as it stands.
    EXPECT_EQ(Shown(dir.File("plain.txt"), ""), "one two \n three \n four  ");
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
