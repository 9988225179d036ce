#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/config/OConfig.h"
#include "game/BattleField.h"
#include "game/CellCode.h"
#include "game/Enemy.h"
#include "game/PackMan.h"
#include "tests/tools/DemoLevelSet.h"
#include "tools/demos/DemoStage.h"
#include "tools/demos/ScriptedPlayer.h"
#include "tools/demos/HeroKeys.h"
#include "tools/demos/RoomStretch.h"
#include "tools/demos/StillStretch.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// The walker in the one gap of the wall bars the way to the exit for good
// (held there, the hero without shots): once the hero has been everywhere
// he safely can, he has to wait. He keeps clear of the walker but never
// stands about: when the wait drags on he walks off to a safe cell farther
// away, and again.
TEST(ScriptedPlayer, WaitingForAWayOnHeWalksOffRatherThanStandAbout)
{
    DemoStage stage(FilesOf(DemoLevelSet()));
    Random::Seed(1);
    const std::unique_ptr<BattleField> field = stage.MakeField(BarredLevelPath, DemoMode::Off, nullptr);
    Enemy* walker = nullptr;
    for (Enemy* m : field->monsters)
        if (m->code == CellCode::Monster1)
            walker = m;
    ASSERT_NE(walker, nullptr);
    const int lives = field->GetLives();
    ScriptedPlayer player(0, 0);
    StillStretch still;
    int leftHalf = 0;  // cells of the left part he has stood in
    std::vector<char> seen(field->cells.size(), 0);
    for (int step = 0; step < 3000; ++step) {
        walker->active = 0;
        walker->motion.velocity = 0;
        field->hero->ammo = 0;
        player.Drive(*field);
        field->Step(30);
        ASSERT_FALSE(field->levelFinished) << "step " << step;
        ASSERT_EQ(field->GetLives(), lives) << "step " << step;
        ASSERT_NE(field->hero->state, PackManState::Dying) << "step " << step;
        still.Observe(*field);
        const int here = field->hero->row * field->width + field->hero->column;
        if (!seen[static_cast<size_t>(here)] && field->hero->column < 9)
            ++leftHalf;
        seen[static_cast<size_t>(here)] = 1;
    }
    EXPECT_EQ(walker->column, 9);
    EXPECT_EQ(walker->row, 5);
    // He has been all over the left part, so the waiting came early on.
    EXPECT_EQ(leftHalf, 8 * 10);
    // The hero's start (about a second) aside, no wait of his lasts long.
    EXPECT_LE(still.LongestTicks(), 60);
}

// A monster stands in the one way on: a walker that never moves sitting in
// the gap, or a shooter walking the corridor behind it. The hero, who
// heads straight for the exit, deals with it from a safe cell in line with
// a weapon, rather than wait or go round, and walks on through.
TEST(ScriptedPlayer, AMonsterThatBarsTheWayHeFightsWithWhatHeCarries)
{
    DemoStage stage(FilesOf(DemoLevelSet()));
    for (const std::string& level : {BarredLevelPath, GuardedLevelPath}) {
        SCOPED_TRACE(level);
        Random::Seed(1);
        OConfig demo;
        const std::unique_ptr<BattleField> field = stage.MakeField(level, DemoMode::Record, &demo);
        ASSERT_EQ(field->monsters.size(), 1u);
        const int lives = field->GetLives();
        ScriptedPlayer player(0, 0);
        RoomStretch room;
        int killedAt = -1;
        while (!field->levelFinished && field->tickCount < 2000) {
            player.Drive(*field);
            field->Step(30);
            room.Observe(*field);
            ASSERT_EQ(field->GetLives(), lives) << "step " << field->tickCount;
            if (killedAt < 0 && field->kills > 0)
                killedAt = field->tickCount;
        }
        EXPECT_TRUE(field->levelFinished);
        ASSERT_GE(killedAt, 0) << "the monster lives";
        // He goes for it at once: no going round for long before.
        EXPECT_LT(killedAt, 400);
        EXPECT_LT(room.LongestTicks(), 600);
        EXPECT_LT(field->hero->ammo, 50);
        const std::vector<int> keys = field->demoEvents.keys;
        EXPECT_NE(std::find(keys.begin(), keys.end(), HeroKeys::Space), keys.end());
    }
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
