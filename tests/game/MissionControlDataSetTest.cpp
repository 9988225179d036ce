#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "game/MainConfigCheck.h"
#include "tests/game/MissionControlFixture.h"
#include "tools/DataSet.h"

namespace {

using DataSetTest = MissionControlTest;

// The data set the builder makes, as the game's working directory: the game
// screen takes its main configuration, and every clip file of the four sets
// that the set holds loads.
TEST_F(DataSetTest, TheGameScreenLoadsTheBuiltDataSet)
{
    ScratchDir built;
    const DataSet set = BuildDataSet();
    for (const auto& [path, bytes] : set.Files()) {
        std::filesystem::create_directories(std::filesystem::path(built.File(path)).parent_path());
        built.Write(path, bytes);
    }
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
            if (!set.Files().count(name))
                continue;
            const OClip* clip = (*s.clips)[i];
            EXPECT_TRUE(clip->frameCount > 0 || clip->sequenceCount > 0) << name;
        }
    }
}

}  // namespace
