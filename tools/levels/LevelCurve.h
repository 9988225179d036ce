#pragma once

#include <string>
#include <vector>

#include "tools/levels/LevelDifficulty.h"

// How the standard set's difficulty (LevelDifficulty) runs: within an
// episode each level is harder than the one before, and its exam a clear
// step up, at least kExamStep times the figure of the level before; after
// an exam the next episode opens easier again, but above where the last
// one opened, and its exam above the last exam. Every level, the gentlest
// included, is a walk of at least kShortestRoute steps to its exit.
class LevelCurve {
public:
    static constexpr double kExamStep = 1.2;
    static constexpr int kShortestRoute = 50;

    // One message for every level out of the curve; by level number.
    static std::vector<std::string> Check(const std::vector<LevelDifficulty>& levels);
};
