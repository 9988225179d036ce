#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/base/Random.h"
#include "game/BattleField.h"
#include "game/CellCode.h"
#include "game/Enemy.h"
#include "tests/tools/DemoLevelSet.h"
#include "tools/demos/DemoStage.h"
#include "tools/demos/FoeChoice.h"
#include "tools/demos/PlayerView.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// A monster born after the foe, or the spared one, has died may be given
// its place in memory. Seen dying or gone at a step, neither is taken for
// the newcomer: he neither fights on against it as if the fight had long
// begun nor spares it. The same object, taken out of the field's monsters
// for a step and put back, stands for the newcomer here.
TEST(FoeChoice, AMonsterBornWhereADeadOneLayInMemoryIsANewMonster)
{
    DemoStage stage(FilesOf(DemoLevelSet()));
    Random::Seed(1);
    const std::unique_ptr<BattleField> field = stage.MakeField(BarredLevelPath, DemoMode::Off, nullptr);
    ASSERT_EQ(field->monsters.size(), 1u);
    Enemy* walker = field->monsters.front();
    field->hero->ammo = 50;
    const auto dies = [&] {
        field->monsters.erase(std::find(field->monsters.begin(), field->monsters.end(), walker));
    };
    const auto isBorn = [&] { field->monsters.push_back(walker); };

    FoeChoice foes;
    const PlayerView view(*field);
    ASSERT_EQ(foes.Choose(view, walker, false), walker);
    dies();
    foes.Observe(*field);
    isBorn();
    EXPECT_EQ(foes.Current(*field), nullptr) << "the dead foe";

    ASSERT_EQ(foes.Choose(view, walker, false), walker);
    foes.GiveUp(field->tickCount);
    ASSERT_EQ(foes.Choose(view, walker, false), nullptr) << "spared";
    dies();
    foes.Observe(*field);
    isBorn();
    EXPECT_EQ(foes.Choose(view, walker, false), walker) << "the newcomer is not spared";
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
