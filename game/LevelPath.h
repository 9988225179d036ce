#pragma once

#include <string>
#include <string_view>

// Level files are named by their set, "levels" (the standard set) or
// "custom" (the player's), followed by "/lev%04d.cfg": the number always
// stands at characters 10 to 13 (LevelSetNames).

std::string LevelPathOf(std::string_view set, int number);

// The number at characters 10 to 13 of path; -1 when they are not four digits.
int LevelNumberOf(const std::string& path);

// Whether a path taken from outside input (a saved game, a demo file) names
// a level file of one of the two sets: exactly "levels/levNNNN.cfg" or
// "custom/levNNNN.cfg". Nothing else is ever opened for such a path.
bool IsLevelSetPath(const std::string& path);

// Exactly "custom/levNNNN.cfg".
bool IsCustomLevelPath(const std::string& path);
