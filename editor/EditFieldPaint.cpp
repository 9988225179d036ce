// Painting and erasing cells of the board.
#include "editor/EditField.h"

#include <map>
#include <string>

#include "editor/AProgressBar.h"
#include "editor/ImageList.h"
#include "engine/screen/OEngine.h"
#include "game/CellCode.h"

namespace {

constexpr int ViewWidth = 624;
constexpr int ViewHeight = 576;
constexpr int TileSize = 48;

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
    if (x < originX || x >= originX + ViewWidth || y < originY || y >= originY + ViewHeight)
        return false;
    const int cell = TileSize / zoom;
    column = (x - originX) / cell + viewColumn;
    row = (y - originY) / cell + viewRow;
    return column >= 0 && row >= 0 && column < width && row < height;
}

void EditField::PaintAt(int x, int y)
{
    int column = 0;
    int row = 0;
    if (!CellOfPoint(x, y, column, row))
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
