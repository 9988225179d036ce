#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "game/BattleField.h"
#include "game/PackMan.h"
#include "tests/tools/DemoLevelSet.h"
#include "tools/demos/DemoStage.h"
#include "tools/demos/StillStretch.h"

namespace ZORBLAT2_TEST_FILE {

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

// On a field, the hero's place is his cell and his offset in pixels along
// the axis he travels (a cell is 48 pixels, the offset -24 to +24); a step
// without a hero (between lives) adds to the stretch.
TEST(StillStretch, ReadsTheHeroOffTheField)
{
    DemoStage stage(FilesOf(DemoLevelSet()));
    const std::unique_ptr<BattleField> made = stage.MakeField(DemoLevelPath, DemoMode::Off, nullptr);
    BattleField& field = *made;
    ASSERT_NE(field.hero, nullptr);
    ASSERT_EQ(field.cellWidth, 48);
    ASSERT_EQ(field.cellHeight, 48);
    PackMan& hero = *field.hero;
    auto at = [&](int column, int row, MotionAxis axis, double offset) {
        hero.column = column;
        hero.row = row;
        hero.motion.axis = axis;
        hero.motion.offset = offset;
    };
    struct Place {
        int column;
        int row;
        MotionAxis axis;
        double offset;
    };
    using Places = std::vector<Place>;
    constexpr MotionAxis H = MotionAxis::Horizontal;
    constexpr MotionAxis V = MotionAxis::Vertical;
    // Pacing 12 pixels either side of a cell's centre, 4 pixels a step.
    Places pacing;
    for (int k = 0; k < 200; ++k) {
        const int phase = k % 12;
        pacing.push_back({5, 4, H, phase <= 6 ? -12.0 + 4 * phase : 12.0 - 4 * (phase - 6)});
    }
    // The same across the border of two cells: column 5 at +20, +24, then
    // column 6 at -20, -16 and back.
    Places acrossABorder;
    for (int k = 0; k < 100; ++k) {
        const int phase = k % 4;
        acrossABorder.push_back(phase < 2 ? Place{5, 4, H, 20.0 + 4 * phase} : Place{6, 4, H, -20.0 + 4 * (phase - 2)});
    }
    // Walking down at 4 pixels a step: 12 steps make a cell.
    Places walking;
    for (int k = 0; k < 60; ++k) {
        const int pixels = -24 + 4 * k;
        walking.push_back({2, 3 + (pixels + 24) / 48, V, static_cast<double>((pixels + 24) % 48 - 24)});
    }
    const struct {
        const char* name;
        Places places;
        int longest;
    } cases[] = {
        {"pacing within one cell", pacing, 199},
        {"pacing across a cell border", acrossABorder, 99},
        {"walking down a column", walking, 11},
        // From a cell's top edge to its bottom edge is one cell.
        {"edge to edge", {{2, 3, V, -24}, {2, 3, V, 0}, {2, 3, V, 23}, {2, 3, V, 24}}, 2},
    };
    for (const auto& c : cases) {
        StillStretch still;
        for (const Place& p : c.places) {
            at(p.column, p.row, p.axis, p.offset);
            still.Observe(field);
        }
        EXPECT_EQ(still.LongestTicks(), c.longest) << c.name;
    }

    // Two steps without him add to the stretch he stood in.
    StillStretch still;
    at(1, 1, H, 0);
    still.Observe(field);
    PackMan* const saved = field.hero;
    field.hero = nullptr;
    still.Observe(field);
    still.Observe(field);
    field.hero = saved;
    still.Observe(field);
    EXPECT_EQ(still.LongestTicks(), 3);
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
