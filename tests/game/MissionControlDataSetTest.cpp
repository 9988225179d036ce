#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "engine/config/OConfig.h"
#include "game/MainConfigCheck.h"
#include "tests/game/MissionControlFixture.h"
#include "tests/support/BuiltDataSet.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

using DataSetTest = MissionControlTest;

// The data set the build wrote, as the game's working directory: the game
// screen takes its main configuration, and every clip file of the four sets
// that the set holds loads.
TEST_F(DataSetTest, TheGameScreenLoadsTheBuiltDataSet)
{
    ScratchDir built;
    CopyBuiltDataSet(built.Path());
    std::filesystem::current_path(built.Path());

    MissionControl& g = MakeGame();
    EXPECT_TRUE(Exits().empty());
    ASSERT_NE(g.mainConfig, nullptr);
    EXPECT_TRUE(IsPlayableMainConfig(*g.mainConfig));

    const struct {
        std::vector<OClip*>* clips;
        const char* pattern;
    } sets[] = {{&g.gameTileClips, "clp/set02/clp%03d.clp"},
                {&g.editorTileClips, "clp/set01/clp%03d.clp"},
                {&g.interfaceClips, "clp/set03/sclp%03d.clp"},
                {&g.themeClips, "clp/set04/tclp%02d.clp"}};
    for (const auto& s : sets) {
        char name[64];
        for (size_t i = 0; i < s.clips->size(); ++i) {
            std::snprintf(name, sizeof name, s.pattern, static_cast<int>(i));
            if (!std::filesystem::exists(built.File(name)))
                continue;
            const OClip* clip = (*s.clips)[i];
            EXPECT_TRUE(clip->frameCount > 0 || clip->sequenceCount > 0) << name;
        }
    }
}

// Attract mode finds the shipped demos and plays one after the other, each
// to its exit: the game screen never ends the run of a demo.
TEST_F(DataSetTest, AttractModePlaysTheShippedDemosToTheirExits)
{
    ScratchDir built;
    CopyBuiltDataSet(built.Path());
    std::set<std::string> demoLevels;
    for (const auto& entry : std::filesystem::directory_iterator(built.File("demo"))) {
        OConfig demo;
        demo.LoadFromString(built.Read("demo/" + entry.path().filename().string()).c_str());
        demoLevels.insert(demo.GetString("LevelName", ""));
    }
    ASSERT_FALSE(demoLevels.empty());
    std::filesystem::current_path(built.Path());

    MissionControl& g = MakeGame();
    g.EnterAttractMode(true);
    std::set<std::string> played;
    for (int demo = 0; demo < 6; ++demo) {
        ASSERT_NE(g.battleField, nullptr);
        EXPECT_EQ(g.battleField->mode, DemoMode::Playback);
        const std::string level = g.levelPath;
        EXPECT_TRUE(demoLevels.count(level)) << level;
        // The next demo's field (maybe at the same address) starts at tick 0.
        int steps = 0;
        bool next = false;
        while (!next && g.endState == GameEndState::Playing && steps < 6000) {
            g.Update(30);
            ++steps;
            next = g.battleField && g.battleField->tickCount < steps;
        }
        ASSERT_EQ(g.endState, GameEndState::Playing) << level << " ended the run after " << steps << " steps";
        ASSERT_TRUE(next) << level << " never reached its exit";
        EXPECT_GE(steps, 1000) << level;
        played.insert(level);
    }
    EXPECT_GE(played.size(), 2u);
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
