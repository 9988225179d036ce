/*
 * Sums up the games of each level and prints a row a level, a line an episode and a line a target.
 * The pass over the levels also groups them by episode; the next pass pools each group's games and
 * puts them through the same summary, so both kinds of line count alike. Times stay in whole ticks
 * until they are formatted as seconds. The helpers that make text give a dash when there is
 * nothing to show.
 */
#include "tools/demos/PlaytestTable.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/base/GameStep.h"
#include "tools/demos/PlaytestTargets.h"
#include "tools/levels/LevelEpisodes.h"

namespace {

constexpr double SecondsPerTick = GameStepMs / 1000.0;

// Sums over one list of games. stillGame and roomGame are indices into that list, so they lead to
// a seed only when the list is a single level's games in seed order.
struct Figures {
    int games = 0;
    int wins = 0;
    int clean = 0;  // wins without a life lost
    int deaths = 0;
    int cut = 0;
    std::vector<int> winTicks;
    // Starts below any real stretch: a first game of 0 ticks still replaces it, and -1 at the end
    // means there were no games.
    int stillTicks = -1;
    int stillGame = 0;  // the game of the longest still stretch
    int roomTicks = -1;
    int roomGame = 0;   // the game of the longest stretch in one room without scoring
    int kills = 0;
};

Figures FiguresOf(const std::vector<PlaytestGameResult>& games)
{
    Figures f;
    for (size_t g = 0; g < games.size(); ++g) {
        const PlaytestGameResult& game = games[g];
        ++f.games;
        f.wins += game.won;
        f.clean += game.won && game.deaths == 0;
        f.deaths += game.deaths;
        f.cut += game.cut;
        if (game.won)
            f.winTicks.push_back(game.ticks);
        // Strictly longer, so that on a tie the game of the lowest seed is the one named.
        if (game.stillTicks > f.stillTicks) {
            f.stillTicks = game.stillTicks;
            f.stillGame = static_cast<int>(g);
        }
        if (game.roomTicks > f.roomTicks) {
            f.roomTicks = game.roomTicks;
            f.roomGame = static_cast<int>(g);
        }
        f.kills += game.kills;
    }
    return f;
}

// Takes the ticks by value because it sorts them; the caller's list keeps its order.
std::string Median(std::vector<int> ticks)
{
    if (ticks.empty())
        return "-";
    std::sort(ticks.begin(), ticks.end());
    const size_t n = ticks.size();
    // Wins of 100, 200 and 400 ticks give 200; wins of 100 and 200 give 150, the mean of the
    // middle two.
    const double median = n % 2 ? ticks[n / 2] : (ticks[n / 2 - 1] + ticks[n / 2]) / 2.0;
    char text[32];
    std::snprintf(text, sizeof text, "%.1fs", median * SecondsPerTick);
    return text;
}

double MeanDeaths(const Figures& f) { return f.games ? static_cast<double>(f.deaths) / f.games : 0.0; }
double MeanKills(const Figures& f) { return f.games ? static_cast<double>(f.kills) / f.games : 0.0; }

// "S.Ss (seed)" of a stretch of steps in the game of that seed, or "-".
std::string Stretch(int ticks, uint32_t seed)
{
    if (ticks < 0)
        return "-";
    char text[48];
    std::snprintf(text, sizeof text, "%.1fs (%u)", ticks * SecondsPerTick, seed);
    return text;
}

// "C,R xN" for the cell of most first deaths (the first such cell in
// reading order on a tie), or "-".
std::string FirstDeaths(const std::vector<PlaytestGameResult>& games)
{
    // The row comes first in the key so that the map runs in reading order; with the strict
    // comparison below, the first cell then wins a tie.
    std::map<std::pair<int, int>, int> byCell;  // row, column
    for (const PlaytestGameResult& game : games) {
        if (game.firstDeathColumn >= 0)
            ++byCell[{game.firstDeathRow, game.firstDeathColumn}];
    }
    auto most = byCell.end();
    for (auto it = byCell.begin(); it != byCell.end(); ++it) {
        if (most == byCell.end() || it->second > most->second)
            most = it;
    }
    if (most == byCell.end())
        return "-";
    char text[48];
    // The key is turned round for printing: 3 first deaths in row 4, column 7 give "7,4 x3".
    std::snprintf(text, sizeof text, "%d,%d x%d", most->first.second, most->first.first, most->second);
    return text;
}

}  // namespace

void PlaytestTable::Print(const std::vector<PlaytestLevel>& levels, uint32_t firstSeed, std::ostream& out)
{
    char line[256];
    // The widths must match the row format below, where "%3d/%-2d" fills the 6 places of wins and
    // of clean.
    std::snprintf(line, sizeof line, "%-7s %6s %6s %5s %3s %7s %14s %14s %5s  %s\n", "level", "wins", "clean", "lost",
                  "cut", "median", "still (seed)", "room (seed)", "kills", "first deaths");
    out << line;
    std::map<int, std::vector<const PlaytestLevel*>> episodes;
    for (const PlaytestLevel& level : levels) {
        const Figures f = FiguresOf(level.games);
        // Game g was played on firstSeed + g: from seed 1, index 4 shows seed 5, the one to
        // replay.
        const std::string still = Stretch(f.stillTicks, firstSeed + static_cast<uint32_t>(f.stillGame));
        const std::string room = Stretch(f.roomTicks, firstSeed + static_cast<uint32_t>(f.roomGame));
        std::snprintf(line, sizeof line, "lev%04d %3d/%-2d %3d/%-2d %5.1f %3d %7s %14s %14s %5.1f  %s\n", level.number,
                      f.wins, f.games, f.clean, f.games, MeanDeaths(f), f.cut, Median(f.winTicks).c_str(),
                      still.c_str(), room.c_str(), MeanKills(f), FirstDeaths(level.games).c_str());
        out << line;
        episodes[LevelEpisodes::EpisodeOf(level.number)].push_back(&level);
    }
    // An episode enters the map only with a level, so members is not empty, and front, back and
    // fewest are there to read.
    for (const auto& [episode, members] : episodes) {
        std::vector<PlaytestGameResult> games;
        const PlaytestLevel* fewest = nullptr;
        for (const PlaytestLevel* level : members) {
            games.insert(games.end(), level->games.begin(), level->games.end());
            // On equal wins the level listed earlier stays.
            if (!fewest || PlaytestTargets::Wins(*level) < PlaytestTargets::Wins(*fewest))
                fewest = level;
        }
        // The pooled list runs through the seeds once a level, so its still and room indices name
        // no seed and are not printed.
        const Figures f = FiguresOf(games);
        const std::optional<double> curve = PlaytestTargets::Curve(members);
        // Stays a dash for an episode of a single level, which has no curve.
        char rise[16] = "-";
        if (curve)
            std::snprintf(rise, sizeof rise, "%.2f", *curve);
        std::snprintf(line, sizeof line,
                      "episode %d (lev%04d-lev%04d): wins %d/%d, clean %d/%d, lost %.2f a game, cut %d, median %s, "
                      "fewest wins lev%04d %d/%zu, rank correlation of place and lives lost %s\n",
                      episode + 1, members.front()->number, members.back()->number, f.wins, f.games, f.clean,
                      f.games, MeanDeaths(f), f.cut, Median(f.winTicks).c_str(), fewest->number,
                      PlaytestTargets::Wins(*fewest), fewest->games.size(), rise);
        out << line;
    }
    for (const PlaytestTargets::Target& target : PlaytestTargets::Check(levels)) {
        out << "target " << target.name << ": " << (target.misses.empty() ? "met" : "not met");
        // The first miss opens the bracket and the line end closes it, as in "not met (a, b)".
        for (size_t k = 0; k < target.misses.size(); ++k)
            out << (k ? ", " : " (") << target.misses[k];
        out << (target.misses.empty() ? "\n" : ")\n");
    }
}
