#pragma once

#include <string>

#include "tools/levels/LevelDraft.h"

// Reads a standard level's text source:
//
//   // lines outside the map that start with two slashes are comments
//   theme cboard
//   author The Zorblat team
//   map
//   ################
//   #@....o........#
//   ...
//   ################
//   end
//   monsters 1 aggressiveness 1 intellect 2
//   monster 12,5 aggressiveness 3 intellect 7
//
// The map has one line per row and one character per cell (LevelSymbols).
// "monsters K" gives every monster of the character K its settings;
// "monster C,R" the one monster that starts in column C, row R, which
// comes before the setting of its kind. What a level must keep beyond
// this form (sizes, walls, settings in range, a way to the exit) is the
// business of LevelRules.
class LevelSourceParser {
public:
    // False, with the line and the reason in error, for a source that does
    // not read as one.
    static bool Parse(const std::string& text, int number, LevelDraft& out, std::string& error);
};
