/*
 * Measures how much a set of level grids repeats itself, and words whatever goes beyond the limits
 * as messages. Of walks the rooms and cells of each grid, collecting layouts, large rooms and hero
 * starts, and then groups, compares and sorts them into a Measure. Check takes that Measure and
 * holds it against Limits. Rooms are compared in two ways: exactly, by a list of wall codes that
 * serves as a map key, and loosely, by rows of bits that can be mirrored and shifted. A grid's
 * index in the vector is its level number, so callers must pass the levels in order and without
 * gaps.
 */
#include "tools/levels/LevelVariety.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <tuple>

namespace {

// The room size counts one of the two border lines, as the other belongs to the next room, so the
// inner cells are one fewer. A row of them has to fit into the bits of an unsigned.
constexpr int kInnerColumns = LevelGrid::kRoomColumns - 1;
constexpr int kInnerRows = LevelGrid::kRoomRows - 1;

bool IsWall(int code)
{
    return code == CellCode::SolidWall || code == CellCode::BreakableWall || code == CellCode::ReinforcedWall;
}

// The room's inner cells, row by row: the wall's code, or -1 for no wall.
std::vector<int> LayoutOf(const LevelGrid& grid, int roomColumn, int roomRow)
{
    // Anything that is not a wall becomes -1, so two rooms that differ only in their goodies give
    // equal lists and meet under one key in Of. The wall's own code is kept, so a solid and a
    // breakable wall in the same cell make different layouts.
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

// The room's inner walls of any kind, a row of bits a row (bit k: the
// k-th cell from the left).
using Walls = std::array<unsigned, kInnerRows>;

Walls WallsOf(const LevelGrid& grid, int roomColumn, int roomRow)
{
    // Walls in the first and third inner cells of a row give 1 + 4 = 5. The kind of wall is lost
    // here, unlike in LayoutOf.
    Walls walls{};
    const int left = roomColumn * LevelGrid::kRoomColumns + 1;
    const int top = roomRow * LevelGrid::kRoomRows + 1;
    for (int row = 0; row < kInnerRows; ++row)
        for (int column = 0; column < kInnerColumns; ++column)
            if (IsWall(grid.At(left + column, top + row)))
                walls[row] |= 1u << column;
    return walls;
}

int Count(const Walls& walls)
{
    int count = 0;
    for (unsigned row : walls)
        count += std::popcount(row);
    return count;
}

unsigned MirroredRow(unsigned row)
{
    // Swaps bit k with bit kInnerColumns - 1 - k, so the first cell trades places with the last,
    // and mirroring twice restores the row.
    unsigned mirrored = 0;
    for (int column = 0; column < kInnerColumns; ++column)
        if (row & (1u << column))
            mirrored |= 1u << (kInnerColumns - 1 - column);
    return mirrored;
}

// Tries each of 4 mirrorings at 3 row shifts and 5 column shifts, 60 positions in all, and keeps
// the best score. The score is the shared walls over the walls in either room: with 20 and 24
// walls of which 18 meet, it is 18 / (44 - 18), about 0.69.
LevelVariety::Overlay BestOverlay(const Walls& a, const Walls& b)
{
    LevelVariety::Overlay best;
    const int either = Count(a) + Count(b);
    // Two rooms without walls would divide zero by zero below, so they count as not alike.
    if (either == 0)
        return best;
    for (int mirror = 0; mirror < 4; ++mirror) {
        // Bit 0 of the counter mirrors left to right and bit 1 top to bottom, so 0 leaves the room
        // as it is and 3 does both.
        const bool leftRight = mirror & 1, topBottom = mirror & 2;
        Walls laid{};
        for (int row = 0; row < kInnerRows; ++row) {
            const unsigned from = b[topBottom ? kInnerRows - 1 - row : row];
            laid[row] = leftRight ? MirroredRow(from) : from;
        }
        for (int rows = -LevelVariety::kShiftRows; rows <= LevelVariety::kShiftRows; ++rows) {
            for (int columns = -LevelVariety::kShiftColumns; columns <= LevelVariety::kShiftColumns; ++columns) {
                int both = 0;
                for (int row = 0; row < kInnerRows; ++row) {
                    // Row of b that lands on this row of a. Moved down by 1, row 0 would need row
                    // -1, which does not exist, so nothing is shared there.
                    const int from = row - rows;
                    if (from < 0 || from >= kInnerRows)
                        continue;
                    // Bit 0 is the leftmost cell, so moving right is a shift to the left. The two
                    // branches are needed because shifting by a negative amount is undefined. Bits
                    // pushed beyond the last inner column meet no bit of a, and either still
                    // counts them, so moving walls out of the room cannot raise the score.
                    const unsigned moved = columns >= 0 ? laid[from] << columns : laid[from] >> -columns;
                    both += std::popcount(a[row] & moved);
                }
                // Walls in either: a's, b's, less those counted twice.
                const double alike = static_cast<double>(both) / (either - both);
                // Being strict, this keeps the first of equal positions, so a plain shift wins
                // over a mirrored one that scores the same.
                if (alike > best.alike)
                    best = {alike, columns, rows, leftRight, topBottom};
            }
        }
    }
    return best;
}

std::string Share(double share)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", share);
    return text;
}

std::string Percent(double share)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", share * 100);
    return text;
}

std::string LevelName(int level)
{
    char name[32];
    std::snprintf(name, sizeof name, "lev%04d.txt", level);
    return name;
}

std::string Moves(int count, const char* one, const char* towards, const char* away)
{
    // A count of -1 with "column", "left" and "right" gives "1 column left", and 2 gives "2
    // columns right".
    return std::to_string(std::abs(count)) + " " + one + (std::abs(count) == 1 ? " " : "s ") +
           (count < 0 ? towards : away);
}

// Shared starts by their place, the most shared first, then by place.
std::vector<LevelVariety::SharedStart> ByCount(const std::map<std::pair<int, int>, std::vector<int>>& starts)
{
    std::vector<LevelVariety::SharedStart> shared;
    for (const auto& [place, levels] : starts)
        shared.push_back({place.first, place.second, levels});
    // The map hands over the places in order of column, then row. The sort must be stable to keep
    // that order among places with equally many levels.
    std::stable_sort(shared.begin(), shared.end(),
                     [](const auto& a, const auto& b) { return a.levels.size() > b.levels.size(); });
    return shared;
}

}  // namespace

bool LevelVariety::ByTopOrBottomWall(int row)
{
    // Rows count from the room's top border line, which is row 0 and gives false. With 10 inner
    // rows the matches are 1, 2, 9 and 10.
    return row == 1 || row == 2 || row == kInnerRows - 1 || row == kInnerRows;
}

std::string LevelVariety::Name(const Room& room)
{
    return LevelName(room.level) + " room " + std::to_string(room.column) + "," + std::to_string(room.row);
}

std::string LevelVariety::Describe(const AlikeRooms& pair)
{
    const Overlay& overlay = pair.overlay;
    std::vector<std::string> how;
    if (overlay.columns != 0)
        how.push_back("moved " + Moves(overlay.columns, "column", "left", "right"));
    // "moved" is written only once: one column left and one row up read "moved 1 column left and 1
    // row up".
    if (overlay.rows != 0)
        how.push_back((how.empty() ? "moved " : "") + Moves(overlay.rows, "row", "up", "down"));
    // Mirroring both ways is the same as half a turn, so it gets a single phrase.
    if (overlay.mirroredLeftRight && overlay.mirroredTopBottom)
        how.push_back("turned round");
    else if (overlay.mirroredLeftRight)
        how.push_back("mirrored left to right");
    else if (overlay.mirroredTopBottom)
        how.push_back("mirrored top to bottom");
    std::string text = Name(pair.first) + " and " + Name(pair.second) + " share " + Share(overlay.alike) +
                       " of their walls";
    // Joins the parts with commas and a final "and". A pair that matches best unmoved and
    // unmirrored has no parts, and the text ends after the share.
    for (size_t k = 0; k < how.size(); ++k)
        text += (k == 0 ? ", the second " : k + 1 == how.size() ? " and " : ", ") + how[k];
    return text;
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
            // Kinds do not matter here: a solid wall over a breakable one counts as shared. With
            // 30 cells walled in both levels and 80 in at least one, the result is 30 / 80 =
            // 0.375.
            both += inA && inB;
            either += inA || inB;
        }
    }
    return either == 0 ? 0 : static_cast<double>(both) / either;
}

LevelVariety::Overlay LevelVariety::RoomsAlike(const LevelGrid& a, int aColumn, int aRow, const LevelGrid& b,
                                               int bColumn, int bRow)
{
    // The room columns and rows taken here count from 0, while those in a Room count from 1.
    return BestOverlay(WallsOf(a, aColumn, aRow), WallsOf(b, bColumn, bRow));
}

LevelVariety::Measure LevelVariety::Of(const std::vector<LevelGrid>& levels)
{
    Measure measure;
    std::map<std::vector<int>, std::vector<Room>> rooms;
    std::vector<std::pair<Room, Walls>> large;
    std::map<std::pair<int, int>, std::vector<int>> places, startRooms;
    for (size_t n = 0; n < levels.size(); ++n) {
        const LevelGrid& grid = levels[n];
        const int level = static_cast<int>(n);
        // The last line of the grid only closes the rooms above it, so no room starts there. With
        // kRoomRows at 11 and a height of 23, rooms start at rows 0 and 11 but not at 22. The
        // columns follow the same rule.
        for (int row = 0; row + 1 < grid.height; row += LevelGrid::kRoomRows) {
            for (int column = 0; column + 1 < grid.width; column += LevelGrid::kRoomColumns) {
                const int roomColumn = column / LevelGrid::kRoomColumns, roomRow = row / LevelGrid::kRoomRows;
                const Room room{level, roomColumn + 1, roomRow + 1};
                rooms[LayoutOf(grid, roomColumn, roomRow)].push_back(room);
                const Walls walls = WallsOf(grid, roomColumn, roomRow);
                // Small rooms are left out because a few walls are easily matched by some shift or
                // mirroring.
                if (Count(walls) >= kLargeRoom)
                    large.push_back({room, walls});
            }
        }
        for (int row = 0; row < grid.height; ++row) {
            for (int column = 0; column < grid.width; ++column) {
                if (grid.At(column, row) == CellCode::Goodie) {
                    ++measure.goodies;
                    // A goodie on a line between rooms has remainder 0, so it counts in the total
                    // but not as framed.
                    measure.framedGoodies += ByTopOrBottomWall(row % LevelGrid::kRoomRows);
                }
                if (grid.At(column, row) != CellCode::Hero)
                    continue;
                // The remainder gives the cell inside the room and the quotient the room itself,
                // which is raised by 1 to count from 1.
                places[{column % LevelGrid::kRoomColumns, row % LevelGrid::kRoomRows}].push_back(level);
                startRooms[{column / LevelGrid::kRoomColumns + 1, row / LevelGrid::kRoomRows + 1}].push_back(level);
            }
        }
    }
    for (const auto& [layout, where] : rooms) {
        std::set<int> inLevels;
        for (const Room& room : where)
            inLevels.insert(room.level);
        // A layout repeated within one level alone does not count. Once it is in two levels all
        // its rooms do: two rooms of level 3 and one of level 7 add 3 to sharedRooms.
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
            // The test for -1 lets the first pair of equal size in even when it scores 0, so a
            // pair is named whenever one exists.
            if (measure.first < 0 || alike > measure.alike) {
                measure.first = static_cast<int>(a);
                measure.second = static_cast<int>(b);
                measure.alike = alike;
            }
        }
    }
    // Rooms were collected in level order, so the first of a pair belongs to the lower level, and
    // the stable sort below keeps that order among equal scores.
    for (size_t a = 0; a < large.size(); ++a)
        for (size_t b = a + 1; b < large.size(); ++b)
            if (large[a].first.level != large[b].first.level)
                measure.alikeRooms.push_back(
                    {large[a].first, large[b].first, BestOverlay(large[a].second, large[b].second)});
    std::stable_sort(measure.alikeRooms.begin(), measure.alikeRooms.end(),
                     [](const auto& a, const auto& b) { return a.overlay.alike > b.overlay.alike; });
    measure.startPlaces = ByCount(places);
    measure.startRooms = ByCount(startRooms);
    return measure;
}

std::vector<std::string> LevelVariety::Check(const std::vector<LevelGrid>& levels, const Limits& limits)
{
    std::vector<std::string> problems;
    const Measure measure = Of(levels);
    // The count is judged for the set as a whole, so up to the limit no layout is reported, and
    // beyond it all recurring ones are.
    if (measure.sharedRooms > limits.sharedRooms) {
        problems.push_back(std::to_string(measure.sharedRooms) + " rooms have the inner walls of another level's room (at most " +
                           std::to_string(limits.sharedRooms) + "):");
        for (const std::vector<Room>& where : measure.recurring) {
            std::string message = "the inner walls of " + Name(where.front()) + " recur in";
            for (size_t k = 1; k < where.size(); ++k)
                message += (k > 1 ? ", " : " ") + Name(where[k]);
            problems.push_back(message);
        }
    }
    for (size_t a = 0; a < levels.size(); ++a) {
        for (size_t b = a + 1; b < levels.size(); ++b) {
            // Measured again because Measure keeps only the most alike pair, while here each pair
            // over the limit gets a message. Levels of different sizes score 0.
            const double alike = Alike(levels[a], levels[b]);
            if (alike > limits.mostAlike)
                problems.push_back(LevelName(static_cast<int>(a)) + " and " + LevelName(static_cast<int>(b)) +
                                   " share " + Share(alike) + " of their inner walls (at most " +
                                   Share(limits.mostAlike) + ")");
        }
    }
    for (const AlikeRooms& pair : measure.alikeRooms)
        if (pair.overlay.alike >= limits.roomsAlike)
            problems.push_back(Describe(pair) + " (less than " + Share(limits.roomsAlike) + " between rooms of " +
                               std::to_string(kLargeRoom) + " walls or more)");
    const auto levelList = [](const std::vector<int>& levels) {
        std::string list;
        for (int level : levels)
            list += (list.empty() ? "" : ", ") + LevelName(level);
        return list;
    };
    // With a limit of 10, ten levels on one cell pass and the eleventh brings a message that lists
    // them all.
    for (const SharedStart& place : measure.startPlaces)
        if (static_cast<int>(place.levels.size()) > limits.sameStartPlace)
            problems.push_back(std::to_string(place.levels.size()) + " levels start on cell " +
                               std::to_string(place.column) + "," + std::to_string(place.row) +
                               " of their room (at most " + std::to_string(limits.sameStartPlace) +
                               "): " + levelList(place.levels));
    for (const SharedStart& room : measure.startRooms)
        if (static_cast<int>(room.levels.size()) > limits.sameStartRoom)
            problems.push_back(std::to_string(room.levels.size()) + " levels start in room " +
                               std::to_string(room.column) + "," + std::to_string(room.row) + " (at most " +
                               std::to_string(limits.sameStartRoom) + "): " + levelList(room.levels));
    // A set without goodies has a share of 0, so it brings no message under a limit of 0 or more.
    if (measure.FramedShare() > limits.framedGoodies)
        problems.push_back(std::to_string(measure.framedGoodies) + " of the " + std::to_string(measure.goodies) +
                           " goodies (" + Percent(measure.FramedShare()) +
                           ") lie on the two rows inside a room's top or bottom wall (at most " +
                           Percent(limits.framedGoodies) + ")");
    return problems;
}

std::vector<std::string> LevelVariety::Check(const std::vector<LevelGrid>& levels)
{
    return Check(levels, Limits{});
}
