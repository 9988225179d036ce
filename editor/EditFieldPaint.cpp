// Painting and erasing cells of the board.
#include "editor/EditField.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "editor/AProgressBar.h"
#include "editor/ImageList.h"
#include "engine/screen/OEngine.h"
#include "game/CellCode.h"

namespace {

constexpr int TileSize = 48;
// Far beyond any window: a stroke's line stays a few thousand cells long.
constexpr int FarPoint = 1 << 16;

// What an author sees of a cell: its code and a monster's settings (-1 none).
struct CellState {
    int code;
    int aggressiveness;
    int intellect;
    bool operator==(const CellState&) const = default;
};

int SettingOf(const std::map<std::string, int>& settings, const std::string& key)
{
    const auto found = settings.find(key);
    return found == settings.end() ? -1 : found->second;
}

}  // namespace

int EditField::CodeAt(int column, int row)
{
    if (!Contains(column, row))
        return CellCode::Floor;
    const OMapObject* object = CellAt(column, row);
    return object ? object->code : CellCode::Floor;
}

bool EditField::CellOfPoint(int x, int y, int& column, int& row) const
{
    CellUnder(x, y, column, row);
    return CellInView(column, row) && Contains(column, row);
}

void EditField::CellUnder(int x, int y, int& column, int& row) const
{
    // Pointer positions from far outside the window stay within reach of int.
    const auto floorDiv = [](int value, int by) { return value >= 0 ? value / by : -((-value + by - 1) / by); };
    const int cell = TileSize / zoom;
    column = floorDiv(std::clamp(x, -FarPoint, FarPoint) - originX, cell) + viewColumn;
    row = floorDiv(std::clamp(y, -FarPoint, FarPoint) - originY, cell) + viewRow;
}

void EditField::PaintAt(int x, int y)
{
    int column = 0;
    int row = 0;
    CellUnder(x, y, column, row);
    PaintCell(column, row);
}

void EditField::PaintStrokeTo(int x, int y)
{
    int toColumn = 0;
    int toRow = 0;
    CellUnder(x, y, toColumn, toRow);
    // The cells of the straight line between the two cells (Bresenham),
    // the first painted already or off the board.
    int column = strokeColumn;
    int row = strokeRow;
    const int dx = std::abs(toColumn - column);
    const int dy = -std::abs(toRow - row);
    const int stepX = column < toColumn ? 1 : -1;
    const int stepY = row < toRow ? 1 : -1;
    int error = dx + dy;
    while (column != toColumn || row != toRow) {
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            column += stepX;
        }
        if (twice <= dx) {
            error += dx;
            row += stepY;
        }
        PaintCell(column, row);
    }
    strokeColumn = toColumn;
    strokeRow = toRow;
}

void EditField::PaintCell(int column, int row)
{
    if (!CellInView(column, row))
        return;
    if (column <= 0 || row <= 0 || column >= width - 1 || row >= height - 1)
        return;
    const std::vector<int>& codes = CodesOf(activePalette);
    const ImageList* palette = PaletteOf(activePalette);
    const int selected = palette ? palette->selected : 0;
    // A palette without codes paints nothing.
    if (selected < 0 || static_cast<size_t>(selected) >= codes.size())
        return;
    PlaceCode(column, row, codes[static_cast<size_t>(selected)]);
}

void EditField::EmptyCell(int column, int row)
{
    if (!Contains(column, row))
        return;
    OMapObject*& cell = cells[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)];
    if (cell) {
        if (cell->clip && InView(cell) && engine)
            engine->RemoveClip(cell->clip, true);
        cell->clip = nullptr;
        delete cell;
        cell = nullptr;
    }
    const std::string key = CellKey(column, row);
    aggressiveness.erase(key);
    intellect.erase(key);
}

void EditField::PlaceCode(int column, int row, int code)
{
    if (!Contains(column, row))
        return;
    const std::string key = CellKey(column, row);
    const auto stateNow = [&] {
        return CellState{CodeAt(column, row), SettingOf(aggressiveness, key), SettingOf(intellect, key)};
    };
    const CellState before = stateNow();
    EmptyCell(column, row);
    // Floor is an empty cell, and a code outside the table is no cell at all.
    if (drawMode != 0 && code != CellCode::Floor && IsCellCode(code))
        PutObject(column, row, code);
    // Painting a cell as it was loses nothing.
    if (stateNow() != before)
        changed = 1;
}

void EditField::PutObject(int column, int row, int code)
{
    OMapObject* object = CreateObject(code);
    if (code == CellCode::Hero) {
        for (int r = 0; r < height; ++r) {
            for (int c = 0; c < width; ++c) {
                const OMapObject* other = CellAt(c, r);
                if (other && other->code == CellCode::Hero)
                    EmptyCell(c, r);
            }
        }
    }
    object->column = column;
    object->row = row;
    pendingAdditions.push_back(object);
    if (activePalette == PaletteLayer::Enemies) {
        const std::string key = CellKey(column, row);
        aggressiveness[key] = aggressivenessBar ? aggressivenessBar->value : 0;
        intellect[key] = intellectBar ? intellectBar->value : 0;
    }
    FlushPending();
}
