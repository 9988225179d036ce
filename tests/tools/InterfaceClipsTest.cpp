/*
 * Holds the interface's clip files against the layout tables that place them on the 800 x 600
 * screen. Most tests take the clips from PlayClipSet() in memory, through a cache of walked files,
 * and compare looks, sizes and pixels with HudLayout and EditorLayout. Two tests paint a map of
 * the screen, one number per pixel, to find gaps and overlaps. Two others write the set to a
 * scratch directory and load it with the engine's own clip classes.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/clip/OClip.h"
#include "engine/controls/OClipButton.h"
#include "engine/image/DibSection.h"
#include "tests/support/ScratchDir.h"
#include "tests/tools/ClipFileWalk.h"
#include "tests/tools/PlaySet.h"
#include "tools/art/EditorLayout.h"
#include "tools/art/HudLayout.h"
#include "tools/art/InterfaceClipIndex.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

using namespace InterfaceClipIndex;

// Entry(7) gives "clp/set03/sclp007.clp"; the three-digit padding is part of the name the set is
// searched by.
std::string Entry(int i)
{
    char path[32];
    std::snprintf(path, sizeof path, "clp/set03/sclp%03d.clp", i);
    return path;
}

// Each file is walked once and kept for the whole run. References into a std::map stay valid when
// entries are added, so a test may hold several clips at once. A bad walk is reported on every
// request but does not stop the caller, which then works with whatever the walk left.
const WalkedClip& Walked(const std::string& path)
{
    static std::map<std::string, WalkedClip> walked;
    auto found = walked.find(path);
    if (found == walked.end())
        found = walked.emplace(path, WalkClipFile(PlayClipSet().Files().at(path))).first;
    EXPECT_TRUE(found->second.ok) << path << ": " << found->second.error;
    return found->second;
}

const WalkedImage& Look(int entry, size_t sequence = 0, size_t frame = 0)
{
    // A frame holds only an index into the clip's images, hence the two steps. Each at() throws on
    // a bad sequence, frame or image index, so a wrong clip fails the test and nothing is read
    // past the end.
    const WalkedClip& clip = Walked(Entry(entry));
    return clip.images.at(static_cast<size_t>(clip.sequences.at(sequence).at(frame).imageIndex));
}

int Luminance(int rgb)
{
    // The weights 3, 6 and 1 add up to 10, so the result stays within 0 to 255: white gives 255,
    // pure red 765 / 10 = 76.
    return ((rgb >> 16 & 0xFF) * 3 + (rgb >> 8 & 0xFF) * 6 + (rgb & 0xFF)) / 10;
}

TEST(InterfaceClipsTest, EveryEntryHasItsLooks)
{
    // Filled from the general to the particular: every entry first gets 3, and the later lines
    // overwrite the exceptions. An exception set before the first loop would be lost.
    std::map<int, int> sequences;
    for (int i = 0; i < Count; ++i)
        sequences[i] = 3;  // buttons: normal, pressed, hover (the name box too)
    for (int i : {Zoom2Box, Zoom4Box, DrawBox, EraseBox, Segment})
        sequences[i] = 6;
    for (int i : {PaletteMarker, EditorBackground, HudTop, HudRight, HudBottom, HudLeft})
        sequences[i] = 1;
    sequences[Digits] = 10;
    sequences[InterfaceClipIndex::PrimaryWeapon] = 4;
    sequences[InterfaceClipIndex::SecondaryWeapon] = 3;
    sequences[Key1Lamp] = sequences[Key2Lamp] = sequences[Key3Lamp] = 2;
    sequences[EffectLamp] = 3;
    for (const auto& [entry, count] : sequences) {
        SCOPED_TRACE(Entry(entry));
        const WalkedClip& clip = Walked(Entry(entry));
        EXPECT_EQ(clip.sequenceCount, count);
        // The looks of one control are alike in size and differ in picture.
        for (const auto& sequence : clip.sequences)
            for (const WalkedFrame& frame : sequence) {
                // Every frame of every sequence is measured against the first frame of sequence 0,
                // which Look returns by default.
                EXPECT_EQ(clip.images[static_cast<size_t>(frame.imageIndex)].width, Look(entry).width);
                EXPECT_EQ(clip.images[static_cast<size_t>(frame.imageIndex)].height, Look(entry).height);
            }
        // An entry with a single sequence has no sequence 1, and Look would throw on it. Only the
        // first frames of sequences 0 and 1 are compared.
        if (count > 1) {
            EXPECT_NE(Look(entry, 0).pixels, Look(entry, 1).pixels) << "sequences 0 and 1 look alike";
        }
    }
}

// The digits fit the top bar and read light on its dark insets; every HUD
// number fits beside the next, the score clear of the back-to-editor
// button's look, and the editor's four places fit the screen.
TEST(InterfaceClipsTest, DigitsReadClearlyWhereTheNumbersStand)
{
    const WalkedClip& digits = Walked(Entry(Digits));
    const int width = Look(Digits).width;
    const int height = Look(Digits).height;
    EXPECT_LE(width, 19);
    EXPECT_LE(HudLayout::kNumberY + height, 19);
    for (const auto& sequence : digits.sequences) {
        // Each digit must have as many frames as digit 0, and each frame the same size, since the
        // number widths below are worked out from one digit.
        EXPECT_EQ(sequence.size(), digits.sequences[0].size());
        for (const WalkedFrame& frame : sequence) {
            EXPECT_EQ(digits.images[static_cast<size_t>(frame.imageIndex)].width, width);
            EXPECT_EQ(digits.images[static_cast<size_t>(frame.imageIndex)].height, height);
        }
    }
    const WalkedImage& bar = Look(HudTop);
    for (int digit = 0; digit < 10; ++digit) {
        const WalkedImage& image = Look(Digits, static_cast<size_t>(digit));
        // A mask value of 0 marks a visible pixel. More than half of a digit's visible pixels must
        // be brighter than 160: of 20, 11 are enough and 10 are not. The lower bound on visible
        // pixels keeps an almost empty digit from passing.
        long light = 0, opaque = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (image.mask[static_cast<size_t>(y) * image.width + x] == 0) {
                    ++opaque;
                    light += Luminance(image.ColourAt(x, y)) > 160;
                }
        EXPECT_GT(opaque, 8) << "digit " << digit;
        EXPECT_GT(light * 2, opaque) << "digit " << digit << " is not light";
    }
    int previousRight = 0;
    for (const HudLayout::Number& number : HudLayout::kNumbers) {
        SCOPED_TRACE(number.label);
        // One past the last digit's right edge: every place takes a digit and a spacing, and the
        // spacing after the last is taken off. With digits 10 wide, spacing 1 and 3 places from x
        // = 100 that is 100 + 33 - 1 = 132.
        const int right = number.x + number.places * (width + HudLayout::kSpacing) - HudLayout::kSpacing;
        // Relies on kNumbers running from left to right. The first number is measured from the
        // screen's left edge, so it must start beyond x = 30.
        EXPECT_GT(number.x, previousRight + 30) << "no room for the label";
        // Samples the bar along one row, half way down the digits, at the numbers' own coordinates
        // with no offset.
        for (int x = number.x; x < right; ++x)
            EXPECT_LT(Luminance(bar.ColourAt(x, HudLayout::kNumberY + height / 2)), 40) << "under the digits at " << x;
        previousRight = right;
    }
    // After the loop previousRight is the end of the last number, the one nearest the button.
    EXPECT_LT(previousRight, HudLayout::kBackButton.x + HudLayout::kBackButtonInset);
    EXPECT_LE(EditorLayout::kLevelNumberX + EditorLayout::kLevelNumberPlaces * (width + EditorLayout::kLevelNumberSpacing) -
                  EditorLayout::kLevelNumberSpacing,
              800);
    EXPECT_NE(Look(Digits, 1).pixels, Look(Digits, 7).pixels);
}

// The frame pieces cover the screen around the 768 x 576 view exactly,
// but for column 772 and the pixels (0 .. 3, 19) and (4, 595 .. 599), which
// show the black screen: each piece draws a black line along the view, so
// the view's edge is black all round.
TEST(InterfaceClipsTest, FramesLeaveOnlyTheirGapsAndEdgeTheViewInBlack)
{
    // Counts how often each pixel is covered: 1 is right, 0 is a gap and 2 or more an overlap. The
    // lambda does not check its bounds, so every box passed to it has to lie on the screen.
    std::vector<int> cover(800 * 600, 0);
    auto mark = [&](int x, int y, int w, int h) {
        for (int row = y; row < y + h; ++row)
            for (int column = x; column < x + w; ++column)
                ++cover[static_cast<size_t>(row) * 800 + column];
    };
    mark(HudLayout::kViewLeft, HudLayout::kViewTop, HudLayout::kViewWidth, HudLayout::kViewHeight);
    for (const HudLayout::Box& piece : HudLayout::kFrames) {
        const WalkedImage& image = Look(piece.clip);
        // The count uses the sizes in the layout, so it speaks for the pictures only once both
        // sizes agree.
        ASSERT_EQ(image.width, piece.width) << Entry(piece.clip);
        ASSERT_EQ(image.height, piece.height) << Entry(piece.clip);
        mark(piece.x, piece.y, piece.width, piece.height);
    }
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            const bool gap = (x == 772 && y >= 19 && y < 595) || (y == 19 && x < 4) || (x == 4 && y >= 595);
            // ASSERT ends the test at the first wrong pixel; one misplaced piece could otherwise
            // report thousands.
            ASSERT_EQ(cover[static_cast<size_t>(y) * 800 + x], gap ? 0 : 1) << x << ", " << y;
        }
    }
    // The side of each piece that faces the view is checked: the top's last row, the right's first
    // column, the bottom's first row and the left's last column.
    const WalkedImage& top = Look(HudTop);
    const WalkedImage& right = Look(HudRight);
    const WalkedImage& bottom = Look(HudBottom);
    const WalkedImage& left = Look(HudLeft);
    for (int x = 0; x < top.width; ++x)
        EXPECT_EQ(top.ColourAt(x, top.height - 1), 0) << x;
    for (int y = 0; y < right.height; ++y)
        EXPECT_EQ(right.ColourAt(0, y), 0) << y;
    for (int x = 0; x < bottom.width; ++x)
        EXPECT_EQ(bottom.ColourAt(x, 0), 0) << x;
    for (int y = 0; y < left.height; ++y)
        EXPECT_EQ(left.ColourAt(left.width - 1, y), 0) << y;
}

// The play field starts each key lamp at frame rand() mod 30 and lights
// it at the frame it shows; the lamps sit in the right-hand frame.
TEST(InterfaceClipsTest, LampsAndIndicatorsFitTheirPlaces)
{
    for (const HudLayout::Box& lamp : HudLayout::kKeyLamps) {
        SCOPED_TRACE(Entry(lamp.clip));
        const WalkedClip& clip = Walked(Entry(lamp.clip));
        ASSERT_EQ(clip.sequences.size(), 2u);
        // Any starting frame below kLampFrames must exist. Equal lengths let a frame number carry
        // over from one sequence to the other, which is what lighting a lamp at its current frame
        // needs.
        EXPECT_GE(clip.sequences[0].size(), static_cast<size_t>(HudLayout::kLampFrames));
        EXPECT_EQ(clip.sequences[0].size(), clip.sequences[1].size());
    }
    EXPECT_EQ(Walked(Entry(EffectLamp)).sequences[0].size(), 1u) << "the lamp off is still";
    for (const HudLayout::Box& box : {HudLayout::kKeyLamps[0], HudLayout::kKeyLamps[1], HudLayout::kKeyLamps[2],
                                      HudLayout::kPrimaryWeapon, HudLayout::kSecondaryWeapon, HudLayout::kEffectLamp,
                                      HudLayout::kBackButton}) {
        SCOPED_TRACE(Entry(box.clip));
        EXPECT_EQ(Look(box.clip).width, box.width);
        EXPECT_EQ(Look(box.clip).height, box.height);
        EXPECT_LE(box.x + box.width, 800);
    }
    for (int entry : {InterfaceClipIndex::PrimaryWeapon, InterfaceClipIndex::SecondaryWeapon}) {
        const WalkedClip& clip = Walked(Entry(entry));
        // Takes each pair of looks once: 6 pairs for the 4 primary weapon looks, 3 for the 3
        // secondary ones.
        for (size_t a = 0; a < clip.sequences.size(); ++a)
            for (size_t b = a + 1; b < clip.sequences.size(); ++b)
                EXPECT_NE(Look(entry, a).pixels, Look(entry, b).pixels) << Entry(entry) << ": " << a << ", " << b;
    }
}

// Every editor control is as big as its place, beside the board's view
// and on the screen, and no control's visible pixels lie on another's (nor
// on the palettes, the theme selector, the bars or the level number).
TEST(InterfaceClipsTest, EditorControlsFitTheirPlacesWithoutOverlap)
{
    // Holds for each pixel the number of whoever claimed it, or -1 while it is free.
    std::vector<int> owner(800 * 600, -1);
    // Pixels with mask 255 are transparent and claim nothing, so two boxes may overlap as long as
    // their shapes do not. A null image, or one without a mask, claims its whole rectangle. An
    // ASSERT in here leaves only the lambda: the rest of that claim is dropped and the test goes
    // on with the next.
    auto claim = [&](int who, int x, int y, const WalkedImage* image, int w, int h) {
        for (int row = 0; row < h; ++row) {
            for (int column = 0; column < w; ++column) {
                if (image && !image->mask.empty() && image->mask[static_cast<size_t>(row) * w + column] == 255)
                    continue;
                const int sx = x + column, sy = y + row;
                ASSERT_TRUE(sx >= 0 && sx < 800 && sy >= 0 && sy < 600) << "entry " << who << " leaves the screen";
                // No left bound is tested, so in the view's rows everything left of its right edge
                // is barred, including any strip beside the view.
                ASSERT_FALSE(sx < EditorLayout::kViewLeft + EditorLayout::kViewWidth && sy >= EditorLayout::kViewTop &&
                             sy < EditorLayout::kViewTop + EditorLayout::kViewHeight)
                    << "entry " << who << " covers the board at " << sx << ", " << sy;
                int& cell = owner[static_cast<size_t>(sy) * 800 + sx];
                ASSERT_EQ(cell, -1) << "entries " << cell << " and " << who << " meet at " << sx << ", " << sy;
                cell = who;
            }
        }
    };
    for (const EditorLayout::Control& control : EditorLayout::kControls) {
        SCOPED_TRACE(Entry(control.clip));
        const WalkedImage& image = Look(control.clip);
        EXPECT_EQ(image.width, control.width);
        EXPECT_EQ(image.height, control.height);
        // Pictures claim no pixels at all. The segment and the two palette buttons stand at
        // several places each, which are claimed one by one below.
        if (control.kind == EditorLayout::Kind::Picture || control.clip == Segment || control.clip == PalettePrevious ||
            control.clip == PaletteNext)
            continue;
        claim(control.clip, control.x, control.y, &image, image.width, image.height);
    }
    // The palettes' buttons, at each palette's place.
    for (const auto& [clip, y] : {std::pair{PalettePrevious, 42}, {PaletteNext, 104}, {PalettePrevious, 136},
                                  {PaletteNext, 198}, {PalettePrevious, 231}, {PaletteNext, 293}})
        claim(clip, 756, y, &Look(clip), Look(clip).width, Look(clip).height);
    // 100 and 101 are owner marks for plain areas, passed where other calls give an entry; they
    // show up only in the failure messages.
    for (const EditorLayout::Grid& grid : EditorLayout::kPalettes)
        claim(100, grid.x, grid.y, nullptr, grid.width, grid.height);
    claim(101, EditorLayout::kThemeList.x, EditorLayout::kThemeList.y, nullptr, EditorLayout::kThemeList.width,
          EditorLayout::kThemeList.height);
    const WalkedImage& segment = Look(Segment);
    // A gap comes before every segment, the first included. With gap 2 and segments 5 wide they
    // start at 2, 9 and 16 from the bar's left edge.
    for (const EditorLayout::Bar& bar : {EditorLayout::kAggressivenessBar, EditorLayout::kIntellectBar})
        for (int i = 0; i < bar.segments; ++i)
            claim(Segment, bar.x + bar.gap * (i + 1) + segment.width * i, bar.y, &segment, segment.width, segment.height);
    const int digit = Look(Digits).width;
    // The width leaves out the spacing after the last digit, as in the digits test.
    claim(Digits, EditorLayout::kLevelNumberX, EditorLayout::kLevelNumberY, nullptr,
          EditorLayout::kLevelNumberPlaces * (digit + EditorLayout::kLevelNumberSpacing) - EditorLayout::kLevelNumberSpacing,
          Look(Digits).height);
    EXPECT_EQ(Look(EditorBackground).width, 800);
    EXPECT_EQ(Look(EditorBackground).height, 600);
}

// Pixel-exact controls answer only on their shape.
TEST(InterfaceClipsTest, PixelExactControlsAreKeyedAroundTheirShape)
{
    ScratchDir dir;
    // OClipButton loads from a path, so the set has to be on disk first.
    PlayClipSet().WriteTo(dir.Path());
    for (const EditorLayout::Control& control : EditorLayout::kControls) {
        if (!control.pixelExact)
            continue;
        SCOPED_TRACE(Entry(control.clip));
        OClipButton button;
        ASSERT_TRUE(button.Load(dir.File(Entry(control.clip)).c_str()));
        button.SetFrame(0, 0);
        const int w = button.width - 1, h = button.height - 1;
        // One transparent corner is enough to show that the shape is smaller than its box; the
        // centre must be solid, or a click in the middle would miss.
        EXPECT_TRUE(button.IsTransparentAt(0, 0) || button.IsTransparentAt(w, 0) || button.IsTransparentAt(0, h) ||
                    button.IsTransparentAt(w, h))
            << "the shape fills its box";
        EXPECT_FALSE(button.IsTransparentAt(w / 2, h / 2));
    }
}

// As the game screen loads its sets: each entry a new clip without a
// shared surface.
TEST(InterfaceClipsTest, EveryEntryAndThumbnailLoadsWithTheEngine)
{
    ScratchDir dir;
    PlayClipSet().WriteTo(dir.Path());
    std::vector<std::string> paths;
    for (int i = 0; i < Count; ++i)
        paths.push_back(Entry(i));
    // The theme thumbnails are a set of their own, tclp00 to tclp04, with two digits in the name.
    for (int theme = 0; theme < 5; ++theme) {
        char path[32];
        std::snprintf(path, sizeof path, "clp/set04/tclp%02d.clp", theme);
        paths.push_back(path);
    }
    for (const std::string& path : paths) {
        // The cast gives the null pointer its type, so the constructor taking a DibSection is the
        // one called. The clip is made anew for each path, and nothing carries over from the one
        // before.
        OClip clip(static_cast<DibSection*>(nullptr));
        EXPECT_TRUE(clip.Load(dir.File(path).c_str())) << path;
        EXPECT_GT(clip.width, 0) << path;
    }
}

// Each thumbnail must be a single image no larger than the theme list's box. It is compared with
// all those before it, so after five themes every pair has been checked.
TEST(InterfaceClipsTest, ThemeThumbnailsFitTheSelectorAndDiffer)
{
    std::vector<std::vector<uint8_t>> seen;
    for (int theme = 0; theme < 5; ++theme) {
        char path[32];
        std::snprintf(path, sizeof path, "clp/set04/tclp%02d.clp", theme);
        SCOPED_TRACE(path);
        const WalkedClip& clip = Walked(path);
        ASSERT_EQ(clip.images.size(), 1u);
        EXPECT_LE(clip.images[0].width, EditorLayout::kThemeList.width);
        EXPECT_LE(clip.images[0].height, EditorLayout::kThemeList.height);
        for (const auto& other : seen)
            EXPECT_NE(other, clip.images[0].pixels);
        seen.push_back(clip.images[0].pixels);
    }
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
