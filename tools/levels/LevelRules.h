#pragma once

#include <string>
#include <vector>

class OConfig;

// The rules a level keeps, checked on its file's tree as the game reads it:
//
// - "level.map" (whole rows of "level.width"), "level.theme" (one of the
//   five themes), "level.ownername", and "editor.set" with "editor.num"
//   naming the level's own path;
// - whole rooms: 16 + 15 k columns by 12 + 11 m rows;
// - only codes a level file may hold;
// - an outer ring of solid wall; room borders of solid or reinforced wall
//   except openings, whose two neighbours across the border are free floor
//   (the passage markers go there), and never where two borders cross;
// - exactly one hero, inside a room (so never beside an opening);
// - an aggressiveness 0 to 4 and an intellect 0 to 9 for every monster,
//   and no settings for a cell where no monster starts;
// - an exit the hero can reach, each door on the way opened by a key he
//   can pick up before it (LevelRoute);
// - for a standard level (set "levels"), what it owes the player
//   (LevelFairness).
class LevelRules {
public:
    // Every rule the level breaks, one message each (a rule broken in many
    // cells names the first few); empty when it keeps them all.
    static std::vector<std::string> Check(OConfig& level, const std::string& path);
};
