#include "tests/support/DemoReplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/config/OConfig.h"
#include "tests/game/PlayFieldTest.h"
#include "tests/game/RulesFixture.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// A scripted run: keys at their ticks, back and forth.
std::vector<ScriptedKey> Walk(std::initializer_list<ScriptedKey> keys) { return keys; }

class DemoReplayTest : public PlayFieldTest {
protected:
    // Records the level with the seed, replays the demo from its text with
    // another seed, and expects the same end.
    DemoRecording Prove(const LevelPicture& picture, const std::vector<MonsterSettings>& settings,
                        const std::vector<ScriptedKey>& keys, int maxTicks, uint32_t seed = 7)
    {
        LoadPlayLevel(level, picture, "cboard", settings);
        const DemoRecording recorded = RecordDemo(mainConfig, level, keys, maxTicks, seed);
        const DemoEndState played = PlayDemoText(mainConfig, level, recorded.demoText, maxTicks, seed * 31 + 5);
        EXPECT_EQ(played.Text(), recorded.end.Text());
        return recorded;
    }

    static OConfig Parsed(const std::string& text)
    {
        OConfig config;
        config.LoadFromString(text.c_str());
        return config;
    }
};

// Traps on the hero's way, a goodie and the exit; he is no longer
// invulnerable when he walks over the traps.
LevelPicture TrapLevel()
{
    LevelPicture picture = Rooms(2, 1);
    picture[5][2] = 'H';
    for (int c = 6; c <= 24; c += 3)
        picture[5][c] = 'T';
    picture[3][10] = 'g';
    picture[10][29] = 'E';
    return picture;
}

TEST_F(DemoReplayTest, AHeroAmongTrapsEndsAsRecorded)
{
    // Standing until the start's invulnerability is over, then back and
    // forth over the traps, a shot, and down to the exit.
    const auto keys = Walk({{170, Key::Right},
                            {300, Key::Left},
                            {380, Key::Right},
                            {381, Key::Space},
                            {500, Key::Up},
                            {530, Key::Right},
                            {700, Key::Down}});
    const DemoRecording recorded = Prove(TrapLevel(), {}, keys, 2000);
    // What the replay has to show: the traps hurt him, and he got out.
    EXPECT_TRUE(recorded.end.health < 100 || recorded.end.lives < 3) << recorded.end.Text();
    EXPECT_TRUE(recorded.end.finished);

    // And the traps' entries are what replays them: without them the
    // traps start from the playback's own draws and the end differs.
    OConfig withoutTraps = Parsed(recorded.demoText);
    withoutTraps.SetIntList("tstate", nullptr, 0, ' ');
    EXPECT_NE(PlayDemo(mainConfig, level, withoutTraps, 2000, 7 * 31 + 5).Text(), recorded.end.Text());
    OConfig demo = Parsed(recorded.demoText);
    EXPECT_EQ(demo.GetIntList("tindex", ' '), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

// Two rooms of monsters: every kind that chases, fires, bombs and breeds,
// a chain and a nest, with traps between them. The hero walks into the
// second room and fires on the way.
struct MonsterCase {
    const char* name;
    LevelPicture picture;
    std::vector<MonsterSettings> settings;
    std::vector<ScriptedKey> keys;
    int ticks;
    // The groups the recording must hold for the replay to prove them.
    std::vector<const char*> groups;
};

LevelPicture TwoRooms(std::initializer_list<std::pair<Cell, char>> cells)
{
    LevelPicture picture = Rooms(2, 1);
    picture[5][2] = 'H';
    picture[5][15] = '.';  // a way into the second room
    picture[6][15] = '.';
    for (const auto& [cell, code] : cells)
        picture[static_cast<size_t>(cell.second)][static_cast<size_t>(cell.first)] = code;
    return picture;
}

std::vector<MonsterCase> MonsterCases()
{
    const std::vector<ScriptedKey> roam = {{0, Key::Right},  {30, Key::Space}, {60, Key::Down},   {61, Key::Space},
                                           {120, Key::Up},   {150, Key::Right}, {151, Key::Space}, {200, Key::Space},
                                           {260, Key::Left}, {261, Key::Space}, {330, Key::Right}, {400, Key::Alt},
                                           {460, Key::Down}, {520, Key::Right}, {521, Key::Space}, {700, Key::Up}};
    return {
        {"chasers and shooters",
         TwoRooms({{{6, 2}, '1'}, {{9, 8}, '1'}, {{12, 3}, '3'}, {{20, 5}, '3'}, {{7, 6}, 'T'}, {{10, 4}, 'T'}}),
         {{6, 2, 4, 9}, {9, 8, 2, 0}, {12, 3, 4, 7}, {20, 5, 3, 9}},
         roam,
         900,
         {"etick", "stopetick", "btick", "tindex"}},
        {"bombers and breeders",
         TwoRooms({{{8, 3}, '4'}, {{11, 8}, '6'}, {{5, 9}, '7'}, {{12, 5}, '2'}, {{22, 4}, '5'}, {{9, 6}, 'T'}}),
         {{8, 3, 4, 8}, {11, 8, 4, 5}, {5, 9, 4, 3}, {12, 5, 4, 6}, {22, 4, 4, 9}},
         roam,
         1200,
         {"etick", "stopetick", "btick", "bombtick", "ntick"}},
        {"a chain and a nest",
         TwoRooms({{{9, 4}, '8'}, {{6, 8}, 'N'}, {{12, 2}, '1'}}),
         {{9, 4, 4, 9}, {6, 8, 4, 0}, {12, 2, 3, 5}},
         roam,
         1000,
         {"etick", "btick", "bombtick", "ntick"}},
    };
}

TEST_F(DemoReplayTest, LevelsWithMonstersEndAsRecorded)
{
    for (const MonsterCase& c : MonsterCases()) {
        SCOPED_TRACE(c.name);
        const DemoRecording recorded = Prove(c.picture, c.settings, c.keys, c.ticks);
        OConfig demo = Parsed(recorded.demoText);
        for (const char* group : c.groups)
            EXPECT_FALSE(demo.GetIntList(group, ' ').empty()) << group << " is not recorded";
        EXPECT_FALSE(recorded.end.monsters.empty());
        const DemoRecording other = RecordDemo(mainConfig, level, c.keys, c.ticks, 1234);
        // The seed of the recording plays no part in the replay: another
        // recording seed ends otherwise.
        EXPECT_NE(other.end.Text(), recorded.end.Text());
    }
}

TEST(DemoEndStateTest, ItsTextReadsBackAndNothingElseDoes)
{
    DemoEndState end;
    end.ticks = 797;
    end.heroColumn = 29;
    end.heroRow = 10;
    end.health = 60;
    end.lives = 2;
    end.score = 120;
    end.kills = 3;
    end.finished = true;
    end.monsters = {{27, 4, 5}, {46, 9, 9}};
    DemoEndState read;
    ASSERT_TRUE(read.FromText(end.Text()));
    EXPECT_EQ(read, end);
    EXPECT_NE(end.Text().find("monster1 46 9 9\n"), std::string::npos);

    const std::string text = end.Text();
    const std::string refused[] = {
        "",
        text.substr(0, text.find("monster1")),       // fewer monsters than it says
        text + "monster2 27 1 1\n",                   // more
        "herocolumn 29\n" + text,                     // out of order
        text.substr(0, text.find(' ')) + " x" + text.substr(text.find('\n')),  // not a number
    };
    for (const std::string& bad : refused) {
        DemoEndState kept = end;
        EXPECT_FALSE(kept.FromText(bad)) << bad;
        EXPECT_EQ(kept, end);
    }
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
