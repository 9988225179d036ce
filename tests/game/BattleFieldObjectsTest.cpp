/*
 * Follows objects of the battle field through their timed lives: flames, projectiles, walls, a
 * trap, monsters and a bomb are put into a room and stepped 30 ms at a time. The tests set an
 * object's state and timer, or call the field's damage or stop methods, then look at both sides of
 * a deadline: the last step that leaves the object as it was and the next one that changes or
 * removes it. Fades are also read one step in, which pins down their formula. ListeningField's
 * sound list shows which events are silent.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/clip/OClip.h"
#include "uikit/GameSoundId.h"
#include "tests/game/RulesFixture.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// TEST_F takes the suite's name from its fixture class, so this empty subclass gives the tests a
// name of their own while keeping the helpers of RulesTest.
class BattleFieldObjectsTest : public RulesTest {};

TEST_F(BattleFieldObjectsTest, AFlameShowsEightSequencesOverFourteenUpdates)
{
    for (int code : {CellCode::HeroFlame, CellCode::MonsterFlame}) {
        SCOPED_TRACE(code);
        ListeningField& f = Make(Room());
        OMapObject* flame = AddMover(code, 8, 8);
        std::vector<int> shown;
        for (int step = 1; step <= 13; ++step) {
            f.Step(30);
            // Ends the test if the flame has gone, because the lines below read through the
            // pointer.
            ASSERT_TRUE(IsMover(flame)) << step;
            // The timer counts up from -1: 29 after the first step, 389 after the thirteenth.
            EXPECT_EQ(flame->timer, step * 30 - 1);
            shown.push_back(flame->clip->sequence);
        }
        // These values follow timer / 50, truncated: 29 gives 0, 59 and 89 give 1, 389 gives 7.
        // The fourteenth step makes the timer 419, past the eighth sequence, and the flame goes.
        EXPECT_EQ(shown, (std::vector<int>{0, 1, 1, 2, 2, 3, 4, 4, 5, 5, 6, 7, 7}));
        f.Step(30);
        EXPECT_FALSE(IsMover(flame));
    }
}

TEST_F(BattleFieldObjectsTest, AShotOutOfRangeHaltsAndFades)
{
    for (int code : {CellCode::HeroBullet, CellCode::MonsterBullet}) {
        SCOPED_TRACE(code);
        ListeningField& f = Make(Room());
        // A timer of 90 allows three steps of flight at velocity 3. The third step still moves the
        // bullet, to offset 9, before it halts and its 300 ms fade starts.
        OMapObject* bullet = AddMover(code, 8, 8, Motion{H, 3, 0}, 2, 90);
        Steps(2);
        EXPECT_EQ(bullet->state, 2);
        f.Step(30);
        EXPECT_EQ(bullet->state, 3);
        EXPECT_EQ(bullet->timer, 300);
        EXPECT_EQ(bullet->motion.velocity, 0.0);
        EXPECT_EQ(bullet->motion.offset, 9.0);
        EXPECT_EQ(bullet->request.velocity, 0.0);
        f.Step(30);
        EXPECT_EQ(bullet->clip->transparency, 25);  // 255 - 255 x 270 / 300, truncated
        EXPECT_EQ(bullet->motion.offset, 9.0);
        // Nine fade steps leave 30 ms on the timer, so the bullet is still there; the tenth
        // removes it.
        Steps(8);
        EXPECT_TRUE(IsMover(bullet));
        f.Step(30);
        EXPECT_FALSE(IsMover(bullet));
    }
}

TEST_F(BattleFieldObjectsTest, HitsFadeOrRunTheirImpactThenGo)
{
    ListeningField& f = Make(Room());
    OMapObject* monsterBullet = AddMover(CellCode::MonsterBullet, 8, 8, Motion{H, 0, 0}, 2, 900);
    OMapObject* heroBullet = AddMover(CellCode::HeroBullet, 10, 8, Motion{H, 0, 0}, 2, 900);
    // Both bullets have 900 ms of flight left, so it is the stop that ends them. One fades and the
    // other plays its impact sequence, yet both go at the tenth step.
    f.StopProjectile(monsterBullet);
    f.StopProjectile(heroBullet);
    EXPECT_EQ(heroBullet->clip->sequence, 1);
    f.Step(30);
    EXPECT_EQ(monsterBullet->clip->transparency, 25);
    EXPECT_EQ(heroBullet->clip->sequences[1]->frameDelay, 1) << "the impact runs at once";
    Steps(8);
    EXPECT_TRUE(IsMover(heroBullet));
    f.Step(30);
    EXPECT_FALSE(IsMover(heroBullet));
    EXPECT_FALSE(IsMover(monsterBullet));

    // A beam that meets nothing is shown for one step.
    OMapObject* beam = AddMover(CellCode::LaserBeam, 8, 8, Motion{H, 0, 0}, 2, 0);
    f.Step(30);
    EXPECT_EQ(beam->state, 1);
    f.Step(30);
    EXPECT_FALSE(IsMover(beam));
}

TEST_F(BattleFieldObjectsTest, ABrokenWallFadesForThreeHundredMilliseconds)
{
    for (int code : {CellCode::BreakableWall, CellCode::ReinforcedWall}) {
        SCOPED_TRACE(code);
        ListeningField& f = Make(Room());
        OMapObject* wall = PutFixed(code, 8, 8);
        // Five points break either wall with one blow, but only the reinforced one makes a sound.
        code == CellCode::BreakableWall ? f.DamageBreakableWall(wall, 5) : f.DamageReinforcedWall(wall, 5);
        EXPECT_EQ(wall->state, 3);
        EXPECT_EQ(wall->clip->sequence, 3);
        EXPECT_EQ(wall->timer, 300);
        EXPECT_EQ(f.sounds.size(), code == CellCode::ReinforcedWall ? 1u : 0u);
        f.DamageBreakableWall(wall, 1);  // already breaking: no new count
        EXPECT_EQ(wall->timer, 300);
        f.Step(30);
        EXPECT_EQ(wall->clip->transparency, 15);  // 150 - 150 x 270 / 300
        Steps(8);
        EXPECT_EQ(f.CellAt(8, 8), wall);
        f.Step(30);
        EXPECT_EQ(f.CellAt(8, 8), nullptr);
    }

    // A solid wall shows its damage and never breaks.
    ListeningField& f = Make(Room());
    OMapObject* wall = PutFixed(CellCode::SolidWall, 8, 8);
    f.DamageSolidWall(wall, 2);
    EXPECT_EQ(wall->clip->sequence, 2);
    // Two blows of 2 add up to 4, but the state stops at 3. The timer stays at -1, so no fade
    // starts, and 20 steps are twice the time in which the other walls vanish.
    f.DamageSolidWall(wall, 2);
    EXPECT_EQ(wall->state, 3);
    EXPECT_EQ(wall->timer, -1);
    Steps(20);
    EXPECT_EQ(f.CellAt(8, 8), wall);
}

TEST_F(BattleFieldObjectsTest, ATrapTakesTurnsBeingActive)
{
    ListeningField& f = Make(Room());
    OMapObject* trap = PutFixed(CellCode::Trap, 8, 8);
    trap->state = 1;
    trap->timer = 120;
    // Four steps bring the timer to exactly 0, which does not switch the trap; it has to fall
    // below zero. For the same reason the 3000 ms phase takes 101 steps, not 100.
    Steps(4);
    EXPECT_EQ(trap->state, 1);
    f.Step(30);  // 120 - 150 < 0
    EXPECT_EQ(trap->state, 0);
    EXPECT_EQ(trap->timer, 3000);
    EXPECT_EQ(trap->depth, -10.0);
    EXPECT_EQ(trap->clip->sequence, 0);
    EXPECT_EQ(trap->clip->z, -10.0);
    Steps(100);
    EXPECT_EQ(trap->state, 0);
    f.Step(30);
    EXPECT_EQ(trap->state, 1);
    EXPECT_EQ(trap->timer, 500);
    EXPECT_EQ(trap->depth, -50.0);
    EXPECT_EQ(trap->clip->sequence, 1);
    EXPECT_EQ(trap->clip->z, -50.0);
}

TEST_F(BattleFieldObjectsTest, AMonsterFadesInAndOut)
{
    LevelPicture picture = Room();
    // The picture is indexed row first, while MonsterAt takes the column first: picture[8][10] is
    // MonsterAt(10, 8).
    picture[8][8] = '1';
    picture[8][10] = '2';
    ListeningField& f = Make(picture);
    Enemy* dying = MonsterAt(8, 8);
    Enemy* born = MonsterAt(10, 8);
    born->state = EnemyState::Appearing;
    born->timer = 90;
    f.DamageEnemy(100, dying);
    f.Step(30);
    // With 470 of 500 ms left the dying monster is at 255 - 239.7, truncated to 15; the one being
    // born has 60 ms left and is at 3.06, truncated to 3.
    EXPECT_EQ(dying->clip->transparency, static_cast<int>(255 - 255 * 470 * 0.002));
    EXPECT_EQ(born->clip->transparency, static_cast<int>(255 * 60 * 0.0002));
    Steps(2);
    EXPECT_EQ(born->state, EnemyState::Alive);
    EXPECT_EQ(born->clip->transparency, 0);
    // Sixteen steps make 480 ms, so the dying monster has 20 ms left and still counts among the
    // monsters.
    Steps(13);
    ASSERT_TRUE(IsMover(dying));
    EXPECT_EQ(f.monsters.size(), 2u);
    f.Step(30);  // 500 ms
    EXPECT_FALSE(IsMover(dying));
    EXPECT_EQ(f.monsters, std::vector<Enemy*>{born});
}

TEST_F(BattleFieldObjectsTest, AMonsterBombAppearsThenBurnsWithItsOwnRange)
{
    ListeningField& f = Make(Room());
    OMapObject* bomb = f.CreateObject(CellCode::MonsterBomb);
    bomb->column = 8;
    bomb->row = 8;
    bomb->state = 1;
    bomb->timer = 60;
    f.pendingAdditions.push_back(bomb);
    f.FlushPending();
    // The range is kept beside the bomb, keyed by its pointer, and the entry has to go when the
    // bomb does. Range 1 gives the centre and one cell each way, five flames in all.
    f.bombRanges[bomb] = 1;
    f.Step(30);
    EXPECT_EQ(bomb->clip->transparency, static_cast<int>(255 * 30 * 0.001));
    f.Step(30);
    EXPECT_EQ(bomb->state, 2);
    EXPECT_EQ(bomb->clip->transparency, 0);
    f.Step(30);
    EXPECT_FALSE(IsMover(bomb));
    EXPECT_TRUE(f.bombRanges.empty());
    EXPECT_EQ(CellsOf(f.movers, CellCode::MonsterFlame),
              (std::multiset<Cell>{{8, 8}, {9, 8}, {7, 8}, {8, 9}, {8, 7}}));
    EXPECT_TRUE(f.sounds.empty());
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
