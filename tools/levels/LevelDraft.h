#pragma once

#include <map>
#include <string>

#include "engine/config/OConfig.h"
#include "tools/levels/LevelGrid.h"

// A standard level as its text source gives it, ready to become a level
// file of the set "levels".
struct LevelDraft {
    struct Settings {
        int aggressiveness = 0;  // 0 .. 4
        int intellect = 0;       // 0 .. 9
    };

    int number = 0;  // its place in the set: levels/lev%04d.cfg
    std::string theme;
    std::string author;
    LevelGrid grid;
    std::map<std::string, Settings> monsters;  // by CellKey of the start cell

    // The level file's tree: "level.map" (separator ','), "level.width",
    // "level.theme", "level.ownername", the monsters' "aggressiveness." and
    // "intellect." keys, "editor.set" "levels" and "editor.num".
    OConfig ToConfig() const;
    // The path of its file in the data set.
    std::string Path() const;
};

// The path of standard level number n: "levels/lev%04d.cfg".
std::string StandardLevelPath(int number);
