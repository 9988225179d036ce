/*
 * Checks what happens when things meet on the battlefield: pick-ups, shots, damage, doors,
 * passages, the exit and traps. A test turns a room picture into a field with Make, adjusts the
 * hero, monsters or placed objects directly, then presses keys and advances in 30 ms steps, or
 * calls a rule such as DamageHero itself. The results are read from the objects, the displays'
 * digit clips and the field's list of sounds. Many expected values depend on the exact number of
 * steps, since timers and 4 px movements advance once per step, so changing a speed, a timer or
 * the order of work within a step shifts them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/clip/OClip.h"
#include "uikit/GameSoundId.h"
#include "game/AClipNum.h"
#include "tests/game/RulesFixture.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

using Sounds = std::vector<int>;

class BattleFieldContactsTest : public RulesTest {
protected:
    // Reads a display back as text, one character per digit clip in the display's own order.
    // Leading zeros stay, so the expected strings also fix the number of places: ammo 51 must read
    // "00051", not "51".
    static std::string Shown(const AClipNum* display)
    {
        std::string digits;
        // A clip's sequence is taken as its digit. A sequence outside 0 to 9 gives some other
        // character, so the comparison in the test fails instead of hiding it.
        for (const OClip* place : display->digitClips)
            digits += static_cast<char>('0' + place->sequence);
        return digits;
    }
};

// The hero walks right at 4 px per step into a pick-up in the next cell:
// the hit boxes (35 and 20) meet at the sixth step.
TEST_F(BattleFieldContactsTest, TheHeroTouchesEveryPickUpOfTheTable)
{
    // One row per pick-up. The before function runs once the field and item exist but before the
    // key press, and check runs right after the touching step, so timers in check may already have
    // lost that step's 30 ms.
    struct Case {
        const char* name;
        int code;
        std::function<void(PackMan&)> before;
        std::function<void(ListeningField&, PackMan&)> check;
        Sounds sounds;
        // True when the hero has no use for the item: it must still lie in its cell, and the row's
        // sound list is empty.
        bool stays;
    };
    // Rows without preparation need this callable, because calling an empty std::function throws.
    auto none = [](PackMan&) {};
    const Case cases[] = {
        {"goodie", CellCode::Goodie, none,
         [&](ListeningField& f, PackMan& h) {
             EXPECT_EQ(h.ammo, 51);
             EXPECT_EQ(f.score, 1);
             EXPECT_EQ(f.levelPoints, 1);
             EXPECT_EQ(Shown(f.scoreDisplay), "00000001");
             EXPECT_EQ(Shown(f.ammoDisplay), "00051");
         },
         {}, false},
        {"freeze", CellCode::FreezePowerUp, none,
         [](ListeningField& f, PackMan&) {
             // The touching step leaves the freeze timer at its full 5000 but has already taken 30
             // ms from the effect timer. Moving either countdown within the step would break one
             // of these two lines.
             EXPECT_EQ(f.freezeTimer, 5000);
             EXPECT_EQ(f.effectTimer, 5000 - 30);
             EXPECT_EQ(f.effectIndicator->sequence, 1);
         },
         {GameSoundId::BigPickUp}, false},
        {"range below its cap", CellCode::RangePowerUp, [](PackMan& h) { h.bulletFlyTimer = 1200; },
         [](ListeningField&, PackMan& h) {
             // Both ranges grow together here. The next row shows that the bullet's value decides:
             // at 1500 the grenade's time reads 800, not 1600.
             EXPECT_EQ(h.bulletFlyTimer, 1500);
             EXPECT_EQ(h.grenadeFlyTimer, 1600);
         },
         {GameSoundId::SmallPickUp}, false},
        {"range at its cap", CellCode::RangePowerUp, [](PackMan& h) { h.bulletFlyTimer = 1500; },
         [](ListeningField&, PackMan& h) {
             // At the cap nothing is gained, yet the item is used up and its sound played. Health
             // and armour behave differently: when they are refused, the item stays and is silent.
             EXPECT_EQ(h.bulletFlyTimer, 1500);
             EXPECT_EQ(h.grenadeFlyTimer, 800);
         },
         {GameSoundId::SmallPickUp}, false},
        {"blast", CellCode::BlastPowerUp, none,
         [](ListeningField&, PackMan& h) { EXPECT_EQ(h.explosionRange, 4); }, {GameSoundId::SmallPickUp}, false},
        {"blast at its cap", CellCode::BlastPowerUp, [](PackMan& h) { h.explosionRange = 10; },
         [](ListeningField&, PackMan& h) { EXPECT_EQ(h.explosionRange, 10); }, {GameSoundId::SmallPickUp}, false},
        {"small health", CellCode::SmallHealth, [](PackMan& h) { h.health = 95; },
         [](ListeningField& f, PackMan& h) {
             // Small health is worth 10 (50 becomes 60 in the next test), so 95 would reach 105
             // and is held at 100.
             EXPECT_EQ(h.health, 100);
             EXPECT_EQ(Shown(f.healthDisplay), "100");
         },
         {GameSoundId::SmallPickUp}, false},
        {"small health refused", CellCode::SmallHealth, none,
         [](ListeningField&, PackMan& h) { EXPECT_EQ(h.health, 100); }, {}, true},
        {"big health", CellCode::BigHealth, [](PackMan& h) { h.health = 40; },
         [](ListeningField&, PackMan& h) { EXPECT_EQ(h.health, 90); }, {GameSoundId::PickUp}, false},
        {"small armour", CellCode::SmallArmour, none,
         [](ListeningField& f, PackMan& h) {
             EXPECT_EQ(h.armour, 50);
             EXPECT_EQ(Shown(f.armourDisplay), "050");
         },
         {GameSoundId::SmallPickUp}, false},
        {"big armour", CellCode::BigArmour, [](PackMan& h) { h.armour = 30; },
         [](ListeningField&, PackMan& h) { EXPECT_EQ(h.armour, 100); }, {GameSoundId::PickUp}, false},
        {"small armour after a mega pack", CellCode::SmallArmour,
         [](PackMan& h) { h.health = h.armour = 200; },
         [](ListeningField&, PackMan& h) { EXPECT_EQ(h.armour, 200); }, {}, true},
        {"extra life", CellCode::ExtraLife, none,
         [](ListeningField& f, PackMan& h) {
             EXPECT_EQ(h.lives, 4);
             EXPECT_EQ(Shown(f.livesDisplay), "004");
         },
         {GameSoundId::PickUp}, false},
        {"mega pack", CellCode::MegaPack, [](PackMan& h) { h.health = 100; h.armour = 100; },
         [](ListeningField& f, PackMan& h) {
             // The mega pack goes past the usual limit of 100 for both values. The row above
             // relies on this: at 200 a small armour is refused, not used to pull the value back
             // to 100.
             EXPECT_EQ(h.health, 200);
             EXPECT_EQ(h.armour, 200);
             EXPECT_EQ(Shown(f.healthDisplay), "200");
             EXPECT_EQ(Shown(f.armourDisplay), "200");
         },
         {GameSoundId::BigPickUp}, false},
        {"invulnerability", CellCode::InvulnerabilityPowerUp, none,
         [](ListeningField& f, PackMan& h) {
             EXPECT_EQ(h.invulnerable, 1);
             EXPECT_EQ(h.invulnerableTimer, 5000 - 30);  // its first update came after the touch
             EXPECT_EQ(h.spriteSet, 1);
             // The invulnerable frames start at 5 and the facing is added, so walking right shows
             // frame 7. The death test uses the same sum with Facing::Up.
             EXPECT_EQ(h.clip->sequence, 5 + 2);
             EXPECT_EQ(f.effectTimer, 5000 - 30);
         },
         {GameSoundId::BigPickUp}, false},
        {"speed-up", CellCode::SpeedUp, none,
         [](ListeningField& f, PackMan& h) {
             EXPECT_EQ(h.speedUp, 1);
             // A factor of 2 does not mean doubled: the walk goes from 4 to 12 px per step. Both
             // the current motion and the request must carry the new speed.
             EXPECT_EQ(h.speedFactor, 2);
             EXPECT_EQ(h.speedTimer, 15000 - 30);
             EXPECT_EQ(h.spriteSet, 2);
             EXPECT_EQ(h.motion.velocity, 12.0);
             EXPECT_EQ(h.request.velocity, 12.0);
             EXPECT_EQ(f.effectIndicator->sequence, 1);
         },
         {GameSoundId::PickUp}, false},
        {"key 1", CellCode::Key1, none,
         [](ListeningField& f, PackMan& h) {
             EXPECT_EQ(h.key1, 1);
             EXPECT_EQ(f.keyIndicators[0]->sequence, 1);
             EXPECT_EQ(f.keyIndicators[1]->sequence, 0);
         },
         {GameSoundId::KeyTaken}, false},
        {"key 2", CellCode::Key2, none,
         [](ListeningField& f, PackMan& h) {
             EXPECT_EQ(h.key2, 1);
             EXPECT_EQ(f.keyIndicators[1]->sequence, 1);
         },
         {GameSoundId::KeyTaken}, false},
        {"key 3", CellCode::Key3, none,
         [](ListeningField& f, PackMan& h) {
             EXPECT_EQ(h.key3, 1);
             EXPECT_EQ(f.keyIndicators[2]->sequence, 1);
         },
         {GameSoundId::KeyTaken}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh field for every row keeps sounds, timers and hero values of one pick-up out of
        // the next.
        ListeningField& f = Make(Room());
        OMapObject* item = PutFixed(c.code, 6, 5);
        c.before(*hero);
        Press(Key::Right);
        // Five steps make 20 px. Cells are 50 px apart, so the centres are still 30 px from each
        // other; the sixth step brings them to 26 px, close enough to touch.
        Steps(5);
        ASSERT_TRUE(f.sounds.empty());
        ASSERT_EQ(f.CellAt(6, 5), item) << "touched too early";
        Steps(1);
        c.check(f, *hero);
        // The whole list is compared, so an extra or repeated sound fails as well as a missing
        // one.
        EXPECT_EQ(f.sounds, c.sounds);
        EXPECT_EQ(f.CellAt(6, 5) == item, c.stays);
    }
}

TEST_F(BattleFieldContactsTest, ARefusedPickUpIsTakenWhenTouchedAgain)
{
    ListeningField& f = Make(Room());
    OMapObject* item = PutFixed(CellCode::SmallHealth, 7, 5);
    Press(Key::Right);
    // 18 steps make 72 px of the 100 px to the item, leaving 28 px between the centres, which
    // already counts as a touch.
    Steps(18);  // touched from the cell before it at full health
    ASSERT_EQ(f.CellAt(7, 5), item);
    // From here the hero could use the item, so only the rule that a lasting overlap is no new
    // touch keeps it in its cell.
    hero->health = 50;
    Steps(1);  // still overlapping: no new touch
    ASSERT_EQ(f.CellAt(7, 5), item);
    Press(Key::Left);
    // The hero had come 76 px; four steps back put him at 60 px, 40 px from the item, which ends
    // the overlap.
    Steps(4);  // back into the cell before it, out of touch
    ASSERT_EQ(f.CellAt(7, 5), item);
    Press(Key::Right);
    // Three steps lead from 60 to 72 px, the place of the first touch, and this time the item is
    // taken.
    Steps(3);
    EXPECT_EQ(f.CellAt(7, 5), nullptr);
    EXPECT_EQ(hero->health, 60);
    EXPECT_EQ(f.sounds, Sounds{GameSoundId::SmallPickUp});
}

// Shots flying right from (5, 8) into the wall or door at (6, 8), away from the hero.
TEST_F(BattleFieldContactsTest, ShotsMeetWallsAndDoors)
{
    struct Case {
        int shot;
        int wall;
        // Hero bullets leave 1 on each of the three wall kinds, while monster bullets leave 2, 1
        // or 0 depending on the kind. The doors and the walls hit by explosions stay at 0.
        int wallState;  // after the hit
        // The count includes the centre. A rocket gives 1 + 4 = 5. A grenade reaches two cells
        // left, up and down but is stopped in the wall's cell on the right: 1 + 2 + 2 + 2 + 1 = 8.
        int flames;     // 0: a bullet that stops
        Sounds sounds;
    };
    const Case cases[] = {
        {CellCode::HeroBullet, CellCode::SolidWall, 1, 0, {}},
        {CellCode::HeroBullet, CellCode::BreakableWall, 1, 0, {}},
        {CellCode::HeroBullet, CellCode::ReinforcedWall, 1, 0, {}},
        {CellCode::MonsterBullet, CellCode::SolidWall, 2, 0, {}},
        {CellCode::MonsterBullet, CellCode::BreakableWall, 1, 0, {}},
        {CellCode::MonsterBullet, CellCode::ReinforcedWall, 0, 0, {}},
        {CellCode::HeroBullet, CellCode::Door1, 0, 0, {}},
        {CellCode::MonsterBullet, CellCode::Door2, 0, 0, {}},
        // A rocket's explosion reaches 1 cell, a grenade's the hero's 2.
        {CellCode::Rocket, CellCode::SolidWall, 0, 5, {GameSoundId::Explosion}},
        {CellCode::Rocket, CellCode::Door3, 0, 5, {GameSoundId::Explosion}},
        {CellCode::Grenade, CellCode::ReinforcedWall, 0, 8, {GameSoundId::Explosion}},
        {CellCode::Grenade, CellCode::Door1, 0, 8, {GameSoundId::Explosion}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shot " << c.shot << " wall " << c.wall);
        ListeningField& f = Make(Room());
        OMapObject* wall = PutFixed(c.wall, 6, 8);
        const double speed = c.shot == CellCode::Rocket ? 10 : c.shot == CellCode::Grenade ? 7 : 15;
        OMapObject* shot = AddMover(c.shot, 5, 8, Motion{H, speed, 0}, 2, 5000);
        int steps = 0;
        // State 2 is a shot in flight. IsMover comes first so that the state of a shot already
        // taken out of the field is not read. The limit of four steps ends the loop if nothing is
        // hit, and the checks below then fail.
        while (steps < 4 && IsMover(shot) && shot->state == 2) {
            f.Step(30);
            ++steps;
        }
        EXPECT_EQ(wall->state, c.wallState);
        EXPECT_EQ(f.sounds, c.sounds);
        if (c.flames == 0) {
            ASSERT_TRUE(IsMover(shot));
            EXPECT_EQ(shot->state, 1);
            EXPECT_EQ(shot->motion.velocity, 0.0);
            EXPECT_EQ(shot->timer, 300 - 30) << "its update of the step followed";
            EXPECT_EQ(shot->clip->sequence, 1) << "the impact";
        } else {
            EXPECT_FALSE(IsMover(shot));
            // A multiset also counts repeats, so two flames in one cell would fail. The wall's own
            // cell (6, 8) is expected to burn, but nothing beyond it.
            const std::multiset<Cell> expected =
                c.flames == 5 ? std::multiset<Cell>{{5, 8}, {6, 8}, {4, 8}, {5, 9}, {5, 7}}
                              : std::multiset<Cell>{{5, 8}, {6, 8}, {4, 8}, {3, 8}, {5, 9}, {5, 10}, {5, 7}, {5, 6}};
            EXPECT_EQ(CellsOf(f.movers, CellCode::HeroFlame), expected);
        }
    }
}

TEST_F(BattleFieldContactsTest, TheDamageRuleSharesHitsBelowTheArmour)
{
    // One point costs 10. With 4 points on armour 100, the 40 is split into 20 and 20; on armour
    // 40 it is all taken by the armour. With 20 points on armour 50, 150 of the 200 goes through,
    // so health 200 drops to 50.
    struct Case {
        int points;
        int armour;
        int health;
        int armourAfter;
        int healthAfter;
    };
    const Case cases[] = {
        {4, 100, 100, 80, 80},   // below the armour: shared
        {4, 41, 100, 21, 80},
        {4, 40, 100, 0, 100},    // equal: used up, nothing left for the health
        {20, 50, 200, 0, 50},    // above: the armour is used up, the rest hits
        {20, 0, 100, 0, 0},
        {20, 0, 150, 0, 0},      // health below 0 is kept at 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << " points on armour " << c.armour << ", health " << c.health);
        ListeningField& f = Make(Room());
        hero->armour = c.armour;
        hero->health = c.health;
        f.DamageHero(c.points);
        EXPECT_EQ(hero->armour, c.armourAfter);
        EXPECT_EQ(hero->health, std::max(c.healthAfter, 0));
        EXPECT_EQ(hero->state, c.healthAfter > 0 ? PackManState::Alive : PackManState::Dying);
        // The health display has three places, so the number is padded: 80 must show as "080".
        // This works only for values of at most three digits.
        EXPECT_EQ(Shown(f.healthDisplay), std::string(3 - std::to_string(hero->health).size(), '0') +
                                              std::to_string(hero->health));

        // The same rows run against a monster, since DamageHero and DamageEnemy must share one
        // rule.
        LevelPicture picture = Room();
        picture[3][3] = '1';
        ListeningField& g = Make(picture);
        Enemy* m = MonsterAt(3, 3);
        m->armour = c.armour;
        m->health = c.health;
        g.DamageEnemy(c.points, m);
        EXPECT_EQ(m->armour, c.armourAfter);
        EXPECT_EQ(m->health, std::max(c.healthAfter, 0));
        EXPECT_EQ(m->state, c.healthAfter > 0 ? EnemyState::Alive : EnemyState::Dying);
    }
}

// Follows one death through its phases: about a second of fading out while dying, a life taken,
// about a second of appearing, then alive again. The hero must ignore further hits and arrows in
// the first phase and must not fire in the second.
TEST_F(BattleFieldContactsTest, TheHeroDiesFadesAndComesBackInHisCellFacingTheSameWay)
{
    ListeningField& f = Make(Room());
    f.bloodEffect = 1;
    Face(Facing::Up);
    hero->motion = hero->request = Motion{V, -4, -10};
    // Taken before the hit, because the blood is placed relative to where the hero stood.
    const double x = hero->clip->x;
    const double y = hero->clip->y;
    // 20 points cost 200, enough to kill from full health without armour in one call.
    f.DamageHero(20);
    EXPECT_EQ(f.sounds, Sounds{GameSoundId::HeroDies});
    EXPECT_EQ(hero->state, PackManState::Dying);
    EXPECT_EQ(hero->timer, 1000);
    EXPECT_EQ(hero->motion.velocity, 0.0);
    // Death stops the movement but leaves the offset, so the body stays where it was hit and does
    // not jump to the cell's centre.
    EXPECT_EQ(hero->motion.offset, -10.0);
    EXPECT_EQ(hero->request.velocity, 0.0);
    const OClip* blood = screen.clips.back();
    EXPECT_EQ(TileOf(blood), 62);
    EXPECT_EQ(blood->x, x - 76);
    EXPECT_EQ(blood->y, y - 76);
    EXPECT_EQ(blood->z, -100000);

    f.DamageHero(20);  // no second death
    EXPECT_EQ(f.sounds.size(), 1u);
    Press(Key::Right);
    EXPECT_EQ(hero->request.velocity, 0.0) << "a dying hero takes no arrows";

    // 33 steps are 990 ms, which leaves 10 of the 1000. The fade is then 255 - 2.55, cut to 252,
    // and one more step ends the phase.
    Steps(33);
    EXPECT_EQ(hero->state, PackManState::Dying);
    EXPECT_EQ(hero->clip->transparency, static_cast<int>(255 - 255 * 10 * 0.001));
    Steps(1);
    EXPECT_EQ(hero->state, PackManState::Appearing);
    EXPECT_EQ(hero->lives, 2);
    EXPECT_EQ(hero->health, 100);
    EXPECT_EQ(hero->invulnerable, 1);
    // Returning resets the motion to standing at the centre on the horizontal axis, while the
    // facing survives. The two therefore disagree here, and the shot below must follow the facing.
    EXPECT_EQ(hero->motion.axis, H);
    EXPECT_EQ(hero->motion.velocity, 0.0);
    EXPECT_EQ(hero->motion.offset, 0.0);
    EXPECT_EQ((hero->column), 5);
    EXPECT_EQ(hero->clip->sequence, 5 + Facing::Up) << "invulnerable, still facing up";

    Press(Key::Space);
    EXPECT_TRUE(MoversOf(CellCode::HeroBullet).empty()) << "an appearing hero does not fire";
    Steps(34);
    EXPECT_EQ(hero->state, PackManState::Alive);
    EXPECT_EQ(hero->clip->transparency, 0);
    // The first shot leaves along the facing, not along the reset axis.
    Press(Key::Space);
    const std::vector<OMapObject*> shots = MoversOf(CellCode::HeroBullet);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->motion.axis, V);
    EXPECT_EQ(shots[0]->motion.velocity, -15.0);
    // No step runs between the key press and this check, so the shot is created 15 px ahead of the
    // centre, upwards.
    EXPECT_EQ(shots[0]->motion.offset, -15.0);
}

TEST_F(BattleFieldContactsTest, OnTheLastLifeTheHeroStaysDying)
{
    ListeningField& f = Make(Room());
    hero->lives = 0;
    f.DamageHero(20);
    // 60 steps are 1800 ms, well past the 1000 ms after which a hero with lives left would
    // reappear.
    Steps(60);
    EXPECT_EQ(hero->state, PackManState::Dying);
    EXPECT_EQ(hero->lives, 0);
}

TEST_F(BattleFieldContactsTest, AKilledMonsterScoresOnceAndCutsItsChain)
{
    // A Monster8 outside a chain has a sound of its own, but inside one it sounds like the others.
    // Its 100 points do not depend on the chain.
    struct Case {
        int code;
        bool inChain;
        int sound;
        int points;
    };
    const Case cases[] = {
        {CellCode::Monster1, false, GameSoundId::MonsterDies, 10},
        {CellCode::Monster7, false, GameSoundId::MonsterDies, 10},
        {CellCode::Monster8, false, GameSoundId::LoneChainDies, 100},
        {CellCode::Monster8, true, GameSoundId::MonsterDies, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << (c.inChain ? " in a chain" : ""));
        LevelPicture picture = Room();
        // Turns the code into the picture's digit, Monster7 into '7'. This needs the monster codes
        // to be consecutive.
        picture[3][3] = static_cast<char>('1' + c.code - CellCode::Monster1);
        picture[3][4] = '8';
        picture[3][5] = '8';
        ListeningField& f = Make(picture);
        Enemy* m = MonsterAt(3, 3);
        Enemy* leader = MonsterAt(4, 3);
        Enemy* follower = MonsterAt(5, 3);
        // Links run both ways, so the middle monster is named by both neighbours, and its death
        // has to clear one link in each of them.
        if (c.inChain) {
            leader->follower = m;
            m->leader = leader;
            m->follower = follower;
            follower->leader = m;
        }
        // One point costs 10, so this is exactly lethal: health 0 already counts as dead.
        m->health = 10;
        m->motion = m->request = Motion{H, 2, 3};
        f.DamageEnemy(1, m);
        EXPECT_EQ(f.sounds, Sounds{c.sound});
        EXPECT_EQ(f.score, c.points);
        EXPECT_EQ(f.levelPoints, c.points);
        EXPECT_EQ(f.kills, 1);
        EXPECT_EQ(m->state, EnemyState::Dying);
        EXPECT_EQ(m->timer, 500);
        EXPECT_EQ(m->motion.velocity, 0.0);
        EXPECT_EQ(m->motion.offset, 3.0);
        // Only the chained row gives these two checks a link to clear. The neighbours are set
        // apart from the dying monster at once, not when it disappears.
        EXPECT_EQ(leader->follower, nullptr);
        EXPECT_EQ(follower->leader, nullptr);

        f.DamageEnemy(20, m);
        EXPECT_EQ(f.score, c.points) << "a dying monster scores no more";
        EXPECT_EQ(f.kills, 1);
    }
}

TEST_F(BattleFieldContactsTest, AMonsterHitByTwoBulletsInOneStepDiesOnce)
{
    LevelPicture picture = Room();
    picture[5][8] = '1';
    ListeningField& f = Make(picture);
    Enemy* m = MonsterAt(8, 5);
    m->health = 10;
    // Speed 0 and offsets 10 px either side of the centre keep both bullets on the monster for the
    // whole step. The bullet added last is the one handled first.
    OMapObject* first = AddMover(CellCode::HeroBullet, 8, 5, Motion{H, 0, -10}, 2, 300);
    OMapObject* second = AddMover(CellCode::HeroBullet, 8, 5, Motion{H, 0, 10}, 2, 300);
    f.Step(30);
    EXPECT_EQ(f.score, 10);
    EXPECT_EQ(f.kills, 1);
    EXPECT_EQ(Count(f.sounds, GameSoundId::MonsterDies), 1);
    EXPECT_EQ(second->state, 1) << "the earlier in the list hit first";
    EXPECT_EQ(first->state, 2) << "the other bullet flies on";
}

TEST_F(BattleFieldContactsTest, ADoorOpensWithItsKeyAndBlinksLockedWithout)
{
    for (bool withKey : {true, false}) {
        SCOPED_TRACE(withKey ? "with Key1" : "without");
        LevelPicture picture = Room();
        picture[5][6] = 'D';
        ListeningField& f = Make(picture);
        OMapObject* door = f.CellAt(6, 5);
        hero->key1 = withKey;
        Press(Key::Right);
        // The hero starts at the centre of the neighbouring cell, so the door is asked about in
        // the very first step, before he has moved at all.
        f.Step(30);
        EXPECT_EQ(f.sounds, Sounds{withKey ? GameSoundId::DoorOpens : GameSoundId::DoorLocked});
        EXPECT_EQ(door->state, withKey ? 1 : 2);
        EXPECT_EQ(hero->column, 5);
        EXPECT_EQ(hero->motion.offset, 0.0) << "held at the centre before the door";
        if (withKey) {
            // With the opening step this makes at most 480 ms, so the door must still be there.
            // Two more steps pass 500 ms even if the opening step is not counted.
            Steps(15);
            EXPECT_EQ(f.CellAt(6, 5), door);
            EXPECT_LT(door->clip->transparency, 255);
            Steps(2);  // 500 ms
            EXPECT_EQ(f.CellAt(6, 5), nullptr);
            // No key is pressed again: the request to go right has outlived the wait at the door.
            Steps(10);
            EXPECT_EQ(hero->column, 6) << "walks on by himself";
            EXPECT_EQ(f.sounds.size(), 1u);
        } else {
            // Asked again at every step: the sound comes once per blink period.
            Steps(32);
            // 33 steps in all, 990 ms, fall just short of the 1000 ms period. The next two steps
            // pass it, and the question asked after that starts a new blink with a new sound.
            EXPECT_EQ(f.sounds.size(), 1u);
            EXPECT_EQ(door->state, 2);
            Steps(2);
            EXPECT_EQ(f.sounds, (Sounds{GameSoundId::DoorLocked, GameSoundId::DoorLocked}));
            EXPECT_EQ(f.CellAt(6, 5), door);
            EXPECT_EQ(hero->column, 5);
        }
    }
}

TEST_F(BattleFieldContactsTest, TheLockedDoorBlinksEveryHundredMillisecondsThenShows)
{
    LevelPicture picture = Room();
    picture[5][7] = 'D';
    ListeningField& f = Make(picture);
    OMapObject* door = f.CellAt(7, 5);
    // This question has an effect: asking for the hero without the key locks the door into its
    // blink and sets the timer. He stands two cells away and does not walk, so nothing asks again
    // and restarts it.
    ASSERT_FALSE(f.IsPassable(hero, door));
    ASSERT_EQ(door->timer, 1000);
    std::vector<std::pair<int, int>> seen;  // timer, transparency
    // 34 steps are 1020 ms, so the timer also has to stop at 0 and not go below it.
    for (int step = 0; step < 34; ++step) {
        f.Step(30);
        seen.push_back({door->timer, door->clip->transparency});
        // Never gone: a door that vanished would look open.
        EXPECT_TRUE(door->clip->visible) << door->timer;
        EXPECT_GE(door->clip->transparency, 0) << door->timer;
        EXPECT_LT(door->clip->transparency, 255) << door->timer;
    }
    EXPECT_GT(seen[0].second, 0) << "dimmed at 970 (9: odd)";
    EXPECT_EQ(seen[3], std::make_pair(880, 0));  // 8: even
    for (const auto& [timer, transparency] : seen) {
        // In the second half the hundreds no longer matter: at 370 the digit 3 is odd, yet the
        // door is fully shown.
        if (timer <= 500) {
            EXPECT_EQ(transparency, 0) << timer;
        }
    }
    EXPECT_EQ(door->state, 0);
    EXPECT_EQ(door->timer, 0);
    EXPECT_EQ(door->clip->transparency, 0);
}

TEST_F(BattleFieldContactsTest, PassingAndTheMonstersCodeTest)
{
    LevelPicture picture = Room();
    picture[3][3] = '1';
    ListeningField& f = Make(picture);
    Enemy* monster = MonsterAt(3, 3);
    OMapObject* seeker = AddMover(CellCode::SeekerMine, 7, 7);
    OMapObject* bullet = AddMover(CellCode::HeroBullet, 8, 8);
    struct Case {
        int code;
        bool monster;  // and seeker mine, and IsPassableForCode(Monster1)
        bool hero;
    };
    const Case cases[] = {
        {CellCode::SolidWall, false, false},   {CellCode::BreakableWall, false, false},
        {CellCode::ReinforcedWall, false, false}, {CellCode::Bomb, false, false},
        {CellCode::RemoteMine, false, false},  {CellCode::Door2, false, false},
        {CellCode::Goodie, true, true},        {CellCode::Trap, true, true},
        {CellCode::Exit, true, true},          {CellCode::Monster3, true, true},
        {CellCode::MonsterBomb, true, true},   {CellCode::PassageMarker, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The object belongs to no field and only its code is set, so the answers rest on the code
        // alone.
        OMapObject other;
        other.code = c.code;
        EXPECT_EQ(f.IsPassable(monster, &other), c.monster);
        EXPECT_EQ(f.IsPassable(seeker, &other), c.monster);
        EXPECT_EQ(f.IsPassableForCode(CellCode::Monster1, &other), c.monster);
        EXPECT_EQ(f.IsPassableForCode(CellCode::Monster8, &other), c.monster);
        // The test by code restricts monster codes only. For the nest and the hero it answers true
        // even for a solid wall, so the hero's way must be checked with IsPassable.
        EXPECT_TRUE(f.IsPassableForCode(CellCode::MonsterNest, &other));
        EXPECT_TRUE(f.IsPassableForCode(CellCode::Hero, &other));
        EXPECT_EQ(f.IsPassable(hero, &other), c.hero);
        // Nothing in the table stops a bullet from entering a cell, walls included. Its stop comes
        // from the hit itself, as the test of shots and walls shows.
        EXPECT_TRUE(f.IsPassable(bullet, &other));
    }
    // Both ends of the monster range are checked, with the nest as a code that must stay outside
    // it.
    EXPECT_TRUE(f.IsMonsterCode(CellCode::Monster1));
    EXPECT_TRUE(f.IsMonsterCode(CellCode::Monster8));
    EXPECT_FALSE(f.IsMonsterCode(CellCode::MonsterNest));
    EXPECT_FALSE(f.IsMonsterCode(CellCode::HeroBullet));
    EXPECT_FALSE(f.IsExplosionBlocker(nullptr));
}

TEST_F(BattleFieldContactsTest, TheExitEndsTheLevelAtItsCentre)
{
    LevelPicture picture = Room();
    picture[5][7] = 'E';
    ListeningField& f = Make(picture);
    Press(Key::Right);
    // The exit is two cells, 100 px, away. After 24 steps the hero is in its cell but 4 px short
    // of the centre, and being in the cell must not end the level.
    Steps(24);
    EXPECT_EQ(f.levelFinished, 0);
    EXPECT_EQ(hero->column, 7);
    Steps(1);
    EXPECT_EQ(f.levelFinished, 1);
    EXPECT_EQ(hero->column, 7);
    EXPECT_EQ(hero->motion.axis, V);
    EXPECT_EQ(hero->motion.velocity, 0.0);
    EXPECT_EQ(hero->motion.offset, 0.0);
    EXPECT_EQ(hero->request.velocity, 0.0);
}

TEST_F(BattleFieldContactsTest, TheHeroMarksAPassageOnlyLeavingInItsDirection)
{
    struct Case {
        int column;  // the hero's start
        int key;
        int state;
    };
    // The marker at (14, 5) points right, out through the opening at (15, 5).
    for (const Case& c : {Case{13, Key::Right, 1 + 4}, Case{15, Key::Left, 1}}) {
        SCOPED_TRACE(c.key);
        LevelPicture picture = Rooms(2, 1);
        picture[5][15] = '.';
        // For the start at column 15 this replaces the opening just made; the marker at (14, 5)
        // must still be created.
        picture[5][static_cast<size_t>(c.column)] = 'H';
        ListeningField& f = Make(picture);
        OMapObject* marker = f.CellAt(14, 5);
        ASSERT_EQ(marker->code, CellCode::PassageMarker);
        ASSERT_EQ(marker->state, 1);
        Press(c.key);
        // 30 steps are 120 px: two whole cells and 20 px, which puts the marker's cell behind the
        // hero.
        Steps(30);
        ASSERT_EQ(hero->column, c.column + (c.key == Key::Right ? 2 : -2)) << "left the marker behind";
        EXPECT_EQ(marker->state, c.state);
    }
}

// The step hands over the fixed object of the hero's own cell at every step.
TEST_F(BattleFieldContactsTest, AnActiveTrapHurtsAtEveryStep)
{
    Make(Room());
    OMapObject* trap = PutFixed(CellCode::Trap, 6, 5);
    trap->state = 1;
    trap->timer = 3000;
    // Puts the hero straight into the trap's cell without a walk, so each counted step is a step
    // on the trap.
    hero->column = 6;
    // Each step costs 100, so the usual 100 health would end the test at the first one. 1000
    // leaves 700 after three.
    hero->health = 1000;
    Steps(3);
    EXPECT_EQ(hero->health, 700);
    hero->invulnerable = 1;
    hero->invulnerableTimer = 1000;
    Steps(2);
    EXPECT_EQ(hero->health, 700);
    // Cleared by hand so that in the last two steps only the trap's state can spare the hero.
    hero->invulnerable = 0;
    trap->state = 0;
    Steps(2);
    EXPECT_EQ(hero->health, 700) << "inactive";
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
