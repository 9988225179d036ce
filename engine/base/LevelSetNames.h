#pragma once

#include <string_view>

// How the two level sets name their files: the set's folder, "/lev", the
// level's number in four digits, ".cfg" ("levels/lev0000.cfg",
// "custom/lev0012.cfg"). Both folder names have six characters, so the
// number always stands at characters 10 to 13.
struct LevelSetNames {
    static constexpr std::string_view StandardSet = "levels";  // shipped with the game
    static constexpr std::string_view CustomSet = "custom";    // the player's own, in the player directory
    static constexpr int NumberDigits = 4;
    // The highest number four digits hold. The custom set keeps it free:
    // it holds at most 9999 levels, 0000 to 9998.
    static constexpr int HighestNumber = 9999;
};

static_assert(LevelSetNames::StandardSet.size() == LevelSetNames::CustomSet.size());
