/*
 * Plays the hero's weapons and their explosions on small hand-drawn maps and checks what the
 * battle field holds afterwards. A test draws a picture, has Make build a field from it, picks a
 * weapon by key and uses it with Space or Alt, or calls the explosion and damage methods directly,
 * and then runs time in steps of 30 ms. Laid weapons and flames made between steps wait in
 * pendingAdditions and join movers in the next step, so some checks read the one list and some the
 * other. Each Make starts afresh with a new hero and field, so whatever a case changes by hand has
 * to come after it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/clip/OClip.h"
#include "uikit/GameSoundId.h"
#include "game/AClipNum.h"
#include "game/PrimaryWeapon.h"
#include "game/SecondaryWeapon.h"
#include "tests/game/RulesFixture.h"
#include "tests/support/ClipFixtures.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

using Sounds = std::vector<int>;

// Expected and actual flames are compared as multisets of cells. A cell that burns twice by
// mistake therefore fails a test, which a plain set would hide.
class BattleFieldWeaponsTest : public RulesTest {
protected:
    // The cells of a cross with no walls in its way.
    static std::multiset<Cell> Cross(int column, int row, int range)
    {
        // A cell is column first, then row, while the pictures in the tests are indexed row first:
        // picture[5][7] is the cell (7, 5).
        std::multiset<Cell> cells = {{column, row}};
        // The arms are at least one cell long, even for range 0. Range 1 gives 1 + 4 * 1 = 5 cells
        // and range 2 gives 9.
        for (int d = 1; d <= std::max(range, 1); ++d) {
            cells.insert({column + d, row});
            cells.insert({column - d, row});
            cells.insert({column, row + d});
            cells.insert({column, row - d});
        }
        return cells;
    }

    // Flames just made by an explosion, before a step has put them on the map.
    std::multiset<Cell> PendingFlames(int code = CellCode::HeroFlame) const
    {
        return CellsOf(field->pendingAdditions, code);
    }

    // Flames already on the map. An explosion that happens inside a step is looked for here, not
    // in pendingAdditions.
    std::multiset<Cell> Flames() const { return CellsOf(field->movers, CellCode::HeroFlame); }

    // The two Monster8 at (5, 8) and (6, 8) become a chain.
    void Chain()
    {
        // The link is set in both directions by hand. Both monsters must be on the map already, so
        // this runs after Make, with an '8' drawn in each of the two cells.
        Enemy* head = MonsterAt(5, 8);
        Enemy* tail = MonsterAt(6, 8);
        head->follower = tail;
        tail->leader = head;
    }
};

TEST_F(BattleFieldWeaponsTest, PrimaryWeaponsFireByTheirTable)
{
    // One row is one weapon: the key that selects it, then what the shot, the sounds and the
    // ammunition must look like after one Space.
    struct Case {
        int key;
        PrimaryWeapon weapon;
        int indicator;
        int code;
        int cost;
        double speed;
        int flight;
        Sounds sounds;
        double offset;  // of a standing hero facing right
    };
    // The offsets are worked out for a hero who stands still: 17 - 7 + 5 = 15 for a bullet, 17 -
    // 15 + 5 = 7 for a rocket or a grenade. The laser's -14 is measured in the cell it strikes,
    // not in the hero's.
    const Case cases[] = {
        {'1', PrimaryWeapon::Bullets, 0, CellCode::HeroBullet, 1, 15, 300, {GameSoundId::BulletFired}, 17 - 7 + 5},
        {'2', PrimaryWeapon::Rockets, 1, CellCode::Rocket, 5, 10, 0, {GameSoundId::RocketFired}, 17 - 15 + 5},
        {'3', PrimaryWeapon::Grenades, 2, CellCode::Grenade, 5, 7, 800, {}, 17 - 15 + 5},
        {'4', PrimaryWeapon::Laser, 3, CellCode::LaserBeam, 4, 0, 0, {GameSoundId::LaserFired}, -14},
    };
    for (const Case& c : cases) {
        // The cast makes a failure report the key as a character such as 1 instead of its code 49.
        SCOPED_TRACE(static_cast<char>(c.key));
        ListeningField& f = Make(Room());
        Face(Facing::Right);
        Press(c.key);
        EXPECT_EQ(hero->primaryWeapon, static_cast<uint8_t>(c.weapon));
        EXPECT_EQ(f.primaryIndicator->sequence, c.indicator);

        // One unit short of the price: the refused shot must cost nothing and make no sound.
        hero->ammo = c.cost - 1;
        Press(Key::Space);
        EXPECT_EQ(f.movers.size(), 1u) << "too little ammunition fires nothing";
        EXPECT_EQ(hero->ammo, c.cost - 1);
        EXPECT_TRUE(f.sounds.empty());

        // Exactly the price is enough, and it leaves 0.
        hero->ammo = c.cost;
        Press(Key::Space);
        ASSERT_EQ(f.movers.size(), 2u);
        // The new shot stands at the front of movers, ahead of the mover that was there before.
        // The other tests here that read movers[0] after Space rely on the same order.
        OMapObject* shot = f.movers[0];
        EXPECT_EQ(shot->code, c.code);
        EXPECT_EQ(shot->state, 2);
        EXPECT_EQ(shot->timer, c.flight);
        EXPECT_EQ(shot->motion.axis, H);
        EXPECT_EQ(shot->motion.velocity, c.speed);
        EXPECT_EQ(shot->request.velocity, c.speed);
        EXPECT_EQ(shot->motion.offset, c.offset);
        EXPECT_EQ(shot->row, 5);
        // A flying shot starts in the hero's own cell, column 5. The beam does not travel: it is
        // put at once where it strikes, here the outer ring at column 15.
        EXPECT_EQ(shot->column, c.code == CellCode::LaserBeam ? 15 : 5);
        EXPECT_NE(shot->clip, nullptr);
        EXPECT_EQ(f.sounds, c.sounds);
        EXPECT_EQ(hero->ammo, 0);
        EXPECT_EQ(f.ammoUsed, c.cost);
        EXPECT_EQ(hero->fireCooldown, 300);
        // The display showed 50 and must now show 0, so its tens digit has to change as well as
        // the number behind it.
        EXPECT_EQ(f.ammoDisplay->digitClips[3]->sequence, 0) << "tens of 50 before";

        // The next shot waits for the cooldown.
        hero->ammo = 20;
        Press(Key::Space);
        EXPECT_EQ(f.movers.size(), 2u);
        // Nine steps take the cooldown from 300 to 300 - 9 * 30 = 30, which still holds the shot
        // back. The tenth brings it to 0 and the same key press fires.
        Steps(9);
        Press(Key::Space);
        EXPECT_EQ(hero->ammo, 20);
        Steps(1);
        Press(Key::Space);
        EXPECT_EQ(hero->ammo, 20 - c.cost);
    }
}

TEST_F(BattleFieldWeaponsTest, AShotStartsBeyondTheLeadingEdgeOfARunningHero)
{
    struct Case {
        int key;
        double offset;
    };
    // Running moves the hero 8 away from the middle of his cell within two steps. That is added to
    // the 15 a bullet has from a standing hero, so it starts at 23, or at -23 to the left.
    for (const Case& c : {Case{Key::Left, -8 - 15}, Case{Key::Right, 8 + 15}}) {
        SCOPED_TRACE(c.key);
        ListeningField& f = Make(Room());
        Press(c.key);
        Steps(2);
        // Fixes the hero's own offset first, because the expected offset of the shot is built on
        // exactly this 8.
        ASSERT_EQ(hero->motion.offset, c.offset > 0 ? 8 : -8);
        Press(Key::Space);
        EXPECT_EQ(f.movers[0]->motion.offset, c.offset);
        EXPECT_EQ(f.movers[0]->motion.velocity, c.offset > 0 ? 15 : -15);
    }
}

// No shot while the hero is not alive, nor with a primary weapon of no
// name: a saved game may carry any number as his weapon.
TEST_F(BattleFieldWeaponsTest, NoShotWhileTheHeroIsNotAliveOrHoldsAWeaponOfNoName)
{
    // The first two rows hold weapon 0, which fires for a living hero, so only the state can stop
    // the shot. In the other three he is alive and only the weapon number can, up to 255, the
    // largest a uint8_t holds.
    const struct {
        int state;
        uint8_t weapon;
    } cases[] = {{PackManState::Dying, 0}, {PackManState::Appearing, 0}, {PackManState::Alive, 4},
                 {PackManState::Alive, 7}, {PackManState::Alive, 255}};
    for (const auto& c : cases) {
        // Without the cast the uint8_t would be printed as a character.
        SCOPED_TRACE(testing::Message() << "state " << c.state << ", weapon " << static_cast<int>(c.weapon));
        ListeningField& f = Make(Room());
        Face(Facing::Down);
        hero->state = c.state;
        hero->primaryWeapon = c.weapon;
        Press(Key::Space);
        EXPECT_EQ(f.movers.size(), 1u);
        // The 50 he starts with are untouched: a shot that is not fired is not paid for.
        EXPECT_EQ(hero->ammo, 50);
        EXPECT_TRUE(f.sounds.empty());
    }
}

// The hero at (3, 5) fires the laser right (or left) along row 5.
TEST_F(BattleFieldWeaponsTest, TheLaserStopsAtTheFirstBlocker)
{
    // The two functions work at different times: draw changes the picture before the field is
    // built, before changes the finished field just ahead of the shot.
    struct Case {
        const char* name;
        std::function<void(LevelPicture&)> draw;
        std::function<void()> before;
        int facing;
        Cell beam;
        double offset;
    };
    auto nothing = [] {};
    // The beam's offset is -14 when fired right and 14 when fired left, moved by the target's own
    // offset if that lies along the beam: a monster 10 to the right gives -14 + 10 = -4, while one
    // that is 10 off vertically leaves -14. The lambdas capture this and read field only when
    // called, so the table can be built before any field of its cases exists.
    const Case cases[] = {
        {"the outer ring", [](LevelPicture&) {}, nothing, Facing::Right, {15, 5}, -14},
        {"the outer ring, left", [](LevelPicture&) {}, nothing, Facing::Left, {0, 5}, 14},
        {"a breakable wall", [](LevelPicture& p) { p[5][9] = 'B'; }, nothing, Facing::Right, {9, 5}, -14},
        {"a door", [](LevelPicture& p) { p[5][8] = 'D'; }, nothing, Facing::Right, {8, 5}, -14},
        {"a goodie is no blocker", [](LevelPicture& p) { p[5][8] = 'g'; }, nothing, Facing::Right, {15, 5}, -14},
        {"a monster", [](LevelPicture& p) { p[5][7] = '1'; }, nothing, Facing::Right, {7, 5}, -14},
        {"a monster behind a wall", [](LevelPicture& p) { p[5][9] = 'B'; p[5][10] = '1'; }, nothing,
         Facing::Right, {9, 5}, -14},
        {"the nearer monster", [](LevelPicture& p) { p[5][7] = '2'; p[5][6] = '1'; }, nothing, Facing::Right,
         {6, 5}, -14},
        {"not a dying one", [](LevelPicture& p) { p[5][7] = '2'; p[5][6] = '1'; },
         [this] { field->monsters[0]->state = EnemyState::Dying; }, Facing::Right, {7, 5}, -14},
        {"a moving monster", [](LevelPicture& p) { p[5][7] = '1'; },
         [this] { field->monsters[0]->motion = Motion{H, 2, 10}; },
         Facing::Right, {7, 5}, -4},
        {"a monster moving across", [](LevelPicture& p) { p[5][7] = '1'; },
         [this] { field->monsters[0]->motion = Motion{V, 2, 10}; },
         Facing::Right, {7, 5}, -14},
        {"not one in the next row", [](LevelPicture& p) { p[6][7] = '1'; }, nothing, Facing::Right, {15, 5}, -14},
        {"not a nest", [](LevelPicture& p) { p[5][7] = 'N'; }, nothing, Facing::Right, {15, 5}, -14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelPicture picture = Rooms(1, 1);
        picture[5][3] = 'H';
        c.draw(picture);
        ListeningField& f = Make(picture);
        // With 100 health the monster survives the hit, and the check below can read what is left
        // of it.
        for (Enemy* m : f.monsters)
            m->health = 100;
        c.before();
        Face(c.facing);
        Press('4');
        Press(Key::Space);
        OMapObject* beam = f.movers[0];
        ASSERT_EQ(beam->code, CellCode::LaserBeam);
        EXPECT_EQ((Cell{beam->column, beam->row}), c.beam);
        EXPECT_EQ(beam->motion.axis, H);
        EXPECT_EQ(beam->motion.velocity, 0.0);
        EXPECT_EQ(beam->motion.offset, c.offset);
        // A laser shot costs 4, so 50 - 4 = 46.
        EXPECT_EQ(hero->ammo, 46);

        // The next step the beam hits what it stands on: a monster loses
        // 2 points, a wall takes 2 damage, a door only stops it.
        OMapObject* target = f.CellAt(beam->column, beam->row);
        Enemy* monster = MonsterAt(beam->column, beam->row);
        f.Step(30);
        EXPECT_EQ(beam->state, 1) << "stopped";
        // A monster is tested for first. Otherwise the beam stands on a fixed object, and a wall
        // must be in state 2 after the hit, the outer ring's included.
        if (monster && monster->state == EnemyState::Alive) {
            EXPECT_EQ(monster->health, 80);
        } else if (target && target->code != CellCode::Door1) {
            EXPECT_EQ(target->state, 2);
        } else {
            // Only the door case should come here. Were the beam to stand on an empty cell, this
            // would stop the test before the null pointer is read.
            ASSERT_NE(target, nullptr);
            EXPECT_EQ(target->state, 0);
        }
        // Ten more steps, 300 ms, and the stopped beam has to be off the map.
        Steps(10);
        EXPECT_TRUE(MoversOf(CellCode::LaserBeam).empty());
    }
}

// The beam's clip stands at the strike and shows the beam back to the
// hero: the sequence by the direction fired (left, right, up, down, as the
// rocket's), the frame by the reach in cells (frame reach - 1, at most 13).
TEST_F(BattleFieldWeaponsTest, TheLaserBeamShowsItsDirectionAndReach)
{
    // Four sequences of fourteen frames, where the fixture's tiles have two.
    delete clips.tiles[CellCode::LaserBeam];
    // The slot holds a raw pointer, so the old clip is deleted by hand before this one takes its
    // place. Frame numbers up to 13 can be checked only with a clip that has fourteen frames.
    auto* look = new OClip();
    for (int s = 0; s < 4; ++s) {
        OClip* sequence = look->AddSequence();
        for (int frame = 0; frame < 14; ++frame)
            AddSolidFrame(*sequence, 8, 8, 0x102030);
    }
    clips.tiles[CellCode::LaserBeam] = look;

    struct Case {
        const char* name;
        int across;
        Cell hero;
        std::function<void(LevelPicture&)> draw;
        std::function<void()> before;
        int facing;
        int sequence;
        int frame;
    };
    auto nothing = [] {};
    // The reach is the distance in cells from the hero to the strike. From column 3 left to the
    // ring at column 0 it is 3, so frame 2; right to column 15 it is 12, so frame 11. From column
    // 1 to the wall at column 16 it is 15, which would be frame 14 and is held at 13.
    const Case cases[] = {
        {"left to the ring", 1, {3, 5}, [](LevelPicture&) {}, nothing, Facing::Left, 0, 2},
        {"right to the ring", 1, {3, 5}, [](LevelPicture&) {}, nothing, Facing::Right, 1, 11},
        {"up to the ring", 1, {3, 5}, [](LevelPicture&) {}, nothing, Facing::Up, 2, 4},
        {"down to the ring", 1, {3, 5}, [](LevelPicture&) {}, nothing, Facing::Down, 3, 5},
        {"a monster next to him", 1, {3, 5}, [](LevelPicture& p) { p[5][4] = '1'; }, nothing, Facing::Right, 1, 0},
        {"a monster above", 1, {3, 5}, [](LevelPicture& p) { p[2][3] = '1'; }, nothing, Facing::Up, 2, 2},
        {"across a whole room", 1, {1, 5}, [](LevelPicture&) {}, nothing, Facing::Right, 1, 13},
        {"beyond a room: the longest", 2, {1, 5}, [](LevelPicture& p) { p[5][15] = '.'; },
         [this] { PutFixed(CellCode::BreakableWall, 16, 5); }, Facing::Right, 1, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case needs two rooms side by side: its picture opens the wall line at column
        // 15, so the beam can go on to the wall put at column 16.
        LevelPicture picture = Rooms(c.across, 1);
        picture[c.hero.second][c.hero.first] = 'H';
        c.draw(picture);
        ListeningField& f = Make(picture);
        c.before();
        Face(c.facing);
        Press('4');
        Press(Key::Space);
        OMapObject* beam = f.movers[0];
        ASSERT_EQ(beam->code, CellCode::LaserBeam);
        ASSERT_NE(beam->clip, nullptr);
        EXPECT_EQ(beam->clip->sequence, c.sequence);
        // The clip on the beam names the sequence, and the frame is kept by that sequence itself,
        // so the two are read from different objects.
        EXPECT_EQ(beam->clip->sequences[c.sequence]->frame, c.frame);
    }
}

TEST_F(BattleFieldWeaponsTest, SecondaryWeaponsFollowTheirTable)
{
    struct Case {
        int key;
        int ammo;
        int laid;  // code, or -1
        int ammoAfter;
        SecondaryWeapon after;
    };
    // A bomb costs 2 and a mine 5. Each weapon is tried with exactly its price, which leaves 0,
    // and with less, which lays nothing and keeps the ammunition.
    const Case cases[] = {
        {Key::Q, 2, CellCode::Bomb, 0, SecondaryWeapon::Bombs},
        {Key::Q, 1, -1, 1, SecondaryWeapon::Bombs},
        {Key::W, 5, CellCode::RemoteMine, 0, SecondaryWeapon::RemoteMinesArmed},
        {Key::W, 3, -1, 3, SecondaryWeapon::RemoteMinesArmed},  // arms all the same
        {Key::E, 5, CellCode::SeekerMine, 0, SecondaryWeapon::SeekerMines},
        {Key::E, 4, -1, 4, SecondaryWeapon::SeekerMines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " with " << c.ammo);
        ListeningField& f = Make(Room());
        Face(Facing::Left);
        Press(c.key);
        // Remote mines keep indicator 1 whether armed or not, which is why the same value is
        // expected again after Alt.
        const int indicator = c.key == Key::Q ? 0 : c.key == Key::W ? 1 : 2;
        EXPECT_EQ(f.secondaryIndicator->sequence, indicator);
        hero->ammo = c.ammo;
        Press(Key::Alt);
        EXPECT_EQ(hero->ammo, c.ammoAfter);
        EXPECT_EQ(hero->secondaryWeapon, static_cast<uint8_t>(c.after));
        EXPECT_EQ(f.secondaryIndicator->sequence, indicator);
        // The last digit of the display is the ones digit.
        EXPECT_EQ(f.ammoDisplay->digitClips.back()->sequence, c.ammoAfter % 10);
        EXPECT_EQ(f.ammoUsed, 0) << "only primary shots count";
        if (c.laid < 0) {
            EXPECT_TRUE(f.pendingAdditions.empty());
            continue;
        }
        // The laid object is checked while it still waits for the step that puts it on the map.
        ASSERT_EQ(f.pendingAdditions.size(), 1u);
        OMapObject* laid = f.pendingAdditions[0];
        EXPECT_EQ(laid->code, c.laid);
        EXPECT_EQ((Cell{laid->column, laid->row}), (Cell{5, 5}));
        // A bomb carries its time of 2000 ms from the start. Both mines have -1 because no
        // countdown sets them off at this point.
        EXPECT_EQ(laid->timer, c.laid == CellCode::Bomb ? 2000 : -1);
        // A mine enters its own list as soon as it is laid, before the map has it. This is what
        // lets a remote mine be fired at once.
        EXPECT_EQ(f.remoteMines.size(), c.laid == CellCode::RemoteMine ? 1u : 0u);
        EXPECT_EQ(f.seekerMines.size(), c.laid == CellCode::SeekerMine ? 1u : 0u);
        f.Step(30);
        EXPECT_EQ(MoversOf(c.laid).size(), 1u);
    }
}

TEST_F(BattleFieldWeaponsTest, ArmedRemoteMinesGoOffTogether)
{
    ListeningField& f = Make(Room());
    Face(Facing::Up);
    // Armed with too little ammunition and nothing laid: nothing goes off.
    hero->ammo = 3;
    Press(Key::W);
    Press(Key::Alt);
    Press(Key::Alt);
    EXPECT_TRUE(f.sounds.empty());
    EXPECT_TRUE(f.pendingAdditions.empty());
    // The first Alt armed the weapon and the second fired it. Firing always ends the armed state
    // here, even with no mine to set off.
    EXPECT_EQ(hero->secondaryWeapon, static_cast<uint8_t>(SecondaryWeapon::RemoteMines));

    hero->ammo = 10;
    Press(Key::Alt);  // laid at (5, 5), armed
    f.Step(30);
    // He is moved by hand so that the second mine lies three cells from the first. The 10 units of
    // ammunition pay for both.
    hero->column = 8;
    // Laying the first mine left the weapon armed, and Alt would now fire it. Choosing the weapon
    // again returns it to laying.
    Press(Key::W);
    Press(Key::Alt);  // laid at (8, 5)
    f.Step(30);
    ASSERT_EQ(MoversOf(CellCode::RemoteMine).size(), 2u);
    Press(Key::Alt);
    // Each mine makes its own explosion, hence two sounds for one key press.
    EXPECT_EQ(f.sounds, (Sounds{GameSoundId::Explosion, GameSoundId::Explosion}));
    EXPECT_TRUE(f.remoteMines.empty());
    EXPECT_EQ(hero->secondaryWeapon, static_cast<uint8_t>(SecondaryWeapon::RemoteMines));
    // The arms overlap: the first cross covers columns 3 to 7 of row 5 and the second 6 to 10.
    // Columns 6 and 7 are expected twice, and merge keeps both entries.
    std::multiset<Cell> expected = Cross(5, 5, 2);
    expected.merge(Cross(8, 5, 2));
    EXPECT_EQ(PendingFlames(), expected);
    f.Step(30);
    EXPECT_TRUE(MoversOf(CellCode::RemoteMine).empty());
}

// Laid and fired before a step made it part of the map, a mine goes off
// and is never added after.
TEST_F(BattleFieldWeaponsTest, AMineFiredBeforeItReachedTheMapIsGone)
{
    ListeningField& f = Make(Room());
    Face(Facing::Up);
    Press(Key::W);
    Press(Key::Alt);
    // No step has run since the mine was laid, so it is still waiting in pendingAdditions when it
    // is fired.
    Press(Key::Alt);
    EXPECT_EQ(f.sounds, Sounds{GameSoundId::Explosion});
    Steps(2);
    EXPECT_TRUE(MoversOf(CellCode::RemoteMine).empty());
    // 50 - 5: the mine is paid for when it is laid, and firing it is free.
    EXPECT_EQ(hero->ammo, 45);
}

TEST_F(BattleFieldWeaponsTest, ASeekerMineRollsTowardsTheLastMonsterInLine)
{
    struct Case {
        Cell second;  // the first is two cells left of the mine
        MotionAxis axis;
        double velocity;
        int timer;
    };
    // Monsters come in the map's order, row by row: one above comes
    // before the one on the left, one below after it.
    const Case cases[] = {
        {{5, 4}, H, -15, 192},
        {{5, 6}, V, 15, 96},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second.second);
        LevelPicture picture = Room();
        picture[5][3] = '1';
        picture[static_cast<size_t>(c.second.second)][static_cast<size_t>(c.second.first)] = '2';
        picture[5][9] = '3';  // out of range
        picture[7][5] = 'N';  // the last in the list, but nests are skipped
        ListeningField& f = Make(picture);
        Face(Facing::Up);
        Press(Key::E);
        Press(Key::Alt);
        // Taken with at(), so that a mine which was not laid raises an exception instead of an
        // invalid read.
        OMapObject* mine = f.seekerMines.at(0);
        // A single step both puts the mine on the map and starts it rolling.
        f.Step(30);
        EXPECT_EQ(mine->state, 1);
        EXPECT_EQ(mine->timer, c.timer);
        EXPECT_EQ(mine->request.axis, c.axis);
        EXPECT_EQ(mine->request.velocity, c.velocity);
        // The mine leaves this list when it explodes. Twelve steps are 360 ms, more than the
        // longest roll of 192, and the limit keeps a mine that does not explode from hanging the
        // test.
        for (int step = 0; step < 12 && !f.seekerMines.empty(); ++step)
            f.Step(30);
        EXPECT_TRUE(f.seekerMines.empty());
        EXPECT_EQ(f.sounds, Sounds{GameSoundId::Explosion});
        f.Step(30);
        EXPECT_TRUE(MoversOf(CellCode::SeekerMine).empty());
    }
}

TEST_F(BattleFieldWeaponsTest, AnExplosionIsACrossWhoseArmsStopAtBlockers)
{
    struct Case {
        int code;
        bool blocks;
    };
    const Case cases[] = {
        {CellCode::SolidWall, true},  {CellCode::BreakableWall, true}, {CellCode::ReinforcedWall, true},
        {CellCode::Door1, true},      {CellCode::Door2, true},         {CellCode::Door3, true},
        {CellCode::Goodie, false},    {CellCode::Trap, false},         {CellCode::StartPad, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ListeningField& f = Make(Room());
        // The object stands on the second cell of the right arm. The blocker's own cell still
        // burns and only the third, (9, 7), is spared, so 12 of the 13 cells remain. An object
        // that does not block leaves all 13.
        PutFixed(c.code, 8, 7);
        f.ExplodeRange(6, 7, 3);
        std::multiset<Cell> expected = Cross(6, 7, 3);
        if (c.blocks)
            expected.erase({9, 7});
        EXPECT_EQ(PendingFlames(), expected);
        EXPECT_EQ(f.sounds, Sounds{GameSoundId::Explosion});
    }

    // Range 2 and no walls: 9 cells; next to a wall on the right, the right
    // arm holds the centre and the wall.
    ListeningField& f = Make(Room());
    f.Explode(7, 7);
    EXPECT_EQ(PendingFlames(), Cross(7, 7, 2));
    EXPECT_EQ(f.pendingAdditions.size(), 9u);
    EXPECT_EQ(f.sounds, Sounds{GameSoundId::Explosion});
    Make(Room());
    // Goes through field because f still refers to the field made before this one.
    field->Explode(14, 7);
    std::multiset<Cell> expected = Cross(14, 7, 2);
    expected.erase({16, 7});  // beyond the wall at (15, 7)
    EXPECT_EQ(PendingFlames(), expected);
}

// The outer ring ends every arm, and nothing burns beyond the grid's edge
// even when the centre is on the ring itself.
TEST_F(BattleFieldWeaponsTest, NoFlameOutsideTheGrid)
{
    struct Case {
        Cell centre;
        std::multiset<Cell> flames;
    };
    // In the first row the arms reach their full 3 cells to the right and down, but end after one
    // cell on the ring to the left and above: 1 + 3 + 1 + 3 + 1 = 9. In the last, two arms would
    // leave the grid at once and the other two end on the ring cell next to the corner.
    const Case cases[] = {
        {{1, 1}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {0, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 0}}},
        {{0, 5}, {{0, 5}, {0, 6}, {0, 4}}},
        {{0, 0}, {{0, 0}, {0, 1}}},
        {{15, 11}, {{15, 11}, {14, 11}, {15, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.centre.first << "," << c.centre.second);
        ListeningField& f = Make(Room());
        f.ExplodeRange(c.centre.first, c.centre.second, 3);
        EXPECT_EQ(PendingFlames(), c.flames);
        // Nothing is checked after this step. It only has to run with flames lying on the edge of
        // the grid.
        f.Step(30);
    }
}

TEST_F(BattleFieldWeaponsTest, AFlameHurtsOnlyInItsFirstStep)
{
    // Around the centre (6, 5) lie the hero on the left, the breakable wall on the right, the
    // reinforced one above and the monster below, so one blast of range 1 touches each of them.
    LevelPicture picture = Room();
    picture[6][6] = '1';
    picture[5][7] = 'B';
    picture[4][6] = 'R';
    ListeningField& f = Make(picture);
    Enemy* monster = MonsterAt(6, 6);
    monster->health = 100;
    OMapObject* breakable = f.CellAt(7, 5);
    OMapObject* reinforced = f.CellAt(6, 4);
    f.ExplodeRange(6, 5, 1);  // reaches the hero at (5, 5) and all three
    f.Step(30);               // the flames join the map
    // Joining the map does no harm yet. The damage of 50 comes in the step after.
    EXPECT_EQ(hero->health, 100);
    f.Step(30);
    EXPECT_EQ(hero->health, 50);
    EXPECT_EQ(monster->health, 50);
    EXPECT_EQ(breakable->state, 3);
    // The breaking time of 300 is set and already counted down once within the same step, which
    // leaves 270.
    EXPECT_EQ(breakable->timer, 300 - 30) << "breaking";
    EXPECT_EQ(reinforced->state, 3);
    EXPECT_EQ(f.sounds, (Sounds{GameSoundId::Explosion, GameSoundId::WallBreaks}));
    // Further steps must not take another 50 from anyone, and the breaking wall still fills its
    // cell.
    Steps(3);
    EXPECT_EQ(hero->health, 50);
    EXPECT_EQ(monster->health, 50);
    EXPECT_EQ(f.CellAt(7, 5), breakable);
    // With the three steps above these make ten, and 10 * 30 = 300.
    Steps(7);  // 300 ms after the damage
    EXPECT_EQ(f.CellAt(7, 5), nullptr);
    EXPECT_EQ(f.CellAt(6, 4), nullptr);
}

TEST_F(BattleFieldWeaponsTest, MonsterFlamesSpareMonstersAndReinforcedWalls)
{
    LevelPicture picture = Room();
    picture[6][6] = '1';
    picture[5][7] = 'B';
    picture[4][6] = 'R';
    ListeningField& f = Make(picture);
    Enemy* monster = MonsterAt(6, 6);
    monster->health = 100;
    // This bomb is never handed to the field's lists, so the test owns it and deletes it itself.
    OMapObject* bomb = f.CreateObject(CellCode::MonsterBomb);
    bomb->column = 6;
    bomb->row = 5;
    // The range is kept apart from the bomb, under its address. The entry has to be there before
    // the explosion and be erased before the delete, or it would be left with a dangling key.
    f.bombRanges[bomb] = 1;
    f.ExplodeEnemyBomb(bomb);
    f.bombRanges.erase(bomb);
    delete bomb;
    EXPECT_EQ(PendingFlames(CellCode::MonsterFlame), Cross(6, 5, 1));
    // The first step puts the flames on the map and the second lets them hurt.
    Steps(2);
    EXPECT_EQ(hero->health, 50);
    EXPECT_EQ(monster->health, 100);
    // The same blast breaks the breakable wall but leaves the reinforced one in state 0, though a
    // flame lies on its cell.
    EXPECT_EQ(f.CellAt(7, 5)->state, 3);
    EXPECT_EQ(f.CellAt(6, 4)->state, 0);
    EXPECT_TRUE(f.sounds.empty());
}

TEST_F(BattleFieldWeaponsTest, ARocketOrAGrenadeIntoAMonsterExplodesAtItsOwnCell)
{
    struct Case {
        int key;
        int code;
        int range;
    };
    for (const Case& c : {Case{'2', CellCode::Rocket, 1}, Case{'3', CellCode::Grenade, 2}}) {
        SCOPED_TRACE(c.code);
        LevelPicture picture = Room();
        picture[5][9] = '1';
        ListeningField& f = Make(picture);
        Enemy* monster = MonsterAt(9, 5);
        // Enough health to outlive the blast, so that the damage can be read afterwards.
        monster->health = 1000;
        Face(Facing::Right);
        Press(c.key);
        Press(Key::Space);
        OMapObject* shot = f.movers[0];
        int column = shot->column;
        for (int step = 0; step < 40 && IsMover(shot); ++step) {
            // The column is noted before each step, because the shot is not read again once a step
            // has taken it off the map. The last value noted is the cell it exploded in.
            column = shot->column;
            f.Step(30);
        }
        ASSERT_FALSE(IsMover(shot));
        EXPECT_EQ(column, 8) << "met the monster from the cell before it";
        // The shot exploded inside a step, and its flames are already among the movers when that
        // step ends.
        EXPECT_EQ(Flames(), Cross(column, 5, c.range));
        EXPECT_EQ(Count(f.sounds, GameSoundId::Explosion), 1) << "one blast, one sound";
        EXPECT_TRUE(IsMover(monster));
        EXPECT_EQ(monster->health, 1000) << "the flames come a step later";
        f.Step(30);
        EXPECT_EQ(monster->health, 1000 - 50);
    }
}

// A rocket has no reach of its own: its flight time is never counted down,
// and it flies on through the openings of the rooms' wall lines until a
// wall, a door or a monster ends it.
TEST_F(BattleFieldWeaponsTest, ARocketFliesOnAcrossTheRoomsUntilItMeetsAMonster)
{
    // Three rooms in a row, with the wall lines at columns 15 and 30 opened in row 5, give the
    // rocket a free way from column 2 to the monster at column 40.
    LevelPicture picture = Rooms(3, 1);
    picture[5][2] = 'H';
    picture[5][15] = '.';
    picture[5][30] = '.';
    picture[5][40] = '1';
    ListeningField& f = Make(picture);
    hero->rocketFlyTimer = 30;  // one step's worth, were it counted
    Face(Facing::Right);
    Press('2');
    Press(Key::Space);
    OMapObject* rocket = f.movers[0];
    ASSERT_EQ(rocket->code, CellCode::Rocket);
    int column = rocket->column;
    // The limit only ends the test if the rocket never meets anything.
    for (int step = 0; step < 1000 && IsMover(rocket); ++step) {
        column = rocket->column;
        f.Step(30);
    }
    ASSERT_FALSE(IsMover(rocket));
    EXPECT_EQ(column, 39) << "37 cells on, two rooms' wall lines crossed";
    EXPECT_EQ(Flames(), Cross(39, 5, 1));
}

// Rockets, grenades and bombs go off once, whatever sets them off in the
// same step.
TEST_F(BattleFieldWeaponsTest, AShotGoesOffOnce)
{
    // Here setUp places the shot and whatever it will meet, and returns the shot. It acts on the
    // current field, so it must be called after Make.
    struct Case {
        const char* name;
        int code;
        std::function<OMapObject*()> setUp;
        std::multiset<Cell> flames;
    };
    // Builds a setUp function for a given shot. The inner lambda copies code and speed, since it
    // runs long after this call has returned. The shot shares the cell (5, 8) with the monster and
    // has the wall right next to it, so both are met in the same step.
    auto wallAndMonster = [this](int code, double speed) {
        return [this, code, speed] {
            PutFixed(CellCode::SolidWall, 6, 8);
            return AddMover(code, 5, 8, Motion{H, speed, 5}, 2, 800);
        };
    };
    // A rocket's range is 1, so the wall at (6, 8) burns and nothing is cut off. A grenade's is 2,
    // and the wall costs it the cell (7, 8): 8 cells instead of 9.
    std::multiset<Cell> wallRocket = {{5, 8}, {6, 8}, {4, 8}, {5, 9}, {5, 7}};
    std::multiset<Cell> wallGrenade = {{5, 8}, {6, 8}, {4, 8}, {3, 8}, {5, 9}, {5, 10}, {5, 7}, {5, 6}};
    // In the third case 30 ms of flight are left, so the time runs out in the very step that
    // brings the grenade to the wall. In the chain cases the shot stands still in the cell (6, 8),
    // shifted 20 towards (5, 8), so that it touches both members.
    const Case cases[] = {
        {"rocket: a wall and a monster", CellCode::Rocket, wallAndMonster(CellCode::Rocket, 10), wallRocket},
        {"grenade: a wall and a monster", CellCode::Grenade, wallAndMonster(CellCode::Grenade, 10), wallGrenade},
        {"grenade: its flight time ends at the wall", CellCode::Grenade,
         [this] {
             PutFixed(CellCode::SolidWall, 6, 8);
             return AddMover(CellCode::Grenade, 5, 8, Motion{H, 7, 10}, 2, 30);
         },
         wallGrenade},
        {"grenade: two chain members", CellCode::Grenade,
         [this] {
             Chain();
             return AddMover(CellCode::Grenade, 6, 8, Motion{H, 0, -20}, 2, 800);
         },
         {{6, 8}, {7, 8}, {8, 8}, {5, 8}, {4, 8}, {6, 9}, {6, 10}, {6, 7}, {6, 6}}},
        {"rocket: two chain members", CellCode::Rocket,
         [this] {
             Chain();
             return AddMover(CellCode::Rocket, 6, 8, Motion{H, 0, -20}, 2, 0);
         },
         {{6, 8}, {7, 8}, {5, 8}, {6, 9}, {6, 7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelPicture picture = Room();
        // The map depends on the word chain in the case's name. A chain case named without it
        // would get only one monster, while Chain() needs two.
        const bool chain = std::string(c.name).find("chain") != std::string::npos;
        picture[8][5] = chain ? '8' : '1';
        if (chain)
            picture[8][6] = '8';
        ListeningField& f = Make(picture);
        for (Enemy* m : f.monsters)
            m->health = 1000;
        OMapObject* shot = c.setUp();
        f.Step(30);
        EXPECT_FALSE(IsMover(shot));
        // A second explosion would put the same cells into the multiset again and fail here, even
        // if only one sound were heard.
        EXPECT_EQ(Flames(), c.flames);
        EXPECT_EQ(Count(f.sounds, GameSoundId::Explosion), 1);
    }
}

TEST_F(BattleFieldWeaponsTest, TwoBombsInOneExplosionGoOffOneAfterTheOther)
{
    // The second bomb's own timer ends in the step its neighbour's flames
    // reach it, or long after.
    for (int secondTimer : {2000, 60}) {
        SCOPED_TRACE(secondTimer);
        ListeningField& f = Make(Room());
        // Lays a bomb without the hero, his ammunition or his position. FlushPending puts it on
        // the map at once, so no time passes for the bombs already there.
        auto lay = [&](int column, int timer) {
            OMapObject* bomb = f.CreateObject(CellCode::Bomb);
            bomb->column = column;
            bomb->row = 8;
            bomb->timer = timer;
            f.pendingAdditions.push_back(bomb);
            f.FlushPending();
            return bomb;
        };
        // With 30 ms left this one goes off in the next step. Its arm of 2 cells reaches from
        // column 4 exactly to the second bomb at column 6.
        lay(4, 30);
        OMapObject* second = lay(6, secondTimer);
        f.Step(30);
        EXPECT_EQ(f.sounds, Sounds{GameSoundId::Explosion});
        ASSERT_TRUE(IsMover(second));
        // The neighbour's flames are on the map now but have not worked yet, so the second bomb is
        // still whole.
        EXPECT_EQ(second->state, 0);
        // With 60 ms the second bomb's own time ends in this step too, together with the flames
        // that set it off. Still only one more sound may follow.
        f.Step(30);
        EXPECT_EQ(f.sounds, (Sounds{GameSoundId::Explosion, GameSoundId::Explosion}));
        EXPECT_FALSE(IsMover(second));
        // The crosses share columns 4 to 6 of row 8, and these cells are expected twice because
        // the first bomb's flames are still burning.
        std::multiset<Cell> expected = Cross(4, 8, 2);
        expected.merge(Cross(6, 8, 2));
        EXPECT_EQ(Flames(), expected);
        Steps(20);
        EXPECT_EQ(f.sounds.size(), 2u);
        EXPECT_TRUE(MoversOf(CellCode::Bomb).empty());
    }
}

TEST_F(BattleFieldWeaponsTest, CountsStopAtTheIntLimits)
{
    struct Case {
        const char* name;
        int code;  // touched by the hero
        // Both functions are given the field and the hero as arguments, because the table is built
        // before Make creates the ones they work on.
        std::function<void(BattleField&, PackMan&)> before;
        std::function<void(BattleField&, PackMan&)> check;
    };
    // Signed overflow is undefined in C++, so a count has to stop at INT_MAX instead of being
    // added to first and corrected after. The last row starts one below the limit, to show that a
    // partly fitting gain is cut and not refused.
    const Case cases[] = {
        {"score and points", CellCode::Goodie,
         [](BattleField& f, PackMan&) { f.score = f.levelPoints = INT_MAX; },
         [](BattleField& f, PackMan&) {
             EXPECT_EQ(f.score, INT_MAX);
             EXPECT_EQ(f.levelPoints, INT_MAX);
         }},
        {"ammunition", CellCode::Goodie, [](BattleField&, PackMan& h) { h.ammo = INT_MAX; },
         [](BattleField&, PackMan& h) { EXPECT_EQ(h.ammo, INT_MAX); }},
        {"lives", CellCode::ExtraLife, [](BattleField&, PackMan& h) { h.lives = INT_MAX; },
         [](BattleField&, PackMan& h) { EXPECT_EQ(h.lives, INT_MAX); }},
        {"grenade flight", CellCode::RangePowerUp, [](BattleField&, PackMan& h) { h.grenadeFlyTimer = INT_MAX - 1; },
         [](BattleField&, PackMan& h) { EXPECT_EQ(h.grenadeFlyTimer, INT_MAX); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListeningField& f = Make(Room());
        OMapObject* item = PutFixed(c.code, 6, 5);
        c.before(f, *hero);
        // The touch is called directly, so the hero need not walk to the item in the next cell.
        f.OnTouch(hero, item);
        c.check(f, *hero);
    }

    LevelPicture picture = Room();
    picture[3][3] = '8';
    ListeningField& f = Make(picture);
    // Only 5 points fit, and the kill is worth more, so the score must end at the limit exactly.
    f.score = INT_MAX - 5;
    f.kills = INT_MAX;
    f.DamageEnemy(1000, f.monsters[0]);
    EXPECT_EQ(f.score, INT_MAX);
    EXPECT_EQ(f.kills, INT_MAX);
    hero->ammo = INT_MAX;
    // A rocket costs 5 but only 2 more fit into the count, which must stop at INT_MAX. The hero
    // still pays the full 5, as the last check shows.
    f.ammoUsed = INT_MAX - 2;
    Face(Facing::Down);
    Press('2');
    Press(Key::Space);
    EXPECT_EQ(f.ammoUsed, INT_MAX);
    EXPECT_EQ(hero->ammo, INT_MAX - 5);
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
