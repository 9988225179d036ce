#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/BattleField.h"
#include "game/CellCode.h"
#include "tests/tools/DemoLevelSet.h"
#include "tools/demos/DangerMap.h"
#include "tools/demos/DemoStage.h"
#include "tools/demos/PlayerView.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// What lies on the field's row 5 of an open room, 14 x 10 cells inside, the
// hero at column 2: one thing at column 6, with the hero's explosion range.
// Each row reads the row's cells 1 to 12: '.' safe, 'o' the hero's own
// blast, 'x' another's.
TEST(DangerMap, MarksTheBlastOfTheHerosOwnBombsUntilTheirFlamesAreGone)
{
    DemoStage stage(FilesOf(DemoLevelSet()));
    const std::unique_ptr<BattleField> field = stage.MakeField(DemoLevelPath, DemoMode::Off, nullptr);
    field->hero->column = 2;
    field->hero->row = 5;
    const struct {
        const char* name;
        int code;
        int range;
        const char* row;
    } cases[] = {
        {"his bomb", CellCode::Bomb, 2, "...ooooo...."},
        {"his bomb with the range picked up", CellCode::Bomb, 4, ".ooooooooo.."},
        {"a flame of his", CellCode::HeroFlame, 2, ".....o......"},
        // His range is not the monster's.
        {"a monster's bomb", CellCode::MonsterBomb, 4, "...xxxxx...."},
    };
    for (const auto& c : cases) {
        field->hero->explosionRange = c.range;
        OMapObject* thing = field->CreateObject(c.code);
        thing->column = 6;
        thing->row = 5;
        field->movers.push_back(thing);  // on the field while the case lasts
        const PlayerView view(*field);
        DangerMap danger;
        danger.Mark(view);
        std::string row;
        for (int column = 1; column <= 12; ++column) {
            const uint8_t at = danger.At(view.Cell(column, 5));
            row += at == 0 ? '.' : (at & DangerMap::Own) ? 'o' : 'x';
        }
        EXPECT_EQ(row, c.row) << c.name;
        field->movers.pop_back();
        delete thing;
    }
}

// A rocket flies on until it meets something; the hero keeps clear of its
// way for a room's width ahead of it, wall line to wall line, and of the
// blast round the last cell. On row 5 of two rooms open between them, a
// rocket at column 1 flying right; the row reads cells 1 to 20.
TEST(DangerMap, MarksARocketsWayARoomsWidthAheadOfIt)
{
    DemoStage stage(FilesOf(DemoLevelSet()));
    const std::unique_ptr<BattleField> field = stage.MakeField(TwoRoomLevelPath, DemoMode::Off, nullptr);
    OMapObject* rocket = field->CreateObject(CellCode::Rocket);
    rocket->column = 1;
    rocket->row = 5;
    rocket->motion = Motion{MotionAxis::Horizontal, 10, 0};
    rocket->state = 2;  // in flight
    field->movers.push_back(rocket);  // on the field while the test lasts
    const PlayerView view(*field);
    DangerMap danger;
    danger.Mark(view);
    std::string row;
    for (int column = 1; column <= 20; ++column)
        row += (danger.At(view.Cell(column, 5)) & DangerMap::Own) ? 'o' : '.';
    EXPECT_EQ(row, "ooooooooooooooooo...");
    field->movers.pop_back();
    delete rocket;
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
