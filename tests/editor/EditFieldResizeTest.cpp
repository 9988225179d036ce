/*
 * Checks that an editor board grows and shrinks by whole lines of rooms, and that cells, monster
 * settings and border walls end up where they should. RoomGrid draws the expected board, Put adds
 * the things that survive, and the result is compared with Picture(). Monster settings live in two
 * maps beside the board, keyed by cell, so a resize has to move them together with the cells. The
 * tests call HideView before a resize, and SetView after it where they check the view.
 */
#include "editor/EditField.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/CellCode.h"
#include "tests/editor/EditorBoard.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// A board of whole rooms with nothing in them: walls on every room border line.
BoardPicture RoomGrid(int roomsAcross, int roomsDown)
{
    // Neighbouring rooms share a border line, so a room of 16 by 12 adds only 15 columns and 11
    // rows: two by two rooms make 31 by 23 cells.
    const int columns = 1 + 15 * roomsAcross;
    const int rows = 1 + 11 * roomsDown;
    BoardPicture picture;
    for (int r = 0; r < rows; ++r) {
        std::string line;
        for (int c = 0; c < columns; ++c)
            line += c % 15 == 0 || r % 11 == 0 ? '#' : '.';
        picture.push_back(line);
    }
    return picture;
}

void Put(BoardPicture& picture, int column, int row, char c)
{
    // Takes the column first, though the picture is indexed by row first. The index is not
    // checked, so the cell must lie within the picture.
    picture[static_cast<size_t>(row)][static_cast<size_t>(column)] = c;
}

class EditFieldResizeTest : public EditorBoardTest {
protected:
    EditFieldResizeTest() { Open(); }

    // A monster with settings, as painting leaves it.
    void PutMonster(int column, int row, int aggressiveness, int intellect)
    {
        field->PlaceCode(column, row, CellCode::Monster1);
        // Both maps get the same cell key, since aggressiveness and intellect are stored apart
        // from the code on the board.
        field->aggressiveness[CellKey(column, row)] = aggressiveness;
        field->intellect[CellKey(column, row)] = intellect;
    }
};

TEST_F(EditFieldResizeTest, GrowingAddsClosedRoomsOnEachSide)
{
    // A monster and a goodie in the first room travel with their cells.
    struct Case {
        void (EditField::*grow)();
        int roomsAcross, roomsDown;
        int dx, dy;  // how far the old cells move
    };
    // Only growing left or top moves the old cells, because the new room comes before them: the
    // monster at (3, 4) goes to (18, 4) or (3, 15).
    const Case cases[] = {
        {&EditField::GrowRight, 2, 1, 0, 0},
        {&EditField::GrowLeft, 2, 1, 15, 0},
        {&EditField::GrowBottom, 1, 2, 0, 0},
        {&EditField::GrowTop, 1, 2, 0, 11},
    };
    for (const Case& c : cases) {
        Open();
        PutMonster(3, 4, 2, 5);
        field->PlaceCode(6, 7, CellCode::Goodie);
        // Kept to show that the cell object itself moves, with its column and row brought up to
        // date, rather than being replaced by a new one.
        OMapObject* monster = field->CellAt(3, 4);
        field->HideView();
        (field.get()->*c.grow)();
        BoardPicture expected = RoomGrid(c.roomsAcross, c.roomsDown);
        Put(expected, 3 + c.dx, 4 + c.dy, 'M');
        Put(expected, 6 + c.dx, 7 + c.dy, 'g');
        EXPECT_EQ(Picture(), expected) << c.dx << "," << c.dy;
        EXPECT_EQ(field->CellAt(3 + c.dx, 4 + c.dy), monster);
        EXPECT_EQ(monster->column, 3 + c.dx);
        EXPECT_EQ(monster->row, 4 + c.dy);
        const std::string key = CellKey(3 + c.dx, 4 + c.dy);
        EXPECT_EQ(field->aggressiveness, (std::map<std::string, int>{{key, 2}}));
        EXPECT_EQ(field->intellect, (std::map<std::string, int>{{key, 5}}));
        field->SetView(&field->viewColumn, &field->viewRow);
        ExpectViewShown();
    }
}

TEST_F(EditFieldResizeTest, GrowingRightThenDownKeepsTheOldBorderAsARoomBorder)
{
    field->HideView();
    field->GrowRight();
    EXPECT_EQ(field->width, 31);
    EXPECT_EQ(field->height, 12);
    // Column 15, once the right border, is now the wall between the two rooms.
    EXPECT_EQ(Picture(), RoomGrid(2, 1));
    field->GrowBottom();
    EXPECT_EQ(field->width, 31);
    EXPECT_EQ(field->height, 23);
    EXPECT_EQ(Picture(), RoomGrid(2, 2));
}

// The board never grows beyond what the tile map loads: a level saved
// larger could be neither played nor opened again.
TEST_F(EditFieldResizeTest, GrowingStopsAtTheLargestGridTheMapTakes)
{
    // The largest number of whole rooms that fits. The cases expect the full grid to reach the
    // limit exactly, so MaxWidth - 1 has to be a multiple of 15 and MaxHeight - 1 a multiple of
    // 11.
    const int roomsAcross = (OMap::MaxWidth - 1) / 15;
    const int roomsDown = (OMap::MaxHeight - 1) / 11;
    struct Case {
        void (EditField::*grow)();
        int roomsAcross, roomsDown;  // before
        int width, height;           // after
    };
    // The first GrowRight and the first GrowBottom land on the limit from one room below it. The
    // other cases start at the limit and must change nothing.
    const Case cases[] = {
        {&EditField::GrowRight, roomsAcross - 1, 1, OMap::MaxWidth, 12},
        {&EditField::GrowRight, roomsAcross, 1, OMap::MaxWidth, 12},
        {&EditField::GrowLeft, roomsAcross, 1, OMap::MaxWidth, 12},
        {&EditField::GrowBottom, 1, roomsDown - 1, 16, OMap::MaxHeight},
        {&EditField::GrowBottom, 1, roomsDown, 16, OMap::MaxHeight},
        {&EditField::GrowTop, 1, roomsDown, 16, OMap::MaxHeight},
    };
    for (const Case& c : cases) {
        SetBoard(RoomGrid(c.roomsAcross, c.roomsDown));
        field->HideView();
        (field.get()->*c.grow)();
        EXPECT_EQ(field->width, c.width) << c.roomsAcross << " x " << c.roomsDown;
        EXPECT_EQ(field->height, c.height) << c.roomsAcross << " x " << c.roomsDown;
        // Turns the size back into rooms: a width of 31 gives (31 - 1) / 15 = 2.
        EXPECT_EQ(Picture(), RoomGrid((c.width - 1) / 15, (c.height - 1) / 11));
    }
}

TEST_F(EditFieldResizeTest, ShrinkingRemovesALineOfRoomsAndRebuildsItsBorder)
{
    // Two by two rooms; a monster in each room, a door in each inner border line.
    struct Case {
        void (EditField::*shrink)();
        int roomsAcross, roomsDown;
        int dx, dy;  // how far the kept cells move
        // Shrinking right makes column 15 the outer border, which is rebuilt as wall, so the door
        // at (15, 5) goes and the one at (5, 11) stays. Shrinking left also moves column 15 to the
        // border and takes the other door away with the left rooms, so none is left.
        int doorColumn, doorRow;  // the door that stays, -1 for none
    };
    // The door in the removed border line goes with it.
    const Case cases[] = {
        {&EditField::ShrinkRight, 1, 2, 0, 0, 5, 11},
        {&EditField::ShrinkLeft, 1, 2, -15, 0, -1, -1},
        {&EditField::ShrinkBottom, 2, 1, 0, 0, 15, 5},
        {&EditField::ShrinkTop, 2, 1, 0, -11, -1, -1},
    };
    // Each monster gets its own pair of settings, i and i + 5, so a setting that lands on the
    // wrong monster shows up.
    const int monsters[4][2] = {{5, 3}, {20, 3}, {5, 14}, {20, 14}};
    for (const Case& c : cases) {
        Open();
        SetBoard(RoomGrid(2, 2));
        field->PlaceCode(15, 5, CellCode::Door1);
        field->PlaceCode(5, 11, CellCode::Door1);
        for (int i = 0; i < 4; ++i)
            PutMonster(monsters[i][0], monsters[i][1], i, i + 5);
        field->HideView();
        (field.get()->*c.shrink)();

        BoardPicture expected = RoomGrid(c.roomsAcross, c.roomsDown);
        std::map<std::string, int> aggressiveness;
        std::map<std::string, int> intellect;
        for (int i = 0; i < 4; ++i) {
            const int column = monsters[i][0] + c.dx;
            const int row = monsters[i][1] + c.dy;
            // The field already has its new size here, so this drops the monsters of the removed
            // rooms. After ShrinkLeft the one at column 5 would be at -10 and is skipped, while
            // the one at column 20 arrives at 5.
            if (column < 0 || row < 0 || column >= field->width || row >= field->height)
                continue;
            Put(expected, column, row, 'M');
            aggressiveness[CellKey(column, row)] = i;
            intellect[CellKey(column, row)] = i + 5;
        }
        if (c.doorColumn >= 0)
            Put(expected, c.doorColumn, c.doorRow, 'D');
        EXPECT_EQ(Picture(), expected) << c.roomsAcross << "x" << c.roomsDown << " " << c.dx << "," << c.dy;
        EXPECT_EQ(field->aggressiveness, aggressiveness);
        EXPECT_EQ(field->intellect, intellect);
        field->SetView(&field->viewColumn, &field->viewRow);
        ExpectViewShown();
    }
}

TEST_F(EditFieldResizeTest, ShrinkingNeedsMoreThanOneWholeRoom)
{
    // A side fits whole rooms when its size less one divides by 15 across or 11 down. For 35 by
    // 26, 34 leaves 4 and 25 leaves 3.
    const BoardPicture boards[] = {
        RoomGrid(1, 1),
        WalledBoard(20, 14),  // not made of whole rooms
        WalledBoard(35, 26),  // wide and high enough, but not whole rooms either
    };
    for (const BoardPicture& board : boards) {
        SetBoard(board);
        PutMonster(3, 3, 1, 1);
        const BoardPicture before = Picture();
        field->HideView();
        // All four run on the same board, and one comparison afterwards shows that none of them
        // changed it.
        field->ShrinkRight();
        field->ShrinkLeft();
        field->ShrinkBottom();
        field->ShrinkTop();
        EXPECT_EQ(Picture(), before) << board[0].size() << " x " << board.size();
        EXPECT_EQ(field->aggressiveness.size(), 1u);
    }
}

TEST_F(EditFieldResizeTest, GrowingABoardOfOddSizeStillClosesTheRing)
{
    // Only the outer ring is checked, since a board of 20 by 14 has no regular room lines to
    // compare the inside with.
    for (void (EditField::*grow)() : {&EditField::GrowRight, &EditField::GrowLeft, &EditField::GrowBottom,
                                      &EditField::GrowTop}) {
        SetBoard(WalledBoard(20, 14));
        field->HideView();
        (field.get()->*grow)();
        const BoardPicture board = Picture();
        for (int c = 0; c < field->width; ++c) {
            EXPECT_EQ(board.front()[static_cast<size_t>(c)], '#') << c;
            EXPECT_EQ(board.back()[static_cast<size_t>(c)], '#') << c;
        }
        for (const std::string& line : board) {
            EXPECT_EQ(line.front(), '#');
            EXPECT_EQ(line.back(), '#');
        }
    }
}

TEST_F(EditFieldResizeTest, ShiftedKeysFollowTheirCellsAndLeaveTheBoardWithThem)
{
    SetBoard(RoomGrid(2, 2));
    field->aggressiveness = {{CellKey(3, 4), 1}, {CellKey(20, 14), 3}};
    field->intellect = {{CellKey(3, 4), 9}};  // the second key has no intellect yet
    // Moves the keys alone; the board holds no monsters here. On 31 by 23 cells, (20, 14) goes to
    // (30, 15), which is still the last column. The missing intellect comes out as 0.
    field->ShiftMonsterKeys(10, 1);
    EXPECT_EQ(field->aggressiveness, (std::map<std::string, int>{{CellKey(13, 5), 1}, {CellKey(30, 15), 3}}));
    EXPECT_EQ(field->intellect, (std::map<std::string, int>{{CellKey(13, 5), 9}, {CellKey(30, 15), 0}}));
    // Column 13 would become -1, so that key is dropped from both maps, while column 30 becomes 16
    // and stays.
    field->ShiftMonsterKeys(-14, 0);
    EXPECT_EQ(field->aggressiveness, (std::map<std::string, int>{{CellKey(16, 15), 3}}));
    EXPECT_EQ(field->intellect, (std::map<std::string, int>{{CellKey(16, 15), 0}}));
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
