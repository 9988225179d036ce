#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "game/BattleField.h"
#include "game/PackMan.h"
#include "tests/tools/DemoLevelSet.h"
#include "tools/demos/DemoStage.h"
#include "tools/demos/RoomStretch.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

using Steps = std::vector<std::pair<int, int>>;  // room, score

// n steps in the room with the score.
Steps Stay(int room, int score, int n) { return Steps(static_cast<size_t>(n), {room, score}); }

Steps operator+(Steps a, const Steps& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(RoomStretch, CountsTheStepsInOneRoomWithoutAScoreChange)
{
    const struct {
        const char* name;
        Steps steps;
        int longest;  // steps after the one that began the stretch
    } cases[] = {
        {"nothing seen", {}, 0},
        {"one step", {{0, 0}}, 0},
        {"going round a room", Stay(2, 40, 400), 399},
        // A goodie at the sixth step begins a new stretch.
        {"a goodie taken", Stay(0, 0, 5) + Stay(0, 1, 12), 11},
        {"a kill", Stay(1, 5, 30) + Stay(1, 15, 3), 29},
        // Out of the room and back is a new stretch, the score unchanged.
        {"a room left and come back to", Stay(0, 3, 20) + Stay(1, 3, 4) + Stay(0, 3, 25), 24},
        {"walking on through the rooms", Stay(0, 0, 8) + Stay(1, 0, 8) + Stay(2, 0, 8) + Stay(3, 0, 8), 7},
    };
    for (const auto& c : cases) {
        RoomStretch stretch;
        for (const auto& [room, score] : c.steps)
            stretch.Observe(room, score);
        EXPECT_EQ(stretch.LongestTicks(), c.longest) << c.name;
        EXPECT_DOUBLE_EQ(stretch.LongestSeconds(), c.longest * 0.030) << c.name;
    }
}

// On a field the room is the page the hero is on, his offset counted (past
// half a cell over a border line he is in the next room), and the score
// the field's; a step without a hero adds to the stretch.
TEST(RoomStretch, ReadsTheRoomAndTheScoreOffTheField)
{
    DemoStage stage(FilesOf(DemoLevelSet()));
    const std::unique_ptr<BattleField> made = stage.MakeField(TwoRoomLevelPath, DemoMode::Off, nullptr);
    BattleField& field = *made;
    ASSERT_NE(field.hero, nullptr);
    PackMan& hero = *field.hero;
    auto at = [&](int column, double offset) {
        hero.column = column;
        hero.row = 5;
        hero.motion.axis = MotionAxis::Horizontal;
        hero.motion.offset = offset;
    };
    RoomStretch stretch;
    at(3, 0);
    stretch.Observe(field);
    at(14, 20);
    stretch.Observe(field);
    at(15, -20);  // the border column, still left of it
    stretch.Observe(field);
    EXPECT_EQ(stretch.LongestTicks(), 2);
    at(15, 4);  // over the line: the right room
    stretch.Observe(field);
    at(16, 0);
    stretch.Observe(field);
    PackMan* const saved = field.hero;
    field.hero = nullptr;
    stretch.Observe(field);
    field.hero = saved;
    stretch.Observe(field);
    EXPECT_EQ(stretch.LongestTicks(), 3);
    field.score += 1;
    stretch.Observe(field);
    stretch.Observe(field);
    EXPECT_EQ(stretch.LongestTicks(), 3);
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
