#pragma once

#include <vector>

// A standard level's text source, as built into the program.
struct LevelSourceFile {
    const char* name;  // "lev0003.txt"
    const char* text;
};

// The sources tools/levels/lev*.txt, in the order of their names.
const std::vector<LevelSourceFile>& StandardLevelSources();
