#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "game/BattleField.h"
#include "game/PackMan.h"
#include "tests/tools/DemoLevelSet.h"
#include "tools/demos/DemoStage.h"
#include "tools/demos/StillStretch.h"

namespace {

using Places = std::vector<std::pair<double, double>>;

// n places from (x, y) on, each dx, dy from the one before.
Places Walk(double x, double y, double dx, double dy, int n)
{
    Places places;
    for (int k = 0; k < n; ++k)
        places.emplace_back(x + k * dx, y + k * dy);
    return places;
}

Places operator+(Places a, const Places& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Case {
    const char* name;
    Places places;  // one a step
    int longest;    // steps after the one that began the stretch
    int current;    // the same of the stretch the last place is in
};

TEST(StillStretch, CountsTheStepsTheHeroStaysWithinOneCellOfWhereHeStood)
{
    // Pacing inside a cell: 0, 0.4, 0.8, 0.4, 0, -0.4, -0.8, -0.4, ... never a cell from 0.
    Places pacing;
    for (int k = 0; k < 80; ++k) {
        const int phase = k % 8;
        const double x = phase <= 2 ? 0.4 * phase : phase <= 6 ? 0.8 - 0.4 * (phase - 2) : -0.4;
        pacing.emplace_back(5 + x, 3);
    }
    const Case cases[] = {
        {"nothing seen", {}, 0, 0},
        {"one step", {{2, 2}}, 0, 0},
        // A quarter cell a step: four steps make a cell, the fourth begins anew.
        {"walking right", Walk(1, 1, 0.25, 0, 20), 3, 3},
        {"walking up", Walk(4, 9, 0, -0.25, 20), 3, 3},
        {"standing", Walk(3, 4, 0, 0, 10), 9, 9},
        {"pacing within a cell", pacing, 79, 79},
        // He reaches 2.0 after four steps, stands 40 more, and his first
        // half cell on still lies within the cell he stood in.
        {"moving after a long stand",
         Walk(0, 7, 0.5, 0, 5) + Walk(2, 7, 0, 0, 40) + Walk(2.5, 7, 0.5, 0, 6), 41, 0},
        // 0.9 across and 0.9 down: still within one cell of the start, both ways.
        {"a diagonal inside a cell", {{1, 1}, {1.9, 1}, {1.9, 1.9}, {1, 1.9}, {1, 2}}, 3, 0},
        // Two stands, the second the longer.
        {"the longest of two stands", Walk(0, 0, 0, 0, 5) + Walk(3, 0, 0, 0, 12) + Walk(6, 0, 0, 0, 3), 11, 2},
    };
    for (const Case& c : cases) {
        StillStretch still;
        for (const auto& [x, y] : c.places)
            still.Observe(x, y);
        EXPECT_EQ(still.LongestTicks(), c.longest) << c.name;
        EXPECT_DOUBLE_EQ(still.LongestSeconds(), c.longest * 0.030) << c.name;
        EXPECT_EQ(still.CurrentTicks(), c.current) << c.name;
    }
}

// On a field, the hero's place is his cell and his offset along the axis he
// travels; a step without a hero (between lives) adds to the stretch.
TEST(StillStretch, ReadsTheHeroOffTheField)
{
    DemoStage stage(FilesOf(DemoLevelSet()));
    const std::unique_ptr<BattleField> made = stage.MakeField(DemoLevelPath, DemoMode::Off, nullptr);
    BattleField& field = *made;
    ASSERT_NE(field.hero, nullptr);
    PackMan& hero = *field.hero;
    auto at = [&](int column, int row, MotionAxis axis, double offset) {
        hero.column = column;
        hero.row = row;
        hero.motion.axis = axis;
        hero.motion.offset = offset;
    };

    StillStretch still;
    // Down along column 2: rows 2.1, 3.0, 3.9 (cell 3, offsets -0.9, 0, 0.9):
    // the third lies 1.8 cells from the first.
    at(2, 3, MotionAxis::Vertical, -0.9);
    still.Observe(field);
    at(2, 3, MotionAxis::Vertical, 0.0);
    still.Observe(field);
    at(2, 3, MotionAxis::Vertical, 0.9);
    still.Observe(field);
    EXPECT_EQ(still.LongestTicks(), 1);
    // Along row 1 from column 1.9 (a new stretch) to 2.8, then two steps
    // without him.
    at(1, 1, MotionAxis::Horizontal, 0.9);
    still.Observe(field);
    at(2, 1, MotionAxis::Horizontal, 0.8);
    still.Observe(field);
    PackMan* const saved = field.hero;
    field.hero = nullptr;
    still.Observe(field);
    still.Observe(field);
    field.hero = saved;
    EXPECT_EQ(still.LongestTicks(), 3);
    // Back: 2.8 is within one cell of 1.9, where the stretch began.
    still.Observe(field);
    EXPECT_EQ(still.LongestTicks(), 4);
}

}  // namespace
