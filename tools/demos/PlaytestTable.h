#pragma once

#include <ostream>
#include <vector>

#include "tools/demos/Playtest.h"

// A playtest at a glance. A line a level: its wins, its wins without a
// life lost, the mean lives lost, the games cut at the step limit (the
// hero stuck or lost), the median time of its wins, its longest
// still stretch (StillStretch, with the seed of that game), its longest
// stretch in one room without scoring (RoomStretch, with its seed), the
// mean kills a game and the cell where most first deaths happened (how
// many, of how many games); then a line an episode (LevelEpisodes), with
// the rank correlation of its levels' places and lives lost
// (PlaytestTargets::Curve), and a line a target (PlaytestTargets), met or
// not and by which levels or episodes.
class PlaytestTable {
public:
    static void Print(const std::vector<PlaytestLevel>& levels, uint32_t firstSeed, std::ostream& out);
};
