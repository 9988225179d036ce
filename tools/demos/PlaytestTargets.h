#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/demos/Playtest.h"

// What the standard set's play should show, by a playtest: every level won
// in at least kEveryLevel of its games, every level of the first episode in
// at least kFirstEpisode; each exam won no more often than any other level
// of its episode and losing more lives a game than every other (by play too
// the exam is the hardest); and within each episode the lives lost rising
// with the level's place, their rank correlation (Curve) at least kCurve.
class PlaytestTargets {
public:
    static constexpr double kEveryLevel = 0.2;
    static constexpr double kFirstEpisode = 0.8;
    static constexpr double kCurve = 0.7;

    struct Target {
        std::string name;
        std::vector<std::string> misses;  // empty: met
    };

    // The five targets over the levels (a whole set, by number from 0).
    static std::vector<Target> Check(const std::vector<PlaytestLevel>& levels);
    static int Wins(const PlaytestLevel& level);
    // The rank correlation (Spearman's) of the levels' places, as listed,
    // and their mean lives lost, tied means ranked by their average rank:
    // 1 when every level loses more than the one before, 0 when all lose
    // the same; none for fewer than two levels.
    static std::optional<double> Curve(const std::vector<const PlaytestLevel*>& episode);
};
