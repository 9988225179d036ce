#include "tests/support/DemoReplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/config/OConfig.h"
#include "tests/game/PlayFieldTest.h"
#include "tests/game/RulesFixture.h"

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
