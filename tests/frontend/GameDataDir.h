#pragma once

#include <string>

#include "tests/support/ScratchDir.h"

// A scratch folder holding a copy of the game data set the build wrote,
// made the working directory (where the game looks for its data) until the
// object goes; the previous working directory comes back then.
class GameDataDir {
public:
    GameDataDir();
    ~GameDataDir();
    GameDataDir(const GameDataDir&) = delete;
    GameDataDir& operator=(const GameDataDir&) = delete;

    const ScratchDir& Dir() const { return dir; }
    void Remove(const std::string& path) const;
    // Keeps only the first half of the file.
    void Truncate(const std::string& path) const;

private:
    ScratchDir dir;
    std::string previous;
};
