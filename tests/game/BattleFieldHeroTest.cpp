/*
 * Drives the hero of a small play field with key presses and fixed time steps, and checks what he
 * asks for and what then happens to him. A key press only fills in his request; a step lets the
 * map turn it into motion, so the tests look at the two separately. Most tests build a field first
 * and only then use the hero, because each new field brings its own. Settings such as the speed
 * are put in the configuration before that. Sprites, timers and recorded keys are checked the same
 * way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/clip/OClip.h"
#include "engine/config/OConfig.h"
#include "tests/game/RulesFixture.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

class BattleFieldHeroTest : public RulesTest {};

TEST_F(BattleFieldHeroTest, ArrowsAskForTheHerosSpeedTimesItsFactor)
{
    struct Case {
        const char* speed;  // "pmspd"
        int key;
        int factor;
        int state;
        // Not compared where velocity is 0, so the axis in those rows has no meaning.
        MotionAxis axis;
        double velocity;  // 0: no request
    };
    // Right and down are positive, left and up negative: "6.0" with factor 2 and Up gives -(6 x 2)
    // = -12 on V.
    const Case cases[] = {
        {"4", Key::Right, 1, PackManState::Alive, H, 4},
        {"4", Key::Left, 1, PackManState::Alive, H, -4},
        {"6.0", Key::Right, 2, PackManState::Alive, H, 12},
        {"6.0", Key::Up, 2, PackManState::Alive, V, -12},
        {"4", Key::Down, 1, PackManState::Alive, V, 4},
        {"4", Key::Down, 1, PackManState::Dying, V, 0},
        {"4", Key::Left, 1, PackManState::Appearing, V, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pmspd " << c.speed << " key " << c.key << " state " << c.state);
        // Set before Make, so that the new field is built with this speed.
        mainConfig.entries["pmspd"] = c.speed;
        Make(Room());
        hero->speedFactor = c.factor;
        hero->state = c.state;
        Press(c.key);
        if (c.velocity == 0) {
            EXPECT_EQ(hero->request.velocity, 0.0);
            continue;
        }
        EXPECT_EQ(hero->request.axis, c.axis);
        EXPECT_EQ(hero->request.velocity, c.velocity);
        EXPECT_EQ(hero->request.offset, 0.0);
        EXPECT_EQ(hero->motion.velocity, 0.0) << "the map applies the request";
    }
}

TEST_F(BattleFieldHeroTest, ASpeedUpTriplesARunningHeroAtOnceUntilItEnds)
{
    for (const char* speed : {"5", "10"}) {
        SCOPED_TRACE(speed);
        mainConfig.entries["pmspd"] = speed;
        ListeningField& f = Make(Room());
        PutFixed(CellCode::SpeedUp, 4, 5);
        Press(Key::Left);
        // Stops at the step of the pick-up, because the step counts below start from it. Six steps
        // at speed 5 cover 30 pixels, more than half of a 48-pixel cell.
        for (int step = 0; step < 6 && !hero->speedUp; ++step)
            f.Step(30);
        ASSERT_EQ(hero->speedUp, 1);
        // At once: three times the speed, but never beyond half a cell per step.
        const double fast = speed[0] == '5' ? 15 : 24;
        // Speed 5 gives 5 x 3 = 15; speed 10 would give 30 and is held at 24. Motion and request
        // must agree, or the next step would undo the change.
        EXPECT_EQ(hero->motion.axis, H);
        EXPECT_EQ(hero->motion.velocity, -fast);
        EXPECT_EQ(hero->request.velocity, -fast);
        // Each sprite set has five sequences and speed-up is set 2, so facing left shows 10 + 1 =
        // 11.
        EXPECT_EQ(hero->clip->sequence, 2 * 5 + Facing::Left);
        Press(Key::Right);
        EXPECT_EQ(hero->request.velocity, 2 * f.heroSpeed) << "a key press doubles";
        // 15000 ms are 500 steps of 30 ms. The pick-up step counts as the first, so 498 more leave
        // one to go.
        Steps(498);
        EXPECT_EQ(hero->speedUp, 1);
        Steps(1);  // 15000 ms after the pick-up
        EXPECT_EQ(hero->speedUp, 0);
        EXPECT_EQ(hero->speedFactor, 1);
        EXPECT_EQ(hero->spriteSet, 0);
        // He may have been stopped by a wall by now; only a moving hero has a speed to compare.
        if (hero->motion.velocity != 0) {
            EXPECT_EQ(std::abs(hero->motion.velocity), f.heroSpeed);
        }
    }
}

TEST_F(BattleFieldHeroTest, ControlMovesTheHeroBySingleCells)
{
    // From a centre: one cell, then a stop exactly on the next centre.
    ListeningField& f = Make(Room());
    // The second argument 2 stands for Control held down.
    Press(Key::Right, 2);
    EXPECT_EQ(hero->clip->sequence, Facing::Right);
    Steps(30);
    EXPECT_EQ(hero->column, 6);
    EXPECT_EQ(hero->motion.offset, 0.0);
    EXPECT_EQ(hero->motion.velocity, 0.0);

    // Between two centres: only the stop at the next one.
    Press(Key::Down);
    Steps(3);
    // Three steps of 4 pixels: he is under way to row 6, so Control must not add a cell beyond it.
    ASSERT_EQ(hero->motion.offset, 12.0);
    Press(Key::Down, 2);
    Steps(30);
    EXPECT_EQ(hero->column, 6);
    EXPECT_EQ(hero->row, 6);
    EXPECT_EQ(hero->motion.offset, 0.0);
    EXPECT_EQ(hero->motion.velocity, 0.0);

    // Blocked at once by a wall: it stays.
    PutFixed(CellCode::SolidWall, 7, 6);
    Press(Key::Right, 2);
    Steps(20);
    EXPECT_EQ(hero->column, 6);
    EXPECT_EQ(hero->motion.offset, 0.0);
    // The refused step must leave no stop behind that would hold up this one.
    Press(Key::Up, 2);
    Steps(20);
    EXPECT_EQ(hero->row, 5) << "a step after a blocked one goes";
    EXPECT_EQ(f.levelFinished, 0);
}

TEST_F(BattleFieldHeroTest, AltBeforeTheHeroEverMovedDoesNothing)
{
    ListeningField& f = Make(Room());
    // Sequence 0 means no facing yet, so a bomb or bullet would have no direction.
    ASSERT_EQ(hero->clip->sequence, 0);
    Press(Key::Alt);
    Press(Key::Space);
    EXPECT_TRUE(f.pendingAdditions.empty());
    EXPECT_EQ(hero->ammo, 50);
    EXPECT_TRUE(f.movers.size() == 1u && f.movers[0] == hero);
    Press(Key::Up);
    Steps(1);
    Press(Key::Alt);
    ASSERT_EQ(f.pendingAdditions.size(), 1u);
    EXPECT_EQ(f.pendingAdditions[0]->code, CellCode::Bomb);
    // The bomb costs two of the 50; the refused keys before it cost nothing.
    EXPECT_EQ(hero->ammo, 48);
}

TEST_F(BattleFieldHeroTest, F2EndsTheLevelOnlyInRecordAndPlayback)
{
    struct Case {
        DemoMode mode;
        int finished;
    };
    for (const Case& c :
         {Case{DemoMode::Off, 0}, Case{DemoMode::Record, 1}, Case{DemoMode::Playback, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        ListeningField& f = Make(Room(), c.mode);
        Press(Key::F2);
        EXPECT_EQ(f.levelFinished, c.finished);
    }
}

TEST_F(BattleFieldHeroTest, RecordingKeepsEveryKeyWithItsTickBeforeItIsHandled)
{
    ListeningField& f = Make(Room(), DemoMode::Record);
    Press(Key::Right);
    Steps(3);
    Press(65, 2);  // no key of the field, Control held
    Press(Key::Space);
    // A dying hero ignores arrows, yet the key must still be recorded.
    hero->state = PackManState::Dying;
    Press(Key::Up);
    EXPECT_EQ(f.demoEvents.keys, (std::vector<int>{Key::Right, 65, Key::Space, Key::Up}));
    // The tick is the number of steps done before the press, so keys pressed between the same two
    // steps share it.
    EXPECT_EQ(f.demoEvents.keyTicks, (std::vector<int>{0, 3, 3, 3}));
}

TEST_F(BattleFieldHeroTest, TheSpriteShowsSetAndFacing)
{
    struct Case {
        bool invulnerable;
        bool speedUp;
        Motion motion;
        int sequence;
    };
    const Case cases[] = {
        {false, false, Motion{H, -4, 0}, 1},    {false, false, Motion{H, 4, 0}, 2},
        {false, false, Motion{V, -4, 0}, 3},    {false, false, Motion{V, 4, 0}, 4},
        {true, false, Motion{H, 4, 0}, 7},      {false, true, Motion{V, -8, 0}, 13},
        {true, true, Motion{V, 8, 0}, 9},       // invulnerability shows over speed-up
        {false, true, Motion{V, 0, 0}, 10 + 4}, // standing: the facing stays, the set changes
        {false, false, Motion{H, 0, 0}, 4},
    };
    // One hero goes through all the cases, so their order matters: the standing rows keep facing 4
    // from the row before, giving 10 + 4 = 14 and then 0 + 4 = 4.
    Make(Room());
    Face(Facing::Up);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sequence);
        hero->invulnerable = c.invulnerable;
        hero->speedUp = c.speedUp;
        hero->motion = c.motion;
        // Halted on purpose, to show that the update starts the animation again even for a
        // standing hero.
        hero->clip->stopped = 1;
        field->UpdateHeroSprite();
        EXPECT_EQ(hero->clip->sequence, c.sequence);
        EXPECT_EQ(hero->spriteSet, c.sequence / 5);
        EXPECT_EQ(hero->clip->stopped, 0);
    }
}

TEST_F(BattleFieldHeroTest, TheHerosEffectsRunOut)
{
    ListeningField& f = Make(Room());
    hero->invulnerable = 1;
    hero->invulnerableTimer = 100;
    f.UpdateHeroSprite();
    ASSERT_EQ(hero->spriteSet, 1);
    // Three steps leave 100 - 90 = 10 ms; the fourth uses them up.
    Steps(3);
    EXPECT_EQ(hero->invulnerable, 1);
    Steps(1);
    EXPECT_EQ(hero->invulnerable, 0);
    EXPECT_EQ(hero->spriteSet, 0);
    EXPECT_EQ(hero->clip->sequence, 0);

    // The hero of a new field appears for a second, fading in, then keeps
    // the invulnerability of "pmgodperiod".
    LoadPlayLevel(level, Room());
    ListeningField fresh(&mainConfig, &level, &screen, &clips.tiles, &clips.interface, DemoMode::Off, nullptr);
    PackMan* h = fresh.hero;
    EXPECT_EQ(h->clip->transparency, 255);
    // 33 steps are 990 of the 1000 ms, so 10 ms remain and the transparency is 255 x 0.01 = 2.55,
    // cut to 2.
    for (int i = 0; i < 33; ++i)
        fresh.Step(30);
    EXPECT_EQ(h->state, PackManState::Appearing);
    EXPECT_EQ(h->clip->transparency, static_cast<int>(255 * 10 * 0.001));
    fresh.Step(30);
    EXPECT_EQ(h->state, PackManState::Alive);
    EXPECT_EQ(h->clip->transparency, 0);
    EXPECT_EQ(h->invulnerable, 1);
    // The step that ends his appearing already takes its 30 ms from the invulnerability.
    EXPECT_EQ(h->invulnerableTimer, 5000 - 30);
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
