/*
 * Builds the start-up clip set once, writes it to a scratch folder and checks what the engine's
 * loader makes of the files. The suite's set-up fills the folder and the path list that the tests
 * share and only read. Each test loads its own clips from there through Button or Picture, so a
 * frame set or a tick run in one test does not reach another. The checks go from sizes and counts
 * to pixels, since a wrong picture can still load.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/clip/FrameAction.h"
#include "engine/image/OBitmap.h"
#include "engine/image/OBitmapData.h"
#include "engine/clip/OClip.h"
#include "engine/controls/OClipButton.h"
#include "engine/image/DibSection.h"
#include "tests/support/PixelAccess.h"
#include "tests/support/ScratchDir.h"
#include "tests/tools/StartupClipSet.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// The start-up clips as the data builder writes them, loaded with the
// engine's own loader the way their users load them.
class DataSetLoadTest : public testing::Test {
protected:
    // Runs once before the suite's first test, so the clips are built and written a single time,
    // however many tests read them.
    static void SetUpTestSuite()
    {
        const DataSet set = StartupClipSet();
        dir = new ScratchDir;
        set.WriteTo(dir->Path());
        paths = new std::vector<std::string>;
        // Keeps the paths only: the set itself ends with this function, and the tests read the
        // bytes back from disk.
        for (const auto& [path, bytes] : set.Files())
            paths->push_back(path);
    }
    static void TearDownTestSuite()
    {
        delete dir;
        delete paths;
        dir = nullptr;
        paths = nullptr;
    }

    // Loaded as the shared tables load them: every clip on no surface given.
    static std::unique_ptr<OClipButton> Button(int i)
    {
        // A failed load is reported here but does not end the test, since a helper that returns a
        // value cannot use ASSERT. The caller still gets a clip, and its own ASSERTs on the counts
        // guard the indexing that follows.
        auto clip = std::make_unique<OClipButton>();
        EXPECT_TRUE(clip->Load(dir->File("clp/but" + std::to_string(i) + ".clp").c_str())) << "button " << i;
        return clip;
    }
    static std::unique_ptr<OClip> Picture(const std::string& path)
    {
        // The cast hands make_unique a DibSection pointer instead of a bare nullptr, so the
        // constructor that takes a surface is the one called.
        auto clip = std::make_unique<OClip>(static_cast<DibSection*>(nullptr));
        EXPECT_TRUE(clip->Load(dir->File(path).c_str())) << path;
        return clip;
    }
    // Compares the sizes first, which keeps the loops inside both pictures. Pictures of different
    // size count as different.
    static bool SamePixels(const OBitmap& a, const OBitmap& b)
    {
        if (a.data->width != b.data->width || a.data->height != b.data->height)
            return false;
        for (int row = 0; row < a.data->height; ++row)
            for (int column = 0; column < a.data->width; ++column)
                if (PixelAt(a, column, row) != PixelAt(b, column, row))
                    return false;
        return true;
    }

    // Owned by the suite: set before its first test, deleted and null again after its last. Button
    // and Picture read dir, so neither may be called outside a running test.
    static ScratchDir* dir;
    static std::vector<std::string>* paths;
};

ScratchDir* DataSetLoadTest::dir = nullptr;
std::vector<std::string>* DataSetLoadTest::paths = nullptr;

TEST_F(DataSetLoadTest, EveryClipFileLoadsWithPixels)
{
    // 53 files, 27 of them the buttons 0 to 26. Asserted before the loop, which would pass without
    // a check on an empty list.
    ASSERT_EQ(paths->size(), 1u + 27 + 21 + 1 + 3);
    for (const std::string& path : *paths) {
        std::unique_ptr<OClip> clip = Picture(path);
        // A clip holds either frames of its own or sequences, as the tests below show for buttons
        // and pictures, so the sum covers both kinds.
        EXPECT_GT(clip->frameCount + clip->sequenceCount, 0) << path;
        EXPECT_GT(clip->width, 0) << path;
        EXPECT_GT(clip->height, 0) << path;
    }
}

// Buttons show Normal, Pressed and Hover; check boxes their six states.
TEST_F(DataSetLoadTest, ButtonsAndCheckBoxesHaveEveryLook)
{
    for (int i = 0; i <= 26; ++i) {
        if (i == 25)
            continue;  // the scroll track, below
        SCOPED_TRACE("button " + std::to_string(i));
        const std::unique_ptr<OClipButton> button = Button(i);
        // Buttons 9, 10 and 11 are the check boxes; they have six looks where the others have
        // three.
        const bool checkBox = i >= 9 && i <= 11;
        // Asserted, not just expected: the looks are indexed up to 5 for a check box and up to 2
        // for a button further down.
        ASSERT_EQ(button->sequenceCount, checkBox ? 6 : 3);
        ASSERT_EQ(button->frameCount, 0) << "a container, not a frame clip";
        for (int look = 0; look < button->sequenceCount; ++look) {
            const OClip& sequence = *button->sequences[static_cast<size_t>(look)];
            ASSERT_EQ(sequence.frameCount, 1) << "look " << look;
            EXPECT_EQ(sequence.width, button->width) << "look " << look;
            EXPECT_EQ(sequence.height, button->height) << "look " << look;
        }
        // Gives the one frame of look n. It checks no range and relies on the counts asserted
        // above.
        auto look = [&](int n) -> const OBitmap& { return *button->sequences[static_cast<size_t>(n)]->frames[0]; };
        if (checkBox) {
            // Unchecked 0 / Checked 1, pressed 2 / 3, hover 4 / 5: each pair tells the state.
            for (int unchecked : {0, 2, 4})
                EXPECT_FALSE(SamePixels(look(unchecked), look(unchecked + 1))) << "looks " << unchecked << ", " << unchecked + 1;
            EXPECT_FALSE(SamePixels(look(0), look(4))) << "hover looks like normal";
        } else {
            EXPECT_FALSE(SamePixels(look(0), look(2))) << "hover looks like normal";
            EXPECT_FALSE(SamePixels(look(0), look(1))) << "pressed looks like normal";
        }
    }
}

// The help view scales the track's one frame to its own height: the copy
// gains a one-pixel keyed border and loses the mask. The scaler needs the
// frame on a surface of its own.
TEST_F(DataSetLoadTest, ScrollTrackIsAFrameClipThatScales)
{
    const std::unique_ptr<OClipButton> track = Button(25);
    ASSERT_EQ(track->sequenceCount, 0);
    ASSERT_EQ(track->frameCount, 1);
    // The surface and the mask are looked at before scaling, so a track that does not suit the
    // scaler is told apart from a scaler that fails.
    EXPECT_EQ(track->sharedSurface, nullptr);
    EXPECT_EQ(track->frames[0]->data->mask, nullptr) << "the scaled copy drops the mask; the track must not need one";
    // The caller owns the copy. Asked for a height of 440, it comes back 442 high, one border
    // pixel above and one below; the width grows by 2 in the same way.
    const std::unique_ptr<OBitmap> tall(track->frames[0]->ScaledCopy(track->width, 440, nullptr));
    ASSERT_NE(tall, nullptr);
    EXPECT_EQ(tall->data->width, track->width + 2);
    EXPECT_EQ(tall->data->height, 442);
    // The middle of the copy, moved by the border: 440 / 2 + 1 = 221 down, and half the track's
    // width + 1 across.
    EXPECT_NE(PixelAt(*tall, track->width / 2 + 1, 221), tall->colourKey) << "the groove scaled away";
}

// Pixel-exact buttons answer only on their shape, not on the corners.
TEST_F(DataSetLoadTest, PixelExactButtonsAreKeyedAroundTheirShape)
{
    // The top left and bottom right pixels must let a click through and the centre must not, so
    // neither a fully keyed nor a fully solid picture passes.
    for (int i : {16, 17, 23}) {
        SCOPED_TRACE("button " + std::to_string(i));
        const std::unique_ptr<OClipButton> button = Button(i);
        button->SetFrame(0, 0);
        EXPECT_TRUE(button->IsTransparentAt(0, 0));
        EXPECT_TRUE(button->IsTransparentAt(button->width - 1, button->height - 1));
        EXPECT_FALSE(button->IsTransparentAt(button->width / 2, button->height / 2));
    }
}

// Any digit must be able to stand in for another at the same frame, so the lengths are held
// against that of digit 0.
TEST_F(DataSetLoadTest, DigitClipHasTenSequencesOfEqualLength)
{
    const std::unique_ptr<OClip> digits = Picture("clp/num.clp");
    ASSERT_EQ(digits->sequenceCount, 10);
    const int frames = digits->sequences[0]->frameCount;
    // Ten empty sequences would also be of equal length; this rules them out.
    EXPECT_GT(frames, 0);
    for (const OClip* digit : digits->sequences)
        EXPECT_EQ(digit->frameCount, frames);
    // Tells a 1 from a 7, so ten copies of one picture do not pass.
    EXPECT_FALSE(SamePixels(*digits->sequences[1]->frames[0], *digits->sequences[7]->frames[0]));
}

// The game-over and result pictures are set to a frame and stay on it.
TEST_F(DataSetLoadTest, TwoFramePicturesStayOnTheFrameShown)
{
    for (const char* path : {"clp/bg3.clp", "clp/bg15.clp"}) {
        for (int frame = 0; frame < 2; ++frame) {
            SCOPED_TRACE(std::string(path) + " frame " + std::to_string(frame));
            // Loaded afresh for each frame, so the stop reached on frame 0 is not carried over to
            // the round for frame 1.
            const std::unique_ptr<OClip> picture = Picture(path);
            ASSERT_EQ(picture->sequenceCount, 0);
            ASSERT_EQ(picture->frameCount, 2);
            EXPECT_EQ(picture->frames[static_cast<size_t>(frame)]->frameAction, static_cast<int>(FrameAction::Stop));
            picture->SetFrame(frame, -1);
            // Each tick is longer than the frame delay, so a running clip would move on. The count
            // is odd on purpose: at one step a tick, a clip of two frames started on 0 would go 1,
            // 0, 1, 0, 1 and end on the wrong frame, while an even count would bring it back
            // unnoticed.
            for (int tick = 0; tick < 5; ++tick)
                picture->Tick(picture->frameDelay + 1);
            EXPECT_EQ(picture->frame, frame);
            EXPECT_EQ(picture->stopped, 1);
        }
    }
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
