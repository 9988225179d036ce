#include "tools/levels/LevelVariety.h"

#include <algorithm>
#include <cstdio>
#include <tuple>
#include <map>
#include <set>

namespace {

bool IsWall(int code)
{
    return code == CellCode::SolidWall || code == CellCode::BreakableWall || code == CellCode::ReinforcedWall;
}

// The room's inner cells, row by row: the wall's code, or -1 for no wall.
std::vector<int> LayoutOf(const LevelGrid& grid, int roomColumn, int roomRow)
{
    std::vector<int> layout;
    const int left = roomColumn * LevelGrid::kRoomColumns;
    const int top = roomRow * LevelGrid::kRoomRows;
    for (int row = top + 1; row < top + LevelGrid::kRoomRows; ++row) {
        for (int column = left + 1; column < left + LevelGrid::kRoomColumns; ++column) {
            const int code = grid.At(column, row);
            layout.push_back(IsWall(code) ? code : -1);
        }
    }
    return layout;
}

std::string Share(double share)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", share);
    return text;
}

}  // namespace

std::string LevelVariety::Name(const Room& room)
{
    char name[48];
    std::snprintf(name, sizeof name, "lev%04d.txt room %d,%d", room.level, room.column, room.row);
    return name;
}

double LevelVariety::Alike(const LevelGrid& a, const LevelGrid& b)
{
    if (a.width != b.width || a.height != b.height)
        return 0;
    int both = 0, either = 0;
    for (int row = 0; row < a.height; ++row) {
        for (int column = 0; column < a.width; ++column) {
            if (a.OnBorder(column, row))
                continue;
            const bool inA = IsWall(a.At(column, row));
            const bool inB = IsWall(b.At(column, row));
            both += inA && inB;
            either += inA || inB;
        }
    }
    return either == 0 ? 0 : static_cast<double>(both) / either;
}

LevelVariety::Measure LevelVariety::Of(const std::vector<LevelGrid>& levels)
{
    Measure measure;
    std::map<std::vector<int>, std::vector<Room>> rooms;
    for (size_t n = 0; n < levels.size(); ++n) {
        const LevelGrid& grid = levels[n];
        for (int row = 0; row + 1 < grid.height; row += LevelGrid::kRoomRows)
            for (int column = 0; column + 1 < grid.width; column += LevelGrid::kRoomColumns)
                rooms[LayoutOf(grid, column / LevelGrid::kRoomColumns, row / LevelGrid::kRoomRows)].push_back(
                    {static_cast<int>(n), column / LevelGrid::kRoomColumns + 1, row / LevelGrid::kRoomRows + 1});
    }
    for (const auto& [layout, where] : rooms) {
        std::set<int> inLevels;
        for (const Room& room : where)
            inLevels.insert(room.level);
        if (inLevels.size() < 2)
            continue;
        measure.recurring.push_back(where);
        measure.sharedRooms += static_cast<int>(where.size());
    }
    // By the level and room each first recurs in, rather than by layout.
    std::sort(measure.recurring.begin(), measure.recurring.end(), [](const auto& a, const auto& b) {
        const Room& x = a.front();
        const Room& y = b.front();
        return std::tie(x.level, x.row, x.column) < std::tie(y.level, y.row, y.column);
    });
    for (size_t a = 0; a < levels.size(); ++a) {
        for (size_t b = a + 1; b < levels.size(); ++b) {
            if (levels[a].width != levels[b].width || levels[a].height != levels[b].height)
                continue;
            const double alike = Alike(levels[a], levels[b]);
            if (measure.first < 0 || alike > measure.alike) {
                measure.first = static_cast<int>(a);
                measure.second = static_cast<int>(b);
                measure.alike = alike;
            }
        }
    }
    return measure;
}

std::vector<std::string> LevelVariety::Check(const std::vector<LevelGrid>& levels, int sharedRooms, double mostAlike)
{
    std::vector<std::string> problems;
    const Measure measure = Of(levels);
    if (measure.sharedRooms > sharedRooms) {
        problems.push_back(std::to_string(measure.sharedRooms) + " rooms have the inner walls of another level's room (at most " +
                           std::to_string(sharedRooms) + "):");
        for (const std::vector<Room>& where : measure.recurring) {
            std::string message = "the inner walls of " + Name(where.front()) + " recur in";
            for (size_t k = 1; k < where.size(); ++k)
                message += (k > 1 ? ", " : " ") + Name(where[k]);
            problems.push_back(message);
        }
    }
    for (size_t a = 0; a < levels.size(); ++a) {
        for (size_t b = a + 1; b < levels.size(); ++b) {
            const double alike = Alike(levels[a], levels[b]);
            if (alike > mostAlike) {
                char names[64];
                std::snprintf(names, sizeof names, "lev%04zu.txt and lev%04zu.txt", a, b);
                problems.push_back(std::string(names) + " share " + Share(alike) + " of their inner walls (at most " +
                                   Share(mostAlike) + ")");
            }
        }
    }
    return problems;
}
