/*
 * Tests the scaling of 24-bit images from the arithmetic up. The first tests check the weight
 * tables and the resamplers that work on plain byte rows, then ScaledCopy, which adds a one pixel
 * border, and last MakeZoomClip, which turns two pictures of one thing, on black and on white,
 * into a run of scaled frames with masks. Where the two agree the mask is 0, opaque; where they
 * differ fully it is 255, transparent. Colours are chosen to give exact results, with small
 * tolerances where weights truncate.
 */
#include "engine/jpeg/Resample.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/clip/MakeZoomClip.h"
#include "engine/image/OBitmap.h"
#include "engine/clip/OClip.h"
#include "tests/support/JpegFixture.h"
#include "tests/support/PixelAccess.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

using Table = std::vector<ResampleWeight>;

TEST(ResampleWeights, GivesTheBoxWeightsOfEachDirection)
{
    // Weights are parts of 4096. Shrinking has one entry per source pixel: its share in the
    // current target pixel, then what runs over into the next, 0 if the target is not yet full, or
    // -1 if it is filled exactly. For 4 to 3 each source pixel is worth 4096 * 3 / 4 = 3072; the
    // second gives 1024 to fill up the first target and 2048 to the next. Enlarging has one entry
    // per target pixel with the shares of two neighbouring source pixels: for 3 from 2, the middle
    // takes half of each.
    const struct { int count, size; bool shrink; Table expected; } cases[] = {
        {4, 3, true, {{3072, 0}, {1024, 2048}, {2048, 1024}, {3072, -1}}},
        {3, 2, false, {{4096, 0}, {2048, 2048}, {4096, -1}}},
        {3, 3, true, {{4096, -1}, {4096, -1}, {4096, -1}}},
        {3, 3, false, {{4096, -1}, {4096, -1}, {4096, -1}}},
        {4, 2, true, {{2048, 0}, {2048, -1}, {2048, 0}, {2048, -1}}},
        {2, 3, true, {}},   // an enlargement is no reduction
        {0, 0, false, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResampleWeights(c.count, c.size, c.shrink), c.expected)
            << c.count << " " << c.size << " " << c.shrink;
}

// Rows of tight 24-bit pixels, as the resamplers take them.
struct Pixels {
    int width, height;
    std::vector<uint8_t> bytes;
    Pixels(int w, int h, int colour) : width(w), height(h), bytes(Stride(w) * h)
    {
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c)
                Set(c, r, colour);
    }
    // Rounds a row up to a multiple of 4 bytes, as in a DIB: one pixel takes 3 bytes and gets 4,
    // three take 9 and get 12.
    static size_t Stride(int w) { return (static_cast<size_t>(w) * 3 + 3) & ~size_t{3}; }
    uint8_t* At(int c, int r) { return bytes.data() + r * Stride(width) + 3 * c; }
    void Set(int c, int r, int colour)
    {
        uint8_t* p = At(c, r);
        // Blue comes first in memory, so 0x0A141E is stored as 1E 14 0A.
        p[0] = static_cast<uint8_t>(colour), p[1] = static_cast<uint8_t>(colour >> 8), p[2] = static_cast<uint8_t>(colour >> 16);
    }
    int Get(int c, int r)
    {
        const uint8_t* p = At(c, r);
        return p[0] | (p[1] << 8) | (p[2] << 16);
    }
};

TEST(ShrinkPixels, AveragesTheCoveredPixelsTruncated)
{
    Pixels src(2, 2, 0);
    src.Set(0, 0, 0x0A141E);
    src.Set(1, 0, 0x0B151F);
    src.Set(0, 1, 0x0C1620);
    src.Set(1, 1, 0x0E1722);
    Pixels dst(1, 1, 0x777777);
    // The target was filled beforehand, so a sum that started from its old contents would show.
    // Rounding to the nearest value would give 0x0C1620 instead.
    ShrinkPixels(src.bytes.data(), 2, 2, dst.bytes.data(), 1, 1);
    // (10+11+12+14)/4 = 11.75, (20+21+22+23)/4 = 21.5, (30+31+32+34)/4 = 31.75
    EXPECT_EQ(dst.Get(0, 0), 0x0B151F);
}

// Full weight on white sums to 255 << 24, past the signed 32-bit range:
// the top byte must still be 255.
TEST(Resample, WhiteStaysWhiteUnderFullWeight)
{
    Pixels big(4, 4, 0xFFFFFF);
    Pixels half(2, 2, 0);
    // The weights across and down multiply to 4096 * 4096, or 1 << 24, which leaves the result in
    // the top byte of a 32-bit sum. Both directions of scaling are tried.
    ShrinkPixels(big.bytes.data(), 4, 4, half.bytes.data(), 2, 2);
    Pixels grown(3, 3, 0);
    EnlargePixels(half.bytes.data(), 2, 2, grown.bytes.data(), 3, 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // half has only 2 x 2 pixels, so the larger loop looks at it only inside that range.
            if (r < 2 && c < 2) {
                EXPECT_EQ(half.Get(c, r), 0xFFFFFF) << c << "," << r;
            }
            EXPECT_EQ(grown.Get(c, r), 0xFFFFFF) << c << "," << r;
        }
}

TEST(EnlargePixels, BlendsBetweenNeighbours)
{
    Pixels src(2, 1, 0);
    src.Set(0, 0, 0x000000);
    src.Set(1, 0, 0xC86428);
    Pixels dst(3, 1, 0x777777);
    // The middle pixel takes 2048 of 4096 from each side, so 0xC8 = 200 becomes 100 = 0x64.
    EnlargePixels(src.bytes.data(), 2, 1, dst.bytes.data(), 3, 1);
    EXPECT_EQ(dst.Get(0, 0), 0x000000);
    EXPECT_EQ(dst.Get(1, 0), 0x643214);   // half of each
    EXPECT_EQ(dst.Get(2, 0), 0xC86428);
}

TEST(ScaledCopy, AddsABorderOfTheFillColourThatIsTheKey)
{
    OBitmap source(20, 20, nullptr);
    source.fillColour = 0x2040C0;
    source.Fill(nullptr);
    for (int r = 0; r < 20; ++r)
        for (int c = 10; c < 20; ++c)
            SetPixel(source, c, r, 0x00FF00);
    // Sets the colour without filling again: the pixels stay as they are, and the copy takes its
    // border and colour key from the value at the time of the call.
    source.fillColour = 0x102030;
    std::unique_ptr<OBitmap> copy(source.ScaledCopy(10, 5, nullptr));
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->data->width, 12);
    ASSERT_EQ(copy->data->height, 7);
    EXPECT_EQ(copy->colourKey, 0x102030);
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 12; ++c) {
            const bool border = r == 0 || r == 6 || c == 0 || c == 11;
            // Source columns 0 to 9 shrink to copy columns 1 to 5. The colour edge falls between
            // two target pixels, so nothing blends and the comparison can be exact.
            const int expected = border ? 0x102030 : c <= 5 ? 0x2040C0 : 0x00FF00;
            EXPECT_EQ(PixelAt(*copy, c, r), expected) << c << "," << r;
        }
    // A zero in either direction gives no copy at all.
    EXPECT_EQ(source.ScaledCopy(0, 5, nullptr), nullptr);
    EXPECT_EQ(source.ScaledCopy(5, 0, nullptr), nullptr);
}

TEST(ScaledCopy, ScalesEachAxisItsOwnWay)
{
    // Left half red, right half blue; 8 x 4 to 4 x 8 shrinks across and
    // grows down at once.
    OBitmap source(8, 4, nullptr);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 8; ++c)
            SetPixel(source, c, r, c < 4 ? 0xFF0000 : 0x0000FF);
    std::unique_ptr<OBitmap> copy(source.ScaledCopy(4, 8, nullptr));
    ASSERT_TRUE(copy);
    // Starts at 1 to pass over the border. The edge at source column 4 lands after copy column 2.
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 4; ++c)
            EXPECT_EQ(PixelAt(*copy, c, r), c <= 2 ? 0xFF0000 : 0x0000FF) << c << "," << r;
}

TEST(ScaledCopy, ReadsAnImageOnAWiderStripAsItself)
{
    DibSection* strip = new DibSection();
    // The first image takes columns 0 to 9, so each row of the source starts 30 bytes into a strip
    // row. The next row follows after the strip's stride of 92 bytes, not after the 20 of a 6
    // pixel image; a wrong start or stride would bring in red.
    ASSERT_TRUE(strip->Create(30, 6));
    OBitmap before(10, 6, strip);
    OBitmap source(6, 6, strip);
    before.fillColour = 0xFF0000;
    before.Fill(nullptr);
    source.fillColour = 0x00FF00;
    source.Fill(nullptr);
    std::unique_ptr<OBitmap> copy(source.ScaledCopy(3, 3, nullptr));
    ASSERT_TRUE(copy);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(PixelAt(*copy, c, r), 0x00FF00) << c << "," << r;
}

// The pair: a 16 x 16 red square in a 24 x 24 picture, once on black and
// once on white.
struct Pair {
    OClip clip;
    Pair()
    {
        // Frame 0 is on black and frame 1 on white. The square is the same in both while the
        // ground differs by 255, and that difference tells the mask what is transparent.
        for (int background : {0x000000, 0xFFFFFF}) {
            OBitmap* image = new OBitmap(24, 24, nullptr);
            image->fillColour = background;
            image->Fill(nullptr);
            for (int r = 4; r < 20; ++r)
                for (int c = 4; c < 20; ++c)
                    SetPixel(*image, c, r, 0xFF0000);
            clip.AddFrame(image);
        }
    }
};

TEST(MakeZoomClip, GivesOneMaskedCentredFramePerSize)
{
    // The sides include the border of one pixel all round, so 24 gives 26. A size of 5 still gives
    // a side of 10, as 8 would. From 10 to 20 in steps of 10 come two frames, the smaller with an
    // offset of 4. A step of 0 has to end after one frame rather than run for ever.
    const struct { int from, to, step; std::vector<int> sides; std::vector<int> offsets; } cases[] = {
        {24, 24, 1, {26}, {0}},
        {5, 5, 1, {10}, {0}},
        {10, 20, 10, {12, 22}, {4, 0}},
        {12, 12, 0, {14}, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        Pair pair;
        std::unique_ptr<OClip> zoom(MakeZoomClip(&pair.clip, c.from, c.to, c.step));
        ASSERT_TRUE(zoom);
        ASSERT_EQ(zoom->frames.size(), c.sides.size());
        for (size_t i = 0; i < c.sides.size(); ++i) {
            OBitmap& f = *zoom->frames[i];
            EXPECT_EQ(f.data->width, c.sides[i]);
            EXPECT_EQ(f.data->height, c.sides[i]);
            EXPECT_EQ(f.offsetX, c.offsets[i]);
            EXPECT_EQ(f.offsetY, c.offsets[i]);
            EXPECT_EQ(f.data->surface, zoom->frames[0]->data->surface) << "one strip for all frames";
            ASSERT_NE(f.data->mask, nullptr);
            // The middle lies inside the red square at each of these sizes, while the corner at
            // 0,0 belongs to the border.
            const int mid = c.sides[i] / 2;
            EXPECT_EQ(MaskAt(f, mid, mid), 0) << "the square is opaque";
            // Weights of 4096 / 3 truncate: 255 may come out as 254.
            EXPECT_TRUE(NearColour(PixelAt(f, mid, mid), 0xFF0000, 1)) << std::hex << PixelAt(f, mid, mid);
            EXPECT_EQ(MaskAt(f, 0, 0), 255) << "the border is transparent";
        }
    }
}

// An odd side is smoothed 2 x 2 on black and on white alike: the border
// ring bleeds half into the first inner column and row, and the last inner
// column and row spill half into the border; an even side keeps hard edges.
TEST(MakeZoomClip, OddSidesAreSmoothedBeforeTheMask)
{
    // The average takes a pixel with its left and upper neighbours. In side 11, column 1 mixes a
    // border difference of 255 with an inner one of 0, giving 255 / 2 = 127, and column 10 mixes
    // the far border with the last inner column in the same way. Size 8 gives the even side 10,
    // which is not smoothed.
    const struct { int size; int side; int firstInner; int lastRing; } cases[] = {
        {9, 11, 127, 127},
        {8, 10, 0, 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        OClip pair;
        for (int background : {0x000000, 0xFFFFFF}) {
            OBitmap* image = new OBitmap(24, 24, nullptr);
            image->fillColour = 0xFF0000;
            image->Fill(nullptr);
            // The picture itself is plain red in both frames, and this later fill colour reaches
            // only the border that scaling adds. Any mask value other than 0 therefore comes from
            // the border.
            image->fillColour = background;
            pair.AddFrame(image);
        }
        std::unique_ptr<OClip> zoom(MakeZoomClip(&pair, c.size, c.size, 1));
        ASSERT_TRUE(zoom);
        ASSERT_EQ(zoom->frames.size(), 1u);
        OBitmap& f = *zoom->frames[0];
        ASSERT_EQ(f.data->width, c.side);
        ASSERT_NE(f.data->mask, nullptr);
        const int mid = c.side / 2;
        EXPECT_EQ(MaskAt(f, 0, mid), 255) << "the outer ring stays transparent";
        EXPECT_EQ(MaskAt(f, mid, 0), 255);
        EXPECT_NEAR(MaskAt(f, 1, mid), c.firstInner, 1);
        EXPECT_NEAR(MaskAt(f, mid, 1), c.firstInner, 1);
        EXPECT_NEAR(MaskAt(f, c.side - 1, mid), c.lastRing, 1);
        EXPECT_NEAR(MaskAt(f, mid, c.side - 1), c.lastRing, 1);
        EXPECT_EQ(MaskAt(f, mid, mid), 0);
        // The last inner column is averaged with red inner pixels only, so it keeps its colour.
        EXPECT_TRUE(NearColour(PixelAt(f, c.side - 2, mid), 0xFF0000, 2)) << std::hex << PixelAt(f, c.side - 2, mid);
    }
}

TEST(MakeZoomClip, NoSizesGiveAnEmptyClip)
{
    Pair pair;
    // A start above the end is no error: the clip exists but holds no frames. A source with a
    // single frame, which has no second background to compare, gives null instead.
    std::unique_ptr<OClip> zoom(MakeZoomClip(&pair.clip, 20, 10, 1));
    ASSERT_TRUE(zoom);
    EXPECT_TRUE(zoom->frames.empty());
    OClip single;
    single.AddFrame(new OBitmap(4, 4, nullptr));
    EXPECT_EQ(MakeZoomClip(&single, 8, 8, 1), nullptr);
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
