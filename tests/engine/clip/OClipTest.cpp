/*
 * Drives OClip by hand and checks playback, frame actions, container and child behaviour, copying
 * and settings. Time moves only through Tick, so the results are exact. A clip holds either frames
 * or child sequences, and adding one kind clears the other. The test images get different widths,
 * so the width of the first draw list entry tells which frame is on show.
 */
#include "engine/clip/OClip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/image/OBitmap.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// Records the events the clip raises.
struct ProbeClip : OClip {
    // Not owned. A container and its child write to one log, so the log shows which of them was
    // called and in what order.
    std::vector<std::string>* log;
    std::string name;
    // The parameters hide the members of the same name: log(log) fills the member from the
    // parameter, and the move takes the parameter.
    ProbeClip(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
    void OnFrameEvent(int a, int b) override { log->push_back(name + " event " + std::to_string(a) + "," + std::to_string(b)); }
    void OnExpired() override { log->push_back(name + " expired"); }
};

// Raises a flag in its destructor, so a test can see when a clip deletes an image it owns. The
// flag must outlive the bitmap.
struct ProbeBitmap : OBitmap {
    bool* deleted;
    ProbeBitmap(int w, bool* deleted) : OBitmap(w, 1, nullptr), deleted(deleted) {}
    ~ProbeBitmap() override { *deleted = true; }
};

// Adds n frames of widths 1 .. n, so a frame's image tells its index.
void AddFrames(OClip& clip, int n)
{
    for (int i = 0; i < n; ++i)
        clip.AddFrame(new OBitmap(i + 1, 1, nullptr));
}

// Gives 0 when nothing is shown. The empty check has to come before the first entry is read.
int ShownWidth(const OClip& clip)
{
    return clip.drawList.empty() || !clip.drawList[0] ? 0 : clip.drawList[0]->data->width;
}

TEST(OClip, AdvancesAtMostOneFramePerTick)
{
    OClip clip;
    AddFrames(clip, 3);
    // With the default delay of 100, the 250 tick moves one frame and the other 150 are dropped,
    // not saved up. Then 99 is not enough, 1 more makes 100 and moves on, and the next 100 wraps
    // from frame 2 to 0.
    const struct { int ms; int frame; int elapsed; } steps[] = {
        {250, 1, 0}, {99, 1, 99}, {1, 2, 0}, {100, 0, 0}, {40, 0, 40},
    };
    for (const auto& s : steps) {
        clip.Tick(s.ms);
        EXPECT_EQ(clip.frame, s.frame) << "after " << s.ms;
        EXPECT_EQ(clip.elapsed, s.elapsed) << "after " << s.ms;
        EXPECT_EQ(ShownWidth(clip), s.frame + 1);
    }
}

TEST(OClip, StopFrameHoldsWhileTimeGoesOn)
{
    OClip clip;
    AddFrames(clip, 3);
    // The last two arguments are the frame and the child; the two before them belong to the
    // action.
    clip.SetFrameAction(FrameAction::Stop, 0, 0, 1, 0);
    clip.Tick(100);
    // The first tick goes from frame 0 to 1. This one ends frame 1's time, which runs its action
    // and stops the clip there.
    clip.Tick(100);
    EXPECT_EQ(clip.frame, 1);
    EXPECT_EQ(clip.stopped, 1);
    clip.Tick(30);
    clip.Tick(30);
    // Running the action set the time back to 0, and it grows again to 30 + 30. The next tick
    // passes 100 and still changes no frame.
    EXPECT_EQ(clip.elapsed, 60);
    clip.Tick(100);
    EXPECT_EQ(clip.frame, 1);
}

// A container with two children of three frames each (widths 1..3 and
// 4..6), showing child `sequence` at frame 1 whose action is under test.
struct ActionCase {
    const char* name;
    bool inChild;
    FrameAction action;
    int arg1, arg2;
    bool stoppedBefore;
    int wantSequence, wantFrame;  // the container's shown child and its frame, or the lone clip's frame
    bool wantStopped;
};

// GoogleTest finds this by the type's namespace when it prints a failing case; without it the
// struct would be shown as raw bytes.
void PrintTo(const ActionCase& c, std::ostream* os)
{
    *os << c.name;
}

class FrameActions : public ::testing::TestWithParam<ActionCase> {};

TEST_P(FrameActions, RunWhenTheFrameTimeIsUp)
{
    const ActionCase& c = GetParam();
    OClip container;
    OClip lone;
    OClip* runner;
    if (c.inChild) {
        OClip* first = container.AddSequence();
        AddFrames(*first, 3);
        OClip* second = container.AddSequence();
        for (int i = 0; i < 3; ++i)
            second->AddFrame(new OBitmap(i + 4, 1, nullptr));
        // Frame 1 of child 1, so a move forwards, backwards or to the other child can be told
        // apart.
        container.SetFrame(1, 1);
        runner = second;
        // Set on the container and not on the child, because a child follows its container's stop
        // state.
        container.stopped = c.stoppedBefore;
    } else {
        AddFrames(lone, 3);
        lone.SetFrame(1, -1);
        lone.stopped = c.stoppedBefore;
        runner = &lone;
    }
    // The runner has no children of its own, so its frames are reached with child index 0.
    runner->SetFrameAction(c.action, c.arg1, c.arg2, 1, 0);
    // One full default delay, so the action runs exactly once. A child is ticked directly and the
    // effect is read from the container.
    runner->Tick(100);
    if (c.inChild) {
        EXPECT_EQ(container.sequence, c.wantSequence);
        EXPECT_EQ(container.sequences[container.sequence]->frame, c.wantFrame);
        EXPECT_EQ(container.stopped, c.wantStopped);
        // Child 1 has widths 4 to 6 and child 0 has 1 to 3, so child and frame can both be read
        // from the width.
        const int base = c.wantSequence == 1 ? 4 : 1;
        EXPECT_EQ(ShownWidth(container), base + c.wantFrame) << "the container shows the child's frame";
    } else {
        EXPECT_EQ(lone.frame, c.wantFrame);
        EXPECT_EQ(lone.stopped, c.wantStopped);
        EXPECT_EQ(ShownWidth(lone), 1 + c.wantFrame);
    }
}

// For the two goto actions arg1 is the frame and arg2 the child. -1 keeps the current child in
// both, but 1000 keeps it only for GotoAndStop; for Goto it is an index out of range and gives
// child 0. A frame out of range, such as 9 of 3, becomes 0. Goto does nothing while stopped,
// GotoAndStop still acts.
const ActionCase kActions[] = {
    {"AdvanceLone", false, FrameAction::Advance, 0, 0, false, 0, 2, false},
    {"AdvanceStopped", false, FrameAction::Advance, 0, 0, true, 0, 1, true},
    {"AdvanceInChild", true, FrameAction::Advance, 0, 0, false, 1, 2, false},
    {"AdvanceChildTakesContainerStop", true, FrameAction::Advance, 0, 0, true, 1, 1, true},
    {"StopInChildStopsContainer", true, FrameAction::Stop, 0, 0, false, 1, 1, true},
    {"GotoLone", false, FrameAction::Goto, 2, 7, false, 0, 2, false},
    {"GotoStopped", false, FrameAction::Goto, 2, -1, true, 0, 1, true},
    {"GotoOwnFrameMinusOne", true, FrameAction::Goto, 0, -1, false, 1, 0, false},
    {"GotoOtherChild", true, FrameAction::Goto, 2, 0, false, 0, 2, false},
    {"Goto1000IsChildOutOfRange", true, FrameAction::Goto, 2, 1000, false, 0, 2, false},
    {"GotoOutOfRangeFrame", false, FrameAction::Goto, 9, -1, false, 0, 0, false},
    {"GotoAndStopOwnFrame1000", true, FrameAction::GotoAndStop, 2, 1000, false, 1, 2, true},
    {"GotoAndStopMinusOneKeepsChild", true, FrameAction::GotoAndStop, 0, -1, false, 1, 0, true},
    {"GotoAndStopOtherChild", true, FrameAction::GotoAndStop, 1, 0, false, 0, 1, true},
    {"GotoAndStopActsWhenStopped", false, FrameAction::GotoAndStop, 0, 1000, true, 0, 0, true},
    {"UnknownActionDoesNothing", false, static_cast<FrameAction>(9), 0, 0, false, 0, 1, false},
};

// The case names become test names, so they must be unique and made of letters and digits only.
INSTANTIATE_TEST_SUITE_P(OClip, FrameActions, ::testing::ValuesIn(kActions),
    [](const ::testing::TestParamInfo<ActionCase>& info) { return std::string(info.param.name); });

TEST(OClip, EventAndExpireReachTheContainer)
{
    std::vector<std::string> log;
    ProbeClip container(&log, "container");
    auto* child = new ProbeClip(&log, "child");
    // AddSequence cannot take a ProbeClip, so the child is linked by hand. Both the parent pointer
    // and the list entry are needed: ticks go down through the list, events go up through the
    // parent.
    child->parent = &container;
    container.sequences.push_back(child);
    AddFrames(*child, 2);
    container.SetFrame(0, 0);
    container.lifetime = 500;
    child->SetFrameAction(FrameAction::Event, 3, 4, 0, 0);
    child->SetFrameAction(FrameAction::Expire, 0, 0, 1, 0);
    container.Tick(100);
    EXPECT_EQ(child->frame, 1) << "an event frame advances";
    container.Tick(100);
    EXPECT_EQ(log, (std::vector<std::string>{"container event 3,4", "container expired"}));
    // Counting alone would leave 500 - 200 = 300, so the 0 comes from the expire action. The child
    // keeps its own -1.
    EXPECT_EQ(container.lifetime, 0);
    EXPECT_EQ(child->lifetime, -1);
    EXPECT_EQ(child->frame, 1) << "the expire frame stays";

    std::vector<std::string> own;
    ProbeClip lone(&own, "lone");
    AddFrames(lone, 1);
    // Without a parent the clip raises the event on itself and ends its own lifetime.
    lone.SetFrameAction(FrameAction::Expire, 0, 0, 0, 0);
    lone.Tick(100);
    EXPECT_EQ(own, std::vector<std::string>{"lone expired"});
    EXPECT_EQ(lone.lifetime, 0);
}

TEST(OClip, LifetimeCountsDownToZero)
{
    // From 50 the ticks leave 20, then 0 and not -10. A lifetime of -1 is never counted down. The
    // clip has no frames, so the countdown does not depend on them.
    const struct { int start; std::vector<int> ticks; std::vector<int> after; } cases[] = {
        {50, {30, 30, 30}, {20, 0, 0}},
        {-1, {30, 1000}, {-1, -1}},
        {0, {30}, {0}},
    };
    for (const auto& c : cases) {
        OClip clip;
        clip.lifetime = c.start;
        for (size_t i = 0; i < c.ticks.size(); ++i) {
            clip.Tick(c.ticks[i]);
            EXPECT_EQ(clip.lifetime, c.after[i]) << c.start << " tick " << i;
        }
    }
}

TEST(OClip, FrameIndicesOutOfRange)
{
    OClip clip;
    AddFrames(clip, 3);
    clip.SetFrame(2, -1);
    // An index out of range goes to frame 0; it neither keeps frame 2 nor stops at the last one.
    clip.SetFrame(7, -1);
    EXPECT_EQ(clip.frame, 0);
    // Unlike SetFrame, this takes the last frame for an index that is too large, so 99 reaches
    // frame 2.
    clip.SetFrameAction(FrameAction::Stop, 1, 2, 99, 0);
    EXPECT_EQ(clip.frames[2]->frameAction, static_cast<int>(FrameAction::Stop));
    EXPECT_EQ(clip.frames[2]->actionArg2, 2);
    EXPECT_EQ(clip.frames[0]->frameAction, 0);

    OClip container;
    AddFrames(*container.AddSequence(), 2);
    AddFrames(*container.AddSequence(), 2);
    // Child 5 does not exist, so the action goes to child 0.
    container.SetFrameAction(FrameAction::Stop, 0, 0, 0, 5);
    EXPECT_EQ(container.sequences[0]->frames[0]->frameAction, static_cast<int>(FrameAction::Stop));
    container.SetFrame(1, 1);
    container.SetFrame(0, -1);
    EXPECT_EQ(container.sequence, 1) << "-1 keeps the shown child";
    // Child 8 does not exist either, so child 0 is shown, at the frame that was asked for.
    container.SetFrame(1, 8);
    EXPECT_EQ(container.sequence, 0);
    EXPECT_EQ(container.frame, 1);

    OClip empty;
    empty.SetFrameAction(FrameAction::Stop, 0, 0, 0, 0);  // no frames: nothing
    empty.SetFrame(0, 0);
    empty.Tick(1000);
    EXPECT_EQ(empty.frame, 0);
}

TEST(OClip, ShapesNeverMix)
{
    bool frameDeleted = false;
    OClip clip;
    clip.x = 12;
    clip.AddFrame(new ProbeBitmap(5, &frameDeleted));
    // The clip has a frame, so it is reset and emptied before it becomes a container.
    OClip* child = clip.AddSequence();
    EXPECT_TRUE(frameDeleted);
    EXPECT_TRUE(clip.frames.empty());
    EXPECT_EQ(clip.x, 0) << "the clip was reset";
    EXPECT_EQ(child->parent, &clip);
    EXPECT_EQ(clip.sequenceCount, 1);

    bool childFrameDeleted = false;
    child->AddFrame(new ProbeBitmap(9, &childFrameDeleted));
    EXPECT_EQ(clip.width, 9) << "a child's growth raises its container";
    EXPECT_EQ(ShownWidth(clip), 9);
    // This deletes the children, so child must not be used after this call. The size starts afresh
    // too: 2 x 3, not the 9 reached before.
    clip.AddFrame(new OBitmap(2, 3, nullptr));
    EXPECT_TRUE(childFrameDeleted) << "children were deleted with their frames";
    EXPECT_TRUE(clip.sequences.empty());
    EXPECT_EQ(clip.width, 2);
    EXPECT_EQ(clip.height, 3);
    EXPECT_EQ(clip.frameCount, 1);
    // On a clip that already holds frames a null image changes nothing.
    clip.AddFrame(nullptr);
    EXPECT_EQ(clip.frameCount, 1);

    OClip container;
    AddFrames(*container.AddSequence(), 2);
    container.x = 7;
    container.AddFrame(nullptr);
    EXPECT_TRUE(container.sequences.empty()) << "a container is emptied before the null image is ignored";
    EXPECT_TRUE(container.frames.empty());
    EXPECT_EQ(container.x, 0);
}

TEST(OClip, CopyFromSharesFramesAndTakesDefaults)
{
    OClip tmpl;
    OClip* a = tmpl.AddSequence();
    AddFrames(*a, 2);
    OClip* b = tmpl.AddSequence();
    AddFrames(*b, 3);
    // A child index of -1 sets the delay on all children.
    tmpl.SetFrameDelay(40, -1);
    tmpl.SetFrameAction(FrameAction::Goto, 5, 6, 1, 1);
    tmpl.x = 30;
    tmpl.lifetime = 900;
    tmpl.SetTransparency(50);
    // The template is moved off its defaults first, so state that was copied by mistake would show
    // in the copy.
    tmpl.SetFrame(1, 1);

    OClip copy(&tmpl);
    EXPECT_EQ(copy.sharedSurface, nullptr);
    ASSERT_EQ(copy.sequences.size(), 2u);
    EXPECT_EQ(copy.sequenceCount, 2);
    EXPECT_EQ(copy.frameCount, 2) << "taken from the first child";
    EXPECT_EQ(copy.drawList[0], copy.sequences[0]->frames[0]);
    EXPECT_EQ(copy.width, tmpl.width);
    EXPECT_EQ(copy.x, 0);
    EXPECT_EQ(copy.lifetime, -1);
    EXPECT_EQ(copy.transparency, -1);
    EXPECT_EQ(copy.sequence, 0);
    const OClip* cb = copy.sequences[1];
    EXPECT_EQ(cb->parent, &copy);
    EXPECT_EQ(cb->frameDelay, 100) << "the template's 40 is not copied";
    EXPECT_EQ(cb->frame, 0);
    ASSERT_EQ(cb->frames.size(), 3u);
    // The frame objects are new while the data behind them is the same, so the copy can hold its
    // own offsets and actions.
    EXPECT_NE(cb->frames[1], b->frames[1]);
    EXPECT_EQ(cb->frames[1]->data, b->frames[1]->data) << "pixels are shared";
    EXPECT_EQ(cb->frames[1]->frameAction, static_cast<int>(FrameAction::Goto));
    EXPECT_EQ(cb->frames[1]->actionArg1, 5);
    EXPECT_EQ(cb->frames[1]->actionArg2, 6);
    EXPECT_EQ(cb->frames[1]->alphaLevel, 50) << "the image's alpha level comes along";

    OClip mixed;
    AddFrames(mixed, 1);
    // Pushed straight into the list, because AddSequence would have deleted the frame. This is how
    // the test gets a clip of both shapes.
    mixed.sequences.push_back(new OClip());
    OClip target;
    AddFrames(target, 2);
    target.CopyFrom(&mixed);
    EXPECT_EQ(target.frames.size(), 2u) << "a source of both shapes changes nothing";
}

TEST(OClip, SettingsReachEveryImage)
{
    OClip clip;
    OClip* a = clip.AddSequence();
    AddFrames(*a, 2);
    OClip* b = clip.AddSequence();
    AddFrames(*b, 1);
    b->frames[0]->Fill(nullptr);

    clip.SetFrameDelay(70, 1);
    EXPECT_EQ(a->frameDelay, 100);
    EXPECT_EQ(b->frameDelay, 70);
    clip.SetFrameDelay(20, -1);
    EXPECT_EQ(a->frameDelay, 20);
    EXPECT_EQ(b->frameDelay, 20);

    clip.SetTransparency(300);
    // The value is stored as given, even above 255, and reaches the children and their images.
    EXPECT_EQ(clip.transparency, 300);
    EXPECT_EQ(a->transparency, 300);
    EXPECT_EQ(a->frames[1]->alphaLevel, 300);
    EXPECT_EQ(b->frames[0]->alphaLevel, 300);

    // The frames of the first child were never drawn on, and a new bitmap of this kind reads
    // 0xFFFFFF at its corner.
    clip.SetColourKey(-1);
    EXPECT_EQ(a->frames[1]->colourKey, 0xFFFFFF) << "each image takes its own top-left pixel";

    clip.AddWaypoint(1, 2, 3, 4, false);
    clip.AddWaypoint(5, 6, 7, 8, false);
    EXPECT_EQ(clip.path.size(), 2u);
    // The last argument clears the path first, so only this point remains.
    clip.AddWaypoint(9, 10, 11, 12, true);
    ASSERT_EQ(clip.path.size(), 1u);
    EXPECT_EQ(clip.path.front().third, 11);
    EXPECT_EQ(clip.path.front().speed, 12);
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
