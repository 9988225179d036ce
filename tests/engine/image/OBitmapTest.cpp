/*
 * Checks bitmaps and the pixel surfaces under them, mostly on images small enough to work out by
 * hand. A DibSection holds the memory, and one or more OBitmap objects take places side by side on
 * it, counted in users; a copied OBitmap shares its pixel data through a further count. Drawing
 * goes from a source to a destination, and the source's mask, colour key and level choose between
 * copying, blending, skipping and a silhouette. A mask value measures transparency: 0 is opaque
 * and 255 invisible. Rows count from the top in the test helpers, while memory starts with the
 * bottom row.
 */
#include "engine/image/OBitmap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "tests/support/PixelAccess.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

constexpr int kRed = 0xFF0000;
constexpr int kGreen = 0x00FF00;
constexpr int kBlue = 0x0000FF;

// Reports its own deletion.
struct ProbeBitmap : OBitmap {
    ProbeBitmap(int w, int h, bool* deleted) : OBitmap(w, h, nullptr), deleted(deleted) {}
    // Runs through a pointer to the base class as well, as the destructor is virtual. The flag
    // must outlive the object.
    ~ProbeBitmap() override { *deleted = true; }
    bool* deleted;
};

// right and bottom are exclusive, so Rect(4, 5, 6, 7) covers two columns and two rows.
tagRECT Rect(int left, int top, int right, int bottom)
{
    tagRECT r;
    r.left = left;
    r.top = top;
    r.right = right;
    r.bottom = bottom;
    return r;
}

// Counts the pixels of an image that differ from a colour.
int CountNot(const OBitmap& image, int colour)
{
    int n = 0;
    for (int r = 0; r < image.data->height; ++r)
        for (int c = 0; c < image.data->width; ++c)
            n += PixelAt(image, c, r) != colour;
    return n;
}

TEST(DibSection, StrideIsThreeBytesPerPixelRoundedToFour)
{
    // Width 5 needs 15 bytes and is padded to 16; width 4 needs 12 and gets no padding.
    const struct { int width, stride; } cases[] = {{1, 4}, {2, 8}, {3, 12}, {4, 12}, {5, 16}, {800, 2400}, {801, 2404}};
    for (const auto& c : cases) {
        DibSection s;
        ASSERT_TRUE(s.Create(c.width, 2));
        EXPECT_EQ(s.stride, c.stride) << c.width;
        EXPECT_NE(s.bitmapHandle, nullptr);
    }
}

TEST(DibSection, RefusesEmptySizes)
{
    // In the last case both sides are positive, but the pixels would take 3 x 2^40 bytes, far
    // beyond 32 bits. A refusal leaves neither bits nor a handle behind.
    const struct { int w, h; } cases[] = {{0, 5}, {5, 0}, {-1, 5}, {5, -1}, {1 << 20, 1 << 20}};
    for (const auto& c : cases) {
        DibSection s;
        EXPECT_FALSE(s.Create(c.w, c.h)) << c.w << "x" << c.h;
        EXPECT_EQ(s.bits, nullptr);
        EXPECT_EQ(s.bitmapHandle, nullptr);
    }
}

TEST(OBitmap, PixelsAreBlueGreenRedBottomUp)
{
    OBitmap image(5, 3, nullptr);
    ASSERT_TRUE(image.HasPixels());
    const DibSection* s = image.data->surface;
    EXPECT_EQ(image.Pixels(), s->bits);
    EXPECT_EQ(s->height, 3);
    EXPECT_EQ(CountNot(image, 0xFFFFFF), 0) << "a fresh image is white";
    SetPixel(image, 1, 0, 0x123456);  // top row: the last image row in memory
    // With three rows the top one is memory row 2, and column 1 starts 3 bytes in.
    const uint8_t* p = s->bits + 2 * s->stride + 3;
    EXPECT_EQ(p[0], 0x56);
    EXPECT_EQ(p[1], 0x34);
    EXPECT_EQ(p[2], 0x12);
    // The spare row past the top row is never written by drawing.
    for (int i = 0; i < s->stride; ++i)
        EXPECT_EQ(s->bits[3 * s->stride + i], 0);
}

TEST(OBitmap, StripHoldsImagesSideBySide)
{
    auto* strip = new DibSection();
    ASSERT_TRUE(strip->Create(10, 4));
    auto a = std::make_unique<OBitmap>(3, 4, strip);
    auto b = std::make_unique<OBitmap>(5, 2, strip);
    ASSERT_TRUE(a->HasPixels());
    ASSERT_TRUE(b->HasPixels());
    // The second image starts where the first one ends, and the next free column is 3 + 5 = 8. Its
    // pixels therefore start 3 x 3 = 9 bytes into the strip.
    EXPECT_EQ(b->data->x, 3);
    EXPECT_EQ(strip->nextFreeX, 8);
    EXPECT_EQ(strip->users, 2);
    EXPECT_EQ(b->Pixels(), strip->bits + 9);
    // A shorter image lies on the lowest memory rows: its top row is memory row 1.
    b->fillColour = kRed;
    b->Fill(nullptr);
    SetPixel(*b, 0, 0, kGreen);
    // Memory row 1, 9 bytes to the image's first column, and 1 more to reach green.
    EXPECT_EQ(strip->bits[strip->stride + 9 + 1], 0xFF);
    EXPECT_EQ(PixelAt(*a, 0, 0), 0xFFFFFF) << "the neighbour is untouched";

    // Re-creating an image on the strip it alone holds keeps the strip alive.
    b.reset();
    // Here a gives up its old place and takes a new one on the same strip, so the count must not
    // end the strip in between. Free columns only move forward: the new place is column 8, not the
    // released column 0, and 8 + 2 just fits the width of 10.
    a->Create(2, 3, kBlue, strip);
    EXPECT_EQ(strip->users, 1);
    EXPECT_EQ(a->data->x, 8);
}

// For a loader that writes every pixel itself: the place on the strip is
// taken as Create takes it, but nothing is painted there.
TEST(OBitmap, CreateForWritingTakesItsPlaceWithoutAFill)
{
    auto* strip = new DibSection();
    ASSERT_TRUE(strip->Create(6, 2));
    OBitmap first(2, 2, strip);
    // Must follow the creation of first, which paints its place. Any pixel that CreateForWriting
    // painted would then stand out against the 0x5A bytes.
    std::memset(strip->bits, 0x5A, static_cast<size_t>(strip->stride) * 2);
    OBitmap image;
    image.fillColour = kRed;
    ASSERT_TRUE(image.CreateForWriting(3, 2, strip));
    EXPECT_EQ(image.data->x, 2);
    EXPECT_EQ(strip->users, 2);
    EXPECT_EQ(CountNot(image, 0x5A5A5A), 0);
    EXPECT_EQ(image.fillColour, kRed);
    OBitmap tooWide;
    // Five of the six columns are taken, so two more do not fit, and the failed call must not move
    // nextFreeX.
    EXPECT_FALSE(tooWide.CreateForWriting(2, 2, strip));
    EXPECT_FALSE(tooWide.HasPixels());
    EXPECT_EQ(strip->nextFreeX, 5);
}

TEST(OBitmap, CreateFailsForAnImageThatDoesNotFitTheStrip)
{
    auto* strip = new DibSection();
    ASSERT_TRUE(strip->Create(6, 4));
    OBitmap first(4, 4, strip);
    ASSERT_TRUE(first.HasPixels());
    // Column 4 plus a width of 3 passes the strip's 6 columns, 5 rows exceed its 4, and a negative
    // width is refused. None of these may take a place or a user.
    const struct { int w, h; } cases[] = {{3, 1}, {2, 5}, {-1, 2}};
    for (const auto& c : cases) {
        OBitmap image;
        EXPECT_FALSE(image.Create(c.w, c.h, kRed, strip)) << c.w << "x" << c.h;
        EXPECT_FALSE(image.HasPixels());
        EXPECT_EQ(image.Pixels(), nullptr);
        // Without pixels, filling and drawing in either direction do nothing, and the check on
        // first below shows that it kept its white.
        image.Fill(nullptr);
        first.Draw(&image, 0, 0, nullptr);
        image.Draw(&first, 0, 0, nullptr);
    }
    EXPECT_EQ(strip->users, 1);
    EXPECT_EQ(strip->nextFreeX, 4);
    EXPECT_EQ(CountNot(first, 0xFFFFFF), 0);
    OBitmap last(2, 4, strip);
    EXPECT_TRUE(last.HasPixels()) << "an exact fit is taken";
}

TEST(OBitmap, ImageWithoutPixelsIsLeftAlone)
{
    OBitmap empty;
    EXPECT_FALSE(empty.HasPixels());
    EXPECT_FALSE(empty.Create(0, 0, kRed, nullptr));
    // With no top left pixel to take, -1 is stored as it stands, and as a key it matches no
    // colour.
    empty.SetColourKey(-1);
    EXPECT_EQ(empty.colourKey, -1);
    OBitmap other(4, 4, nullptr);
    ASSERT_TRUE(other.HasPixels());
    // A failed copy does not restore the old state: the target loses the pixels it had.
    EXPECT_FALSE(other.CopyFrom(&empty));
    EXPECT_FALSE(other.HasPixels());
}

struct DrawCase {
    const char* name;
    int x, y;
    bool useRect;
    tagRECT rect;
    int left, top, right, bottom;  // the changed destination pixels, exclusive ends
};

TEST(OBitmap, DrawPlacesAndClipsTheSource)
{
    // The third case shows that a rectangle chooses pixels but keeps their distance from the
    // source's corner: at x = 2, y = 3, source columns 4 and 5 land on 6 and 7, and rows 5 and 6
    // on 8 and 9.
    const DrawCase cases[] = {
        {"negative position", -5, -5, false, {}, 0, 0, 5, 5},
        {"past right and bottom", 15, 17, false, {}, 15, 17, 20, 20},
        {"rect keeps its place", 2, 3, true, Rect(4, 5, 6, 7), 6, 8, 8, 10},
        {"rect clamped to the source", 0, 0, true, Rect(-4, -4, 3, 100), 0, 0, 3, 10},
        {"at the width", 20, 0, false, {}, 0, 0, 0, 0},
        {"wholly left", -10, 0, false, {}, 0, 0, 0, 0},
        {"empty rect", 0, 0, true, Rect(5, 5, 5, 9), 0, 0, 0, 0},
    };
    OBitmap source(10, 10, nullptr);
    source.fillColour = kRed;
    source.Fill(nullptr);
    for (const DrawCase& c : cases) {
        OBitmap dest(20, 20, nullptr);
        dest.Draw(&source, c.x, c.y, c.useRect ? &c.rect : nullptr);
        for (int r = 0; r < 20; ++r)
            for (int col = 0; col < 20; ++col) {
                bool inside = col >= c.left && col < c.right && r >= c.top && r < c.bottom;
                ASSERT_EQ(PixelAt(dest, col, r), inside ? kRed : 0xFFFFFF) << c.name << " at " << col << "," << r;
            }
    }
}

TEST(OBitmap, DrawCarriesEachSourcePixelToItsPlace)
{
    OBitmap source(3, 2, nullptr);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            SetPixel(source, c, r, 0x010000 * (r + 1) + c);
    OBitmap dest(5, 5, nullptr);
    dest.Draw(&source, 1, 2, nullptr);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(PixelAt(dest, c + 1, r + 2), 0x010000 * (r + 1) + c);
}

TEST(OBitmap, ColourKeyIsNotCopied)
{
    OBitmap source(2, 1, nullptr);
    SetPixel(source, 0, 0, kGreen);
    SetPixel(source, 1, 0, 0xFFFFFF);
    const struct { int key; int left, right; } cases[] = {
        {kGreen, kBlue, 0xFFFFFF},
        {0xFFFFFF, kGreen, kBlue},
        {-1, kGreen, 0xFFFFFF},                 // matches nothing, white included
        {0x1000000 | kGreen, kGreen, 0xFFFFFF},  // beyond 24 bits: nothing
    };
    for (const auto& c : cases) {
        OBitmap dest(2, 1, nullptr);
        dest.fillColour = kBlue;
        dest.Fill(nullptr);
        source.colourKey = c.key;
        dest.Draw(&source, 0, 0, nullptr);
        EXPECT_EQ(PixelAt(dest, 0, 0), c.left) << c.key;
        EXPECT_EQ(PixelAt(dest, 1, 0), c.right) << c.key;
    }
}

// One source pixel drawn over one destination pixel, grey levels s and d.
int DrawOne(int s, int d, int alpha, int mask, int key = -1)
{
    // A mask of -1 means none, which selects the keyed rule. Multiplying by 0x010101 puts the grey
    // level into all three channels.
    OBitmap source(1, 1, nullptr);
    source.fillColour = s * 0x010101;
    source.Fill(nullptr);
    source.alphaLevel = alpha;
    source.colourKey = key;
    if (mask >= 0) {
        AddOpaqueMask(source);
        MaskAt(source, 0, 0) = static_cast<uint8_t>(mask);
    }
    OBitmap dest(1, 1, nullptr);
    dest.fillColour = d * 0x010101;
    dest.Fill(nullptr);
    dest.Draw(&source, 0, 0, nullptr);
    return PixelAt(dest, 0, 0);
}

TEST(OBitmap, BlendRulesFollowTransparencyTowardInvisible)
{
    // The result is s + (((d - s) * t) >> 8), where t is mask plus level, or the level alone
    // without a mask. For t = 254 over white, 255 * 254 >> 8 = 253. For s = 255, d = 0, t = 1 the
    // shift rounds -255 / 256 down to -1, which gives 254. Without a mask 255 still blends, while
    // with one a sum of 255 skips.
    const struct { const char* name; int s, d, alpha, mask, want; } cases[] = {
        {"mask 128 over white", 0, 255, 0, 128, 127},
        {"mask 128 over black", 255, 0, 0, 128, 127},
        {"mask 0 copies", 10, 200, 0, 0, 10},
        {"mask 200 + 55 skips", 0, 100, 55, 200, 100},
        {"mask 200 + 54 blends", 0, 255, 54, 200, 253},
        {"mask 255 skips", 0, 100, 0, 255, 100},
        {"negative level copies", 30, 200, -20, 10, 30},
        {"keyed blend 255 still blends", 0, 255, 255, -1, 254},
        {"keyed blend 1", 255, 0, 1, -1, 254},
        {"keyed blend 128", 200, 100, 128, -1, 150},
        {"keyed copy", 77, 5, 0, -1, 77},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DrawOne(c.s, c.d, c.alpha, c.mask), c.want * 0x010101) << c.name;
}

TEST(OBitmap, MaskedRuleIgnoresTheColourKey)
{
    // The source pixel has the key colour in both calls. With a mask it is copied all the same;
    // without one it is skipped and the destination stays.
    EXPECT_EQ(DrawOne(40, 200, 0, 0, 40 * 0x010101), 40 * 0x010101);
    EXPECT_EQ(DrawOne(40, 200, 128, -1, 40 * 0x010101), 200 * 0x010101) << "the unmasked blend keeps it";
}

TEST(OBitmap, SilhouetteTakesTheDestinationFillColour)
{
    for (int alpha : {256, 300, -1}) {
        OBitmap source(2, 1, nullptr);
        SetPixel(source, 0, 0, 0x123456);
        SetPixel(source, 1, 0, kGreen);
        source.colourKey = kGreen;
        source.alphaLevel = alpha;
        OBitmap dest(2, 1, nullptr);
        dest.fillColour = kBlue;
        dest.Fill(nullptr);
        // Changed after the fill, so the destination holds blue pixels while the silhouette must
        // come out red. Taking the colour from the pixels or from the source would show.
        dest.fillColour = kRed;
        dest.Draw(&source, 0, 0, nullptr);
        // In an image of one row, Pixels() points at the left pixel, whose bytes run blue, green,
        // red.
        const uint8_t* p = dest.Pixels();
        EXPECT_EQ(p[0], 0) << alpha;
        EXPECT_EQ(p[1], 0) << alpha;
        EXPECT_EQ(p[2], 255) << alpha;
        EXPECT_EQ(PixelAt(dest, 1, 0), kBlue) << "key pixel untouched, level " << alpha;
    }
}

TEST(OBitmap, FillClampsItsRectangle)
{
    // The second case is cut to columns 3 and 4 of row 4, two pixels. The last has its left edge
    // beyond its right and counts as empty.
    const struct { tagRECT rect; int count; int left, top; } cases[] = {
        {Rect(-3, -3, 2, 2), 4, 0, 0},
        {Rect(3, 4, 100, 100), 2 * 1, 3, 4},
        {Rect(2, 2, 2, 5), 0, 0, 0},
        {Rect(4, 1, 2, 3), 0, 0, 0},
    };
    for (const auto& c : cases) {
        OBitmap image(5, 5, nullptr);
        image.fillColour = kRed;
        image.Fill(&c.rect);
        EXPECT_EQ(CountNot(image, 0xFFFFFF), c.count);
        if (c.count) {
            EXPECT_EQ(PixelAt(image, c.left, c.top), kRed);
        }
    }
}

TEST(OBitmap, SetColourKeyMinusOneTakesTheTopLeftPixel)
{
    OBitmap image(3, 2, nullptr);
    SetPixel(image, 0, 0, kGreen);
    // The bottom left pixel comes first in memory; giving it another colour shows that the key is
    // taken from the top row.
    SetPixel(image, 0, 1, 0x000000);
    image.SetColourKey(-1);
    EXPECT_EQ(image.colourKey, kGreen);
    image.SetColourKey(0x123);
    EXPECT_EQ(image.colourKey, 0x123);
}

TEST(OBitmap, MaskFromPairGivesMaskAndUnpremultipliedColour)
{
    // The same picture is given on black and on white, and the mask is how much the two differ:
    // 200 - 100 = 100. The colour on black is then scaled up by the remaining opacity, 255 - 100 =
    // 155. A mask of 255 leaves no opacity to divide by and gives black.
    const struct { int black, white; int mask; int colour; } cases[] = {
        {0x000000, 0xFFFFFF, 255, 0x000000},
        {0x405060, 0x405060, 0, 0x405060},
        {0x646464, 0xC8C8C8, 100, 0xA4A4A4},   // 100 x 255 / 155 = 164
        {0x0000FA, 0x646496, 100, 0x0000FF},   // 250 x 255 / 155 clamps to 255
    };
    for (const auto& c : cases) {
        OBitmap black(1, 2, nullptr);
        black.fillColour = c.black;
        black.Fill(nullptr);
        // Must come from new, because MaskFromPair deletes the image itself when the sizes differ.
        // After a success it still belongs to the caller, hence the delete below.
        auto* white = new OBitmap(1, 2, nullptr);
        white->fillColour = c.white;
        white->Fill(nullptr);
        ASSERT_TRUE(black.MaskFromPair(white));
        delete white;
        EXPECT_EQ(MaskAt(black, 0, 0), c.mask);
        EXPECT_EQ(PixelAt(black, 0, 1), c.colour);
        // The mask is one byte wide and two rows high, so index 2 is the first byte past the
        // image.
        EXPECT_EQ(black.data->mask[2], 255) << "the spare mask row stays transparent";
    }
}

TEST(OBitmap, MaskFromPairOfDifferentSizesDeletesOnWhite)
{
    OBitmap black(2, 2, nullptr);
    bool deleted = false;
    EXPECT_FALSE(black.MaskFromPair(new ProbeBitmap(2, 3, &deleted)));
    EXPECT_TRUE(deleted);
    // The failure comes before a mask is added, so the image stays an unmasked one.
    EXPECT_EQ(black.data->mask, nullptr);
}

TEST(OBitmap, SharedPixelsOutliveTheirFirstOwner)
{
    auto* strip = new DibSection();
    ASSERT_TRUE(strip->Create(4, 2));
    auto first = std::make_unique<OBitmap>(2, 2, strip);
    OBitmap neighbour(2, 2, strip);
    first->fillColour = kRed;
    first->Fill(nullptr);
    first->alphaLevel = 0;
    first->colourKey = kGreen;
    first->offsetX = 7;
    first->offsetY = -3;
    first->frameAction = 4;
    // The copy points at the same pixel data and raises extraRefs, but it takes no place of its
    // own: the strip still counts two users, this shared one and the neighbour.
    auto second = std::make_unique<OBitmap>(*first);
    EXPECT_EQ(second->data, first->data);
    EXPECT_EQ(first->data->extraRefs, 1);
    EXPECT_EQ(second->colourKey, kGreen);
    EXPECT_EQ(second->offsetX, 7);
    EXPECT_EQ(second->offsetY, -3);
    EXPECT_EQ(second->fillColour, 0xFFFFFF) << "fill colour is not shared";
    EXPECT_EQ(second->frameAction, 0) << "frame action is not shared";

    // Deleting the first owner only drops the extra reference. The place on the strip is given up
    // when the second one goes as well.
    first.reset();
    EXPECT_EQ(strip->users, 2);
    OBitmap dest(2, 2, nullptr);
    dest.Draw(second.get(), 0, 0, nullptr);
    EXPECT_EQ(PixelAt(dest, 1, 1), kRed);
    second.reset();
    EXPECT_EQ(strip->users, 1) << "the neighbour still holds the strip";
}

TEST(OBitmap, CopyFromMakesIndependentPixels)
{
    OBitmap source(3, 1, nullptr);
    SetPixel(source, 0, 0, kRed);
    SetPixel(source, 1, 0, kGreen);
    SetPixel(source, 2, 0, kBlue);
    source.colourKey = kGreen;
    AddOpaqueMask(source);
    MaskAt(source, 2, 0) = 99;
    OBitmap copy;
    copy.fillColour = 0x111111;
    copy.colourKey = 0x222222;
    copy.offsetX = 5;
    ASSERT_TRUE(copy.CopyFrom(&source));
    // Unlike copy construction, CopyFrom gives the target a surface and a mask of its own.
    EXPECT_NE(copy.data->surface, source.data->surface);
    EXPECT_EQ(PixelAt(copy, 0, 0), kRed);
    EXPECT_EQ(PixelAt(copy, 1, 0), 0x111111) << "key pixel left in the fill colour";
    // Copied at full strength although its mask is 99: the mask is carried over as data and not
    // applied to the colours.
    EXPECT_EQ(PixelAt(copy, 2, 0), kBlue);
    ASSERT_NE(copy.data->mask, nullptr);
    EXPECT_NE(copy.data->mask, source.data->mask);
    EXPECT_EQ(MaskAt(copy, 2, 0), 99);
    // The target keeps its own key, offset and fill colour; only pixels and mask come from the
    // source.
    EXPECT_EQ(copy.colourKey, 0x222222);
    EXPECT_EQ(copy.offsetX, 5);

    source.alphaLevel = 10;
    ASSERT_TRUE(copy.CopyFrom(&source));
    EXPECT_EQ(PixelAt(copy, 0, 0), 0x111111) << "a source with an alpha level gives only the fill";

    // Set back before the self copy, since a source with a level would leave only the fill.
    source.alphaLevel = 0;
    ASSERT_TRUE(source.CopyFrom(&source));
    EXPECT_EQ(PixelAt(source, 0, 0), kRed) << "copying an image onto itself keeps its pixels";
}

TEST(OBitmap, Smooth2x2AveragesInnerPixelsInsideAFillRing)
{
    OBitmap source(3, 3, nullptr);
    // The outer ring is expected in this colour. It comes from the source, as smooth is never
    // given a fill colour here.
    source.fillColour = kBlue;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            SetPixel(source, c, r, (4 * (r * 3 + c)) * 0x010101);
    OBitmap smooth;
    smooth.Smooth2x2(&source);
    ASSERT_EQ(smooth.data->width, 4);
    ASSERT_EQ(smooth.data->height, 4);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            if (r == 0 || c == 0 || r == 3 || c == 3) {
                EXPECT_EQ(PixelAt(smooth, c, r), kBlue) << c << "," << r;
                continue;
            }
            // Each inner pixel averages the four source pixels that meet at its corner: at 1,1
            // these are 0, 4, 12 and 16, which gives 8.
            int v = 4 * (((r - 1) * 3 + c - 1) + ((r - 1) * 3 + c) + (r * 3 + c - 1) + (r * 3 + c)) / 4;
            EXPECT_EQ(PixelAt(smooth, c, r), v * 0x010101) << c << "," << r;
        }
}

// A masked source drawn with DrawSmooth into a black image.
struct SmoothCase {
    double x, y;
    int want[4];  // destination row 0
};

TEST(OBitmap, DrawSmoothInterpolatesWithoutReadingPastTheLastColumn)
{
    // At fraction 0 a pixel takes its right-hand neighbour; the last column
    // stands in for its own. A negative whole x = n is n - 1 with fraction 1.
    const SmoothCase cases[] = {
        {0.0, 0.0, {0x202020, 0x303030, 0x404040, 0x404040}},
        {0.5, 0.0, {0x181818, 0x282828, 0x383838, 0x404040}},
        {-0.5, 0.0, {0x282828, 0x383838, 0x404040, 0}},
        {-1.0, 0.0, {0x303030, 0x404040, 0, 0}},
    };
    OBitmap source(4, 1, nullptr);
    for (int c = 0; c < 4; ++c)
        SetPixel(source, c, 0, 0x101010 * (c + 1));
    // DrawSmooth draws only masked sources; an opaque mask leaves the colours to the interpolation
    // alone.
    AddOpaqueMask(source);
    for (const SmoothCase& c : cases) {
        OBitmap dest(4, 1, nullptr);
        dest.fillColour = 0;
        dest.Fill(nullptr);
        dest.DrawSmooth(&source, c.x, c.y, nullptr);
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(PixelAt(dest, col, 0), c.want[col]) << "x " << c.x << " column " << col;
    }
}

TEST(OBitmap, DrawSmoothTopRowStandsInForTheRowAbove)
{
    OBitmap source(1, 2, nullptr);
    SetPixel(source, 0, 0, 0x202020);
    SetPixel(source, 0, 1, 0x808080);
    AddOpaqueMask(source);
    MaskAt(source, 0, 1) = 100;
    OBitmap dest(2, 2, nullptr);
    dest.fillColour = 0;
    dest.Fill(nullptr);
    dest.DrawSmooth(&source, 1.0, 0.5, nullptr);  // half of each pixel from the row above
    // There is no row above the top one, so it is averaged with itself and keeps its colour.
    EXPECT_EQ(PixelAt(dest, 1, 0), 0x202020);
    // Row 1: colour (0x80 + 0x20) / 2 = 0x50, mask (100 + 0) / 2 = 50 over black.
    EXPECT_EQ(PixelAt(dest, 1, 1), (0x50 + ((-0x50 * 50) >> 8)) * 0x010101);

    // A fresh image is white, so a single pixel drawn from it would show on the black destination.
    OBitmap unmasked(2, 2, nullptr);
    dest.Fill(nullptr);
    dest.DrawSmooth(&unmasked, 0, 0, nullptr);
    EXPECT_EQ(CountNot(dest, 0), 0) << "an unmasked source is not drawn";
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
