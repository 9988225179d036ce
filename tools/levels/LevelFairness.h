#pragma once

#include <string>
#include <vector>

#include "tools/levels/LevelGrid.h"

class OConfig;

// What a standard level owes the player, since a touch of a monster or of
// an active trap kills at once:
// - no monster that acts (aggressiveness above 0) within kStartDistance
//   cells' walk of the hero's start;
// - every key and the exit reachable with every trap taken for a wall;
// - in the first episode, no monster in a one-cell-wide corridor, nor
//   within kDoorDistance cells (across or along) of a door.
class LevelFairness {
public:
    static constexpr int kStartDistance = 4;
    static constexpr int kDoorDistance = 2;

    struct Problem {
        const char* rule;
        std::string message;
    };

    // The level's monsters' settings are read from its tree; grid is its
    // map, the hero starting at heroColumn, heroRow.
    static std::vector<Problem> Check(OConfig& level, const LevelGrid& grid, int heroColumn, int heroRow, int number);
};
