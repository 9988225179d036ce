#include <gtest/gtest.h>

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
    ASSERT_EQ(RunCommand({"playtest", dir.Path()}, out, err), 0) << err.str();
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 9u) << out.str();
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
    EXPECT_EQ(lines[5], "target every level won in at least 20% of its games: not met (lev0001 0/10)");
    EXPECT_EQ(lines[6], "target every first-episode level won in at least 80%: not met (lev0001 0/10)");
    EXPECT_EQ(lines[7], "target each exam won no more often than any other level of its episode: met");
    EXPECT_EQ(lines[8].rfind("played in ", 0), 0u) << lines[8];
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
        ASSERT_EQ(targets.size(), 3u);
        for (size_t t = 0; t < 3; ++t)
            EXPECT_EQ(targets[t].misses.size(), c.misses[t]) << targets[t].name;
    }
}

}  // namespace
