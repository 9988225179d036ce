#include "tools/demos/PlaytestTargets.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "tools/levels/LevelEpisodes.h"

namespace {

std::string WinsOf(const PlaytestLevel& level)
{
    char text[48];
    std::snprintf(text, sizeof text, "lev%04d %d/%zu", level.number, PlaytestTargets::Wins(level),
                  level.games.size());
    return text;
}

// The fewest wins of fraction of the games, rounded up.
int Least(double fraction, const PlaytestLevel& level)
{
    return static_cast<int>(std::ceil(fraction * static_cast<double>(level.games.size()) - 1e-9));
}

}  // namespace

int PlaytestTargets::Wins(const PlaytestLevel& level)
{
    int wins = 0;
    for (const PlaytestGameResult& game : level.games)
        wins += game.won;
    return wins;
}

std::vector<PlaytestTargets::Target> PlaytestTargets::Check(const std::vector<PlaytestLevel>& levels)
{
    char name[96];
    std::snprintf(name, sizeof name, "every level won in at least %.0f%% of its games", kEveryLevel * 100);
    Target every{name, {}};
    std::snprintf(name, sizeof name, "every first-episode level won in at least %.0f%%", kFirstEpisode * 100);
    Target first{name, {}};
    Target exams{"each exam won no more often than any other level of its episode", {}};

    const int count = static_cast<int>(levels.size());
    std::map<int, const PlaytestLevel*> examOf;  // by episode
    for (const PlaytestLevel& level : levels) {
        if (Wins(level) < Least(kEveryLevel, level))
            every.misses.push_back(WinsOf(level));
        if (LevelEpisodes::IsFirstEpisode(level.number) && Wins(level) < Least(kFirstEpisode, level))
            first.misses.push_back(WinsOf(level));
        if (LevelEpisodes::IsExam(level.number, count))
            examOf[LevelEpisodes::EpisodeOf(level.number)] = &level;
    }
    for (const PlaytestLevel& level : levels) {
        const auto exam = examOf.find(LevelEpisodes::EpisodeOf(level.number));
        if (exam != examOf.end() && exam->second != &level && Wins(*exam->second) > Wins(level))
            exams.misses.push_back(WinsOf(*exam->second) + " above " + WinsOf(level));
    }
    return {every, first, exams};
}
