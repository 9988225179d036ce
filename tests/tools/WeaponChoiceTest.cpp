#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/BattleField.h"
#include "game/CellCode.h"
#include "game/Enemy.h"
#include "tests/tools/DemoLevelSet.h"
#include "tools/demos/DemoStage.h"
#include "tools/demos/HeroKeys.h"
#include "tools/demos/PlayerView.h"
#include "tools/demos/WeaponChoice.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

struct Monster {
    int column;
    int row;
    int health;
    MotionAxis axis = MotionAxis::Horizontal;
    double velocity = 0;  // standing
};

// The hero at column 2, row 5 of an open room, 14 x 10 cells inside, fires
// to the right with a blast of 2 cells. The first monster is his target.
TEST(WeaponChoice, AWeaponThatReachesTheMonsterAndSparesTheHero)
{
    DemoStage stage(FilesOf(DemoLevelSet()));
    const std::unique_ptr<BattleField> field = stage.MakeField(DemoLevelPath, DemoMode::Off, nullptr);
    field->hero->column = 2;
    field->hero->row = 5;
    ASSERT_EQ(field->hero->explosionRange, 2);
    constexpr int Right = 0;
    const struct {
        const char* name;
        std::vector<Monster> monsters;
        int ammo;
        int key;  // 0: none fits
        bool rocketInFlight = false;
    } cases[] = {
        {"a weak one within a bullet's reach", {{5, 5, 20}}, 50, HeroKeys::Bullets},
        {"a weak one farther off", {{8, 5, 20}}, 50, HeroKeys::Laser},
        {"a strong one farther off, standing", {{8, 5, 50}}, 50, HeroKeys::Rockets},
        // The next blast waits to see what the last one did.
        {"a strong one farther off, a rocket on its way", {{8, 5, 50}}, 50, HeroKeys::Laser, true},
        {"a strong one coming along the line", {{8, 5, 50, MotionAxis::Horizontal, -2}}, 50, HeroKeys::Rockets},
        // Across the line it would be gone by the time a rocket got there.
        {"a strong one crossing the line", {{8, 5, 50, MotionAxis::Vertical, 2}}, 50, HeroKeys::Laser},
        // Too near for a rocket's blast, too strong for a few bullets.
        {"a strong one near by", {{5, 5, 50}}, 50, HeroKeys::Laser},
        {"a group farther off", {{7, 5, 20}, {7, 6, 20}}, 50, HeroKeys::Rockets},
        // A grenade lands four cells on; its blast reaches two cells round.
        {"one round a corner, standing", {{6, 7, 20}}, 50, HeroKeys::Grenades},
        {"one round a corner, walking off", {{6, 7, 20, MotionAxis::Vertical, 2}}, 50, 0},
        {"one out of every line and blast", {{9, 9, 20}}, 50, 0},
        {"too little for the laser, out of a bullet's reach", {{8, 5, 20}}, 3, 0},
        {"too little for the laser, within a bullet's reach", {{4, 5, 50}}, 3, HeroKeys::Bullets},
        {"nothing left", {{4, 5, 20}}, 0, 0},
        // The laser strikes the first monster in line, not the one behind.
        {"another one in front", {{10, 5, 20}, {6, 5, 20}}, 50, 0},
    };
    for (const auto& c : cases) {
        std::vector<std::unique_ptr<Enemy>> owned;
        for (const Monster& m : c.monsters) {
            owned.emplace_back(field->CreateEnemy(CellCode::Monster3));
            Enemy& e = *owned.back();
            e.column = m.column;
            e.row = m.row;
            e.health = m.health;
            e.motion = Motion{m.axis, m.velocity, 0};
            field->monsters.push_back(&e);
        }
        field->hero->ammo = c.ammo;
        OMapObject* rocket = nullptr;
        if (c.rocketInFlight) {
            rocket = field->CreateObject(CellCode::Rocket);
            field->movers.push_back(rocket);  // on the field while the case lasts
        }
        const PlayerView view(*field);
        EXPECT_EQ(WeaponChoice::Choose(view, view.HeroCell(), Right, *owned.front()).key, c.key) << c.name;
        field->monsters.clear();
        if (rocket)
            field->movers.pop_back();
        delete rocket;
    }
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
