/*
 * Judges whether a level is fair to the player, by walking the map with LevelRoute and returning
 * one Problem for each breach found. A first pass over the cells looks at monsters, using one
 * distance table from the hero's start and, in the first episode, the cells around each monster. A
 * second pass looks at keys and exits by comparing what is reached with traps as walls and with
 * traps open. LevelRules::Check calls it once it has found a single hero and an exit he can reach,
 * so the grid is already whole and the hero lies inside it.
 */
#include "tools/levels/LevelFairness.h"

#include <cstdlib>

#include "engine/config/OConfig.h"
#include "game/CellCode.h"
#include "tools/levels/LevelEpisodes.h"
#include "tools/levels/LevelRoute.h"

namespace {

std::string Cell(int column, int row)
{
    return "(" + std::to_string(column) + ", " + std::to_string(row) + ")";
}

bool IsWall(int code)
{
    return code == CellCode::SolidWall || code == CellCode::BreakableWall || code == CellCode::ReinforcedWall;
}

bool IsDoor(int code)
{
    return code == CellCode::Door1 || code == CellCode::Door2 || code == CellCode::Door3;
}

bool IsKey(int code)
{
    return code == CellCode::Key1 || code == CellCode::Key2 || code == CellCode::Key3;
}

// Walls on both sides across or along: the hero cannot pass the monster.
bool InNarrowCorridor(const LevelGrid& grid, int column, int row)
{
    // Cells off the map count as walls, which also keeps At from being asked for a cell outside
    // the grid.
    auto wall = [&](int c, int r) { return !grid.Inside(c, r) || IsWall(grid.At(c, r)); };
    return (wall(column - 1, row) && wall(column + 1, row)) || (wall(column, row - 1) && wall(column, row + 1));
}

// The first door within distance cells across and along, or false.
bool DoorNear(const LevelGrid& grid, int column, int row, int distance, int& doorColumn, int& doorRow)
{
    // The square is scanned row by row from its top left, so the door found is the first in that
    // order, not the nearest. With distance 2 it covers 5 x 5 cells, cut off at the map's edge.
    for (int r = row - distance; r <= row + distance; ++r) {
        for (int c = column - distance; c <= column + distance; ++c) {
            if (grid.Inside(c, r) && IsDoor(grid.At(c, r))) {
                doorColumn = c;
                doorRow = r;
                return true;
            }
        }
    }
    return false;
}

}  // namespace

std::vector<LevelFairness::Problem> LevelFairness::Check(OConfig& level, const LevelGrid& grid, int heroColumn,
                                                         int heroRow, int number)
{
    std::vector<Problem> problems;
    const int start = heroRow * grid.width + heroColumn;
    // Doors are shut here, so a monster that can be reached only through a door gets -1. Traps and
    // other monsters do not lengthen the walk.
    const std::vector<int> walk = LevelRoute::Distances(grid, {start}, true);
    const bool firstEpisode = LevelEpisodes::IsFirstEpisode(number);
    for (int row = 0; row < grid.height; ++row) {
        for (int column = 0; column < grid.width; ++column) {
            if (!IsMonsterCode(grid.At(column, row)))
                continue;
            const int cell = row * grid.width + column;
            const int aggressiveness = level.GetInt(("aggressiveness." + CellKey(column, row)).c_str(), 0);
            const int steps = walk[static_cast<size_t>(cell)];
            // A monster 4 steps away is reported and one 5 steps away is not. The test for steps
            // >= 0 leaves out the unreached ones, whose -1 would otherwise pass as near.
            if (aggressiveness > 0 && steps >= 0 && steps <= kStartDistance)
                problems.push_back({"start", "the monster at " + Cell(column, row) + " acts " + std::to_string(steps) +
                                                 " cells' walk from the hero's start (at least " +
                                                 std::to_string(kStartDistance + 1) + " wanted)"});
            if (!firstEpisode)
                continue;
            int doorColumn = 0, doorRow = 0;
            // One message at most comes from this pair: a monster in a corridor is not also tested
            // for a door.
            if (InNarrowCorridor(grid, column, row))
                problems.push_back({"corridor", "the monster at " + Cell(column, row) +
                                                    " stands in a one-cell-wide corridor (first episode)"});
            else if (DoorNear(grid, column, row, kDoorDistance, doorColumn, doorRow))
                problems.push_back({"door", "the monster at " + Cell(column, row) + " stands within " +
                                                std::to_string(kDoorDistance) + " cells of the door at " +
                                                Cell(doorColumn, doorRow) + " (first episode)"});
        }
    }

    // The two searches differ only in how they treat traps, so a cell in overTraps but not in
    // onFoot needs a trap crossed to get there.
    const std::vector<bool> onFoot = LevelRoute::Reached(grid, heroColumn, heroRow, true);
    const std::vector<bool> overTraps = LevelRoute::Reached(grid, heroColumn, heroRow, false);
    bool exitOnFoot = false;
    for (int row = 0; row < grid.height; ++row) {
        for (int column = 0; column < grid.width; ++column) {
            const int code = grid.At(column, row);
            const size_t cell = static_cast<size_t>(row * grid.width + column);
            if (code == CellCode::Exit && onFoot[cell])
                exitOnFoot = true;
            if (!IsKey(code) || onFoot[cell])
                continue;
            problems.push_back({"key", "the key at " + Cell(column, row) +
                                           (overTraps[cell] ? " is reached only over a trap"
                                                            : " cannot be reached (walls or doors in the way)")});
        }
    }
    // One exit reached on foot is enough, even if others lie behind traps. The second test keeps
    // an exit that is walled off altogether from being blamed on a trap.
    if (!exitOnFoot && LevelRoute::ExitReachable(grid, heroColumn, heroRow))
        problems.push_back({"exit", "the exit is reached only over a trap"});
    return problems;
}
