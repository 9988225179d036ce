/*
 * Places a map's view by page, by cell or by one-cell scrolls, and checks which objects then have
 * clips and where those clips stand on the screen. The fixture paints a small level into a text
 * picture, stores it in a configuration and loads the map from that. Tests that change the view
 * hide the old one first, show the new one, and then let ExpectViewShown sweep the grid and
 * compare the total with the screen's clip list. The other tests ask for pure geometry: the page
 * of an object, overlapping hit boxes and cells beyond the grid.
 */
#include "engine/map/OMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "engine/config/OConfig.h"
#include "engine/screen/OEngine.h"
#include "tests/support/LevelPicture.h"
#include "tests/support/TestMap.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// Two by two rooms (31 x 23 cells) sharing column 15 and row 11.
class OMapViewTest : public ::testing::Test {
protected:
    OMapViewTest()
    {
        LevelPicture picture = WalledRoom(31, 23);
        // The picture is indexed by row first and column second, so this draws the vertical wall
        // that both columns of rooms share.
        for (int r = 0; r < 23; ++r)
            picture[static_cast<size_t>(r)][15] = '#';
        picture[11] = std::string(31, '#');
        picture[15][20] = 'g';
        picture[5][5] = 'g';
        // The movers are listed in grid order, not in the order written here: later tests take (6,
        // 5) as movers[0] and (14, 12) as movers[1].
        picture[12][14] = 'M';  // page 2, in the margin of page 3's view
        picture[5][6] = 'M';    // page 0 only
        StoreLevel(level, picture);
        // This is EXPECT and not ASSERT because a fatal assertion returns from its function, which
        // a constructor does not allow.
        EXPECT_TRUE(map.Load(&level, "level"));
    }

    bool OnScreen(const OClip* clip) const
    {
        // A null clip answers false, so an ASSERT_TRUE on this also guards the dereferences that
        // follow it.
        return clip && std::find(screen.clips.begin(), screen.clips.end(), clip) != screen.clips.end();
    }

    // Every fixed object has a clip exactly while in view, on the screen at
    // its cell; the screen holds those clips, the movers' and the tiles.
    void ExpectViewShown()
    {
        // Counts the clips that should exist, so that the total at the end also exposes a clip
        // left behind by an earlier view.
        size_t shown = 0;
        for (int r = 0; r < map.height; ++r) {
            for (int c = 0; c < map.width; ++c) {
                const OMapObject* object = map.CellAt(c, r);
                if (!object)
                    continue;
                if (!map.CellInView(c, r)) {
                    EXPECT_EQ(object->clip, nullptr) << c << "," << r;
                    continue;
                }
                ASSERT_TRUE(OnScreen(object->clip)) << c << "," << r;
                // On page 3, whose view starts at (15, 11), the object at (20, 15) gets x = 4 + 5
                // * 48 + 20 = 264 and y = 19 + 4 * 48 + 20 = 231.
                EXPECT_EQ(object->clip->x, 4 + (c - map.viewLeft) * 48 + 20) << c << "," << r;
                EXPECT_EQ(object->clip->y, 19 + (r - map.viewTop) * 48 + 20) << c << "," << r;
                ++shown;
            }
        }
        // Movers are counted by their clip and not by CellInView, because they may keep one in the
        // margin just outside the view.
        for (const OMapObject* mover : map.movers) {
            if (mover->clip)
                ++shown;
        }
        EXPECT_EQ(screen.clips.size(), shown + map.background.size());
    }

    // The map takes the screen's address, so the screen is declared first; members are destroyed
    // in reverse order, so it also outlives the map.
    OEngine screen{nullptr, 0, 0, 800, 600};
    TestMap map{&screen};
    OConfig level;
};

// Pages are numbered along the rows: page n starts at column (n % 2) * 15 and row (n / 2) * 11. A
// page shows 16 by 12 cells, one more each way than the step, which is why neighbours share a
// border line.
TEST_F(OMapViewTest, PagesStartEveryFifteenColumnsAndElevenRows)
{
    const int starts[4][2] = {{0, 0}, {15, 0}, {0, 11}, {15, 11}};
    EXPECT_EQ(map.PagesPerRow(), 2);
    for (int n = 0; n < 4; ++n) {
        // The first pass hides before any page has been shown, so hiding must work in that state
        // too.
        map.HidePage();
        map.ShowPage(n);
        EXPECT_EQ(map.page, n);
        EXPECT_EQ(map.viewLeft, starts[n][0]) << n;
        EXPECT_EQ(map.viewTop, starts[n][1]) << n;
        ExpectViewShown();
    }
}

TEST_F(OMapViewTest, SharedBordersBelongToBothPages)
{
    struct Case {
        int column, row, page;
        bool in;
    } cases[] = {
        {15, 5, 0, true}, {15, 5, 1, true}, {16, 5, 0, false}, {14, 5, 1, false},
        {5, 11, 0, true}, {5, 11, 2, true}, {15, 11, 3, true}, {15, 11, 0, true},
        {16, 12, 3, true}, {16, 12, 0, false},
    };
    for (const Case& c : cases) {
        OMapObject object;
        object.column = c.column;
        object.row = c.row;
        EXPECT_EQ(map.InPage(&object, c.page), c.in) << c.column << "," << c.row << " page " << c.page;
    }
    // One cell beyond the page counts in its margin.
    EXPECT_TRUE(map.CellInPageWithMargin(16, 5, 0));
    EXPECT_FALSE(map.CellInPageWithMargin(17, 5, 0));
    // Page 3 starts at (15, 11), so (14, 10) lies one cell off diagonally: the margin includes the
    // corners.
    EXPECT_TRUE(map.CellInPageWithMargin(14, 10, 3));
    EXPECT_FALSE(map.CellInPageWithMargin(13, 10, 3));
}

// Unlike InPage, PageOf has to settle on one page for a border cell. With cells of 48 pixels
// column 15 starts at 720: offset 0 gives page 1, while -0.5 gives 719.5 and so page 0.
TEST_F(OMapViewTest, PageOfUsesTheCellCornerPlusTheOffset)
{
    struct Case {
        int column, row;
        MotionAxis axis;
        double offset;
        int page;
    } cases[] = {
        {15, 5, MotionAxis::Horizontal, 0.0, 1},
        {15, 5, MotionAxis::Horizontal, -0.5, 0},
        {15, 5, MotionAxis::Vertical, -0.5, 1},  // the offset counts along the axis only
        {5, 11, MotionAxis::Vertical, 0.0, 2},
        {5, 11, MotionAxis::Vertical, -0.5, 0},
        {20, 15, MotionAxis::Horizontal, 10.0, 3},
        {15, 11, MotionAxis::Vertical, 0.0, 3},
    };
    for (const Case& c : cases) {
        OMapObject object;
        object.column = c.column;
        object.row = c.row;
        object.motion = Motion{c.axis, 0, c.offset};
        EXPECT_EQ(map.PageOf(&object), c.page) << c.column << "," << c.row << " offset " << c.offset;
    }
}

// The last valid start is the map size less the view size: 31 - 16 = 15 columns and 23 - 12 = 11
// rows. The INT_MAX and INT_MIN cases demand clamping that does not overflow on the way.
TEST_F(OMapViewTest, SetViewKeepsTheViewInsideTheMap)
{
    struct Case {
        int column, row, clampedColumn, clampedRow;
    } cases[] = {
        {20, 20, 15, 11}, {-3, 5, 0, 5}, {3, 4, 3, 4}, {100, -7, 15, 0}, {INT_MAX, INT_MIN, 15, 0},
    };
    for (const Case& c : cases) {
        map.HideView();
        int column = c.column;
        int row = c.row;
        // SetView writes the clamped cell back through its pointers, hence the local copies of the
        // constant case.
        map.SetView(&column, &row);
        EXPECT_EQ(column, c.clampedColumn) << c.column << "," << c.row;
        EXPECT_EQ(row, c.clampedRow) << c.column << "," << c.row;
        EXPECT_EQ(map.viewLeft, c.clampedColumn);
        EXPECT_EQ(map.viewTop, c.clampedRow);
        ExpectViewShown();
    }
}

TEST_F(OMapViewTest, ShowingAPageGivesClipsToWhatIsInViewAndHidingTakesThemBack)
{
    map.ShowPage(3);
    const OMapObject* goodie = map.CellAt(20, 15);
    ASSERT_TRUE(OnScreen(goodie->clip));
    EXPECT_EQ(goodie->clip->z, -10.0);
    EXPECT_EQ(map.CellAt(5, 5)->clip, nullptr);

    // Movers within one cell of the view have clips, placed like fixed objects.
    const OMapObject* margin = map.movers[1];
    ASSERT_EQ(margin->column, 14);
    ASSERT_TRUE(OnScreen(margin->clip));
    // The mover stands one column left of the view and one row below its top, so x is -24, partly
    // off the screen, and y is 87.
    EXPECT_EQ(margin->clip->x, 4 - 48 + 20);
    EXPECT_EQ(margin->clip->y, 19 + 48 + 20);
    EXPECT_EQ(map.movers[0]->clip, nullptr);
    ExpectViewShown();

    map.HidePage();
    EXPECT_EQ(goodie->clip, nullptr);
    EXPECT_EQ(margin->clip, nullptr);
    // With the page hidden only the background tiles remain on the screen.
    EXPECT_EQ(screen.clips.size(), map.background.size());
}

TEST_F(OMapViewTest, AMoverCrossingTheSharedColumnFlipsThePage)
{
    OMapObject* mover = map.movers[0];  // (6, 5), page 0
    // The column is written directly to start the mover two cells short of the border column.
    mover->column = 13;
    mover->request = Motion{MotionAxis::Horizontal, 8, 0};
    map.passable = [](OMapObject*, OMapObject*) { return true; };  // through the border line
    map.ShowPageOf(mover);
    ASSERT_EQ(map.page, 0);

    int steps = 0;
    // From column 13 to 15 is 96 pixels, 12 steps at 8 pixels each. PageOf still answers 0 in
    // column 15 while the offset is negative. The limit of 20 ends the loop if the mover gets
    // stuck.
    while (map.PageOf(mover) == 0 && steps < 20) {
        map.Step(30);
        ++steps;
    }
    // 48 pixels to the border cell's centre, then page 1 from offset 0.
    EXPECT_EQ(steps, 12);
    EXPECT_EQ(mover->column, 15);
    EXPECT_EQ(mover->motion.offset, 0.0);

    // The test itself flips the page: it hides the old one, then shows the one the mover has
    // reached.
    map.HidePage();
    map.ShowPageOf(mover);
    EXPECT_EQ(map.page, 1);
    EXPECT_EQ(map.viewLeft, 15);
    ASSERT_TRUE(OnScreen(mover->clip));
    EXPECT_EQ(mover->clip->x, 4 + 20);
    ExpectViewShown();
}

// Each scroll returns the view's new start along its own axis, the top row for Up and Down and the
// left column for Right and Left. A scroll against an edge returns the unchanged start.
TEST_F(OMapViewTest, ScrollingMovesTheViewOneCellAndShowsWhatComesIn)
{
    enum Op { Down, Up, Right, Left };
    struct Case {
        Op op;
        int result;
    } walk[] = {
        {Up, 0}, {Left, 0}, {Down, 1}, {Right, 1}, {Right, 2}, {Up, 0}, {Left, 1},
    };
    int column = 0, row = 0;
    map.SetView(&column, &row);
    for (const Case& c : walk) {
        int result = 0;
        switch (c.op) {
        case Down: result = map.ScrollDown(); break;
        case Up: result = map.ScrollUp(); break;
        case Right: result = map.ScrollRight(); break;
        case Left: result = map.ScrollLeft(); break;
        }
        EXPECT_EQ(result, c.result) << c.op;
        ExpectViewShown();
    }

    // At the far edges nothing changes.
    map.HideView();
    column = 15;
    row = 11;
    map.SetView(&column, &row);
    EXPECT_EQ(map.ScrollDown(), 11);
    EXPECT_EQ(map.ScrollRight(), 15);
    ExpectViewShown();
}

// The limit is a whole number: (35 + 20) / 2 gives 27, so a distance of 26.9 overlaps and 27 does
// not.
TEST_F(OMapViewTest, HitBoxesOverlapWhileBothCentreDistancesAreBelowHalfTheSum)
{
    struct Case {
        int sizeA, sizeB;
        double dx, dy;
        bool overlap;
    } cases[] = {
        {35, 20, 26, 0, true}, {35, 20, 27, 0, false}, {35, 20, 0, 26.9, true}, {35, 20, 0, -27, false},
        {35, 40, 36, 0, true}, {35, 40, 37, 0, false},  // the sum is halved: 37
        {35, 20, 26, 26, true}, {35, 20, 26, 27, false},
    };
    for (const Case& c : cases) {
        OMapObject a, b;
        // Both objects share a cell, so the distance between them comes from the offsets alone.
        a.column = b.column = 5;
        a.row = b.row = 5;
        a.hitWidth = a.hitHeight = c.sizeA;
        b.hitWidth = b.hitHeight = c.sizeB;
        // Offsets along each object's own axis make up the two distances.
        a.motion = Motion{MotionAxis::Horizontal, 0, c.dx};
        // The vertical distance from b to a is 0 - (-dy) = dy, so the sign is turned here to keep
        // the table readable.
        b.motion = Motion{MotionAxis::Vertical, 0, -c.dy};
        EXPECT_EQ(map.Overlaps(&a, &b), c.overlap) << c.sizeA << "/" << c.sizeB << " at " << c.dx << "," << c.dy;
        EXPECT_EQ(map.Overlaps(&b, &a), c.overlap);
    }
}

// A cell outside the grid answers a real wall object, whereas null means an empty cell inside it.
// The extreme indices require the range check to come before any index arithmetic.
TEST_F(OMapViewTest, CellsOutsideTheGridAnswerABlockingWall)
{
    const int outside[][2] = {{-1, 0}, {0, -1}, {31, 5}, {5, 23}, {INT_MIN, 0}, {0, INT_MAX}};
    for (const auto& cell : outside) {
        OMapObject* wall = map.CellAt(cell[0], cell[1]);
        EXPECT_TRUE(map.IsOuterWall(wall)) << cell[0] << "," << cell[1];
        EXPECT_FALSE(map.Contains(cell[0], cell[1]));
        EXPECT_EQ(wall->code, TestCode::Wall);
        EXPECT_EQ(wall->hitWidth, 48);
        EXPECT_FALSE(map.IsPassable(map.movers[0], wall)) << "the rules see a wall";
    }
    // Cells are stored row by row: 22 * 31 + 30 = 712 is the last of 31 * 23 = 713.
    EXPECT_EQ(map.CellAt(30, 22), map.cells[22 * 31 + 30]);
    EXPECT_EQ(map.CellAt(1, 1), nullptr);
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
