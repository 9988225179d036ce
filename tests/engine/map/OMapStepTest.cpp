#include "engine/map/OMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/config/OConfig.h"
#include "engine/screen/OEngine.h"
#include "tests/support/LevelPicture.h"
#include "tests/support/TestMap.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

constexpr MotionAxis H = MotionAxis::Horizontal;
constexpr MotionAxis V = MotionAxis::Vertical;

using Cells = std::vector<std::tuple<int, int, char>>;

class OMapStepTest : public ::testing::Test {
protected:
    // A walled 16 x 12 room with the given cells.
    void LoadRoom(const Cells& cells, bool withRing = true)
    {
        LevelPicture picture = withRing ? WalledRoom(16, 12) : LevelPicture(12, std::string(16, '.'));
        for (const auto& [c, r, what] : cells)
            picture[static_cast<size_t>(r)][static_cast<size_t>(c)] = what;
        OConfig level;
        StoreLevel(level, picture);
        ASSERT_TRUE(map.Load(&level, "level"));
    }

    OMapObject* MoverAt(int c, int r)
    {
        for (OMapObject* m : map.movers) {
            if (m->column == c && m->row == r)
                return m;
        }
        return nullptr;
    }

    // A new object of the code in the cell, on no list yet.
    OMapObject* Make(int code, int c, int r)
    {
        OMapObject* object = map.CreateObject(code);
        object->column = c;
        object->row = r;
        return object;
    }

    void Steps(int n)
    {
        for (int i = 0; i < n; ++i)
            map.Step(30);
    }

    size_t Count(MapEvent::Kind kind) const { return map.EventsOf(kind).size(); }

    bool OnScreen(const OClip* clip) const
    {
        return clip && std::find(screen.clips.begin(), screen.clips.end(), clip) != screen.clips.end();
    }

    OEngine screen{nullptr, 0, 0, 800, 600};
    TestMap map{&screen};
};

// --- movement ----------------------------------------------------------------

struct MoveCase {
    const char* name;
    Cells cells;         // the mover is the 'H' among them
    Motion motion;       // the mover's at the start
    Motion request;
    int refuseCode;      // the rules refuse this code besides walls (-1: none)
    int steps;
    int column, row;     // after the steps
    Motion expected;
    MotionAxis requestAxis;
    double requestVelocity;
    size_t turns, blocks;
};

class OMapMovement : public OMapStepTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(OMapMovement, EndsWhereTheRulesSay)
{
    const MoveCase& c = GetParam();
    LoadRoom(c.cells);
    OMapObject* mover = nullptr;
    for (const auto& [col, row, what] : c.cells) {
        if (what == 'H')
            mover = MoverAt(col, row);
    }
    ASSERT_NE(mover, nullptr);
    mover->motion = c.motion;
    mover->request = c.request;
    if (c.refuseCode >= 0) {
        const int refused = c.refuseCode;
        map.passable = [refused](OMapObject*, OMapObject* other) {
            return other->code != refused && other->code != TestCode::Wall;
        };
    }

    Steps(c.steps);
    EXPECT_EQ(mover->column, c.column);
    EXPECT_EQ(mover->row, c.row);
    EXPECT_EQ(mover->motion.axis, c.expected.axis);
    EXPECT_EQ(mover->motion.velocity, c.expected.velocity);
    EXPECT_EQ(mover->motion.offset, c.expected.offset);
    EXPECT_EQ(mover->request.axis, c.requestAxis);
    EXPECT_EQ(mover->request.velocity, c.requestVelocity);
    size_t turns = 0, blocks = 0;
    for (const MapEvent& e : map.events) {
        turns += e.kind == MapEvent::Turn && e.a == mover;
        blocks += e.kind == MapEvent::Blocked && e.a == mover;
    }
    EXPECT_EQ(turns, c.turns);
    EXPECT_EQ(blocks, c.blocks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OMapMovement,
    ::testing::Values(
        // From standing the request is taken at once; six steps of 8 reach the next centre.
        MoveCase{"StraightRunToACentre", {{5, 5, 'H'}}, {H, 0, 0}, {H, 8, 0}, -1, 6, 6, 5, {H, 8, 0}, H, 8, 1, 0},
        MoveCase{"ReversalAtOnce", {{5, 5, 'H'}}, {H, 5, 10}, {H, -5, 0}, -1, 1, 5, 5, {H, -5, 5}, H, -5, 1, 0},
        // A turn onto the other axis waits for the centre; the run past it goes the new way.
        MoveCase{"TurnUpBeforeTheCentre", {{5, 5, 'H'}}, {H, 5, -8}, {V, -5, 0}, -1, 1, 5, 5, {H, 5, -3}, V, -5, 0, 0},
        MoveCase{"TurnUpAtTheCentre", {{5, 5, 'H'}}, {H, 5, -8}, {V, -5, 0}, -1, 2, 5, 5, {V, -5, -2}, V, -5, 1, 0},
        MoveCase{"TurnDownWhileRunningLeft", {{5, 5, 'H'}}, {H, -5, 8}, {V, 5, 0}, -1, 2, 5, 5, {V, 5, 2}, V, 5, 1, 0},
        MoveCase{"TurnFromStanding", {{5, 5, 'H'}}, {H, 0, 0}, {V, 6, 0}, -1, 1, 5, 5, {V, 6, 6}, V, 6, 1, 0},
        // Into a wall while the way ahead is free: no turn until a centre whose side is free.
        MoveCase{"PendingTurnIntoAWall", {{5, 5, 'H'}, {5, 4, '#'}}, {H, 5, -3}, {V, -5, 0}, -1, 1, 5, 5, {H, 5, 2}, V, -5, 0, 0},
        MoveCase{"PendingTurnTakenAtTheNextFreeCentre", {{5, 5, 'H'}, {5, 4, '#'}}, {H, 5, -3}, {V, -5, 0}, -1, 11, 6, 5,
                 {V, -5, -4}, V, -5, 1, 0},
        // Into a wall with the way ahead blocked too: turns and is held facing the wall.
        MoveCase{"TurnIntoAWallWithTheWayAheadBlocked", {{14, 5, 'H'}, {14, 4, '#'}}, {H, 5, -3}, {V, -5, 0}, -1, 3, 14, 5,
                 {V, -5, 0}, V, -5, 1, 3},
        // Held on the centre before the ring, velocity kept, blocked at every step.
        MoveCase{"BlockedByAWall", {{13, 5, 'H'}}, {H, 6, 0}, {H, 6, 0}, -1, 12, 14, 5, {H, 6, 0}, H, 6, 0, 4},
        // Blocked with a turn pending whose side is walled: the turn is dropped.
        MoveCase{"APendingTurnIsDroppedWhenBlocked", {{6, 5, 'H'}, {6, 4, '#'}, {7, 5, 'M'}}, {H, 5, -3}, {V, -5, 0},
                 TestCode::Monster, 1, 6, 5, {H, 5, 0}, H, 5, 0, 1},
        MoveCase{"BlockedByAFixedObjectTheRulesRefuse", {{6, 5, 'H'}, {7, 5, 'g'}}, {H, 0, 0}, {H, 5, 0}, TestCode::Goodie, 2,
                 6, 5, {H, 5, 0}, H, 5, 1, 2},
        MoveCase{"PassesAFixedObjectTheRulesAllow", {{6, 5, 'H'}, {7, 5, 'g'}}, {H, 0, 0}, {H, 5, 0}, -1, 2, 6, 5, {H, 5, 10},
                 H, 5, 1, 0},
        MoveCase{"BlockedByAMoverTheRulesRefuse", {{6, 5, 'H'}, {6, 6, 'M'}}, {V, 0, 0}, {V, 5, 0}, TestCode::Monster, 1, 6,
                 5, {V, 5, 0}, V, 5, 1, 1},
        MoveCase{"PassesAMoverTheRulesAllow", {{6, 5, 'H'}, {6, 6, 'M'}}, {V, 0, 0}, {V, 5, 0}, -1, 1, 6, 5, {V, 5, 5}, V, 5,
                 1, 0},
        // A stop request runs on to the next centre and stops exactly there.
        MoveCase{"StopAtTheNextCentre", {{5, 5, 'H'}}, {H, 5, -12}, {H, 0, 0}, -1, 5, 5, 5, {H, 0, 0}, H, 0, 0, 0},
        // With 48-pixel cells the cell changes beyond 24 pixels.
        MoveCase{"HalfACellKeepsTheCell", {{5, 5, 'H'}}, {H, 4, 20}, {H, 4, 0}, -1, 1, 5, 5, {H, 4, 24}, H, 4, 0, 0},
        MoveCase{"PastHalfACellChangesIt", {{5, 5, 'H'}}, {H, 4.5, 20}, {H, 4.5, 0}, -1, 1, 6, 5, {H, 4.5, -23.5}, H, 4.5, 0, 0},
        MoveCase{"UpIntoTheRowAbove", {{5, 5, 'H'}}, {V, -5, -22}, {V, -5, 0}, -1, 1, 5, 4, {V, -5, 21}, V, -5, 0, 0}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

// --- callbacks -----------------------------------------------------------------

// One step of a mover that passes its centre on a pad, turns toward a wall
// with the way ahead walled too, is held, leaves a goodie's reach, goes on
// overlapping a wall and a later mover; then the later mover and the timed pad.
TEST_F(OMapStepTest, CallbackOrderOnArrival)
{
    LoadRoom({{5, 5, 'H'}, {5, 4, 'B'}, {6, 5, 'B'}, {4, 5, 'g'}, {5, 6, 'M'}});
    OMapObject* hero = MoverAt(5, 5);
    OMapObject* monster = MoverAt(5, 6);
    ASSERT_EQ(map.movers, (std::vector<OMapObject*>{hero, monster}));
    OMapObject* pad = Make(TestCode::Pad, 5, 5);
    pad->timer = 0;
    map.pendingAdditions.push_back(pad);
    map.FlushPending();
    ASSERT_EQ(map.CellAt(5, 5), pad);

    hero->hitWidth = 72;  // reaches the goodie (44 px) but not at the centre (48 px)
    hero->motion = Motion{H, 6, -4};
    hero->request = Motion{V, -6, 0};
    monster->motion = Motion{V, 0, -20};
    OMapObject* above = map.CellAt(5, 4);
    OMapObject* right = map.CellAt(6, 5);
    OMapObject* goodie = map.CellAt(4, 5);
    map.events.clear();

    map.Step(30);
    const std::vector<MapEvent> expected = {
        {MapEvent::Passable, hero, above},   // the side asked for
        {MapEvent::Passable, hero, right},   // the side it runs to
        {MapEvent::Turn, hero, nullptr},
        {MapEvent::Passable, hero, monster}, // the movers around, below
        {MapEvent::Passable, hero, above},   // the cell ahead
        {MapEvent::Blocked, hero, nullptr},
        {MapEvent::ReachCenter, hero, pad},
        {MapEvent::Untouch, hero, goodie},
        {MapEvent::Overlap, hero, pad},
        {MapEvent::Overlap, hero, right},
        {MapEvent::Overlap, hero, monster},
        {MapEvent::Update, hero, nullptr},
        {MapEvent::Overlap, monster, pad},
        {MapEvent::Update, monster, nullptr},
        {MapEvent::Update, pad, nullptr},
    };
    EXPECT_EQ(map.events, expected);
    EXPECT_EQ(hero->motion.axis, V);
    EXPECT_EQ(hero->motion.offset, 0.0);
}

TEST_F(OMapStepTest, ReachCenterComesWithEveryPassOfTheCentreHeldOnesIncluded)
{
    LoadRoom({{14, 5, 'H'}, {3, 3, 'M'}});
    OMapObject* hero = MoverAt(14, 5);
    OMapObject* pad = Make(TestCode::Pad, 14, 5);
    OMapObject* standing = Make(TestCode::Pad, 3, 3);
    map.pendingAdditions = {pad, standing};
    map.FlushPending();
    hero->motion = hero->request = Motion{H, 4, -10};

    std::vector<int> reached;
    for (int step = 1; step <= 6; ++step) {
        map.events.clear();
        map.Step(30);
        for (const MapEvent& e : map.EventsOf(MapEvent::ReachCenter)) {
            EXPECT_EQ(e, (MapEvent{MapEvent::ReachCenter, hero, pad}));
            reached.push_back(step);
        }
    }
    // Passed at step 3 and held before the ring from then on; the standing monster never passes.
    EXPECT_EQ(reached, (std::vector<int>{3, 4, 5, 6}));
}

TEST_F(OMapStepTest, TouchBeginsAndEndsAsTheHitBoxesMeetAndPart)
{
    LoadRoom({{6, 5, 'H'}, {8, 5, 'g'}});
    OMapObject* hero = MoverAt(6, 5);
    OMapObject* goodie = map.CellAt(8, 5);
    hero->column = 7;  // next to the goodie: 48 px apart, 27 needed
    hero->request = Motion{H, 4, 0};

    std::vector<int> touched, untouched, overlapped;
    for (int step = 1; step <= 9; ++step) {
        if (step == 7)
            hero->request = Motion{H, -4, 0};
        map.events.clear();
        map.Step(30);
        for (const MapEvent& e : map.events) {
            if (e.b != goodie)
                continue;
            if (e.kind == MapEvent::Touch)
                touched.push_back(step);
            if (e.kind == MapEvent::Untouch)
                untouched.push_back(step);
            if (e.kind == MapEvent::Overlap)
                overlapped.push_back(step);
        }
    }
    EXPECT_EQ(touched, std::vector<int>{6});     // offset 24: 24 px apart
    EXPECT_EQ(untouched, std::vector<int>{7});   // back to 20: 28 px apart
    EXPECT_EQ(overlapped, std::vector<int>{6});
}

// Rules that act while an overlap lasts (a flame on a wall, the hero on a
// trap) need the fixed object of the mover's own cell and of each
// neighbour it overlaps, once at every step, moving or not.
TEST_F(OMapStepTest, AnOverlapWithFixedObjectsIsReportedAtEveryStepItLasts)
{
    LoadRoom({{5, 5, 'H'}, {6, 5, 'g'}, {5, 6, 'T'}, {3, 5, 'B'}});
    OMapObject* mover = MoverAt(5, 5);
    OMapObject* pad = Make(TestCode::Pad, 5, 5);
    map.pendingAdditions.push_back(pad);
    map.FlushPending();
    OMapObject* goodie = map.CellAt(6, 5);
    OMapObject* trap = map.CellAt(5, 6);
    mover->hitWidth = mover->hitHeight = 80;  // reaches into the neighbours, not beyond
    map.events.clear();
    Steps(3);
    const std::vector<MapEvent> once = {
        {MapEvent::Overlap, mover, pad},
        {MapEvent::Overlap, mover, goodie},
        {MapEvent::Overlap, mover, trap},
    };
    std::vector<MapEvent> expected;
    for (int step = 0; step < 3; ++step)
        expected.insert(expected.end(), once.begin(), once.end());
    EXPECT_EQ(map.EventsOf(MapEvent::Overlap), expected);
    EXPECT_EQ(Count(MapEvent::Touch), 0u) << "already overlapping before the first step";
}

TEST_F(OMapStepTest, TwoOverlappingMoversMeetOncePerStepTheEarlierFirst)
{
    struct Case {
        double offset;   // of the first, toward the second
        int hitSize;
        int secondRow;
        bool meet;
    } cases[] = {
        {20, 35, 5, true},    // 28 px apart
        {13, 35, 5, false},   // 35: not strictly below
        {0, 200, 6, true},
        {0, 200, 7, false},   // rows two apart are never compared
    };
    for (const Case& c : cases) {
        map.Clear();
        LoadRoom({{5, 5, 'M'}, {6, c.secondRow, 'M'}});
        OMapObject* first = map.movers[0];
        OMapObject* second = map.movers[1];
        first->motion = Motion{H, 0, c.offset};
        first->hitWidth = first->hitHeight = second->hitWidth = second->hitHeight = c.hitSize;
        map.events.clear();
        Steps(3);
        const std::vector<MapEvent> overlaps = map.EventsOf(MapEvent::Overlap);
        const std::vector<MapEvent> once = {{MapEvent::Overlap, first, second}};
        std::vector<MapEvent> expected;
        if (c.meet)
            expected = {once[0], once[0], once[0]};
        EXPECT_EQ(overlaps, expected) << c.offset << " " << c.hitSize << " " << c.secondRow;
    }
}

TEST_F(OMapStepTest, QueuedObjectsLeaveAfterTheStepAndStillReceiveCallbacksUntilThen)
{
    LoadRoom({{7, 5, 'H'}, {8, 5, 'g'}, {3, 8, 'M'}});
    map.ShowPage(0);
    OMapObject* hero = MoverAt(7, 5);
    OMapObject* goodie = map.CellAt(8, 5);
    OMapObject* monster = MoverAt(3, 8);
    const OClip* heroClip = hero->clip;
    const OClip* goodieClip = goodie->clip;
    ASSERT_TRUE(OnScreen(heroClip));
    ASSERT_TRUE(OnScreen(goodieClip));
    hero->request = Motion{H, 4, 0};
    OMapObject loose;  // in neither list: never deleted
    map.onEvent = [&](const MapEvent& e) {
        if (e.kind == MapEvent::Touch && e.b == goodie) {
            map.pendingRemovals.push_back(goodie);
            map.pendingRemovals.push_back(hero);
            map.pendingRemovals.push_back(goodie);
            map.pendingRemovals.push_back(&loose);
        }
    };

    Steps(5);
    ASSERT_TRUE(map.EventsOf(MapEvent::Touch).empty());
    map.events.clear();
    map.Step(30);  // the touch
    const std::vector<MapEvent> afterTouch(
        std::find(map.events.begin(), map.events.end(), MapEvent{MapEvent::Touch, hero, goodie}), map.events.end());
    const std::vector<MapEvent> expected = {
        {MapEvent::Touch, hero, goodie},
        {MapEvent::Overlap, hero, goodie},
        {MapEvent::Update, hero, nullptr},
        {MapEvent::Update, monster, nullptr},
    };
    EXPECT_EQ(afterTouch, expected);

    EXPECT_EQ(map.movers, std::vector<OMapObject*>{monster});
    EXPECT_EQ(map.CellAt(8, 5), nullptr);
    EXPECT_TRUE(map.pendingRemovals.empty());
    EXPECT_FALSE(OnScreen(heroClip));
    EXPECT_FALSE(OnScreen(goodieClip));
    map.events.clear();
    map.Step(30);
    EXPECT_EQ(map.events, (std::vector<MapEvent>{{MapEvent::Update, monster, nullptr}}));
}

TEST_F(OMapStepTest, AddMovingGoesFirstAndFlushedAdditionsGoLast)
{
    LoadRoom({{2, 2, 'M'}, {3, 2, 'M'}});
    map.ShowPage(0);
    const std::vector<OMapObject*> loaded = map.movers;
    OMapObject* early = Make(TestCode::Bullet, 4, 4);
    map.AddMoving(early);
    ASSERT_TRUE(OnScreen(early->clip));
    EXPECT_EQ(early->clip->z, early->depth);

    OMapObject* late = Make(TestCode::Bullet, 5, 5);
    OMapObject* fixed = Make(TestCode::Goodie, 6, 6);
    map.pendingAdditions = {late, fixed};
    map.FlushPending();
    EXPECT_EQ(map.movers, (std::vector<OMapObject*>{early, loaded[0], loaded[1], late}));
    EXPECT_TRUE(OnScreen(late->clip));
    EXPECT_EQ(map.CellAt(6, 6), fixed);
    ASSERT_TRUE(OnScreen(fixed->clip));
    EXPECT_EQ(fixed->clip->x, 4 + 6 * 48 + 20);
    EXPECT_TRUE(map.pendingAdditions.empty());
}

TEST_F(OMapStepTest, AFixedAdditionWithoutAFreeCellInTheGridIsDropped)
{
    struct Probe : OMapObject {
        explicit Probe(bool* gone) : gone(gone) { code = TestCode::Goodie; }
        ~Probe() override { *gone = true; }
        bool* gone;
    };
    LoadRoom({});
    const int places[][2] = {{-1, 3}, {16, 3}, {3, 12}, {0, 0}};  // outside, outside, outside, a wall's cell
    for (const auto& place : places) {
        bool gone = false;
        auto* probe = new Probe(&gone);
        probe->column = place[0];
        probe->row = place[1];
        map.pendingAdditions.push_back(probe);
        map.FlushPending();
        EXPECT_TRUE(gone) << place[0] << "," << place[1];
    }
    EXPECT_EQ(map.CellAt(0, 0)->code, TestCode::Wall);
}

TEST_F(OMapStepTest, TimedFixedObjectsUpdateAfterTheMoversInRowMajorOrder)
{
    LoadRoom({{9, 9, 'g'}, {2, 1, 'g'}, {4, 4, 'g'}, {7, 7, 'M'}});
    OMapObject* late = map.CellAt(9, 9);
    OMapObject* early = map.CellAt(2, 1);
    late->timer = 0;
    early->timer = 250;
    map.Step(30);
    EXPECT_EQ(map.EventsOf(MapEvent::Update), (std::vector<MapEvent>{{MapEvent::Update, map.movers[0], nullptr},
                                                                       {MapEvent::Update, early, nullptr},
                                                                       {MapEvent::Update, late, nullptr}}));
}

// --- levels without their ring ------------------------------------------------------

TEST_F(OMapStepTest, WithoutTheOuterRingMoversAreHeldAtTheEdgeOfTheGrid)
{
    LoadRoom({{0, 5, 'H'}, {7, 0, 'M'}, {15, 11, 'b'}, {15, 3, 'M'}, {4, 11, 'M'}}, false);
    const struct {
        int column, row;
        Motion motion;
    } movers[] = {
        {0, 5, {H, -6, 0}}, {7, 0, {V, -6, 0}}, {15, 11, {H, 7, 0}}, {15, 3, {H, 48, 0}}, {4, 11, {V, 5, 0}},
    };
    std::vector<OMapObject*> objects;
    for (const auto& m : movers) {
        OMapObject* object = MoverAt(m.column, m.row);
        ASSERT_NE(object, nullptr);
        object->motion = m.motion;
        object->request = m.motion;
        objects.push_back(object);
    }
    map.passable = [](OMapObject*, OMapObject*) { return true; };  // nothing of the level holds them
    map.ShowPage(0);

    Steps(10);
    for (size_t i = 0; i < objects.size(); ++i) {
        EXPECT_EQ(objects[i]->column, movers[i].column) << i;
        EXPECT_EQ(objects[i]->row, movers[i].row) << i;
        EXPECT_EQ(objects[i]->motion.offset, 0.0) << i;
        EXPECT_EQ(objects[i]->motion.velocity, movers[i].motion.velocity) << i;
    }
    EXPECT_EQ(Count(MapEvent::Blocked), 50u);
    for (const MapEvent& e : map.events)
        EXPECT_FALSE(map.IsOuterWall(e.b)) << "the rules never see the outside";
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
