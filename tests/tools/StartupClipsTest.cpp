/*
 * Checks the start-up clip files by structure, pixels and size, without drawing them. The suite
 * builds the set once, walks each file into a WalkedClip and keeps the results in one static map
 * keyed by path. The tests only read that map, so they can run in any order. Clip looks a file up
 * and reports a failed walk, and ImageOf goes from a sequence and frame to the image shown. The
 * last test adds up picture sizes against the screen layouts.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/tools/ClipFileWalk.h"
#include "tests/tools/StartupClipSet.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

constexpr int kStop = 1;

// The start-up clips, walked once per test.
class StartupClipsTest : public testing::Test {
protected:
    // GoogleTest runs this once, before the suite's first test, so the map is shared and a test
    // that changed it would affect the later ones.
    static void SetUpTestSuite()
    {
        const DataSet set = StartupClipSet();
        clips = new std::map<std::string, WalkedClip>;
        for (const auto& [path, bytes] : set.Files())
            (*clips)[path] = WalkClipFile(bytes);
    }
    static void TearDownTestSuite()
    {
        delete clips;
        clips = nullptr;
    }

    // An unknown path makes at() throw, which fails the test. A failed walk is only recorded by
    // EXPECT_TRUE, so the caller still gets the clip and goes on with it.
    static const WalkedClip& Clip(const std::string& path)
    {
        const WalkedClip& clip = clips->at(path);
        EXPECT_TRUE(clip.ok) << path << ": " << clip.error;
        return clip;
    }
    // Frames hold an index into the clip's images, not the image itself. Each lookup uses at(), so
    // a missing sequence, frame or image throws; a negative imageIndex becomes a huge size_t and
    // throws as well.
    static const WalkedImage& ImageOf(const WalkedClip& clip, int sequence, int frame)
    {
        return clip.images.at(static_cast<size_t>(clip.sequences.at(sequence).at(frame).imageIndex));
    }
    static std::string Button(int i) { return "clp/but" + std::to_string(i) + ".clp"; }
    static std::string Background(int i) { return "clp/bg" + std::to_string(i) + ".clp"; }

    static std::map<std::string, WalkedClip>* clips;
};

std::map<std::string, WalkedClip>* StartupClipsTest::clips = nullptr;

TEST_F(StartupClipsTest, EveryFileWalksToItsEnd)
{
    // Buttons 0 to 26 make 27 and slides 0 to 2 make 3; the sum is 53, so adding or dropping a
    // file means changing this line.
    EXPECT_EQ(clips->size(), 1u + 27 + 21 + 1 + 3);
    for (const auto& [path, clip] : *clips) {
        EXPECT_TRUE(clip.ok) << path << ": " << clip.error;
        EXPECT_GT(clip.imageCount, 0) << path;
    }
}

TEST_F(StartupClipsTest, ButtonsHaveTheirLooks)
{
    for (int i = 0; i <= 26; ++i) {
        SCOPED_TRACE(Button(i));
        const WalkedClip& clip = Clip(Button(i));
        const bool checkBox = i == 9 || i == 10 || i == 11;
        // Must come before the look checks: this clip has one sequence, and they read sequence 2.
        if (i == 25) {
            // The help view's track: a frame clip of one frame, on its own surface.
            ASSERT_EQ(clip.sequenceCount, 1);
            EXPECT_EQ(clip.sequences[0].size(), 1u);
            EXPECT_EQ(clip.surface, 0);
            continue;
        }
        // An assertion, because sequence 2 is read below. It ends the whole test, so the buttons
        // after a failing one go unchecked.
        ASSERT_EQ(clip.sequenceCount, checkBox ? 6 : 3);
        const WalkedImage& normal = ImageOf(clip, 0, 0);
        for (int look = 0; look < clip.sequenceCount; ++look) {
            ASSERT_EQ(clip.sequences[look].size(), 1u) << "look " << look;
            const WalkedImage& image = ImageOf(clip, look, 0);
            EXPECT_EQ(image.width, normal.width) << "look " << look;
            EXPECT_EQ(image.height, normal.height) << "look " << look;
        }
        // Sizes were found equal above, so a difference here comes from the drawing.
        EXPECT_NE(ImageOf(clip, 0, 0).pixels, ImageOf(clip, 2, 0).pixels) << "hover looks like normal";
    }
}

// A keyed frame with a mask shows no pixel of its key colour, and its fully
// transparent pixels carry it, so pixel-exact controls hit by shape.
TEST_F(StartupClipsTest, MaskedFramesAreKeyedByShape)
{
    for (const auto& [path, clip] : *clips) {
        for (const auto& sequence : clip.sequences) {
            for (const WalkedFrame& frame : sequence) {
                const WalkedImage& image = clip.images[static_cast<size_t>(frame.imageIndex)];
                if (image.mask.empty() || frame.colourKey < 0 || image.pixels.empty())
                    continue;
                int holes = 0;
                for (int y = 0; y < image.height; ++y) {
                    for (int x = 0; x < image.width; ++x) {
                        const bool keyed = image.ColourAt(x, y) == frame.colourKey;
                        // Only 255 counts as clear. A partly transparent pixel, say 128, counts as
                        // solid and so must not have the key colour. The mask is stored row by
                        // row: at width 400, pixel (5, 2) is entry 805.
                        const bool clear = image.mask[static_cast<size_t>(y) * image.width + x] == 255;
                        // Checks both directions: a solid pixel in the key colour would leave a
                        // hole in the shape, and a clear one in another colour would count as part
                        // of it. Asserting stops at the first bad pixel instead of reporting
                        // thousands.
                        ASSERT_EQ(keyed, clear) << path << " pixel " << x << "," << y;
                        holes += keyed;
                    }
                }
                // A mask without clear pixels would pass the loop above, so at least one is
                // required.
                EXPECT_GT(holes, 0) << path << " has no transparent pixel to key";
            }
        }
    }
}

TEST_F(StartupClipsTest, PicturesWithoutMaskAreNeverKeyedByAccident)
{
    for (const auto& [path, clip] : *clips) {
        for (const auto& sequence : clip.sequences) {
            for (const WalkedFrame& frame : sequence) {
                const WalkedImage& image = clip.images[static_cast<size_t>(frame.imageIndex)];
                // JPEG frames are tested first, with or without a mask, since lossy colours cannot
                // match a key reliably. The key must be below -1: -2 passes, -1 fails.
                if (!image.jpeg.empty()) {
                    EXPECT_LT(frame.colourKey, -1) << path << ": a JPEG frame is keyed";
                } else if (image.mask.empty() && path != "clp/i1.clp") {
                    EXPECT_LT(frame.colourKey, -1) << path << ": an opaque frame is keyed";
                }
            }
        }
    }
}

TEST_F(StartupClipsTest, IntroPictureIsKeyedAroundItsPanel)
{
    const WalkedClip& clip = Clip("clp/i1.clp");
    ASSERT_EQ(clip.images.size(), 1u);
    const WalkedImage& image = clip.images[0];
    EXPECT_EQ(image.kind, 0);
    EXPECT_EQ(image.width, 400);
    EXPECT_EQ(image.height, 400);
    // The corners must have the surrounding colour exactly, while the centre and a point at the
    // lower left must not.
    EXPECT_EQ(image.ColourAt(0, 0), 0x004129);
    EXPECT_EQ(image.ColourAt(399, 399), 0x004129);
    EXPECT_NE(image.ColourAt(200, 200), 0x004129);
    EXPECT_NE(image.ColourAt(13, 370), 0x004129) << "the version text sits on the picture";
}

TEST_F(StartupClipsTest, TwoFramePicturesStopOnEachFrame)
{
    for (int i : {3, 15}) {
        SCOPED_TRACE(Background(i));
        const WalkedClip& clip = Clip(Background(i));
        ASSERT_EQ(clip.sequenceCount, 1);
        ASSERT_EQ(clip.sequences[0].size(), 2u);
        for (const WalkedFrame& frame : clip.sequences[0])
            EXPECT_EQ(frame.frameAction, kStop);
        // Compares image indices, not pixels: the two frames must refer to separate images.
        EXPECT_NE(clip.sequences[0][0].imageIndex, clip.sequences[0][1].imageIndex);
    }
}

TEST_F(StartupClipsTest, DigitsAreTenEqualSequences)
{
    const WalkedClip& clip = Clip("clp/num.clp");
    ASSERT_EQ(clip.sequenceCount, 10);
    for (const auto& sequence : clip.sequences) {
        EXPECT_EQ(sequence.size(), clip.sequences[0].size());
        EXPECT_GT(sequence.size(), 0u);
    }
    // Catches one drawing being used for all digits; the sequence sizes alone would not show it.
    EXPECT_NE(ImageOf(clip, 0, 0).pixels, ImageOf(clip, 8, 0).pixels);
}

TEST_F(StartupClipsTest, SlidesAreJpegPicturesThatFitTheScreen)
{
    for (int i = 0; i <= 2; ++i) {
        const WalkedClip& clip = Clip("clp/sld" + std::to_string(i) + ".clp");
        ASSERT_EQ(clip.images.size(), 1u);
        EXPECT_EQ(clip.images[0].kind, 10);
        EXPECT_LE(clip.images[0].width, 800);
        EXPECT_LE(clip.images[0].height, 600);
    }
}

// The screens place these pictures by their sizes; they must fit.
TEST_F(StartupClipsTest, ScreensFitTheirPictures)
{
    // Measures the first frame of the first sequence, which stands for a button's other looks
    // because ButtonsHaveTheirLooks holds them to one size.
    auto width = [&](const std::string& path) { return ImageOf(Clip(path), 0, 0).width; };
    auto height = [&](const std::string& path) { return ImageOf(Clip(path), 0, 0).height; };

    // The main menu: title at y 20, the rule 10 below it, then 14 controls
    // 16 pixels apart, the first 15 below the rule.
    int y = 20 + height(Background(9)) + 10 + height(Background(8)) + 15;
    const int column[] = {0, 8, 1, 4, 5, 26, 2, 20, 10, 11, 9, 3, 23, 6};
    for (int i : column) {
        EXPECT_LE(width(Button(i)), 800);
        y += height(Button(i)) + 16;
    }
    // The loop adds a gap after the last control too, so 16 comes off again. Fourteen controls 20
    // high would add 14 * 36 = 504, less 16 is 488.
    EXPECT_LE(y - 16, 600) << "the menu column runs off the screen";

    // The confirmations, 290 wide: title and both buttons side by side.
    for (int title : {12, 13})
        EXPECT_LE(width(Background(title)), 290);
    EXPECT_LE(width(Background(14)), 310);
    EXPECT_LE(10 + width(Button(16)) + width(Button(17)) + 10, 290);

    // The game-over dialog with its name entry, top to bottom.
    const int resultBottom = 20 + height(Background(11)) + 10 + height(Background(8)) + 40 + height(Background(15));
    const int scoreBox = resultBottom + 100;
    // The picture ends 30 above the score box, which starts 100 below the result, so it may be at
    // most 70 high.
    EXPECT_GE(scoreBox - 30 - height(Background(3)), resultBottom) << "pictures overlap";
    const int entryBottom = resultBottom + 200 + height(Background(2)) + 30 + height(Button(7));
    EXPECT_LE(entryBottom, 600 - height(Button(16)) - 50) << "the name entry runs into the OK button";
    // Eight digits with 10 between them, and no gap after the last, hence the final -10. Digits 12
    // wide would need 40 + 8 * 22 - 10 = 206.
    EXPECT_GE(width(Button(7)), 40 + 8 * (width("clp/num.clp") + 10) - 10) << "the score digits overflow their box";

    // The pause and attract pairs, side by side 10 apart.
    EXPECT_LE(width(Background(7)) + 10 + width(Background(4)), 800);
    EXPECT_LE(width(Background(5)) + 10 + width(Background(19)), 800);

    // The help view scales the track to 440 inside a one-pixel border and
    // sets its buttons one pixel in: they stay within the groove, and the
    // thumb has room to travel between the arrows.
    for (int i : {12, 13, 19})
        EXPECT_LE(width(Button(i)), width(Button(25))) << "button " << i;
    // 442 is the 440 track plus a border pixel at each end. It must exceed the three heights
    // together, as equality would leave the thumb no travel.
    EXPECT_GT(442 - height(Button(12)) - height(Button(13)) - height(Button(19)), 0);
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
