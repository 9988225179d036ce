// Growing and shrinking the board by whole rooms, and the monster settings
// that move with their cells.
#include "editor/EditField.h"

#include "game/CellCode.h"

namespace {

// Columns and rows of a room between the border lines it shares.
constexpr int RoomStepX = 15;
constexpr int RoomStepY = 11;

}  // namespace

// A row of n rooms is 15n + 1 cells wide, because neighbours share a border line: 16, 31 and 46
// pass. A width of 20 leaves 19 % 15 = 4 and fails, so that board cannot be shrunk sideways.
bool EditField::WholeRoomsWide() const
{
    return width >= RoomStepX + 1 && (width - 1) % RoomStepX == 0;
}

bool EditField::WholeRoomsHigh() const
{
    return height >= RoomStepY + 1 && (height - 1) % RoomStepY == 0;
}

// Replaces whatever the cell holds. EmptyCell goes first: it frees the old object and erases the
// cell's monster settings, which would otherwise outlive the monster. The wall is written straight
// into the grid, not through pendingAdditions.
void EditField::WallCell(int column, int row)
{
    EmptyCell(column, row);
    // EmptyCell makes this check only for itself; here it guards the index below.
    if (!Contains(column, row))
        return;
    OMapObject* wall = CreateObject(CellCode::SolidWall);
    wall->column = column;
    wall->row = row;
    cells[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)] = wall;
}

// Moves the objects by (dx, dy) into a grid of the new size and deletes those that land outside
// it. With dx = 15 column 0 becomes column 15; with dx = -15 columns 0 to 14 are lost and column
// 15 becomes column 0. New cells start empty, so the callers add the walls.
void EditField::Regrid(int newWidth, int newHeight, int dx, int dy)
{
    // Cells that move keep no clip: the caller shows the view again.
    HideView();
    std::vector<OMapObject*> grid(static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight), nullptr);
    for (OMapObject* object : cells) {
        if (!object)
            continue;
        const int c = object->column + dx;
        const int r = object->row + dy;
        if (c < 0 || r < 0 || c >= newWidth || r >= newHeight) {
            delete object;
            continue;
        }
        object->column = c;
        object->row = r;
        // The row stride is the new width, so even an object that does not move can get another
        // index.
        grid[static_cast<size_t>(r) * static_cast<size_t>(newWidth) + static_cast<size_t>(c)] = object;
    }
    // The old vector holds bare pointers, each already moved or deleted, so it can simply go out
    // of scope.
    cells.swap(grid);
    width = newWidth;
    // Both sizes must be set before the keys are shifted, as ShiftMonsterKeys tests against them.
    height = newHeight;
    // Settings of cells that left the board go with them.
    ShiftMonsterKeys(dx, dy);
}

// A board the map would refuse could not be played nor opened again.
void EditField::GrowRight()
{
    if (width + RoomStepX > MaxWidth)
        return;
    // The old right border stays and becomes the line between the rooms, so walls start one column
    // after it. Growing from 16 to 31 fills columns 16 to 30, with the new border at 30.
    const int oldWidth = width;
    Regrid(width + RoomStepX, height, 0, 0);
    for (int r = 0; r < height; ++r) {
        for (int c = oldWidth; c < width; ++c) {
            if (c == width - 1 || r % RoomStepY == 0 || r == height - 1)
                WallCell(c, r);
        }
    }
}

void EditField::GrowLeft()
{
    if (width + RoomStepX > MaxWidth)
        return;
    // The old left border lands on column 15 as the shared line, which is why the loop below stops
    // before it.
    Regrid(width + RoomStepX, height, RoomStepX, 0);
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < RoomStepX; ++c) {
            if (c == 0 || r % RoomStepY == 0 || r == height - 1)
                WallCell(c, r);
        }
    }
}

void EditField::GrowBottom()
{
    if (height + RoomStepY > MaxHeight)
        return;
    // From 12 rows to 23, row 11 stays as the dividing line and row 22 becomes the bottom border.
    const int oldHeight = height;
    Regrid(width, height + RoomStepY, 0, 0);
    for (int r = oldHeight; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            if (r == height - 1 || c % RoomStepX == 0 || c == width - 1)
                WallCell(c, r);
        }
    }
}

void EditField::GrowTop()
{
    if (height + RoomStepY > MaxHeight)
        return;
    Regrid(width, height + RoomStepY, 0, RoomStepY);
    for (int r = 0; r < RoomStepY; ++r) {
        for (int c = 0; c < width; ++c) {
            if (r == 0 || c % RoomStepX == 0 || c == width - 1)
                WallCell(c, r);
        }
    }
}

// The removed rooms take the border line they shared with the rest along:
// it is rebuilt as solid wall.
void EditField::ShrinkRight()
{
    // At least one room must remain, and a width that is not whole rooms would be cut through the
    // middle of one.
    if (width <= RoomStepX + 1 || !WholeRoomsWide())
        return;
    Regrid(width - RoomStepX, height, 0, 0);
    for (int r = 0; r < height; ++r)
        WallCell(width - 1, r);
}

void EditField::ShrinkLeft()
{
    if (width <= RoomStepX + 1 || !WholeRoomsWide())
        return;
    // The shift drops columns 0 to 14 and brings the shared line to column 0, where it is walled
    // anew.
    Regrid(width - RoomStepX, height, -RoomStepX, 0);
    for (int r = 0; r < height; ++r)
        WallCell(0, r);
}

void EditField::ShrinkBottom()
{
    if (height <= RoomStepY + 1 || !WholeRoomsHigh())
        return;
    Regrid(width, height - RoomStepY, 0, 0);
    for (int c = 0; c < width; ++c)
        WallCell(c, height - 1);
}

void EditField::ShrinkTop()
{
    if (height <= RoomStepY + 1 || !WholeRoomsHigh())
        return;
    Regrid(width, height - RoomStepY, 0, -RoomStepY);
    for (int c = 0; c < width; ++c)
        WallCell(c, 0);
}

// The column and row are part of the key text, so moved settings need new keys. They are collected
// in fresh maps, so that a moved key cannot overwrite one still to be read.
void EditField::ShiftMonsterKeys(int dx, int dy)
{
    std::map<std::string, int> movedAggressiveness;
    std::map<std::string, int> movedIntellect;
    for (const auto& [key, value] : aggressiveness) {
        int column = 0;
        int row = 0;
        if (!ParseCellKey(key, column, row))
            continue;
        column += dx;
        row += dy;
        if (column < 0 || row < 0 || column >= width || row >= height)
            continue;
        const std::string moved = CellKey(column, row);
        // The aggressiveness map leads: a cell without an intellect entry gets 0, and an intellect
        // entry without aggressiveness is dropped.
        const auto it = intellect.find(key);
        movedAggressiveness[moved] = value;
        movedIntellect[moved] = it == intellect.end() ? 0 : it->second;
    }
    aggressiveness.swap(movedAggressiveness);
    intellect.swap(movedIntellect);
}
