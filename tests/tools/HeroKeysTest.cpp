#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/base/GameStep.h"
#include "game/BattleField.h"
#include "tests/tools/DemoLevelSet.h"
#include "tools/demos/DemoStage.h"
#include "tools/demos/HeroKeys.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// Asked for keys at every step, the player's hands press four within any
// third of a second (10 steps) and the next as soon as the oldest of them
// lies outside it: a person's pace, never faster, never held back longer.
TEST(HeroKeys, PressFourKeysInAThirdOfASecondAndNoMore)
{
    DemoStage stage(FilesOf(DemoLevelSet()));
    const struct {
        const char* what;
        bool both;  // two keys at once
        std::vector<int> ticks;  // of the presses taken
    } cases[] = {
        {"one key a step", false, {0, 1, 2, 3, 10, 11, 12, 13, 20, 21, 22, 23}},
        {"two keys a step", true, {0, 1, 10, 11, 20, 21}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<BattleField> field = stage.MakeField(DemoLevelPath, DemoMode::Off, nullptr);
        HeroKeys keys;
        std::vector<int> taken;
        for (int step = 0; step < 30; ++step) {
            keys.Observe(*field);
            const bool pressed = c.both ? keys.PressBoth(*field, HeroKeys::Rockets, HeroKeys::Bullets)
                                        : keys.Press(*field, step % 2 ? HeroKeys::Rockets : HeroKeys::Bullets);
            if (pressed)
                taken.push_back(field->tickCount);
            field->Step(GameStepMs);
        }
        EXPECT_EQ(taken, c.ticks);
    }
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
