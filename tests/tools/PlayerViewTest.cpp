#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/BattleField.h"
#include "tests/tools/DemoLevelSet.h"
#include "tools/demos/DemoStage.h"
#include "tools/demos/GridWay.h"
#include "tools/demos/HeroKeys.h"
#include "tools/demos/PlayerView.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// The exit ends the level, so a way to a cell beyond it goes round it: in
// the open room's bottom right corner (the exit at column 14, row 10), the
// hero standing above the exit heads left for the cell left of it, though
// through the exit it is as near.
TEST(PlayerView, AWayGoesRoundTheExitNeverThroughIt)
{
    DemoStage stage(FilesOf(DemoLevelSet()));
    const std::unique_ptr<BattleField> field = stage.MakeField(DemoLevelPath, DemoMode::Off, nullptr);
    field->hero->column = 14;
    field->hero->row = 9;
    const PlayerView view(*field);
    const std::vector<int> distance = view.Distances(view.HeroCell(), true, false, nullptr);
    int way = -1;
    ASSERT_TRUE(view.WayTo(distance, view.Cell(13, 10), way));
    ASSERT_GE(way, 0);
    EXPECT_EQ(GridWay::Of(way).key, HeroKeys::Left) << "not down into the exit";
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
