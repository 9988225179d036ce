#pragma once

#include <string>

#include "tests/support/ScratchDir.h"

// The data set the data builder makes, written once into a scratch folder
// that is the working directory (where the game looks for its data) while
// the object lives; the player's files go to a folder of their own.
class GameDataBench {
public:
    GameDataBench();
    ~GameDataBench();
    GameDataBench(const GameDataBench&) = delete;
    GameDataBench& operator=(const GameDataBench&) = delete;

    // The standard level with the most cells, e.g. "levels/lev0007.cfg".
    std::string LargestStandardLevel() const;

private:
    ScratchDir data;
    ScratchDir player;
    std::string previousDirectory;
    std::string previousPlayerDirectory;
};
