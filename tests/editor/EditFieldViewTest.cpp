/*
 * Checks that the editor's view agrees with the board after zooming, clicking and scrolling. The
 * fixture opens an editor before each test, and tests that need room to scroll swap in a larger
 * board of walled rooms. Input goes in as mouse presses, key presses or timed steps. The results
 * are read from the view position and the cell codes, and ExpectViewShown then compares the clips
 * on the screen with them.
 */
#include "editor/EditField.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/controls/OClipButton.h"
#include "engine/controls/OClipEdit.h"
#include "game/CellCode.h"
#include "platform/VirtualKeys.h"
#include "tests/editor/EditorBoard.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// Whole rooms, walls on every room border line.
BoardPicture Rooms(int across, int down)
{
    BoardPicture picture;
    // Both loops run up to and including the last border line, so neighbouring rooms share a wall:
    // 3 rooms across give 15 * 3 + 1 = 46 columns, and 3 down give 11 * 3 + 1 = 34 rows.
    for (int r = 0; r <= 11 * down; ++r) {
        std::string line;
        for (int c = 0; c <= 15 * across; ++c)
            line += c % 15 == 0 || r % 11 == 0 ? '#' : '.';
        picture.push_back(line);
    }
    return picture;
}

class EditFieldViewTest : public EditorBoardTest {
protected:
    EditFieldViewTest() { Open(); }

    // The press goes to the screen, not to the field, so any scrolling must come from Step finding
    // the button held. A failed assertion leaves only this helper, with the button still down, and
    // the calling test runs on.
    void HoldFor(OClipButton* button, int ticks)
    {
        const int x = static_cast<int>(button->x) + 5;
        const int y = static_cast<int>(button->y) + 5;
        screen.OnLButtonDown(x, y);
        ASSERT_EQ(button->sequence, ButtonState::Pressed);
        for (int i = 0; i < ticks; ++i)
            field->Step(30);
        screen.OnLButtonUp(x, y);
    }
};

TEST_F(EditFieldViewTest, ZoomSetsTheCellSizeAndTheViewKeepsItsPixels)
{
    struct Case {
        int zoom, cell, innerColumns, innerRows;
    };
    // The view stays 624 x 576 pixels. At zoom 4 that is (50 + 2) * 12 by (46 + 2) * 12, at zoom 2
    // (24 + 2) * 24 by (22 + 2) * 24.
    for (const Case& c : {Case{4, 12, 50, 46}, Case{2, 24, 24, 22}}) {
        ChangeZoom(c.zoom);
        EXPECT_EQ(field->zoom, c.zoom);
        EXPECT_EQ(field->cellWidth, c.cell);
        EXPECT_EQ(field->cellHeight, c.cell);
        EXPECT_EQ(field->innerColumns, c.innerColumns);
        EXPECT_EQ(field->innerRows, c.innerRows);
        EXPECT_EQ((c.innerColumns + 2) * c.cell, 624);
        EXPECT_EQ((c.innerRows + 2) * c.cell, 576);
        EXPECT_EQ(field->background.size(), static_cast<size_t>((c.innerColumns + 2) * (c.innerRows + 2)));
        ExpectViewShown();
    }
    field->SetZoom(3);  // anything but 2 is 4
    EXPECT_EQ(field->zoom, 4);
    EXPECT_EQ(field->zoomTiles, &field->quarterTiles);
}

TEST_F(EditFieldViewTest, TheMouseMapsToTheCellAtEachZoomAndViewPosition)
{
    struct Case {
        int zoom, viewColumn, viewRow;
        int x, y;
        int column, row;
    };
    // The view starts at pixel (4, 19). For the third case (81 - 4) / 24 = 3 plus view column 5
    // gives 8, and (68 - 19) / 24 = 2 plus view row 3 gives 5. Cell (30, 26) lies on a wall
    // between rooms, which a goodie may replace; the outer border may not be replaced.
    const Case cases[] = {
        {2, 0, 0, 81, 68, 3, 2},
        {4, 0, 0, 81, 68, 6, 4},
        {2, 5, 3, 81, 68, 8, 5},
        {4, 5, 3, 81, 68, 11, 7},
        {2, 5, 3, 627, 594, 30, 26},  // the view's last pixel
        {4, 5, 3, 627, 594, 56, 50},
        {4, 0, 0, 4, 19, 0, 0},      // the border: refused
    };
    for (const Case& c : cases) {
        Open();
        SetBoard(Rooms(4, 5));
        ChangeZoom(c.zoom);
        field->viewColumn = c.viewColumn;
        field->viewRow = c.viewRow;
        // The view position was set directly, so the clips must be rebuilt before the click and
        // the final check.
        Redisplay();
        ChooseThumbnail(PaletteLayer::Goodies, 0);
        field->OnLButtonDown(c.x, c.y);
        field->OnLButtonUp(c.x, c.y);
        const bool border = c.column == 0 || c.row == 0;
        EXPECT_EQ(field->CodeAt(c.column, c.row), border ? CellCode::SolidWall : CellCode::Goodie)
            << "zoom " << c.zoom << " at " << c.x << "," << c.y;
        // Counting over the whole board shows that the click changed no second cell.
        int goodies = 0;
        for (const std::string& line : Picture())
            goodies += static_cast<int>(std::count(line.begin(), line.end(), 'g'));
        EXPECT_EQ(goodies, border ? 0 : 1);
        ExpectViewShown();
    }
}

TEST_F(EditFieldViewTest, AHeldScrollButtonMovesOneCellEveryThirdTick)
{
    SetBoard(Rooms(3, 3));  // 46 x 34: the view at zoom 2 goes up to (20, 10)
    // 30 ticks at one cell every third tick make 10 columns. The next 60 would reach 30, but 46
    // columns less the 26 in view stop the view at 20.
    HoldFor(field->scrollRightButton, 30);
    EXPECT_EQ(field->viewColumn, 10);
    ExpectViewShown();
    HoldFor(field->scrollRightButton, 60);
    EXPECT_EQ(field->viewColumn, 20);  // stopped at the edge
    HoldFor(field->scrollDownButton, 60);
    EXPECT_EQ(field->viewRow, 10);
    HoldFor(field->scrollLeftButton, 9);
    EXPECT_EQ(field->viewColumn, 17);
    HoldFor(field->scrollUpButton, 3);
    EXPECT_EQ(field->viewRow, 9);
    ExpectViewShown();
    // Released, the buttons scroll no more.
    for (int i = 0; i < 9; ++i)
        field->Step(30);
    EXPECT_EQ(field->viewColumn, 17);
    EXPECT_EQ(field->viewRow, 9);
}

TEST_F(EditFieldViewTest, ArrowKeysScrollUnlessTheNameBoxHasTheFocus)
{
    SetBoard(Rooms(3, 3));
    // One key press moves one cell without any Step: three to the right and one back leave column
    // 2.
    field->OnKeyDown(VK_RIGHT, 0);
    field->OnKeyDown(VK_RIGHT, 0);
    field->OnKeyDown(VK_DOWN, 0);
    field->OnKeyDown(VK_RIGHT, 0);
    field->OnKeyDown(VK_LEFT, 0);
    EXPECT_EQ(field->viewColumn, 2);
    EXPECT_EQ(field->viewRow, 1);
    ExpectViewShown();
    field->OnKeyDown(VK_UP, 0);
    field->OnKeyDown(VK_UP, 0);  // stops at the top
    EXPECT_EQ(field->viewRow, 0);

    field->nameBox->focused = 1;
    field->OnKeyDown(VK_RIGHT, 0);
    field->OnKeyDown(VK_DOWN, 0);
    EXPECT_EQ(field->viewColumn, 2);
    EXPECT_EQ(field->viewRow, 0);
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
