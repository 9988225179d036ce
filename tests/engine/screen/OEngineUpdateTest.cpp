/*
 * Checks what one Update call does to a screen's clips: it moves them by whole tick periods or
 * along their waypoints, ticks them, then drops the expired ones. ProbeClip and ProbeScreen write
 * to one shared log, so the expectations fix the order of the callbacks as well as their effect. A
 * large part is about callbacks that change the display list while Update is walking it, where
 * deletion is held back until the walk ends. The remaining tests cover how clips and controls
 * enter and leave their lists, and the depth sort.
 */
#include "engine/screen/OEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/clip/OClip.h"
#include "engine/controls/OClipButton.h"
#include "engine/screen/OWindow.h"
#include "tests/support/ClipFixtures.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// A clip that logs its callbacks (and its deletion) and can run a hook in
// its tick.
struct ProbeClip : OClip {
    // The solid frame is needed for the clip to be listed at all, since AddClip ignores a clip
    // without images.
    ProbeClip(EventLog* log, std::string name) : log(log), name(std::move(name)) { AddSolidFrame(*this, 4, 4, 0x808080); }
    ~ProbeClip() override { log->push_back(name + " deleted"); }
    void Tick(int ms) override
    {
        log->push_back(name + " tick " + std::to_string(ms));
        OClip::Tick(ms);
        // The hook runs last, so Tick uses no member of the clip after a hook that has removed it.
        if (onTick)
            onTick();
    }
    void OnWaypoint(PointSpeed p) override { log->push_back(name + " waypoint " + Point(p)); }
    void OnPathDone(PointSpeed p) override { log->push_back(name + " path done " + Point(p)); }
    void OnExpired() override { log->push_back(name + " expired"); }
    // Fractions are cut off towards zero, so a position of 3.00001 is logged as 3. Exact positions
    // are compared on the clip itself.
    static std::string Point(PointSpeed p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }

    EventLog* log;
    std::string name;
    std::function<void()> onTick;
};

struct ProbeScreen : OEngine {
    ProbeScreen(OWindow* window, EventLog* log) : OEngine(window, 0, 0, 64, 48), log(log) {}
    void OnClipRemoved(OClip* clip) override { log->push_back("screen removed " + Name(clip)); }
    void OnClipWaypoint(OClip* clip, PointSpeed p) override
    {
        log->push_back("screen waypoint " + Name(clip) + " " + ProbeClip::Point(p));
        if (onWaypoint)
            onWaypoint(clip);
    }
    void OnClipPathDone(OClip* clip, PointSpeed p) override
    {
        log->push_back("screen path done " + Name(clip) + " " + ProbeClip::Point(p));
    }
    static std::string Name(OClip* clip)
    {
        // A listed clip may also be a button, which is no ProbeClip and has no name to log.
        auto* probe = dynamic_cast<ProbeClip*>(clip);
        return probe ? probe->name : "control";
    }
    EventLog* log;
    std::function<void(OClip*)> onWaypoint;
};

class OEngineUpdateTest : public ::testing::Test {
protected:
    OEngineUpdateTest() { window.SetTickPeriod(30); }

    // The screen holds the clip from here on. A test deletes one itself only after taking it off
    // with RemoveClip(clip, false).
    ProbeClip* Add(const std::string& name)
    {
        auto* clip = new ProbeClip(&log, name);
        screen.AddClip(clip);
        return clip;
    }

    // Declared before the screen so that it outlives it: a ProbeClip writes a line here even from
    // its destructor.
    EventLog log;
    OWindow window;  // not created: only its tick period is read
    ProbeScreen screen{&window, &log};
};

// --- step factor -------------------------------------------------------------

struct StepCase {
    int period;
    int elapsed;
    // The expected number of whole periods moved, which multiplies the velocity.
    double step;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.elapsed << "ms/" << c.period; }

// The step is elapsed / period rounded down and held to at most 5: 149 / 30 gives 4, 150 / 30
// gives 5, and 1000 / 30 would give 33 but stays at 5. With a period of 100, 250 ms gives 2.
const StepCase stepCases[] = {
    {30, 29, 0}, {30, 30, 1}, {30, 59, 1}, {30, 60, 2}, {30, 149, 4}, {30, 150, 5}, {30, 1000, 5}, {100, 250, 2},
};

class OEngineStepTest : public OEngineUpdateTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(OEngineStepTest, MovesByWholePeriodsAndTicksWithTheRawTime)
{
    const StepCase& c = GetParam();
    window.SetTickPeriod(c.period);
    ProbeClip* clip = Add("a");
    clip->vx = 2;
    clip->vy = -1;
    clip->vz = 0.5;

    screen.Update(c.elapsed);

    EXPECT_DOUBLE_EQ(clip->x, 2 * c.step);
    EXPECT_DOUBLE_EQ(clip->y, -c.step);
    EXPECT_DOUBLE_EQ(clip->z, 0.5 * c.step);
    // Tick gets the unrounded time even when nothing moves: 29 ms gives step 0 but still logs "a
    // tick 29".
    EXPECT_EQ(log, (EventLog{"a tick " + std::to_string(c.elapsed)}));
}

INSTANTIATE_TEST_SUITE_P(Cases, OEngineStepTest, ::testing::ValuesIn(stepCases));

TEST_F(OEngineUpdateTest, ClipThatIsNotMovingOnlyTicks)
{
    ProbeClip* clip = Add("a");
    clip->vx = 3;
    clip->AddWaypoint(10, 0, 0, 4, false);
    // Clearing the flag holds back both the velocity and the path, while Tick still runs.
    clip->moving = 0;
    screen.Update(30);
    EXPECT_EQ(clip->x, 0);
    EXPECT_EQ(log, (EventLog{"a tick 30"}));
}

// --- paths -------------------------------------------------------------------

TEST_F(OEngineUpdateTest, WaypointIsReachedExactlyThenTheNextOneIsHeadedFor)
{
    ProbeClip* clip = Add("a");
    clip->AddWaypoint(3, 0, 7, 4, false);  // 3 short, speed 4
    clip->AddWaypoint(3, 20, 0, 4, false);

    // A step of 4 would overshoot the point 3 away, so the clip is put exactly on it. The unit
    // left over is not spent on the next leg, which is why y is still 0.
    screen.Update(30);
    EXPECT_EQ(clip->x, 3);
    EXPECT_EQ(clip->y, 0);
    // An arrival is told to the clip first and then to the screen, both before the tick of the
    // same update.
    EXPECT_EQ(log, (EventLog{"a waypoint 3,0", "screen waypoint a 3,0", "a tick 30"}));

    log.clear();
    screen.Update(30);
    EXPECT_DOUBLE_EQ(clip->x, 3.00001);  // straight down: the tiny sideways drift
    EXPECT_DOUBLE_EQ(clip->y, 4);
    EXPECT_EQ(log, (EventLog{"a tick 30"}));
}

TEST_F(OEngineUpdateTest, DiagonalLegSplitsTheSpeedAlongItsDirection)
{
    ProbeClip* clip = Add("a");
    // The leg is 30 by 40, so 50 long. Speed 5 splits into 3 left and 4 down per step, and two
    // steps give (-6, 8).
    clip->AddWaypoint(-30, 40, 0, 5, false);
    screen.Update(60);  // step 2
    EXPECT_DOUBLE_EQ(clip->x, -6);
    EXPECT_DOUBLE_EQ(clip->y, 8);
}

TEST_F(OEngineUpdateTest, LastWaypointEndsThePathAndStopsTheClip)
{
    ProbeClip* clip = Add("a");
    // While there is a path this velocity plays no part: x would otherwise be 9 after the first
    // update. It also has to be zero once the path ends, or the third update would carry the clip
    // past (0, 8).
    clip->vx = 9;
    clip->vy = 9;
    // Speed 5 brings y to 5 in the first update. The second would reach 10, beyond 8, so the clip
    // lands on 8 and the path is done.
    clip->AddWaypoint(0, 8, 0, 5, false);
    screen.Update(30);
    screen.Update(30);
    screen.Update(30);  // no path left: velocity (now 0) moves it
    EXPECT_EQ(clip->x, 0);
    EXPECT_EQ(clip->y, 8);
    EXPECT_EQ(clip->vx, 0);
    EXPECT_EQ(clip->vy, 0);
    EXPECT_EQ(log, (EventLog{"a tick 30", "a path done 0,8", "screen path done a 0,8", "a tick 30", "a tick 30"}));
}

TEST_F(OEngineUpdateTest, VerticalWaypointDriftsRightUntilItSnaps)
{
    ProbeClip* clip = Add("a");
    clip->AddWaypoint(0, 25, 0, 10, false);
    // Two steps of 10 reach y 20 of 25, with a drift of 0.00001 per step in x. The next two would
    // reach 40, so the clip snaps to the point and the drift disappears with it.
    screen.Update(60);  // step 2
    EXPECT_DOUBLE_EQ(clip->x, 0.00002);
    EXPECT_DOUBLE_EQ(clip->y, 20);
    screen.Update(60);
    EXPECT_EQ(clip->x, 0);
    EXPECT_EQ(clip->y, 25);
    EXPECT_TRUE(clip->path.empty());
}

TEST_F(OEngineUpdateTest, HorizontalRuleWinsWhenBothLegsAreTiny)
{
    ProbeClip* clip = Add("a");
    clip->x = 0.000004;
    // From the clip to the point dx is -0.000004 and dy is 0.000002, so both legs count as tiny
    // and the rule chosen first decides the direction, here -3 in x.
    clip->AddWaypoint(0, 0.000002, 0, 3, false);
    screen.Update(30);
    // u = sign(dx) * speed moves past the point: the clip arrives.
    EXPECT_EQ(clip->x, 0);
    EXPECT_EQ(clip->y, 0.000002);
}

// --- expiry, removal during the walk -----------------------------------------

TEST_F(OEngineUpdateTest, ExpiredClipIsReportedThenDeletedAndTheNextOneStillUpdates)
{
    ProbeClip* a = Add("a");
    Add("b");
    // One 30 ms update uses up this lifetime exactly, and reaching zero counts as expired.
    a->lifetime = 30;

    screen.Update(30);

    // The screen hears of the removal before the clip's own OnExpired. The delete comes after b's
    // tick, so the clip is still valid in both callbacks.
    EXPECT_EQ(log, (EventLog{"a tick 30", "screen removed a", "a expired", "b tick 30", "a deleted"}));
    ASSERT_EQ(screen.clips.size(), 1u);
}

// Callbacks that remove clips: every clip still on the list is updated
// exactly once, removed clips live until the walk is over.
struct WalkCase {
    // Also becomes part of the test's name, where GoogleTest accepts letters and digits and needs
    // each name to be unique.
    const char* name;
    // Run in b's tick, with the four clips a, b, c, d.
    std::function<void(OEngine&, ProbeClip* a, ProbeClip* b, ProbeClip* c, ProbeClip* d)> hook;
    EventLog expected;
    // The number of clips still listed after the update.
    size_t left;
    bool bIsKeptOff = false;  // b left the list without being deleted
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

// The hook runs while b is at index 1. Removing a moves b to 0 and c to 1, so a walk that simply
// went on to index 2 would miss c. The cases check that the position follows such shifts and that
// the "deleted" lines come after the last tick.
const WalkCase walkCases[] = {
    {"RemovesAnEarlierClip", [](OEngine& s, ProbeClip* a, ProbeClip*, ProbeClip*, ProbeClip*) { s.RemoveClip(a, true); },
     {"a tick 30", "b tick 30", "c tick 30", "d tick 30", "a deleted"}, 3},
    {"RemovesItself", [](OEngine& s, ProbeClip*, ProbeClip* b, ProbeClip*, ProbeClip*) { s.RemoveClip(b, true); },
     {"a tick 30", "b tick 30", "c tick 30", "d tick 30", "b deleted"}, 3},
    {"RemovesItselfAndAnEarlierClip",
     [](OEngine& s, ProbeClip* a, ProbeClip* b, ProbeClip*, ProbeClip*) {
         // Both removals move the rest of the list down, so c ends at index 0 and the walk has to
         // step back twice. The deletes follow the order of removal, b before a.
         s.RemoveClip(b, true);
         s.RemoveClip(a, true);
     },
     {"a tick 30", "b tick 30", "c tick 30", "d tick 30", "b deleted", "a deleted"}, 2},
    {"RemovesTheNextClip", [](OEngine& s, ProbeClip*, ProbeClip*, ProbeClip* c, ProbeClip*) { s.RemoveClip(c, true); },
     {"a tick 30", "b tick 30", "d tick 30", "c deleted"}, 3},
    {"KeepsTheRemovedClip", [](OEngine& s, ProbeClip*, ProbeClip* b, ProbeClip*, ProbeClip*) { s.RemoveClip(b, false); },
     {"a tick 30", "b tick 30", "c tick 30", "d tick 30"}, 3, true},
    {"KillsEarlierClips",
     [](OEngine& s, ProbeClip* a, ProbeClip* b, ProbeClip*, ProbeClip*) {
         // A lifetime of zero marks a clip as dead without an update. RemoveDeadClips then takes
         // them in list order, so a is deleted before b.
         a->lifetime = 0;
         b->lifetime = 0;
         s.RemoveDeadClips(true);
     },
     {"a tick 30", "b tick 30", "c tick 30", "d tick 30", "a deleted", "b deleted"}, 2},
    {"ClearsTheScreen", [](OEngine& s, ProbeClip*, ProbeClip*, ProbeClip*, ProbeClip*) { s.Clear(true); },
     {"a tick 30", "b tick 30", "a deleted", "b deleted", "c deleted", "d deleted"}, 0},
    {"SortsTheList",
     [](OEngine& s, ProbeClip* a, ProbeClip*, ProbeClip*, ProbeClip* d) {
         // A sort does not move the walk's position. With the list at d b c a it goes on after
         // index 1, so c and then a are ticked: a for the second time, d not at all.
         a->z = -1;
         d->z = 1;
         s.SortClips();  // d b c a
     },
     {"a tick 30", "b tick 30", "c tick 30", "a tick 30"}, 4},
};

class OEngineWalkTest : public OEngineUpdateTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(OEngineWalkTest, SurvivesCallbacksThatChangeTheList)
{
    ProbeClip* a = Add("a");
    ProbeClip* b = Add("b");
    ProbeClip* c = Add("c");
    ProbeClip* d = Add("d");
    b->onTick = [&] { GetParam().hook(screen, a, b, c, d); };

    screen.Update(30);

    EXPECT_EQ(log, GetParam().expected);
    EXPECT_EQ(screen.clips.size(), GetParam().left);
    // RemoveClip(b, false) left b to the test. It is deleted after the log comparison, so its "b
    // deleted" line cannot disturb the expected log.
    if (GetParam().bIsKeptOff)
        delete b;
}

INSTANTIATE_TEST_SUITE_P(Cases, OEngineWalkTest, ::testing::ValuesIn(walkCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OEngineUpdateTest, ClipAddedDuringTheWalkIsUpdatedInTheSameWalk)
{
    ProbeClip* a = Add("a");
    bool added = false;
    a->onTick = [&] {
        if (!added)
            Add("late");
        added = true;
    };
    screen.Update(30);
    // The new clip goes to the end of the list, and the walk reaches it because it checks the
    // list's current length rather than the one it started with.
    EXPECT_EQ(log, (EventLog{"a tick 30", "late tick 30"}));
}

TEST_F(OEngineUpdateTest, ClipRemovedByItsWaypointHandlerIsNotTicked)
{
    ProbeClip* a = Add("a");
    Add("b");
    a->AddWaypoint(1, 0, 0, 4, false);
    // The second point keeps the path from ending, so the arrival at the first is reported as a
    // waypoint and not as the end of the path.
    a->AddWaypoint(2, 0, 0, 4, false);
    // This removes the clip after its move and before its tick, so Update has to notice the
    // removal in between. The pointer stays usable because the delete waits for the end of the
    // walk.
    screen.onWaypoint = [&](OClip* clip) { screen.RemoveClip(clip, true); };

    screen.Update(30);

    EXPECT_EQ(log, (EventLog{"a waypoint 1,0", "screen waypoint a 1,0", "b tick 30", "a deleted"}));
}

// --- the display and control lists ------------------------------------------

TEST_F(OEngineUpdateTest, ClipIsListedOnce)
{
    ProbeClip* a = Add("a");
    screen.AddClip(a);
    auto* button = new OClipButton;
    AddLooks(*button, 3, 4, 4);
    screen.AddClip(button);
    // The button is already a clip, so this call may add it to the control list alone, and the
    // repeat must add nothing.
    screen.AddControl(button);
    screen.AddControl(button);

    EXPECT_EQ(screen.clips, (std::vector<OClip*>{a, button}));
    EXPECT_EQ(screen.controls, (std::vector<OClipControl*>{button}));
}

TEST_F(OEngineUpdateTest, ClipsWithoutImagesAreNotListed)
{
    auto* empty = new OClipButton;
    screen.AddClip(nullptr);
    screen.AddClip(empty);
    screen.AddControl(empty);
    EXPECT_TRUE(screen.clips.empty());
    EXPECT_TRUE(screen.controls.empty());
    // The screen took it into neither list, so it still belongs to the test.
    delete empty;
}

struct RemovalCase {
    const char* name;
    void (*remove)(OEngine& screen, OClipButton* control);
};

void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }

const RemovalCase removalCases[] = {
    {"RemoveClip", [](OEngine& s, OClipButton* c) { s.RemoveClip(c, true); }},
    {"RemoveDeadClips",
     [](OEngine& s, OClipButton* c) {
         c->lifetime = 0;
         s.RemoveDeadClips(true);
     }},
    {"ExpiryInUpdate",
     [](OEngine& s, OClipButton* c) {
         // Shorter than the 30 ms update, so this covers a lifetime that is overshot rather than
         // met exactly.
         c->lifetime = 10;
         s.Update(30);
     }},
};

class OEngineRemovalTest : public OEngineUpdateTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(OEngineRemovalTest, RemovedControlLeavesTheControlListToo)
{
    auto* keep = new OClipButton;
    AddLooks(*keep, 3, 4, 4);
    auto* gone = new OClipButton;
    AddLooks(*gone, 3, 4, 4);
    // AddControl alone puts a button on both lists, which is why a removal has to clear both.
    screen.AddControl(keep);
    screen.AddControl(gone);

    GetParam().remove(screen, gone);

    EXPECT_EQ(screen.clips, (std::vector<OClip*>{keep}));
    EXPECT_EQ(screen.controls, (std::vector<OClipControl*>{keep}));
    screen.OnMouseMove(1, 1);  // would reach a freed control
}

INSTANTIATE_TEST_SUITE_P(Cases, OEngineRemovalTest, ::testing::ValuesIn(removalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OEngineUpdateTest, SortIsStableAndPutsLargerDepthsFirst)
{
    // Largest first gives b and e at 100, then a and c at 0, then d and f at -4. Equal depths keep
    // the order in which they were added, hence "beacdf".
    const double depths[] = {0, 100, 0, -4, 100, -4};
    const char* names[] = {"a", "b", "c", "d", "e", "f"};
    for (int i = 0; i < 6; ++i)
        Add(names[i])->z = depths[i];
    screen.SortClips();
    std::string order;
    for (OClip* clip : screen.clips)
        order += ProbeScreen::Name(clip);
    EXPECT_EQ(order, "beacdf");
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
