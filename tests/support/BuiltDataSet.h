#pragma once

#include <string>

// The game data set as the build wrote it (the game-data target): tests that
// need the real data read it from disk instead of building it again in each
// test process, which takes seconds, more under the sanitizers.

// The folder: ZORBLAT2_GAME_DATA when set, else ZORBLAT2_BINARY_DIR/game.
// Throws std::runtime_error when it holds no main configuration.
std::string BuiltDataSetDir();

// Copies every file of the built data set into dir, keeping the folders.
void CopyBuiltDataSet(const std::string& dir);
