#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/config/OConfig.h"
#include "engine/datafile/EncryptedFile.h"
#include "engine/datafile/FileKeys.h"
#include "game/CellCode.h"
#include "tools/core/DataSet.h"
#include "tools/levels/LevelDraft.h"
#include "tools/levels/LevelEpisodes.h"
#include "tools/levels/LevelRules.h"
#include "tools/levels/LevelSources.h"
#include "tools/levels/LevelTable.h"
#include "tools/levels/LevelVariety.h"
#include "tools/core/Producers.h"
#include "tools/core/TileSetLayout.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// The standard set as the game reads it, level by level.
class StandardLevelsTest : public testing::Test {
protected:
    struct Level {
        std::string path;
        OConfig tree;
        int width = 0;
        int height = 0;
        std::vector<int> codes;
    };

    static void SetUpTestSuite()
    {
        DataSet set;
        ProduceStandardLevels(set);
        levels = new std::vector<Level>;
        for (int n = 0;; ++n) {
            auto found = set.Files().find(StandardLevelPath(n));
            if (found == set.Files().end())
                break;
            Level level;
            level.path = found->first;
            std::string text;
            EXPECT_TRUE(ReadEncryptedBuffer(found->second.data(), found->second.size(), text, levelFileKey)) << level.path;
            EXPECT_EQ(level.tree.LoadFromText(text.c_str()), 0) << level.path;
            level.codes = level.tree.GetIntList("level.map", ',');
            level.width = level.tree.GetInt("level.width", 1);
            level.height = static_cast<int>(level.codes.size()) / level.width;
            levels->push_back(std::move(level));
        }
        EXPECT_EQ(levels->size(), set.Files().size()) << "the set's numbers have a gap";
    }
    static void TearDownTestSuite()
    {
        delete levels;
        levels = nullptr;
    }

    static int Rooms(const Level& level) { return (level.width - 1) / 15 * ((level.height - 1) / 11); }
    // The highest setting of the level's monsters, or -1 without monsters.
    static int Highest(Level& level, const char* setting)
    {
        int highest = -1;
        for (const std::string& key : level.tree.ChildKeys("aggressiveness"))
            highest = std::max(highest, level.tree.GetInt((std::string(setting) + "." + key).c_str(), -1));
        return highest;
    }

    static std::vector<Level>* levels;
};

std::vector<StandardLevelsTest::Level>* StandardLevelsTest::levels = nullptr;

TEST_F(StandardLevelsTest, ThreeEpisodesOfLevelsKeepEveryRule)
{
    EXPECT_GE(levels->size(), 3u * LevelEpisodes::kLength);
    EXPECT_EQ(levels->size(), StandardLevelSources().size());
    for (Level& level : *levels) {
        SCOPED_TRACE(level.path);
        EXPECT_EQ(LevelRules::Check(level.tree, level.path), std::vector<std::string>{});
    }
}

// From one room to at least 4 x 3, in every theme.
TEST_F(StandardLevelsTest, GrowFromOneRoomAndUseEveryTheme)
{
    EXPECT_EQ(Rooms(levels->front()), 1);
    int largest = 0;
    std::set<std::string> themes;
    for (Level& level : *levels) {
        largest = std::max(largest, Rooms(level));
        themes.insert(level.tree.GetString("level.theme", ""));
    }
    EXPECT_GE(largest, 4 * 3);
    EXPECT_EQ(themes, std::set<std::string>(TileSetLayout::kThemeNames.begin(), TileSetLayout::kThemeNames.end()));
}

// Every element a level may hold appears, a few new ones per level.
TEST_F(StandardLevelsTest, IntroduceEveryElementAFewAtATime)
{
    std::set<int> seen;
    for (const Level& level : *levels) {
        SCOPED_TRACE(level.path);
        std::set<int> fresh;
        for (int code : level.codes)
            if (!seen.count(code))
                fresh.insert(code);
        EXPECT_LE(fresh.size(), 7u) << "too much at once";
        seen.insert(fresh.begin(), fresh.end());
    }
    for (int code = 0; code < CellCode::Count; ++code) {
        if (CellCodeInfoOf(code)->inLevelFile) {
            EXPECT_TRUE(seen.count(code)) << CellCodeInfoOf(code)->name << " appears in no level";
        }
    }
}

// Monsters grow fiercer and cleverer from episode to episode, fiercest in
// the last; within an episode they may start gently again. A monster that
// sleeps (aggressiveness 0) is a surprise, and some level holds one.
TEST_F(StandardLevelsTest, MonstersGrowFiercerFromEpisodeToEpisode)
{
    std::vector<int> fiercest, cleverest;
    bool sleeper = false;
    for (size_t n = 0; n < levels->size(); ++n) {
        Level& level = (*levels)[n];
        const size_t episode = static_cast<size_t>(LevelEpisodes::EpisodeOf(static_cast<int>(n)));
        fiercest.resize(episode + 1, -1);
        cleverest.resize(episode + 1, -1);
        for (const std::string& key : level.tree.ChildKeys("aggressiveness")) {
            const int aggressiveness = level.tree.GetInt(("aggressiveness." + key).c_str(), 0);
            sleeper = sleeper || aggressiveness == 0;
            if (aggressiveness == 0)
                continue;
            fiercest[episode] = std::max(fiercest[episode], aggressiveness);
            cleverest[episode] = std::max(cleverest[episode], level.tree.GetInt(("intellect." + key).c_str(), 0));
        }
    }
    for (size_t episode = 1; episode < fiercest.size(); ++episode) {
        SCOPED_TRACE("episode " + std::to_string(episode + 1));
        EXPECT_GT(fiercest[episode] * 10 + cleverest[episode], fiercest[episode - 1] * 10 + cleverest[episode - 1]);
    }
    EXPECT_TRUE(sleeper);
    EXPECT_EQ(Highest(levels->back(), "aggressiveness"), 4);
    EXPECT_EQ(Highest(levels->front(), "aggressiveness"), -1) << "the first level is for learning the way";
}

// The table gives a line a level, by its title, then how far the set
// repeats itself and where its goodies lie.
TEST_F(StandardLevelsTest, TableListsEveryLevelAndTheVariety)
{
    std::ostringstream out;
    PrintStandardLevelTable(out);
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_GE(lines.size(), levels->size() + 3);
    EXPECT_EQ(lines[1].rfind("0   First steps          cboard    1x1", 0), 0u) << lines[1];
    EXPECT_EQ(lines[levels->size()].rfind(std::to_string(levels->size() - 1) + "  Zorblat's lair", 0), 0u)
        << lines[levels->size()];
    EXPECT_EQ(lines[levels->size() + 1].rfind("shared rooms ", 0), 0u) << lines[levels->size() + 1];
    ASSERT_GE(lines.size(), levels->size() + 6);
    EXPECT_EQ(lines[lines.size() - 4].rfind("most alike lev", 0), 0u) << lines[lines.size() - 4];
    EXPECT_EQ(lines[lines.size() - 3].rfind("most alike rooms lev", 0), 0u) << lines[lines.size() - 3];
    EXPECT_EQ(lines[lines.size() - 2].rfind("starts: ", 0), 0u) << lines[lines.size() - 2];
    EXPECT_EQ(lines.back().rfind("goodies: ", 0), 0u) << lines.back();
}

// What ships repeats itself no more than the builder allows: no room is
// another level's moved or mirrored, and the levels open in rooms all
// over the grid, not on one cell of their room.
TEST_F(StandardLevelsTest, RoomsAreTheirOwnEvenMovedOrMirroredAndLevelsOpenInManyPlaces)
{
    std::vector<LevelGrid> grids;
    for (const Level& level : *levels)
        grids.push_back({level.width, level.height, level.codes});
    EXPECT_EQ(LevelVariety::Check(grids), std::vector<std::string>{});
    const LevelVariety::Measure measure = LevelVariety::Of(grids);
    EXPECT_GE(measure.startRooms.size(), 4u) << "start rooms";
    EXPECT_GE(measure.startPlaces.size(), levels->size() / 2) << "start cells";
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
