#include "engine/map/OMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "engine/config/OConfig.h"
#include "engine/screen/OEngine.h"
#include "tests/support/LevelPicture.h"
#include "tests/support/TestMap.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

class OMapLoadTest : public ::testing::Test {
protected:
    OEngine screen{nullptr, 0, 0, 800, 600};
    TestMap map{&screen};
    OConfig level;
};

TEST_F(OMapLoadTest, SplitsFixedAndMovingObjectsAndLaysTheBackground)
{
    LevelPicture picture = WalledRoom(16, 12);
    picture[3][2] = 'H';
    picture[3][5] = 'g';
    picture[8][7] = 'M';
    picture[8][3] = 'M';
    StoreLevel(level, picture);

    ASSERT_TRUE(map.Load(&level, "level"));
    EXPECT_EQ(map.width, 16);
    EXPECT_EQ(map.height, 12);
    ASSERT_EQ(map.cells.size(), 192u);

    const OMapObject* goodie = map.CellAt(5, 3);
    ASSERT_NE(goodie, nullptr);
    EXPECT_EQ(goodie->code, TestCode::Goodie);
    EXPECT_EQ(goodie->column, 5);
    EXPECT_EQ(goodie->row, 3);
    ASSERT_NE(map.CellAt(15, 11), nullptr);
    EXPECT_EQ(map.CellAt(15, 11)->code, TestCode::Wall);
    EXPECT_EQ(map.CellAt(1, 1), nullptr) << "floor makes no object";
    EXPECT_EQ(map.CellAt(2, 3), nullptr) << "the hero's start cell stays empty";

    // Movers in the grid's row-major order, with their start cells.
    ASSERT_EQ(map.movers.size(), 3u);
    const int expected[3][3] = {{TestCode::Hero, 2, 3}, {TestCode::Monster, 3, 8}, {TestCode::Monster, 7, 8}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(map.movers[i]->code, expected[i][0]) << i;
        EXPECT_EQ(map.movers[i]->column, expected[i][1]) << i;
        EXPECT_EQ(map.movers[i]->row, expected[i][2]) << i;
        EXPECT_EQ(map.movers[i]->clip, nullptr) << "Load shows no object";
    }

    // One background tile per view cell, centred in its cell, and nothing else on the screen.
    ASSERT_EQ(map.background.size(), 192u);
    EXPECT_EQ(screen.clips.size(), 192u);
    for (int i = 0; i < 12; ++i) {
        for (int j = 0; j < 16; ++j) {
            const OClip* tile = map.background[static_cast<size_t>(i * 16 + j)];
            ASSERT_NE(tile, nullptr);
            EXPECT_EQ(tile->x, 4 + j * 48 + 20);
            EXPECT_EQ(tile->y, 19 + i * 48 + 20);
            EXPECT_EQ(tile->z, 0.0);
            EXPECT_NE(std::find(screen.clips.begin(), screen.clips.end(), tile), screen.clips.end());
        }
    }
    // The floor objects the tiles were made from are gone; no floor cell made one.
    EXPECT_EQ(std::count(map.created.begin(), map.created.end(), TestCode::Floor), 192);
}

TEST_F(OMapLoadTest, UnknownCodesCountAsFloor)
{
    LevelPicture picture = WalledRoom(16, 12);
    std::vector<int> codes = PictureCodes(picture);
    codes[2 * 16 + 2] = -1;
    codes[2 * 16 + 3] = OMap::CodeCount;
    codes[2 * 16 + 4] = INT_MAX;
    level.SetIntList("level.map", codes.data(), static_cast<int>(codes.size()), ',');
    level.SetInt("level.width", 16);

    ASSERT_TRUE(map.Load(&level, "level"));
    for (int c = 2; c <= 4; ++c)
        EXPECT_EQ(map.CellAt(c, 2), nullptr) << c;
    EXPECT_TRUE(map.movers.empty());
    for (int code : map.created)
        EXPECT_TRUE(code >= 0 && code < OMap::CodeCount) << code;
}

// Level files are outside input: whatever cannot make a map at least one
// view large is refused, and the map stays empty.
struct RefusedLevel {
    const char* name;
    int columns;
    int rows;
    int extraCodes;        // appended after the whole rows
    bool storeWidth;
    int width;             // stored in place of the picture's width when not 0
    bool storeMap;
};

class OMapRefusal : public OMapLoadTest, public ::testing::WithParamInterface<RefusedLevel> {};

TEST_P(OMapRefusal, LeavesTheMapEmpty)
{
    const RefusedLevel& c = GetParam();
    std::vector<int> codes = PictureCodes(WalledRoom(c.columns, c.rows));
    codes.insert(codes.end(), static_cast<size_t>(c.extraCodes), TestCode::Wall);
    if (c.storeMap)
        level.SetIntList("level.map", codes.data(), static_cast<int>(codes.size()), ',');
    if (c.storeWidth)
        level.SetInt("level.width", c.width != 0 ? c.width : c.columns);

    EXPECT_FALSE(map.Load(&level, "level"));
    EXPECT_EQ(map.width, 0);
    EXPECT_EQ(map.height, 0);
    EXPECT_TRUE(map.cells.empty());
    EXPECT_TRUE(map.movers.empty());
    EXPECT_TRUE(map.background.empty());
    EXPECT_TRUE(map.created.empty());
    EXPECT_TRUE(screen.clips.empty());
    // Every page formula still answers without dividing by zero.
    EXPECT_EQ(map.PagesPerRow(), 1);
    map.ShowPage(5);
    EXPECT_EQ(map.viewLeft, 0);
    EXPECT_EQ(map.viewTop, 0);
    EXPECT_TRUE(map.IsOuterWall(map.CellAt(0, 0)));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, OMapRefusal,
    ::testing::Values(RefusedLevel{"TenCellsWide", 10, 12, 0, true, 0, true},
                      RefusedLevel{"FifteenCellsWide", 15, 12, 0, true, 0, true},
                      RefusedLevel{"ElevenRows", 16, 11, 0, true, 0, true},
                      // Rooms share their border lines: 15k + 1 by 11m + 1 only.
                      RefusedLevel{"TwentyCellsWide", 20, 12, 0, true, 0, true},
                      RefusedLevel{"ThirtyCellsWide", 30, 12, 0, true, 0, true},
                      RefusedLevel{"SeventeenRows", 16, 17, 0, true, 0, true},
                      RefusedLevel{"TwentyFourRows", 31, 24, 0, true, 0, true},
                      RefusedLevel{"RaggedLastRow", 16, 12, 5, true, 0, true},
                      RefusedLevel{"WidthMissing", 16, 12, 0, false, 0, true},
                      RefusedLevel{"WidthNegative", 16, 12, 0, true, -16, true},
                      RefusedLevel{"WidthLargerThanTheCodes", 16, 12, 0, true, 1000, true},
                      RefusedLevel{"MapMissing", 16, 12, 0, true, 0, false}),
    [](const ::testing::TestParamInfo<RefusedLevel>& info) { return std::string(info.param.name); });

// A level of any size would have every tick visit every cell: the grid is
// bounded, and one line of rooms beyond the bound is refused like any other
// bad size.
TEST_F(OMapLoadTest, TheLargestGridLoadsAndOneLineOfRoomsMoreIsRefused)
{
    struct Case {
        const char* what;
        int columns;
        int rows;
        bool loads;
    };
    const Case cases[] = {
        {"at the limit", OMap::MaxWidth, OMap::MaxHeight, true},
        {"a column of rooms more", OMap::MaxWidth + 15, 12, false},
        {"a row of rooms more", 16, OMap::MaxHeight + 11, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OConfig grid;
        StoreLevel(grid, WalledRoom(c.columns, c.rows));
        EXPECT_EQ(map.Load(&grid, "level"), c.loads);
        EXPECT_EQ(map.width, c.loads ? c.columns : 0);
        EXPECT_EQ(map.height, c.loads ? c.rows : 0);
        map.Clear();
    }
}

TEST_F(OMapLoadTest, RoomsOfTheirOwnSizeNeedNotBeViews)
{
    StoreLevel(level, WalledRoom(21, 16));
    EXPECT_FALSE(map.Load(&level, "level")) << "not whole rooms of the view's size";
    map.roomColumns = 4;
    map.roomRows = 4;
    ASSERT_TRUE(map.Load(&level, "level")) << "four rooms of 6 x 6 across, three down";
    EXPECT_EQ(map.width, 21);
    EXPECT_EQ(map.height, 16);
    StoreLevel(level, WalledRoom(31, 23));
    EXPECT_FALSE(map.Load(&level, "level"));
    // One such room is smaller than the view and still a map; less is none.
    StoreLevel(level, WalledRoom(6, 6));
    ASSERT_TRUE(map.Load(&level, "level"));
    EXPECT_EQ(map.width, 6);
    EXPECT_EQ(map.height, 6);
    StoreLevel(level, WalledRoom(1, 6));
    EXPECT_FALSE(map.Load(&level, "level"));
    StoreLevel(level, WalledRoom(6, 1));
    EXPECT_FALSE(map.Load(&level, "level"));
}

TEST_F(OMapLoadTest, RefusesWithoutConfigurationOrPrefix)
{
    StoreLevel(level, WalledRoom(16, 12));
    EXPECT_FALSE(map.Load(nullptr, "level"));
    EXPECT_FALSE(map.Load(&level, nullptr));
    EXPECT_TRUE(map.Load(&level, "level"));
}

TEST_F(OMapLoadTest, ReloadReplacesTheShownMap)
{
    LevelPicture first = WalledRoom(31, 12);
    first[4][20] = 'M';
    StoreLevel(level, first);
    ASSERT_TRUE(map.Load(&level, "level"));
    map.ShowPage(1);
    map.pendingRemovals.push_back(map.movers[0]);  // stale once the map is cleared

    LevelPicture second = WalledRoom(16, 12);
    second[5][5] = 'H';
    OConfig other;
    StoreLevel(other, second);
    ASSERT_TRUE(map.Load(&other, "level"));
    EXPECT_EQ(map.width, 16);
    ASSERT_EQ(map.movers.size(), 1u);
    EXPECT_EQ(map.movers[0]->code, TestCode::Hero);
    EXPECT_TRUE(map.pendingRemovals.empty());
    // The old view's clips have left the screen; the old tiles are dead.
    screen.RemoveDeadClips(true);
    EXPECT_EQ(screen.clips.size(), 192u);

    map.ShowPage(0);
    map.Step(30);
    EXPECT_EQ(map.movers.size(), 1u);
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
