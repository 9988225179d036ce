#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ScratchDir.h"
#include "tests/tools/DemoLevelSet.h"
#include "tests/tools/PlaySet.h"
#include "tools/Commands.h"
#include "tools/PlaytestCommand.h"
#include "tools/core/DataSet.h"
#include "tools/core/Producers.h"
#include "tools/demos/PlaytestTargets.h"
#include "tools/levels/LevelCompiler.h"
#include "tools/levels/LevelDraft.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// A room to walk through: nothing in the way.
const char* const kWalk =
    "theme cboard\nauthor T\nmap\n"
    "################\n"
    "#@.............#\n#..............#\n#..............#\n#..............#\n#..............#\n"
    "#..............#\n#..............#\n#..............#\n#..............#\n"
    "#.............X#\n"
    "################\nend\n";

// Two rooms full of shooters, bred on by nests, between the hero and the
// exit walled off behind them: more than his ammunition can clear, and
// too far to walk through in the spell after each death.
const char* const kCrowd =
    "theme cboard\nauthor T\nmap\n"
    "###############################\n"
    "#@............................#\n"
    "#.............................#\n"
    "#.............................#\n"
    "#....7.7.7.7.7.#.7.7.7.7.7.7..#\n"
    "#...7N7N7N7N7N7#7N7N7N7N7N7N7.#\n"
    "#....7.7.7.7.7.#.7.7.7.7.7.7..#\n"
    "#...7N7N7N7N7N7#7N7N7N7N7N7N7.#\n"
    "#....7.7.7.7.7.#.7.7.7.7.7.7..#\n"
    "############################..#\n"
    "#X............................#\n"
    "###############################\n"
    "end\n"
    "monsters 7 aggressiveness 4 intellect 9\nmonsters N aggressiveness 4 intellect 9\n";

// A data set of the play clips, the main configuration and the sources as
// levels 0 upwards.
DataSet SetOf(const std::vector<const char*>& sources)
{
    DataSet set = PlayClipSet();
    ProduceMainConfig(set);
    for (size_t n = 0; n < sources.size(); ++n) {
        std::string file;
        std::vector<std::string> problems;
        EXPECT_TRUE(LevelCompiler::Compile(sources[n], static_cast<int>(n), file, problems))
            << n << ": " << (problems.empty() ? "" : problems.front());
        set.Add(StandardLevelPath(static_cast<int>(n)), file);
    }
    return set;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The words of a line.
std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// The command over a set folder: a line per level (the room is walked
// clean every time, the crowd kills all three lives), an episode line and
// the targets, then the time; the outcome is the same played by one
// process or by several.
TEST(PlaytestTest, TheCommandPlaysEveryLevelOfTheSet)
{
    ScratchDir dir;
    SetOf({kWalk, kCrowd}).WriteTo(dir.Path());
    std::ostringstream out, err;
    ASSERT_EQ(RunCommand({"playtest", dir.Path()}, out, err), 1) << err.str();
    EXPECT_EQ(err.str(), "error: 2 of the 5 targets not met\n");
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 11u) << out.str();
    EXPECT_EQ(lines[0], "playtest: 2 levels, seeds 1-10, 3 lives, at most 20000 steps a game");
    const std::vector<std::string> walk = Words(lines[2]);
    ASSERT_GE(walk.size(), 8u) << lines[2];
    EXPECT_EQ(std::vector<std::string>(walk.begin(), walk.begin() + 5),
              (std::vector<std::string>{"lev0000", "10/10", "10/10", "0.0", "0"}));
    EXPECT_EQ(walk.back(), "-") << "no first deaths";
    const std::vector<std::string> crowd = Words(lines[3]);
    ASSERT_GE(crowd.size(), 8u) << lines[3];
    EXPECT_EQ(std::vector<std::string>(crowd.begin(), crowd.begin() + 6),
              (std::vector<std::string>{"lev0001", "0/10", "0/10", "3.0", "0", "-"}));
    EXPECT_EQ(lines[4].rfind("episode 1 (lev0000-lev0001): wins 10/20, clean 10/20, lost 1.50 a game, cut 0,", 0),
              0u)
        << lines[4];
    EXPECT_NE(lines[4].find(", fewest wins lev0001 0/10, rank correlation of place and lives lost 1.00"),
              std::string::npos)
        << lines[4];
    EXPECT_EQ(lines[5], "target every level won in at least 20% of its games: not met (lev0001 0/10)");
    EXPECT_EQ(lines[6], "target every first-episode level won in at least 80%: not met (lev0001 0/10)");
    EXPECT_EQ(lines[7], "target each exam won no more often than any other level of its episode: met");
    EXPECT_EQ(lines[8], "target each exam losing more lives a game than every other level of its episode: met");
    EXPECT_EQ(lines[9],
              "target lives lost rising with the place in every episode (rank correlation at least 0.70): met");
    EXPECT_EQ(lines[10].rfind("played in ", 0), 0u) << lines[10];
}

TEST(PlaytestTest, OneProcessOrSeveralPlayTheSameGames)
{
    const DataSet set = SetOf({kCrowd, kWalk});
    PlaytestPlan plan;
    plan.firstSeed = 3;
    plan.seeds = 4;
    std::string outcomes[2];
    for (int workers : {1, 3}) {
        plan.workers = workers;
        std::ostringstream out, err;
        ASSERT_EQ(RunPlaytest(FilesOf(set), plan, out, err), 0) << err.str();
        outcomes[workers == 1 ? 0 : 1] = out.str();
    }
    EXPECT_EQ(outcomes[0], outcomes[1]);
    EXPECT_NE(outcomes[0].find("\nlev0001   4/4 "), std::string::npos) << outcomes[0];
}

// A level that cannot be played ends what is played, as a gap ends the set
// in the game: it is named with the reason, so are the levels above it, and
// the command fails.
TEST(PlaytestTest, ALevelThatCannotBePlayedIsNamedWithTheLevelsLeftOut)
{
    const DataSet whole = SetOf({kWalk, kWalk, kWalk});
    const std::string second = StandardLevelPath(1);
    const struct {
        const char* what;
        bool missing;  // else cut short
        std::string said;
    } cases[] = {
        {"cut short", false, "error: levels/lev0001.cfg was not played: the level levels/lev0001.cfg does not read\n"},
        {"missing", true, "error: levels/lev0001.cfg was not played: it is missing\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DataSet set;
        for (const auto& [path, bytes] : whole.Files()) {
            if (path != second)
                set.Add(path, bytes);
            else if (!c.missing)
                set.Add(path, bytes.substr(0, 40));
        }
        PlaytestPlan plan;
        plan.seeds = 1;
        plan.stepLimit = 50;  // what is played is not the point
        std::ostringstream out, err;
        EXPECT_EQ(RunPlaytest(FilesOf(set), plan, out, err), 1);
        EXPECT_EQ(err.str(), c.said + "error: levels/lev0002.cfg was not played after it\n");
        const std::vector<std::string> lines = Lines(out.str());
        ASSERT_GE(lines.size(), 3u) << out.str();
        EXPECT_EQ(lines[0], "playtest: 1 levels, seeds 1-1, 3 lives, at most 50 steps a game");
        EXPECT_EQ(lines[3].rfind("episode 1 (lev0000-lev0000)", 0), 0u) << lines[3];
    }
}

// A game still going at the step limit is lost, with no life lost, and
// counts as cut.
TEST(PlaytestTest, AGameCutAtTheStepLimitIsLost)
{
    const DataSet set = SetOf({kWalk});
    PlaytestPlan plan;
    plan.seeds = 2;
    plan.stepLimit = 200;  // the player heads for the exit after 1000 steps
    std::ostringstream out, err;
    ASSERT_EQ(RunPlaytest(FilesOf(set), plan, out, err), 0) << err.str();
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_GE(lines.size(), 3u) << out.str();
    const std::vector<std::string> walk = Words(lines[2]);
    ASSERT_GE(walk.size(), 6u) << lines[2];
    EXPECT_EQ(std::vector<std::string>(walk.begin(), walk.begin() + 6),
              (std::vector<std::string>{"lev0000", "0/2", "0/2", "0.0", "2", "-"}));
    EXPECT_EQ(walk.back(), "-") << "no first deaths";
}

PlaytestLevel LevelOf(int number, int wins, int games = 10)
{
    PlaytestLevel level{number, std::vector<PlaytestGameResult>(static_cast<size_t>(games))};
    for (int g = 0; g < wins; ++g)
        level.games[static_cast<size_t>(g)].won = 1;
    return level;
}

// A level of ten games won or lost alike, with deaths lives lost over them.
PlaytestLevel LostOf(int number, int deaths)
{
    PlaytestLevel level = LevelOf(number, 5);
    for (int d = 0; d < deaths; ++d)
        ++level.games[static_cast<size_t>(d % 10)].deaths;
    return level;
}

// The targets by win counts: at least 2 of 10 everywhere, 8 of 10 in the
// first episode, the exam (the tenth, or the last of a short set) won no
// more often than any other level of its episode.
TEST(PlaytestTest, TargetsByWinCounts)
{
    struct Case {
        const char* name;
        std::vector<PlaytestLevel> levels;
        std::vector<size_t> misses;  // of each target
    };
    std::vector<PlaytestLevel> episodes;
    for (int n = 0; n < 20; ++n)
        episodes.push_back(LevelOf(n, n < 10 ? 9 : 5));
    episodes[9] = LevelOf(9, 8);
    episodes[19] = LevelOf(19, 2);
    std::vector<PlaytestLevel> easyExam = episodes;
    easyExam[19] = LevelOf(19, 6);
    easyExam[12] = LevelOf(12, 1);
    const Case cases[] = {
        {"all met", episodes, {0, 0, 0}},
        {"an exam above two of its episode, one below 2 of 10", easyExam, {1, 0, 9}},
        {"first episode below 8 of 10", {LevelOf(0, 7), LevelOf(1, 8), LevelOf(2, 1)}, {1, 2, 0}},
        {"a short set's last level is its exam", {LevelOf(0, 9), LevelOf(1, 10)}, {0, 0, 1}},
        {"fractions of fewer games, rounded up", {LevelOf(0, 1, 3), LevelOf(1, 2, 3)}, {0, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<PlaytestTargets::Target> targets = PlaytestTargets::Check(c.levels);
        ASSERT_EQ(targets.size(), 5u);
        for (size_t t = 0; t < 3; ++t)
            EXPECT_EQ(targets[t].misses.size(), c.misses[t]) << targets[t].name;
    }
}

// The lives lost over an episode's levels in their places: the exam (the
// last) losing more than every other level, and the rank correlation of
// place and lives lost, tied levels ranked alike, at least 0.7.
TEST(PlaytestTest, TargetsByLivesLost)
{
    struct Case {
        const char* name;
        std::vector<int> deaths;  // over ten games, by place
        double curve;
        std::vector<std::string> examMisses;
        bool curveMet;
    };
    const Case cases[] = {
        {"rising", {0, 2, 5, 9}, 1.0, {}, true},
        {"ties ranked by their average rank", {0, 0, 1, 2}, 4.5 / std::sqrt(22.5), {}, true},
        {"all alike: flat",
         {3, 3, 3, 3},
         0.0,
         {"lev0003 0.30 not above lev0000 0.30", "lev0003 0.30 not above lev0001 0.30",
          "lev0003 0.30 not above lev0002 0.30"},
         false},
        {"falling",
         {9, 5, 2, 0},
         -1.0,
         {"lev0003 0.00 not above lev0000 0.90", "lev0003 0.00 not above lev0001 0.50",
          "lev0003 0.00 not above lev0002 0.20"},
         false},
        {"an exam that loses fewer lives than one level", {0, 1, 2, 4, 6, 5}, 1 - 6 * 2 / (6.0 * 35),
         {"lev0005 0.50 not above lev0004 0.60"}, true},
        {"an exam level with the one before", {0, 1, 2, 3, 3}, 9.5 / std::sqrt(10 * 9.5),
         {"lev0004 0.30 not above lev0003 0.30"}, true},
        {"a peak at the exam, a dip early on", {2, 0, 1, 3, 4, 7}, 1 - 6 * 6 / (6.0 * 35), {}, true},
        {"a wavering middle", {0, 3, 1, 4, 2, 6}, 1 - 6 * 10 / (6.0 * 35), {}, true},
        {"too wavering, with a tie", {0, 4, 1, 3, 2, 5, 0, 6}, 17 / std::sqrt(42 * 41.5), {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PlaytestLevel> levels;
        for (size_t n = 0; n < c.deaths.size(); ++n)
            levels.push_back(LostOf(static_cast<int>(n), c.deaths[n]));
        std::vector<const PlaytestLevel*> episode;
        for (const PlaytestLevel& level : levels)
            episode.push_back(&level);
        const std::optional<double> curve = PlaytestTargets::Curve(episode);
        ASSERT_TRUE(curve.has_value());
        EXPECT_NEAR(*curve, c.curve, 1e-9);
        const std::vector<PlaytestTargets::Target> targets = PlaytestTargets::Check(levels);
        ASSERT_EQ(targets.size(), 5u);
        EXPECT_EQ(targets[3].misses, c.examMisses) << targets[3].name;
        EXPECT_EQ(targets[4].misses.empty(), c.curveMet) << targets[4].name;
    }
    EXPECT_FALSE(PlaytestTargets::Curve({}).has_value());
    const PlaytestLevel one = LostOf(0, 4);
    EXPECT_FALSE(PlaytestTargets::Curve({&one}).has_value());
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
