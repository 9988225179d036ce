#pragma once

#include <ostream>

// The standard set at a glance, from the sources the builder carries: a
// line a level (its number, its title from the source's opening comment
// "// Level N: Title", theme, rooms across x down, difficulty figure,
// route steps, monsters and their weight, traps, traps on the route and
// the pick-ups' worth, as LevelDifficulty counts them), then how far the
// set repeats itself (LevelVariety): the rooms that recur, each recurring
// layout, the most alike pair of one size, the most alike pair of rooms
// moved or mirrored, and the most shared start cell and start room. A
// source that does not compile gives its first problem in its line.
void PrintStandardLevelTable(std::ostream& out);
