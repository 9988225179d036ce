#pragma once

#include <vector>

#include "game/CellCode.h"
#include "game/FieldGeometry.h"

// A level's map: width x height cell codes, row by row from the top left.
// Rooms are 14 x 10 cells inside wall lines that neighbours share, a line
// every 15 columns and 11 rows (FieldGeometry), so a level is 16 + 15 k
// cells wide and 12 + 11 m high.
struct LevelGrid {
    static constexpr int kRoomColumns = FieldGeometry::RoomColumns;
    static constexpr int kRoomRows = FieldGeometry::RoomRows;

    int width = 0;
    int height = 0;
    std::vector<int> codes;

    int At(int column, int row) const { return codes[static_cast<size_t>(row) * width + column]; }
    bool Inside(int column, int row) const { return column >= 0 && row >= 0 && column < width && row < height; }
    bool OnOuterRing(int column, int row) const
    {
        return column == 0 || row == 0 || column == width - 1 || row == height - 1;
    }
    // On a wall line shared by two rooms (not the outer ring).
    bool OnInnerColumnLine(int column) const
    {
        return column > 0 && column < width - 1 && column % kRoomColumns == 0;
    }
    bool OnInnerRowLine(int row) const { return row > 0 && row < height - 1 && row % kRoomRows == 0; }
    bool OnBorder(int column, int row) const
    {
        return OnOuterRing(column, row) || OnInnerColumnLine(column) || OnInnerRowLine(row);
    }
    static bool IsValidWidth(int w) { return w >= 16 && (w - 16) % kRoomColumns == 0; }
    static bool IsValidHeight(int h) { return h >= 12 && (h - 12) % kRoomRows == 0; }
};

inline bool IsMonsterCode(int code)
{
    return MonsterTypeIndex(code) >= 0;
}
