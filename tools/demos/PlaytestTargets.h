#pragma once

#include <string>
#include <vector>

#include "tools/demos/Playtest.h"

// What the standard set's play should show, as win counts of a playtest:
// every level won in at least kEveryLevel of its games, every level of the
// first episode in at least kFirstEpisode, and each exam won no more often
// than any other level of its episode (by play too the exam is the hardest).
class PlaytestTargets {
public:
    static constexpr double kEveryLevel = 0.2;
    static constexpr double kFirstEpisode = 0.8;

    struct Target {
        std::string name;
        std::vector<std::string> misses;  // empty: met
    };

    // The three targets over the levels (a whole set, by number from 0).
    static std::vector<Target> Check(const std::vector<PlaytestLevel>& levels);
    static int Wins(const PlaytestLevel& level);
};
