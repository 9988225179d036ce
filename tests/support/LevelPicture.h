#pragma once

#include <string>
#include <vector>

class OConfig;

// A level drawn as text, one string per row, one character per cell:
// '#' wall, '.' floor, 'g' goodie, 'H' hero, 'B' breakable wall, 'P' pad,
// 'D' door, 'T' trap, 'b' bullet, 'M' monster (the codes of TestCode).
using LevelPicture = std::vector<std::string>;

// A room of columns x rows cells: walls on the border, floor inside.
LevelPicture WalledRoom(int columns, int rows);
// The cell codes of the picture, row by row.
std::vector<int> PictureCodes(const LevelPicture& picture);
// Stores the picture as prefix.map and prefix.width.
void StoreLevel(OConfig& config, const LevelPicture& picture, const char* prefix = "level");
