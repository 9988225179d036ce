#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "engine/clip/MakeZoomClip.h"
#include "engine/clip/OClip.h"
#include "engine/image/DibSection.h"
#include "engine/image/OBitmap.h"
#include "engine/image/OBitmapData.h"
#include "game/CellCode.h"
#include "game/LaserBeamLook.h"
#include "tests/support/PixelAccess.h"
#include "tests/support/ScratchDir.h"
#include "tests/tools/ClipFileWalk.h"
#include "tests/tools/PlaySet.h"
#include "tools/core/TileSetLayout.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

constexpr int kAdvance = 0;
constexpr int kStop = 1;
constexpr int kExpire = 2;

std::string PlayTile(int i)
{
    char path[32];
    std::snprintf(path, sizeof path, "clp/set02/clp%03d.clp", i);
    return path;
}

std::string EditorTile(int i)
{
    char path[32];
    std::snprintf(path, sizeof path, "clp/set01/clp%03d.clp", i);
    return path;
}

class TileSetsTest : public testing::Test {
protected:
    static const WalkedClip& Walked(const std::string& path)
    {
        static std::map<std::string, WalkedClip> walked;
        auto found = walked.find(path);
        if (found == walked.end())
            found = walked.emplace(path, WalkClipFile(PlayClipSet().Files().at(path))).first;
        EXPECT_TRUE(found->second.ok) << path << ": " << found->second.error;
        return found->second;
    }
    static const WalkedImage& ImageOf(const WalkedClip& clip, const WalkedFrame& frame)
    {
        return clip.images.at(static_cast<size_t>(frame.imageIndex));
    }
};

// The sequences each play tile must have for the play field to show it.
TEST_F(TileSetsTest, PlayTilesHaveTheSequencesThePlayFieldShows)
{
    std::map<int, int> sequences;
    for (int code = 0; code < CellCode::Count; ++code)
        sequences[code] = 1;
    const std::pair<int, int> special[] = {
        {CellCode::SolidWall, 4},      {CellCode::BreakableWall, 4}, {CellCode::ReinforcedWall, 4},
        {CellCode::Hero, 15},          {CellCode::HeroFlame, 8},     {CellCode::MonsterFlame, 8},
        {CellCode::PassageMarker, 8},  {CellCode::Trap, 2},          {CellCode::HeroBullet, 4},
        {CellCode::MonsterBullet, 2},  {CellCode::Rocket, 4},        {CellCode::SeekerMine, 2},
        {CellCode::Monster8, 10},      {CellCode::LaserBeam, 4},
    };
    for (const auto& [code, count] : special)
        sequences[code] = count;
    for (int code = CellCode::Monster1; code <= CellCode::Monster7; ++code)
        sequences[code] = 5;
    for (int i = TileSetLayout::kFirstThemeTile; i < TileSetLayout::kEditorTiles; ++i)
        sequences[i] = sequences[TileSetLayout::CodeOfTile(i)];
    sequences[TileSetLayout::kBloodSplash] = 1;

    ASSERT_EQ(sequences.size(), 63u);
    for (const auto& [index, count] : sequences) {
        SCOPED_TRACE(PlayTile(index));
        const WalkedClip& clip = Walked(PlayTile(index));
        EXPECT_EQ(clip.sequenceCount, count);
    }
    for (int code : {CellCode::HeroFlame, CellCode::MonsterFlame})
        for (const auto& phase : Walked(PlayTile(code)).sequences)
            EXPECT_EQ(phase.size(), 1u) << "a flame phase is one frame";
    for (const auto& direction : Walked(PlayTile(CellCode::LaserBeam)).sequences)
        EXPECT_EQ(direction.size(), static_cast<size_t>(LaserBeamLook::MaxReach)) << "a beam's frame per reach";
}

// The play field runs these with a frame delay of their own: they animate.
TEST_F(TileSetsTest, TilesGivenAFrameDelayAnimate)
{
    for (int code : {6, 8, 9, 10, 11, 12, 13, 15, 16, 19, 20, 21, 44}) {
        SCOPED_TRACE(PlayTile(code));
        EXPECT_GT(Walked(PlayTile(code)).sequences.at(0).size(), 1u);
    }
    for (const auto& sequence : Walked(PlayTile(CellCode::Hero)).sequences)
        EXPECT_GT(sequence.size(), 1u);
}

// Every frame advances, except the bursts of the two bullets, which stop on
// their last frame, the laser's beams, which stay as struck, and the blood
// splash, which ends itself.
TEST_F(TileSetsTest, FrameActionsStopTheBurstsAndEndTheSplash)
{
    for (int i = 0; i < TileSetLayout::kGameTiles; ++i) {
        SCOPED_TRACE(PlayTile(i));
        const WalkedClip& clip = Walked(PlayTile(i));
        for (size_t s = 0; s < clip.sequences.size(); ++s) {
            const auto& frames = clip.sequences[s];
            for (size_t f = 0; f < frames.size(); ++f) {
                const bool last = f + 1 == frames.size();
                int expected = kAdvance;
                if ((i == CellCode::HeroBullet || i == CellCode::MonsterBullet) && s == 1 && last)
                    expected = kStop;
                if (i == TileSetLayout::kBloodSplash && last)
                    expected = kExpire;
                if (i == CellCode::LaserBeam)
                    expected = kStop;
                EXPECT_EQ(frames[f].frameAction, expected) << "sequence " << s << " frame " << f;
            }
        }
    }
}

// The map centres a clip by its size, so every look of a tile is as big as
// the others (the laser's beams are placed by their offsets instead, below);
// walls, floors and doors fill their cell opaquely, the rest are masked and
// keyed.
TEST_F(TileSetsTest, LooksShareOneSizeAndWallsFillTheirCell)
{
    for (int i = 0; i < TileSetLayout::kGameTiles; ++i) {
        if (i == CellCode::LaserBeam)
            continue;
        SCOPED_TRACE(PlayTile(i));
        const WalkedClip& clip = Walked(PlayTile(i));
        const WalkedImage& first = ImageOf(clip, clip.sequences.at(0).at(0));
        const int code = TileSetLayout::CodeOfTile(i);
        const bool opaque = code == CellCode::SolidWall || code == CellCode::Floor || code == CellCode::BreakableWall ||
                            code == CellCode::ReinforcedWall || (code >= CellCode::Door1 && code <= CellCode::Door3);
        if (opaque) {
            EXPECT_EQ(first.width, 48);
            EXPECT_EQ(first.height, 48);
        }
        for (const auto& sequence : clip.sequences) {
            for (const WalkedFrame& frame : sequence) {
                const WalkedImage& image = ImageOf(clip, frame);
                EXPECT_EQ(image.width, first.width);
                EXPECT_EQ(image.height, first.height);
                EXPECT_EQ(frame.xOffset, 0);
                EXPECT_EQ(frame.yOffset, 0);
                EXPECT_EQ(image.mask.empty(), opaque);
                EXPECT_EQ(frame.colourKey < 0, opaque);
            }
        }
    }
    // The splash is placed 76 pixels up and left of the hero's clip.
    const WalkedImage& hero = ImageOf(Walked(PlayTile(CellCode::Hero)), Walked(PlayTile(CellCode::Hero)).sequences[0][0]);
    const WalkedClip& blood = Walked(PlayTile(TileSetLayout::kBloodSplash));
    const WalkedImage& splash = ImageOf(blood, blood.sequences[0][0]);
    EXPECT_EQ(splash.width, hero.width + 2 * 76);
    EXPECT_EQ(splash.height, hero.height + 2 * 76);
}

// Frame f of a laser sequence is the beam of reach f + 1 cells: from the
// strike, 14 pixels short of the struck cell's centre, back to the edge of
// the hero (hit size 35) in his cell's centre, and not over him. The map
// centres the clip by its size (its largest frame), so each frame's offset
// puts its strike on the clip's middle.
TEST_F(TileSetsTest, TheLaserRunsFromItsStrikeBackToTheHero)
{
    const WalkedClip& clip = Walked(PlayTile(CellCode::LaserBeam));
    int width = 0;
    int height = 0;
    for (const auto& sequence : clip.sequences) {
        for (const WalkedFrame& frame : sequence) {
            width = std::max(width, ImageOf(clip, frame).width);
            height = std::max(height, ImageOf(clip, frame).height);
        }
    }
    ASSERT_EQ(width % 2, 0) << "an odd size would centre half a pixel off";
    ASSERT_EQ(height % 2, 0);
    // Towards the hero, by sequence: fired left he is to the right, and so on.
    const int back[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    ASSERT_EQ(clip.sequences.size(), 4u);
    for (size_t s = 0; s < 4; ++s) {
        for (size_t f = 0; f < clip.sequences[s].size(); ++f) {
            SCOPED_TRACE("sequence " + std::to_string(s) + " frame " + std::to_string(f));
            const WalkedFrame& frame = clip.sequences[s][f];
            const WalkedImage& image = ImageOf(clip, frame);
            const int strikeX = width / 2 - frame.xOffset;
            const int strikeY = height / 2 - frame.yOffset;
            // Mostly opaque at the distance back from the strike.
            auto lit = [&](int distance) {
                const int x = strikeX + back[s][0] * distance;
                const int y = strikeY + back[s][1] * distance;
                return x >= 0 && y >= 0 && x < image.width && y < image.height &&
                       image.mask.at(static_cast<size_t>(y) * image.width + x) < 128;
            };
            const int hero = (static_cast<int>(f) + 1) * 48 - 14;
            EXPECT_TRUE(lit(0)) << "the strike";
            EXPECT_TRUE(lit(hero / 2));
            EXPECT_TRUE(lit(hero - 17 - 8)) << "up to the hero's edge";
            EXPECT_FALSE(lit(hero - 8)) << "over the hero";
        }
    }
}

// Editor tile i is two 48 x 48 pictures, on black and on white, each on a
// surface of its own, and pictures a look of play tile i: where that look
// is opaque the editor's pictures show its colours, where it is clear they
// show their backdrop.
TEST_F(TileSetsTest, EditorTilesPictureThePlayTileOfTheirIndex)
{
    for (int i = 0; i < TileSetLayout::kEditorTiles; ++i) {
        SCOPED_TRACE(EditorTile(i));
        const WalkedClip& tile = Walked(EditorTile(i));
        ASSERT_EQ(tile.sequenceCount, 0);
        ASSERT_EQ(tile.images.size(), 2u);
        EXPECT_EQ(tile.surface, 0);
        const WalkedImage& black = tile.images[0];
        const WalkedImage& white = tile.images[1];
        for (const WalkedImage* image : {&black, &white}) {
            EXPECT_EQ(image->width, 48);
            EXPECT_EQ(image->height, 48);
            EXPECT_TRUE(image->mask.empty());
        }
        const WalkedClip& play = Walked(PlayTile(i));
        bool pictured = false;
        for (const auto& sequence : play.sequences) {
            for (const WalkedFrame& frame : sequence) {
                const WalkedImage& look = ImageOf(play, frame);
                // A look larger than the cell (a flame, the laser's strike)
                // shows its middle. A JPEG look (the laser's) has lost its
                // exact colours: where it is opaque, no backdrop shows.
                const bool exact = look.jpeg.empty();
                const int left = (48 - look.width) / 2, top = (48 - look.height) / 2;
                bool same = true;
                for (int y = std::max(0, -top); y < std::min(look.height, 48 - top) && same; ++y) {
                    for (int x = std::max(0, -left); x < std::min(look.width, 48 - left) && same; ++x) {
                        const int clear = look.mask.empty() ? 0 : look.mask[static_cast<size_t>(y) * look.width + x];
                        if (clear == 0 && !exact)
                            same = black.ColourAt(left + x, top + y) == white.ColourAt(left + x, top + y);
                        else if (clear == 0)
                            same = black.ColourAt(left + x, top + y) == look.ColourAt(x, y) &&
                                   white.ColourAt(left + x, top + y) == look.ColourAt(x, y);
                        else if (clear == 255)
                            same = black.ColourAt(left + x, top + y) == 0 && white.ColourAt(left + x, top + y) == 0xFFFFFF;
                    }
                }
                pictured = pictured || same;
            }
        }
        EXPECT_TRUE(pictured) << "no look of the play tile matches";
    }
}

// Each theme draws its own solid wall, floor and breakable wall.
TEST_F(TileSetsTest, ThemesLookDistinct)
{
    for (int code : {TileSetLayout::kSolidWall, TileSetLayout::kFloor, TileSetLayout::kBreakableWall}) {
        for (int a = 0; a < TileSetLayout::kThemes; ++a) {
            for (int b = a + 1; b < TileSetLayout::kThemes; ++b) {
                const WalkedClip& first = Walked(PlayTile(TileSetLayout::TileOf(a, code)));
                const WalkedClip& second = Walked(PlayTile(TileSetLayout::TileOf(b, code)));
                EXPECT_NE(first.images[0].pixels, second.images[0].pixels)
                    << "code " << code << ": themes " << a << " and " << b;
            }
        }
    }
}

// Damage shows: each level of a wall differs from the one before.
TEST_F(TileSetsTest, WallsShowTheirDamage)
{
    for (int i : {0, 4, 14, 47, 49, 50, 52, 53, 55, 56, 58, 59, 61}) {
        SCOPED_TRACE(PlayTile(i));
        const WalkedClip& clip = Walked(PlayTile(i));
        for (int level = 1; level < 4; ++level)
            EXPECT_NE(ImageOf(clip, clip.sequences[level][0]).pixels, ImageOf(clip, clip.sequences[level - 1][0]).pixels);
    }
}

// Loaded as the game screen loads its sets, and zoomed as the editor zooms
// its tiles: opaque walls stay opaque, clear parts of sprites turn clear.
TEST_F(TileSetsTest, TilesLoadAndZoomWithTheEngine)
{
    ScratchDir dir;
    PlayClipSet().WriteTo(dir.Path());
    for (int i = 0; i < TileSetLayout::kGameTiles; ++i) {
        OClip clip(static_cast<DibSection*>(nullptr));
        EXPECT_TRUE(clip.Load(dir.File(PlayTile(i)).c_str())) << PlayTile(i);
    }
    for (int i = 0; i < TileSetLayout::kEditorTiles; ++i) {
        SCOPED_TRACE(EditorTile(i));
        OClip tile(static_cast<DibSection*>(nullptr));
        ASSERT_TRUE(tile.Load(dir.File(EditorTile(i)).c_str()));
        ASSERT_EQ(tile.width, 48);
        std::unique_ptr<OClip> zoomed(MakeZoomClip(&tile, 24, 24, 1));
        ASSERT_NE(zoomed, nullptr);
        ASSERT_EQ(zoomed->frames.size(), 1u);
        OBitmap& frame = *zoomed->frames[0];
        ASSERT_NE(frame.data->mask, nullptr);
        const int code = TileSetLayout::CodeOfTile(i);
        if (code == CellCode::SolidWall || code == CellCode::Floor) {
            EXPECT_EQ(MaskAt(frame, 12, 12), 0) << "a wall or floor is opaque";
        }
        if (code == CellCode::Goodie) {
            EXPECT_EQ(MaskAt(frame, 3, 3), 255) << "around a goodie the board shows through";
        }
    }
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
