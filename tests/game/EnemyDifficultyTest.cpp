#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "engine/base/Random.h"
#include "game/CellCode.h"
#include "tests/game/PlayFieldTest.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

class EnemyDifficultyTest : public PlayFieldTest {
protected:
    void SetUp() override { field = Build(Rooms(1, 1)); }
    std::unique_ptr<BattleField> field;
};

TEST_F(EnemyDifficultyTest, ANewMonsterHasTheFixedTraitsOfItsType)
{
    struct Case {
        int code;
        int health;  // the fixture's "monsterhealth" is 20 + type index
        int wanderMin, wanderMax;
        double depth;
    };
    const Case cases[] = {
        {CellCode::Monster1, 20, 1000, 2000, -40.0}, {CellCode::Monster3, 22, 1000, 2000, -40.0},
        {CellCode::Monster4, 23, 500, 1500, -40.0},  {CellCode::Monster6, 25, 500, 1000, -40.0},
        {CellCode::Monster7, 26, 0, 500, -40.0},     {CellCode::Monster8, 27, 500, 1000, -40.0},
        {CellCode::MonsterNest, 28, 0, 0, -10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        std::unique_ptr<Enemy> m(field->CreateEnemy(c.code));
        EXPECT_EQ(m->code, c.code);
        EXPECT_EQ(m->health, c.health);
        EXPECT_EQ(m->wanderTimeMin, c.wanderMin);
        EXPECT_EQ(m->wanderTimeMax, c.wanderMax);
        EXPECT_EQ(m->depth, c.depth);
        EXPECT_EQ(m->hitWidth, 40) << "monsters born in play keep the wide box";
        EXPECT_EQ(m->hitHeight, 40);
        EXPECT_EQ(m->growing, 1);
        EXPECT_EQ(m->state, EnemyState::Alive);
        EXPECT_EQ(m->active, 0);
        EXPECT_EQ(m->leader, nullptr);
    }
    EXPECT_TRUE(field->monsters.empty()) << "only the level's monsters join the list when made";
}

// Aggressiveness moves each value a third of its pair's span (truncated
// first) from the calm end: periods shrink, ranges and speed grow, and 0
// lies one step beyond the calm end with no speed at all.
TEST_F(EnemyDifficultyTest, AggressivenessMixesEachPairOfTheTable)
{
    // Monster3, type index 2: the fixture's pairs are 1002..4002 (shots),
    // 302..602 (bullet range), 10002..22002 (births), 5002..9002 (bombs),
    // 3..6 (bomb range), 4..7 (chase range), 1.0..3.0 (speed).
    struct Case {
        int aggressiveness;
        int bulletPeriod, bulletRange, birthPeriod, bombPeriod, bombRange, baseRange;
        double baseSpeed;
    };
    const Case cases[] = {
        {0, 5002, 202, 26002, 10335, 2, 3, 0.0},
        {1, 4002, 302, 22002, 9002, 3, 4, 1.0},
        {2, 3002, 402, 18002, 7669, 4, 5, 1.666667},  // six decimals, as a demo keeps it
        {4, 1002, 602, 10002, 5003, 6, 7, 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aggressiveness);
        std::unique_ptr<Enemy> m(field->CreateEnemy(CellCode::Monster3));
        m->aggressiveness = c.aggressiveness;
        Random::Seed(5);
        const int draws[3] = {Random::Next(), Random::Next(), Random::Next()};
        Random::Seed(5);
        field->ApplyDifficulty(m.get());
        EXPECT_EQ(m->bulletPeriod, c.bulletPeriod);
        EXPECT_EQ(m->bulletRange, c.bulletRange);
        EXPECT_EQ(m->birthPeriod, c.birthPeriod);
        EXPECT_EQ(m->bombPeriod, c.bombPeriod);
        EXPECT_EQ(m->bombRange, c.bombRange);
        EXPECT_EQ(m->baseRange, c.baseRange);
        EXPECT_EQ(m->baseSpeed, c.baseSpeed);
        // The first timers, one draw each, in the order shot, birth, bomb.
        EXPECT_EQ(m->bulletTimer, static_cast<int>(c.bulletPeriod * (draws[0] / 32768.0)));
        EXPECT_EQ(m->birthTimer, static_cast<int>(c.birthPeriod * (draws[1] / 32768.0)));
        EXPECT_EQ(m->bombTimer, static_cast<int>(c.bombPeriod * (draws[2] / 32768.0)));
    }
}

TEST_F(EnemyDifficultyTest, TheThirdIsTruncatedAndExtremeListsSaturate)
{
    std::unique_ptr<Enemy> m(field->CreateEnemy(CellCode::Monster1));
    field->difficulty.bulletPeriodMin[0] = 1000;
    field->difficulty.bulletPeriodMax[0] = 2000;
    m->aggressiveness = 4;
    field->ApplyDifficulty(m.get());
    EXPECT_EQ(m->bulletPeriod, 1001) << "2000 - 3 x 333";

    field->difficulty.bulletPeriodMin[0] = INT_MIN;
    field->difficulty.bulletPeriodMax[0] = INT_MAX;
    m->aggressiveness = 0;
    field->ApplyDifficulty(m.get());
    EXPECT_EQ(m->bulletPeriod, INT_MAX);
    m->aggressiveness = 4;
    field->ApplyDifficulty(m.get());
    EXPECT_EQ(m->bulletPeriod, INT_MIN);
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
