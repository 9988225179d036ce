/*
 * Builds progress bars on an 800 by 600 OEngine and checks where their segments stand, which of
 * them are checked, the stored value, and what is left on the screen once a bar is deleted. A
 * click takes two steps: Click() sends button down and up through the screen, and the test hands
 * the control that comes back to the bar's OnButton, which sets the value. Each test gets a fresh
 * screen and look from the fixture, and its bar goes before they do.
 */
#include "editor/AProgressBar.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/clip/OClip.h"
#include "engine/controls/OClipCheckBox.h"
#include "engine/screen/OEngine.h"
#include "tests/support/ClipFixtures.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

class AProgressBarTest : public ::testing::Test {
protected:
    AProgressBarTest() { AddLooks(segmentLook, 2, 10, 12); }

    // "x" for a checked segment, "." for an unchecked one.
    static std::string Checked(const AProgressBar& bar)
    {
        std::string shown;
        for (const OClipCheckBox* segment : bar.segments)
            shown += segment->checked ? 'x' : '.';
        return shown;
    }

    // A click released on segment i, as the screen reports it.
    OClipControl* Click(const AProgressBar& bar, size_t i)
    {
        // Five pixels in from the corner lands on the 10 wide segment, not in the gap beside it.
        const int x = static_cast<int>(bar.segments[i]->x) + 5;
        const int y = static_cast<int>(bar.segments[i]->y) + 5;
        screen.OnLButtonDown(x, y);
        return screen.OnLButtonUp(x, y);
    }

    OEngine screen{nullptr, 0, 0, 800, 600};
    OClip segmentLook;
};

TEST_F(AProgressBarTest, SegmentsStandInARowAfterTheirGaps)
{
    AProgressBar bar(&screen, 5, 638, 337, 7, 13, &segmentLook);
    ASSERT_EQ(bar.segments.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        // A gap stands before the first segment too: x is 651 for segment 0, 674 for segment 1 and
        // 743 for segment 4.
        EXPECT_DOUBLE_EQ(bar.segments[i]->x, 638 + 13.0 * static_cast<double>(i + 1) + 10.0 * static_cast<double>(i));
        EXPECT_DOUBLE_EQ(bar.segments[i]->y, 337);
        EXPECT_DOUBLE_EQ(bar.segments[i]->z, 7);
    }
    EXPECT_EQ(screen.controls.size(), 5u);
    // No segment checked until the first SetValue.
    EXPECT_EQ(Checked(bar), ".....");
    EXPECT_EQ(bar.value, 0);
}

TEST_F(AProgressBarTest, SetValueChecksUpToTheValueAndRefusesValuesBeyondTheLastSegment)
{
    AProgressBar bar(&screen, 5, 0, 0, 0, 1, &segmentLook);
    struct Case {
        unsigned value;
        const char* shown;
        int stored;
    };
    // The cases share one bar, so their order matters: 5 and 7 must leave the 4 stored before
    // them. Value v checks v + 1 segments, so 0 still shows one.
    const Case cases[] = {
        {2, "xxx..", 2}, {0, "x....", 0}, {4, "xxxxx", 4},
        {5, "xxxxx", 4},  // one past the last segment is refused
        {7, "xxxxx", 4}, {1, "xx...", 1},
    };
    for (const Case& c : cases) {
        bar.SetValue(c.value);
        EXPECT_EQ(Checked(bar), c.shown) << c.value;
        EXPECT_EQ(bar.value, c.stored) << c.value;
    }
}

TEST_F(AProgressBarTest, AClickOnASegmentSetsTheValue)
{
    AProgressBar bar(&screen, 5, 0, 0, 0, 1, &segmentLook);
    bar.SetValue(2);
    EXPECT_TRUE(bar.OnButton(Click(bar, 4)));
    EXPECT_EQ(Checked(bar), "xxxxx");
    EXPECT_EQ(bar.value, 4);
    // The click toggled segment 0 off before the bar set it again.
    EXPECT_TRUE(bar.OnButton(Click(bar, 0)));
    EXPECT_EQ(Checked(bar), "x....");
    EXPECT_EQ(bar.value, 0);

    OClipCheckBox stranger;
    EXPECT_FALSE(bar.OnButton(&stranger));
    EXPECT_FALSE(bar.OnButton(nullptr));
    EXPECT_EQ(bar.value, 0);
}

TEST_F(AProgressBarTest, DeletingTheBarTakesItsSegmentsOffTheScreen)
{
    // On the heap, so that the screen outlives the bar and its lists can be looked at afterwards.
    auto* bar = new AProgressBar(&screen, 10, 0, 0, 0, 1, &segmentLook);
    EXPECT_EQ(screen.controls.size(), 10u);
    delete bar;
    EXPECT_TRUE(screen.controls.empty());
    EXPECT_TRUE(screen.clips.empty());
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
