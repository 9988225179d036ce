/*
 * Holds a playtest against five targets, each a name with the levels or episodes that miss it.
 * Check goes over the levels twice, because an episode's exam must be known before the other
 * levels can be compared with it, and then over the episodes for their rank correlation. Lives
 * lost are compared in whole numbers, so that equal means tie exactly; this matters to Curve,
 * which gives tied levels a shared rank.
 */
#include "tools/demos/PlaytestTargets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <numeric>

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
    // The small subtraction keeps a product that rounding left just above a whole number from
    // going up by one. Of 10 games 0.2 asks for 2 wins; of 12 games it is 2.4 and asks for 3.
    return static_cast<int>(std::ceil(fraction * static_cast<double>(level.games.size()) - 1e-9));
}

int64_t Deaths(const PlaytestLevel& level)
{
    int64_t deaths = 0;
    for (const PlaytestGameResult& game : level.games)
        deaths += game.deaths;
    return deaths;
}

// The mean lives lost of a compared with b's, exactly: below 0, 0 or above.
int64_t CompareLost(const PlaytestLevel& a, const PlaytestLevel& b)
{
    // Both means multiplied by both game counts: 3 deaths in 10 games against 2 in 5 give 3 * 5 -
    // 2 * 10 = -5, so a loses fewer.
    return Deaths(a) * static_cast<int64_t>(b.games.size()) - Deaths(b) * static_cast<int64_t>(a.games.size());
}

std::string LostOf(const PlaytestLevel& level)
{
    char text[48];
    std::snprintf(text, sizeof text, "lev%04d %.2f", level.number,
                  level.games.empty() ? 0.0 : static_cast<double>(Deaths(level)) / level.games.size());
    return text;
}

}  // namespace

int PlaytestTargets::Wins(const PlaytestLevel& level)
{
    int wins = 0;
    for (const PlaytestGameResult& game : level.games)
        wins += game.won;
    return wins;
}

std::optional<double> PlaytestTargets::Curve(const std::vector<const PlaytestLevel*>& episode)
{
    const size_t n = episode.size();
    if (n < 2)
        return std::nullopt;
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    // Afterwards order[0] is the index of the level that loses the fewest lives a game.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return CompareLost(*episode[a], *episode[b]) < 0; });
    std::vector<double> rank(n);  // by lives lost, from 1
    for (size_t first = 0; first < n;) {
        size_t last = first;
        while (last + 1 < n && CompareLost(*episode[order[last + 1]], *episode[order[first]]) == 0)
            ++last;
        // Levels first to last tie and share the mean of their ranks: positions 1 and 2, counted
        // from 0, both get 1.5 + 1 = 2.5.
        for (size_t k = first; k <= last; ++k)
            rank[order[k]] = (first + last) / 2.0 + 1;
        first = last + 1;
    }
    // Sharing ranks among ties keeps their sum, so both rankings have this mean.
    const double mean = (n + 1) / 2.0;  // of either ranking
    double both = 0, places = 0, ranks = 0;
    for (size_t k = 0; k < n; ++k) {
        const double place = static_cast<double>(k + 1) - mean;
        both += place * (rank[k] - mean);
        places += place * place;
        ranks += (rank[k] - mean) * (rank[k] - mean);
    }
    // ranks is 0 when all levels tie, and the division would fail. Three levels ranked 1, 3, 2
    // give both = 1, places = 2 and ranks = 2, so 0.5, which is below kCurve.
    return ranks > 0 ? both / std::sqrt(places * ranks) : 0.0;
}

std::vector<PlaytestTargets::Target> PlaytestTargets::Check(const std::vector<PlaytestLevel>& levels)
{
    char name[96];
    std::snprintf(name, sizeof name, "every level won in at least %.0f%% of its games", kEveryLevel * 100);
    Target every{name, {}};
    // Each Target keeps its own copy of the text, so the buffer can be used again.
    std::snprintf(name, sizeof name, "every first-episode level won in at least %.0f%%", kFirstEpisode * 100);
    Target first{name, {}};
    Target exams{"each exam won no more often than any other level of its episode", {}};
    Target examLives{"each exam losing more lives a game than every other level of its episode", {}};
    std::snprintf(name, sizeof name, "lives lost rising with the place in every episode (rank correlation at least %.2f)",
                  kCurve);
    Target curve{name, {}};

    const int count = static_cast<int>(levels.size());
    std::map<int, const PlaytestLevel*> examOf;  // by episode
    std::map<int, std::vector<const PlaytestLevel*>> episodes;
    for (const PlaytestLevel& level : levels) {
        if (Wins(level) < Least(kEveryLevel, level))
            every.misses.push_back(WinsOf(level));
        if (LevelEpisodes::IsFirstEpisode(level.number) && Wins(level) < Least(kFirstEpisode, level))
            first.misses.push_back(WinsOf(level));
        if (LevelEpisodes::IsExam(level.number, count))
            examOf[LevelEpisodes::EpisodeOf(level.number)] = &level;
        episodes[LevelEpisodes::EpisodeOf(level.number)].push_back(&level);
    }
    for (const PlaytestLevel& level : levels) {
        const auto exam = examOf.find(LevelEpisodes::EpisodeOf(level.number));
        // The exam is not compared with itself, and an episode without one has nothing to compare
        // with.
        if (exam == examOf.end() || exam->second == &level)
            continue;
        // Equal wins pass here, while equal lives lost are a miss below: the exam has to lose
        // strictly more.
        if (Wins(*exam->second) > Wins(level))
            exams.misses.push_back(WinsOf(*exam->second) + " above " + WinsOf(level));
        if (CompareLost(*exam->second, level) <= 0)
            examLives.misses.push_back(LostOf(*exam->second) + " not above " + LostOf(level));
    }
    for (const auto& [episode, members] : episodes) {
        const std::optional<double> rise = Curve(members);
        // An episode with a single level has no correlation and so cannot miss.
        if (rise && *rise < kCurve) {
            char miss[48];
            std::snprintf(miss, sizeof miss, "episode %d %.2f", episode + 1, *rise);
            curve.misses.push_back(miss);
        }
    }
    return {every, first, exams, examLives, curve};
}
