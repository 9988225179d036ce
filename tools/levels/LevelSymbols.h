#pragma once

#include <string>

// The characters of a level's text source, one per cell:
//
//   #  solid wall          %  breakable wall      =  reinforced wall
//   .  floor               @  the hero's start    X  exit
//   o  goodie              ^  trap
//   a b c  keys 1 to 3     A B C  doors 1 to 3 (each opened by its key)
//   L  extra life          h H  small and big health
//   r R  small and big armour                     M  mega pack
//   I  invulnerability     S  speed-up            F  freeze
//   >  longer range        *  bigger blast
//   1 .. 8  monsters 1 to 8                       N  monster nest
//
// Every code a level file may hold has exactly one character.
namespace LevelSymbols {
// The cell code of a character, or -1.
int CodeOf(char symbol);
// The character of a code, or '?' for one a level file may not hold.
char SymbolOf(int code);
// The table as "c=Name" lines, for messages.
std::string Legend();
}  // namespace LevelSymbols
