/*
 * Checks AClipNum, which shows a number with one clip for each decimal place. The fixture supplies
 * a screen and a digit clip whose sequence index is the digit, and Shown reads digit, frame and
 * stopped state back from a place. Mode 0 is seen running the places from frame 0, while mode 1
 * starts significant places at a random frame and holds leading zeros on their last frame. The
 * remaining tests cover position, visibility and who removes the places from the screen. Each
 * display is local to its test, so it is destroyed before the fixture's screen and digits.
 */
#include "game/AClipNum.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/screen/OEngine.h"
#include "engine/base/Random.h"
#include "tests/support/ClipFixtures.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

constexpr int FramesPerDigit = 4;

// Ten sequences of four frames, each frame 20 x 30.
void MakeDigits(OClip& clip)
{
    for (int d = 0; d < 10; ++d) {
        OClip* seq = clip.AddSequence();
        for (int f = 0; f < FramesPerDigit; ++f) {
            // The last value differs for each frame because f stays below 16: digit 7, frame 2
            // gives 114.
            AddSolidFrame(*seq, 20, 30, d * 16 + f);
        }
    }
}

struct Place {
    int digit;
    int frame;
    bool stopped;
};

// The digit and the stopped flag belong to the place itself, but the running frame is kept in the
// child sequence. A place without sequences makes at() throw.
Place Shown(const OClip* place)
{
    const OClip* child = place->sequences.at(place->sequence);
    return {place->sequence, child->frame, place->stopped != 0};
}

class AClipNumTest : public testing::Test {
protected:
    OEngine screen{nullptr, 0, 0, 800, 600};
    OClip digits;
    void SetUp() override { MakeDigits(digits); }
};

TEST_F(AClipNumTest, ZeroInModeZeroRunsEveryPlaceFromFrameZero)
{
    AClipNum num(&screen, &digits, 0, 3, 10, 20, 2, 5);
    ASSERT_EQ(num.digitClips.size(), 3u);
    for (const OClip* place : num.digitClips) {
        const Place p = Shown(place);
        EXPECT_EQ(p.digit, 0);
        EXPECT_EQ(p.frame, 0);
        EXPECT_FALSE(p.stopped);
    }
}

TEST_F(AClipNumTest, ModeOneStartsSignificantPlacesAtRandomAndStillsLeadingZeros)
{
    AClipNum num(&screen, &digits, 0, 3, 0, 0, 0, 0);
    // The random frame is trunc(r / 32767 * (n - 1)) of the next draw.
    Random::SetState(12345);
    // Draws the number SetValue is about to use; setting the same state again makes it come up a
    // second time.
    const int r = Random::Next();
    Random::SetState(12345);
    num.SetValue(7, 1);
    const Place last = Shown(num.digitClips[2]);
    EXPECT_EQ(last.digit, 7);
    // With four frames an r of 20000 gives 1.83, which the cast cuts to frame 1.
    EXPECT_EQ(last.frame, static_cast<int>(r / 32767.0 * (FramesPerDigit - 1)));
    EXPECT_FALSE(last.stopped);
    for (int i = 0; i < 2; ++i) {
        const Place lead = Shown(num.digitClips[i]);
        EXPECT_EQ(lead.digit, 0);
        EXPECT_EQ(lead.frame, FramesPerDigit - 1);
        EXPECT_TRUE(lead.stopped);
    }
    // Only the significant place drew a number.
    EXPECT_EQ(Random::State(), [] {
        Random::SetState(12345);
        Random::Next();
        return Random::State();
    }());
}

TEST_F(AClipNumTest, ZeroInModeOneStillsEveryPlace)
{
    AClipNum num(&screen, &digits, 0, 3, 0, 0, 0, 0);
    // For the value 0 even the units place counts as a leading zero, so nothing is left running.
    num.SetValue(0, 1);
    for (const OClip* place : num.digitClips) {
        const Place p = Shown(place);
        EXPECT_EQ(p.digit, 0);
        EXPECT_EQ(p.frame, FramesPerDigit - 1);
        EXPECT_TRUE(p.stopped);
    }
}

TEST_F(AClipNumTest, DigitsBeyondThePlacesAreDropped)
{
    // The places fill from the right: 7 goes last, 8 before it, and the 9 finds no place.
    AClipNum num(&screen, &digits, 987, 2, 0, 0, 0, 0);
    EXPECT_EQ(Shown(num.digitClips[0]).digit, 8);
    EXPECT_EQ(Shown(num.digitClips[1]).digit, 7);
}

TEST_F(AClipNumTest, PlacesStandAtRunningWidthPlusSpacing)
{
    AClipNum num(&screen, &digits, 42, 3, 495, 7, 2, 3);
    // Each step is the frame width of 20 plus the spacing of 2, starting from x = 495.
    const double expected[] = {495, 517, 539};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(num.digitClips[i]->x, expected[i]);
        EXPECT_DOUBLE_EQ(num.digitClips[i]->y, 7);
        EXPECT_DOUBLE_EQ(num.digitClips[i]->z, 3);
    }
    num.SetValue(5, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(num.digitClips[i]->x, expected[i]);
    }
}

TEST_F(AClipNumTest, SetValueShowsPlacesHiddenBySetVisible)
{
    AClipNum num(&screen, &digits, 12, 2, 0, 0, 0, 0);
    num.SetVisible(false);
    EXPECT_EQ(num.visible, 0);
    for (const OClip* place : num.digitClips) {
        EXPECT_FALSE(place->visible);
        // Hiding only clears the flag of each place; the places stay in the screen's list.
        EXPECT_NE(std::find(screen.clips.begin(), screen.clips.end(), place), screen.clips.end());
    }
    num.SetValue(34, 0);
    for (const OClip* place : num.digitClips) {
        EXPECT_TRUE(place->visible);
    }
    // SetValue shows the places but leaves the display's own flag at 0, so that flag does not tell
    // whether the places can be seen.
    EXPECT_EQ(num.visible, 0);
}

TEST_F(AClipNumTest, DestructorTakesThePlacesOffTheScreen)
{
    const size_t before = screen.clips.size();
    {
        AClipNum num(&screen, &digits, 5, 4, 0, 0, 0, 0);
        EXPECT_EQ(screen.clips.size(), before + 4);
    }
    EXPECT_EQ(screen.clips.size(), before);
}

TEST_F(AClipNumTest, WithoutADigitClipThePlacesStayOffTheScreenAndAreFreed)
{
    // The screen refuses empty clips, so the display owns the places alone
    // (the sanitizer build reports them if they leak).
    const size_t before = screen.clips.size();
    {
        AClipNum num(&screen, nullptr, 12, 3, 0, 0, 0, 0);
        EXPECT_EQ(num.digitClips.size(), 3u);
        EXPECT_EQ(screen.clips.size(), before);
        // Both calls must cope with places that have no digit sequences to choose from.
        num.SetValue(345, 1);
        num.SetVisible(false);
    }
    EXPECT_EQ(screen.clips.size(), before);
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
