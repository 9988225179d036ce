#pragma once

#include <string>
#include <vector>

// How the standard set's difficulty figures (LevelDifficulty) run: within
// an episode each level is harder than the one before; after an exam the
// next episode opens easier again, but above where the last one opened,
// and its exam above the last exam.
class LevelCurve {
public:
    // One message for every level out of the curve; figures by level number.
    static std::vector<std::string> Check(const std::vector<int>& figures);
};
