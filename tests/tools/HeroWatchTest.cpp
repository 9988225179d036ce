#include <gtest/gtest.h>

#include <memory>

#include "game/BattleField.h"
#include "game/CellCode.h"
#include "game/PackMan.h"
#include "tests/tools/DemoLevelSet.h"
#include "tools/demos/DemoStage.h"
#include "tools/demos/HeroWatch.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// Health lost with a flame of his own in his cell or in one of the eight
// round it is his own blast's harm; a flame farther off hurt him not.
TEST(HeroWatch, CountsTheHarmOfAnOwnFlameInHisCellOrBesideIt)
{
    DemoStage stage(FilesOf(DemoLevelSet()));
    const struct {
        int dc;
        int dr;
        int harm;
    } cases[] = {{0, 0, 10}, {1, 0, 10}, {0, 1, 10}, {1, 1, 10}, {2, 0, 0}, {0, 2, 0}, {2, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dc << ", " << c.dr);
        const std::unique_ptr<BattleField> field = stage.MakeField(DemoLevelPath, DemoMode::Off, nullptr);
        OMapObject* flame = field->CreateObject(CellCode::HeroFlame);
        flame->column = field->hero->column + c.dc;
        flame->row = field->hero->row + c.dr;
        field->AddMoving(flame);
        HeroWatch watch;
        watch.Observe(*field);
        field->hero->health -= 10;
        watch.Observe(*field);
        EXPECT_EQ(watch.OwnFlameHarm(), c.harm);
        EXPECT_EQ(watch.OwnFlameHarmTick(), c.harm ? field->tickCount : -1);
    }
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
