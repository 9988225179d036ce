#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Random.h"
#include "uikit/GameSoundId.h"
#include "tests/game/RulesFixture.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

class BattleFieldMonstersTest : public RulesTest {
protected:
    // The level's own monsters with their settings, as a level file gives them.
    ListeningField& MakeWith(const LevelPicture& picture, const std::vector<MonsterSettings>& settings,
                             DemoMode mode = DemoMode::Off)
    {
        field.reset();
        LoadPlayLevel(level, picture, "cboard", settings);
        field = std::make_unique<ListeningField>(&mainConfig, &level, &screen, &clips.tiles, &clips.interface, mode,
                                                 mode == DemoMode::Off ? nullptr : &demo);
        hero = field->hero;
        EXPECT_NE(hero, nullptr);
        hero->state = PackManState::Alive;
        hero->timer = -1;
        return *field;
    }

    // A monster in play that thinks of nothing until a test says so: its
    // timers far off, the hero out of its reach.
    Enemy* Calm(int code, int column, int row)
    {
        auto* m = static_cast<Enemy*>(AddMover(code, column, row));  // joins the field's monsters
        m->aggressiveness = 4;
        field->ApplyDifficulty(m);
        m->active = 1;
        m->baseRange = 0;
        m->moveTimer = m->bulletTimer = m->bombTimer = m->birthTimer = 1000000;
        return m;
    }

    int Distance(int column, int row) const
    {
        return field->distanceMap[static_cast<size_t>(row * field->width + column)];
    }
    void SetDistance(int column, int row, int value)
    {
        field->distanceMap[static_cast<size_t>(row * field->width + column)] = value;
    }

    // Sets the generator so that its next draw is value: the state after
    // the step holds it in bits 16..30.
    static void NextDrawIs(int value)
    {
        constexpr uint32_t a = 22695477u;
        uint32_t inverse = a;  // Newton's steps double the correct low bits
        for (int k = 0; k < 5; ++k)
            inverse *= 2u - a * inverse;
        Random::SetState(((static_cast<uint32_t>(value) << 16) - 1u) * inverse);
    }

    static bool SameMotion(const Motion& a, const Motion& b)
    {
        return a.axis == b.axis && a.velocity == b.velocity && a.offset == b.offset;
    }

    static std::vector<OMapObject*> Pending(const BattleField& f, int code)
    {
        std::vector<OMapObject*> found;
        for (OMapObject* o : f.pendingAdditions) {
            if (o->code == code)
                found.push_back(o);
        }
        return found;
    }
};

// A wall splits the room; the door in it blocks monsters, so the right part
// is reached only around the wall's foot. A boxed-in cell stays unreached
// and a remote mine blocks its cell.
TEST_F(BattleFieldMonstersTest, TheDistanceMapCountsStepsAroundWallsAndDoors)
{
    LevelPicture picture = Room();
    picture[5][5] = '.';
    picture[1][1] = 'H';
    for (int r = 1; r <= 9; ++r)
        picture[static_cast<size_t>(r)][3] = '#';
    picture[2][3] = 'D';
    picture[4][12] = picture[6][12] = picture[5][11] = picture[5][13] = '#';
    BattleField& f = Make(picture);
    AddMover(CellCode::RemoteMine, 6, 10);
    const int* buffer = f.distanceMap.data();
    f.BuildDistanceMap();

    struct Case {
        int column, row, value;
    };
    const Case cases[] = {
        {1, 1, 1},   {2, 1, 2},   {1, 2, 2},   {2, 2, 3},  {1, 10, 10}, {3, 10, 12}, {4, 10, 13},
        {4, 1, 22},  {5, 10, 14}, {5, 9, 15},  {7, 10, 18},
        {3, 1, -2},  {3, 2, -2},  {0, 0, -2},  {6, 10, -2},  // wall, door, ring, remote mine
        {12, 5, 0},                                          // boxed in
    };
    for (const Case& c : cases)
        EXPECT_EQ(Distance(c.column, c.row), c.value) << c.column << "," << c.row;
    EXPECT_EQ(f.distanceMap.size(), f.cells.size());
    EXPECT_EQ(f.distanceMap.data(), buffer) << "rebuilt in place";

    // The map follows the hero when rebuilt.
    hero->column = 4;
    hero->row = 10;
    f.BuildDistanceMap();
    EXPECT_EQ(Distance(4, 10), 1);
    EXPECT_EQ(Distance(1, 1), 13);
    EXPECT_EQ(f.distanceMap.data(), buffer);
}

TEST_F(BattleFieldMonstersTest, ChaseTakesTheFirstNeighbourOneStepCloser)
{
    struct Case {
        const char* name;
        int right, left, down, up;  // the neighbours' values; the monster's cell has 7
        int intellect;
        uint8_t wandering;
        Motion motion;
        bool draws;       // a decision is made (one draw for the choice)
        Motion expected;  // the request after
    };
    const Motion none{MotionAxis::Vertical, 0, 0};
    const Case cases[] = {
        {"right comes first", 6, 8, 8, 6, 100, 0, none, true, {H, 2, 0}},
        {"left", 8, 6, 8, 8, 100, 0, none, true, {H, -2, 0}},
        {"down", 8, 8, 6, 8, 100, 0, none, true, {V, 2, 0}},
        {"up", 8, 8, 8, 6, 100, 0, none, true, {V, -2, 0}},
        {"already heading closer", 6, 6, 8, 8, 100, 0, {H, -2, 0}, false, none},
        {"between centres", 6, 8, 8, 8, 100, 0, {V, 2, 10}, false, none},
        {"crossing the centre", 6, 8, 8, 8, 100, 0, {V, 2, -1}, true, {H, 2, 0}},
        {"no closer neighbour", 8, 8, 8, 8, 100, 0, none, true, none},
        {"a wanderer follows the map", 8, 8, 6, 8, 0, 1, none, true, {V, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleField& f = Make(Room());
        Enemy* m = Calm(CellCode::Monster1, 8, 5);
        m->baseSpeed = 2;
        m->intellect = c.intellect;
        m->wandering = c.wandering;
        m->motion = c.motion;
        m->request = none;
        SetDistance(8, 5, 7);
        SetDistance(9, 5, c.right);
        SetDistance(7, 5, c.left);
        SetDistance(8, 6, c.down);
        SetDistance(8, 4, c.up);
        Random::Seed(3);
        const uint32_t before = Random::State();
        Random::Next();
        const uint32_t afterOne = Random::State();
        Random::SetState(before);
        f.Chase(m);
        EXPECT_EQ(Random::State(), c.draws ? afterOne : before);
        EXPECT_TRUE(SameMotion(m->request, c.expected))
            << static_cast<int>(m->request.axis) << " " << m->request.velocity << " " << m->request.offset;
        EXPECT_EQ(m->wandering, c.wandering);
    }
}

// With intellect 0 and not yet wandering, a decision wanders: a new wander
// time, an open side, and the monster marked as wandering.
TEST_F(BattleFieldMonstersTest, ChaseWithoutIntellectWandersToAnOpenSide)
{
    LevelPicture picture = Room();
    picture[4][8] = picture[6][8] = picture[5][9] = '#';  // only left is open
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        BattleField& f = Make(picture);
        Enemy* m = Calm(CellCode::Monster1, 8, 5);
        m->baseSpeed = 2;
        m->intellect = 0;
        SetDistance(8, 5, 7);
        SetDistance(9, 5, 6);
        Random::Seed(seed);
        f.Chase(m);
        EXPECT_EQ(m->wandering, 1);
        EXPECT_TRUE(SameMotion(m->request, Motion{H, -2, 0}));
        EXPECT_GE(m->moveTimer, 1000);
        EXPECT_LT(m->moveTimer, 2000);
    }
}

TEST_F(BattleFieldMonstersTest, WanderBoxedInKeepsItsOneDraw)
{
    LevelPicture picture = Room();
    picture[4][8] = picture[6][8] = picture[5][9] = picture[5][7] = '#';
    BattleField& f = Make(picture);
    Enemy* m = Calm(CellCode::Monster1, 8, 5);
    m->baseSpeed = 2;
    Random::Seed(9);
    Random::Next();  // the wander time
    const int d = Random::Next() % 4;
    const Motion drawn[4] = {{H, 2, 0}, {H, -2, 0}, {V, 2, 0}, {V, -2, 0}};
    const uint32_t after = Random::State();
    Random::Seed(9);
    f.Wander(m);
    EXPECT_EQ(Random::State(), after);
    EXPECT_TRUE(SameMotion(m->request, drawn[d]));
}

// The room of the hero is the one in play: monsters elsewhere wait, a nest
// only breeds while its room is shown, and a calm monster never joins.
TEST_F(BattleFieldMonstersTest, MonstersActivateWhenTheHeroEntersTheirRoom)
{
    LevelPicture picture = Rooms(2, 1);
    picture[5][5] = 'H';
    picture[5][2] = '1';
    picture[3][3] = '1';   // aggressiveness 0
    picture[5][18] = '1';  // in the next room, four cells from the hero
    picture[8][20] = 'N';
    MakeWith(picture, {{2, 5, 1, 5}, {3, 3, 0, 5}, {18, 5, 4, 9}, {20, 8, 1, 0}});
    Enemy* near = MonsterAt(2, 5);
    Enemy* calm = MonsterAt(3, 3);
    Enemy* waiting = MonsterAt(18, 5);
    Enemy* nest = MonsterAt(20, 8);
    ASSERT_TRUE(near && calm && waiting && nest);
    hero->column = 14;
    ASSERT_GE(waiting->baseRange, 4);

    Steps(60);
    EXPECT_EQ(near->active, 1);
    EXPECT_EQ(calm->active, 0);
    EXPECT_EQ(waiting->active, 0);
    EXPECT_EQ(nest->active, 0);
    EXPECT_EQ(waiting->column, 18) << "out of play even with the hero in reach";
    EXPECT_EQ(waiting->motion.velocity, 0);
    EXPECT_EQ(calm->column, 3);
    EXPECT_EQ(calm->row, 3);

    hero->column = 17;
    Steps(1);
    EXPECT_EQ(near->active, 1);
    EXPECT_EQ(waiting->active, 1);
    EXPECT_EQ(nest->active, 1);

    hero->column = 13;
    Steps(1);
    EXPECT_EQ(near->active, 1) << "a walking monster stays in play";
    EXPECT_EQ(waiting->active, 1);
    EXPECT_EQ(nest->active, 0) << "a nest leaves play with its room";
    EXPECT_EQ(calm->active, 0);
}

// Each timer counts 30 per update and, run out, does its deed and starts
// its period again.
TEST_F(BattleFieldMonstersTest, ShotBombAndBirthTimersRunOutAndRestart)
{
    enum Deed { Shot, BombDrop, Birth };
    struct Case {
        const char* name;
        int code;
        Deed deed;
        double velocity;
        int made;       // code of what is made; -1: nothing
        bool restarts;  // the timer starts its period again
    };
    const Case cases[] = {
        {"Monster3 fires", CellCode::Monster3, Shot, 2.0, CellCode::MonsterBullet, true},
        {"standing, it fires nothing", CellCode::Monster3, Shot, 0.0, -1, true},
        {"Monster1 never fires", CellCode::Monster1, Shot, 2.0, -1, false},
        {"Monster4 bombs", CellCode::Monster4, BombDrop, 0.0, CellCode::MonsterBomb, true},
        {"Monster3 never bombs", CellCode::Monster3, BombDrop, 2.0, -1, false},
        {"Monster2 breeds its own", CellCode::Monster2, Birth, 0.0, CellCode::Monster2, true},
        {"Monster5 breeds Monster1", CellCode::Monster5, Birth, 0.0, CellCode::Monster1, true},
        {"Monster3 never breeds, and waits again", CellCode::Monster3, Birth, 0.0, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleField& f = Make(Room());
        Enemy* m = Calm(c.code, 8, 8);
        m->motion = Motion{H, c.velocity, 4};
        m->request = m->motion;
        int* timer = c.deed == Shot ? &m->bulletTimer : c.deed == BombDrop ? &m->bombTimer : &m->birthTimer;
        const int period = c.deed == Shot ? m->bulletPeriod : c.deed == BombDrop ? m->bombPeriod : m->birthPeriod;
        *timer = 60;
        const size_t monsters = f.monsters.size();

        f.UpdateMonsters();
        EXPECT_EQ(*timer, 30);
        EXPECT_TRUE(f.pendingAdditions.empty());
        f.UpdateMonsters();
        EXPECT_EQ(*timer, c.restarts ? period : 0);
        if (c.made < 0) {
            EXPECT_TRUE(f.pendingAdditions.empty());
            EXPECT_EQ(f.monsters.size(), monsters);
            continue;
        }
        ASSERT_EQ(f.pendingAdditions.size(), 1u);
        OMapObject* made = f.pendingAdditions[0];
        EXPECT_EQ(made->code, c.made);
        EXPECT_EQ(made->column, 8);
        EXPECT_EQ(made->row, 8);
        if (c.deed == Shot) {
            // From the leading edge: its offset, plus its half, less the bullet's.
            EXPECT_TRUE(SameMotion(made->motion, Motion{H, 15.0, 4.0 + m->hitWidth / 2 - made->hitWidth / 2}));
            EXPECT_EQ(made->state, 2);
            EXPECT_EQ(made->timer, m->bulletRange);
        } else if (c.deed == BombDrop) {
            EXPECT_EQ(made->state, 1);
            EXPECT_EQ(made->timer, 1000);
            EXPECT_EQ(f.bombRanges[made], m->bombRange);
        } else {
            auto* child = static_cast<Enemy*>(made);
            ASSERT_EQ(f.monsters.size(), monsters + 1);
            EXPECT_EQ(f.monsters.back(), child);
            EXPECT_EQ(child->state, EnemyState::Appearing);
            EXPECT_EQ(child->timer, 5000);
            EXPECT_EQ(child->active, 1);
            EXPECT_EQ(child->aggressiveness, 4);
            EXPECT_EQ(child->hitWidth, 40);
        }
    }
}

// Births stop at "enemiesattime" active monsters; the refused parent waits
// a whole period again, and births resume once one leaves play.
TEST_F(BattleFieldMonstersTest, BirthsStopAtTheLimitAndTheTimerRestarts)
{
    ListeningField& f = Make(Room());
    f.enemiesAtTime = 3;
    Enemy* nest = Calm(CellCode::MonsterNest, 8, 8);
    Enemy* other = Calm(CellCode::Monster1, 3, 3);
    Calm(CellCode::Monster1, 3, 4);
    nest->birthTimer = 30;
    f.UpdateMonsters();
    EXPECT_EQ(nest->birthTimer, nest->birthPeriod);
    EXPECT_EQ(f.monsters.size(), 3u);
    EXPECT_EQ(Count(f.sounds, GameSoundId::NestBreeds), 0);

    other->active = 0;
    nest->birthTimer = 30;
    f.UpdateMonsters();
    ASSERT_EQ(f.monsters.size(), 4u);
    EXPECT_EQ(Count(f.sounds, GameSoundId::NestBreeds), 1);
    EXPECT_EQ(nest->birthTimer, nest->birthPeriod);
    const int child = f.monsters.back()->code;
    EXPECT_GE(child, CellCode::Monster1);
    EXPECT_LE(child, CellCode::Monster7);
    EXPECT_EQ(f.CountActiveMonsters(), 3) << "the newborn counts at once";
}

// The children of the mixed breeders and the nest follow the draw.
TEST_F(BattleFieldMonstersTest, TheDrawChoosesTheChild)
{
    struct Case {
        int parent;
        int draw;  // the generator's next value
        int child;
    };
    const Case cases[] = {
        {CellCode::Monster6, 16383, CellCode::Monster1}, {CellCode::Monster6, 16384, CellCode::Monster2},
        {CellCode::Monster7, 16383, CellCode::Monster3}, {CellCode::Monster7, 16384, CellCode::Monster4},
        // The nest: trunc(35 x draw / 32768) in steps of five.
        {CellCode::MonsterNest, 0, CellCode::Monster1},     {CellCode::MonsterNest, 4681, CellCode::Monster1},
        {CellCode::MonsterNest, 4682, CellCode::Monster2},  {CellCode::MonsterNest, 23405, CellCode::Monster5},
        {CellCode::MonsterNest, 23406, CellCode::Monster6}, {CellCode::MonsterNest, 32767, CellCode::Monster7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        BattleField& f = Make(Room());
        Calm(c.parent, 8, 8);
        NextDrawIs(c.draw);
        f.BreedMonster(static_cast<int>(f.monsters.size()) - 1);
        EXPECT_EQ(f.monsters.back()->code, c.child);
    }
}

// A head grows one member a step to ten, each behind the last and one
// deeper; members made in a pass wait for the next one.
TEST_F(BattleFieldMonstersTest, AChainHeadGrowsToTenMembers)
{
    BattleField& f = Make(Room());
    Enemy* head = Calm(CellCode::Monster8, 8, 8);
    head->motion = Motion{H, 3.0, 0};
    f.UpdateMonsters();
    ASSERT_NE(head->follower, nullptr);
    EXPECT_EQ(head->follower->request.axis, V) << "not yet trailing its leader";
    for (int step = 1; step < 9; ++step)
        f.UpdateMonsters();

    std::vector<Enemy*> chain;
    for (Enemy* e = head; e; e = e->follower)
        chain.push_back(e);
    ASSERT_EQ(chain.size(), 10u);
    for (size_t k = 0; k < chain.size(); ++k) {
        EXPECT_EQ(chain[k]->depth, -40.0 + static_cast<double>(k));
        EXPECT_EQ(chain[k]->growing, 1);
        EXPECT_TRUE(IsMover(chain[k]));
        EXPECT_EQ(chain[k]->leader, k == 0 ? nullptr : chain[k - 1]);
        EXPECT_EQ(chain[k]->column, 8);
    }
    EXPECT_EQ(f.monsters.size(), 10u);
    f.UpdateMonsters();
    f.UpdateMonsters();
    EXPECT_EQ(f.monsters.size(), 10u);
    for (Enemy* e : chain)
        EXPECT_EQ(e->growing, 0);
    EXPECT_EQ(chain[1]->request.axis, H) << "trails its leader";
}

TEST_F(BattleFieldMonstersTest, AFollowerCopiesItsLeaderBeyondThirtyPixels)
{
    struct Case {
        MotionAxis axis;
        double leaderOffset;  // the leader one cell ahead (right or down)
        double expected;
    };
    const Case cases[] = {
        {H, -8, 2.5},  // 40 pixels
        {H, -17, 2.5}, {H, -18, 0.0}, {H, -30, 0.0},
        {V, -8, 2.5},  {V, -18, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leaderOffset);
        BattleField& f = Make(Room());
        const bool horizontal = c.axis == H;
        Enemy* leader = Calm(CellCode::Monster8, horizontal ? 9 : 8, horizontal ? 8 : 9);
        Enemy* follower = Calm(CellCode::Monster8, 8, 8);
        leader->growing = follower->growing = 0;
        leader->follower = follower;
        follower->leader = leader;
        leader->motion = Motion{c.axis, 2.5, c.leaderOffset};
        follower->motion = Motion{c.axis, 2.5, 0};
        f.UpdateMonsters();
        EXPECT_TRUE(SameMotion(follower->request, Motion{c.axis, c.expected, c.leaderOffset}));
    }
}

// While frozen only the chains think: the others' timers stand still and
// they make no decision.
TEST_F(BattleFieldMonstersTest, AFreezeStopsEveryMonsterButTheChains)
{
    for (int code = CellCode::Monster1; code <= CellCode::Monster8; ++code) {
        SCOPED_TRACE(code);
        BattleField& f = Make(Room());
        Enemy* m = Calm(code, 8, 8);
        m->moveTimer = 0;
        m->bulletTimer = 500;
        m->growing = 0;
        f.freezeTimer = 30;
        const Motion before = m->request;
        f.UpdateMonsters();
        const bool thinks = code == CellCode::Monster8;
        EXPECT_EQ(m->bulletTimer, thinks ? 470 : 500);
        EXPECT_EQ(!SameMotion(m->request, before), thinks) << "a wander decision";
        f.freezeTimer = 0;
        f.UpdateMonsters();
        EXPECT_EQ(m->bulletTimer, thinks ? 440 : 470);
    }
}

// A blocked monster decides again at once; a chain member and a played
// back monster leave it to their leader and the demo.
TEST_F(BattleFieldMonstersTest, ABlockedMonsterDecidesAgain)
{
    struct Case {
        const char* name;
        DemoMode mode;
        bool follower;
        bool decides;
    };
    const Case cases[] = {
        {"plays", DemoMode::Off, false, true},
        {"records", DemoMode::Record, false, true},
        {"follows", DemoMode::Off, true, false},
        {"played back", DemoMode::Playback, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        demo = OConfig();  // not the decisions the case before recorded
        BattleField& f = Make(Room(), c.mode);
        Enemy* m = Calm(CellCode::Monster1, 1, 8);
        Enemy* leader = Calm(CellCode::Monster8, 8, 2);
        leader->active = 0;
        m->active = 0;  // only the map's step moves it
        m->baseSpeed = 2;
        m->intellect = 0;
        if (c.follower)
            m->leader = leader;
        m->motion = m->request = Motion{H, -2, 0};
        f.BuildDistanceMap();
        const uint32_t state = Random::State();
        Steps(1);
        EXPECT_EQ(m->column, 1);
        EXPECT_EQ(m->clip ? m->clip->stopped : 1, 1) << "its animation halts";
        if (c.decides) {
            EXPECT_NE(Random::State(), state);
            EXPECT_EQ(m->wandering, 1);
            EXPECT_NE(m->request.velocity, 0);
            EXPECT_FALSE(m->request.axis == H && m->request.velocity < 0) << "not into the wall";
        } else {
            EXPECT_EQ(m->wandering, 0);
            EXPECT_TRUE(SameMotion(m->request, Motion{H, -2, 0}));
        }
    }
}

// Played back, the monsters draw nothing: their decisions come from the
// demo, while their timers run as when it was recorded.
TEST_F(BattleFieldMonstersTest, InPlaybackTheMonstersDrawNothing)
{
    BattleField& f = Make(Room(), DemoMode::Playback);
    Enemy* walker = Calm(CellCode::Monster7, 8, 8);
    Enemy* nest = Calm(CellCode::MonsterNest, 3, 3);
    walker->moveTimer = walker->bulletTimer = walker->bombTimer = walker->birthTimer = 30;
    walker->motion = walker->request = Motion{H, 2.0, 0};
    nest->birthTimer = 30;
    const uint32_t state = Random::State();
    f.UpdateMonsters();
    EXPECT_EQ(Random::State(), state);
    EXPECT_TRUE(SameMotion(walker->request, Motion{H, 2.0, 0}));
    EXPECT_TRUE(f.pendingAdditions.empty());
    EXPECT_EQ(walker->moveTimer, 0);
    EXPECT_EQ(walker->bulletTimer, walker->bulletPeriod);
    EXPECT_EQ(walker->bombTimer, walker->bombPeriod);
    EXPECT_EQ(walker->birthTimer, 0);
    EXPECT_EQ(nest->birthTimer, 0);
}

// The sprite shows where a monster heads; chain members have their own
// five sequences, and a growing head standing still shows the first.
TEST_F(BattleFieldMonstersTest, ATurnShowsTheMonstersHeading)
{
    struct Case {
        const char* name;
        int code;
        bool follower;
        Motion motion;
        int sequence;
    };
    const Case cases[] = {
        {"left", CellCode::Monster3, false, {H, -2, 0}, 1},   {"right", CellCode::Monster3, false, {H, 2, 0}, 2},
        {"up", CellCode::Monster3, false, {V, -2, 0}, 3},     {"down", CellCode::Monster3, false, {V, 2, 0}, 4},
        {"member right", CellCode::Monster8, true, {H, 2, 0}, 7},
        {"member up", CellCode::Monster8, true, {V, -2, 0}, 8},
        {"growing head standing", CellCode::Monster8, false, {H, 0, 0}, 0},
        {"rolling seeker mine", CellCode::SeekerMine, false, {V, 15, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleField& f = Make(Room());
        OMapObject* o = AddMover(c.code, 8, 8);
        Enemy* leader = c.follower ? Calm(CellCode::Monster8, 9, 8) : nullptr;
        ASSERT_NE(o->clip, nullptr);
        if (c.follower)
            static_cast<Enemy*>(o)->leader = leader;
        o->clip->SetFrame(0, 9);
        o->motion = c.motion;
        f.OnTurn(o);
        EXPECT_EQ(o->clip->sequence, c.sequence);
    }

    // A walking Monster1 animates a twentieth of its time to cross a cell.
    BattleField& f = Make(Room());
    OMapObject* walker = AddMover(CellCode::Monster1, 8, 8);
    ASSERT_NE(walker->clip, nullptr);
    walker->clip->stopped = 1;
    walker->motion = Motion{H, -2.5, 0};
    f.OnTurn(walker);
    EXPECT_EQ(walker->clip->stopped, 0);
    for (const OClip* sequence : walker->clip->sequences)
        EXPECT_EQ(sequence->frameDelay, 28) << "48 / 2.5 x 30 x 0.05";
}

// Monsters in play on a level of their own: they move, shoot, and the
// field stays sound over a minute of play.
TEST_F(BattleFieldMonstersTest, MonstersPlayALevel)
{
    LevelPicture picture = Room();
    picture[2][2] = '3';
    picture[9][13] = '7';
    picture[2][13] = '8';
    picture[9][2] = 'N';
    BattleField& f = MakeWith(picture, {{2, 2, 4, 9}, {13, 9, 4, 5}, {13, 2, 2, 0}, {2, 9, 4, 0}});
    hero->invulnerable = 1;
    hero->invulnerableTimer = 1000000;
    int moving = 0;
    size_t most = 0;
    for (int step = 0; step < 2000; ++step) {
        f.Step(30);
        for (Enemy* m : f.monsters) {
            ASSERT_TRUE(IsMover(m) || std::find(f.pendingAdditions.begin(), f.pendingAdditions.end(), m) !=
                                          f.pendingAdditions.end());
            OMapObject* cell = f.CellAt(m->column, m->row);
            ASSERT_TRUE(!cell || f.IsPassableForCode(CellCode::Monster1, cell)) << "never inside a wall";
            if (m->follower) {
                ASSERT_EQ(m->follower->leader, m);
            }
            moving += m->motion.velocity != 0;
        }
        most = std::max(most, f.monsters.size());
    }
    EXPECT_GT(moving, 0);
    EXPECT_GE(most, 13u) << "the chain grew to ten";
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
