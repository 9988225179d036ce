#pragma once

#include <vector>

#include "tools/levels/LevelGrid.h"

// Walks over a level's map from the hero's start: a search over the cells
// and the keys held, since a door lets him through only once he holds its
// key, and a key stays his once picked up. Solid, breakable and reinforced
// walls stop him (a level must not ask him to shoot his way out); pick-ups
// and monsters do not; traps do only when asked to (a fair level never
// makes him cross one).
class LevelRoute {
public:
    static bool ExitReachable(const LevelGrid& grid, int startColumn, int startRow);
    // The cells of a shortest walk from the start into an exit, the start
    // first; empty when no walk gets there.
    static std::vector<int> ShortestRoute(const LevelGrid& grid, int startColumn, int startRow, bool trapsStop);
    // Whether each cell (row by row) is reached with some set of keys.
    static std::vector<bool> Reached(const LevelGrid& grid, int startColumn, int startRow, bool trapsStop);
    // Steps from the nearest of the cells to every cell (-1 unreached),
    // walls stopping the way, doors only when shut is set.
    static std::vector<int> Distances(const LevelGrid& grid, const std::vector<int>& from, bool doorsShut);
    // A wall, or a door whose key is not held (keys: bit 0 Key1 .. bit 2 Key3).
    static bool Blocks(int code, unsigned keys);
};
