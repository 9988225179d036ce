/*
 * Finds ways through a level with two breadth-first walks. Search works on states, a cell together
 * with the keys held, and records for each state the one before it; ShortestRoute follows that
 * record back from an exit, and Reached folds the states into cells. Distances is a plainer walk
 * over cells alone, in which keys are never picked up and doors are either all shut or all open.
 * Both walks ask Blocks whether a cell can be entered.
 */
#include "tools/levels/LevelRoute.h"

#include <deque>
#include <vector>

namespace {

// Three keys, each held or not, make 2 x 2 x 2 = 8 sets, numbered 0 to 7. The number 7 has all
// three bits set and opens every door.
constexpr unsigned kKeySets = 8;
constexpr unsigned kAllKeys = 7;
constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// A key and its door share one bit, so the same function serves for picking up and for unlocking.
unsigned KeyBit(int code)
{
    switch (code) {
    case CellCode::Key1:
    case CellCode::Door1:
        return 1;
    case CellCode::Key2:
    case CellCode::Door2:
        return 2;
    case CellCode::Key3:
    case CellCode::Door3:
        return 4;
    default:
        return 0;
    }
}

bool IsKey(int code)
{
    return code == CellCode::Key1 || code == CellCode::Key2 || code == CellCode::Key3;
}

// Breadth first over (cell, keys held); each state reached keeps the state
// it was reached from (-1 for the start, -2 unreached). Stops at the first
// exit when exitIndex is given.
std::vector<long> Search(const LevelGrid& grid, int startColumn, int startRow, bool trapsStop, long* exitIndex)
{
    std::vector<long> from(grid.codes.size() * kKeySets, -2);
    // Set before the start is tested, so a start outside the map also leaves the caller with -1,
    // meaning no exit.
    if (exitIndex)
        *exitIndex = -1;
    if (!grid.Inside(startColumn, startRow))
        return from;
    auto index = [&](int column, int row, unsigned keys) {
        // Packs cell and keys into one number. In a map 16 wide, column 2, row 1 with keys 5 gives
        // (16 + 2) * 8 + 5 = 149; dividing by 8 gives back cell 18 and keys 5, and 18 gives back
        // column 2, row 1.
        return (static_cast<long>(row) * grid.width + column) * static_cast<long>(kKeySets) + keys;
    };
    std::deque<long> queue;
    from[static_cast<size_t>(index(startColumn, startRow, 0))] = -1;
    queue.push_back(index(startColumn, startRow, 0));
    while (!queue.empty()) {
        const long at = queue.front();
        queue.pop_front();
        const long cell = at / static_cast<long>(kKeySets);
        const unsigned keys = static_cast<unsigned>(at % static_cast<long>(kKeySets));
        const int column = static_cast<int>(cell % grid.width);
        const int row = static_cast<int>(cell / grid.width);
        // States leave the queue in order of steps walked, so the first exit taken out is a
        // nearest one.
        if (grid.At(column, row) == CellCode::Exit) {
            if (exitIndex) {
                *exitIndex = at;
                return from;
            }
            continue;  // the exit ends the level: no way goes through it
        }
        for (const auto& step : kSteps) {
            const int c = column + step[0];
            const int r = row + step[1];
            if (!grid.Inside(c, r))
                continue;
            const int code = grid.At(c, r);
            // The door is tested against the keys held before the step, so a key has to be picked
            // up on an earlier cell.
            if (LevelRoute::Blocks(code, keys) || (trapsStop && code == CellCode::Trap))
                continue;
            // Stepping on a key leads to a state with its bit added. That state is new even where
            // the cell was seen before without the key, which lets the hero turn back over his own
            // steps towards a door.
            const long next = index(c, r, IsKey(code) ? keys | KeyBit(code) : keys);
            if (from[static_cast<size_t>(next)] != -2)
                continue;
            // A state is marked when it is queued, not when it is taken out, so it enters the
            // queue only once and keeps its shortest way.
            from[static_cast<size_t>(next)] = at;
            queue.push_back(next);
        }
    }
    return from;
}

}  // namespace

bool LevelRoute::Blocks(int code, unsigned keys)
{
    switch (code) {
    case CellCode::SolidWall:
    case CellCode::BreakableWall:
    case CellCode::ReinforcedWall:
        return true;
    case CellCode::Door1:
    case CellCode::Door2:
    case CellCode::Door3:
        return (keys & KeyBit(code)) == 0;
    default:
        return false;
    }
}

bool LevelRoute::ExitReachable(const LevelGrid& grid, int startColumn, int startRow)
{
    return !ShortestRoute(grid, startColumn, startRow, false).empty();
}

std::vector<int> LevelRoute::ShortestRoute(const LevelGrid& grid, int startColumn, int startRow, bool trapsStop)
{
    long exit = -1;
    const std::vector<long> from = Search(grid, startColumn, startRow, trapsStop, &exit);
    std::vector<int> route;
    // Goes from the exit back to the start, whose -1 ends the loop, and puts each cell in front so
    // that the start comes first. With no exit the loop does not run and the route is empty. A
    // cell may appear twice when the way leads to a key and back.
    for (long at = exit; at >= 0; at = from[static_cast<size_t>(at)])
        route.insert(route.begin(), static_cast<int>(at / static_cast<long>(kKeySets)));
    return route;
}

std::vector<bool> LevelRoute::Reached(const LevelGrid& grid, int startColumn, int startRow, bool trapsStop)
{
    const std::vector<long> from = Search(grid, startColumn, startRow, trapsStop, nullptr);
    std::vector<bool> reached(grid.codes.size(), false);
    // Eight states in a row belong to one cell, so dividing by 8 finds it; one reached state is
    // enough.
    for (size_t state = 0; state < from.size(); ++state)
        if (from[state] != -2)
            reached[state / kKeySets] = true;
    return reached;
}

std::vector<int> LevelRoute::Distances(const LevelGrid& grid, const std::vector<int>& from, bool doorsShut)
{
    std::vector<int> distance(grid.codes.size(), -1);
    std::deque<int> queue;
    for (int cell : from) {
        // Starting cells outside the map and repeated ones are skipped. What a starting cell holds
        // is not tested, so the walk may begin on a wall or a monster.
        if (cell >= 0 && static_cast<size_t>(cell) < distance.size() && distance[static_cast<size_t>(cell)] < 0) {
            distance[static_cast<size_t>(cell)] = 0;
            queue.push_back(cell);
        }
    }
    while (!queue.empty()) {
        const int at = queue.front();
        queue.pop_front();
        const int column = at % grid.width;
        const int row = at / grid.width;
        for (const auto& step : kSteps) {
            const int c = column + step[0];
            const int r = row + step[1];
            if (!grid.Inside(c, r))
                continue;
            const int next = r * grid.width + c;
            // No keys held means all doors are shut, all keys held means all are open. Traps and
            // exits are walked over here, unlike in Search.
            if (distance[static_cast<size_t>(next)] >= 0 || Blocks(grid.At(c, r), doorsShut ? 0u : kAllKeys))
                continue;
            distance[static_cast<size_t>(next)] = distance[static_cast<size_t>(at)] + 1;
            queue.push_back(next);
        }
    }
    return distance;
}
