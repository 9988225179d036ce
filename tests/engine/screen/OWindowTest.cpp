/*
 * Tests the window by sending it messages, running its loop and calling its drawing, clipboard and
 * creation functions. LogWindow turns handler calls into text lines, so most tests send something
 * and compare the log. A scripted clock and event source stand in for real time and input, which
 * makes the loop's waits and ticks exact numbers. OWindowTest empties the message queue left by
 * earlier tests, creates a window and clears its log, so a test starts from a quiet window. The
 * creation and image tests build their own windows instead.
 */
#include "engine/screen/OWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/image/DibSection.h"
#include "engine/image/OBitmap.h"
#include "engine/screen/OControl.h"
#include "platform/PlatformEvents.h"
#include "platform/PlatformWindow.h"
#include "tests/support/ScriptedClipboard.h"
#include "tests/support/PixelAccess.h"
#include "tests/support/ScriptedEventSource.h"
#include "tests/support/TestWindow.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// Logs every handler call, one line each.
class LogWindow : public OWindow {
public:
    std::vector<std::string> log;
    bool createResult = true;
    int closeAfterTicks = 1;
    // While this is null, as it is during creation, key handlers take no time.
    ScriptedClock* clock = nullptr;
    uint32_t keyCostMs = 0;  // time a key-down handler takes

    // The comma operator logs the call first and then returns createResult.
    bool OnCreate() override { return Note("create"), createResult; }
    void OnDestroy() override { Note("destroy"); }
    void OnActivate() override { Note("activate"); }
    void OnTick(int elapsed) override
    {
        Note("tick " + std::to_string(elapsed));
        // Counts down before comparing, so 1 closes the window in the first tick and 2 in the
        // second. A start of 0 would go to -1 and not close it.
        if (--closeAfterTicks == 0) {
            Close();
        }
    }
    // dcPerBlit is zero while WM_PAINT is being handled and nonzero otherwise, so the line tells
    // which drawing context the handler ran with.
    void OnPaint() override { Note(std::string("paint ") + (dcPerBlit ? "own-dc" : "paint-dc")); }
    void OnMouseMove(int x, int y) override { Note(Point("move", x, y)); }
    void OnLButtonDown(int x, int y) override { Note(Point("ldown", x, y)); }
    void OnRButtonDown(int x, int y) override { Note(Point("rdown", x, y)); }
    void OnLButtonUp(int x, int y) override { Note(Point("lup", x, y)); }
    void OnRButtonUp(int x, int y) override { Note(Point("rup", x, y)); }
    void OnLButtonDblClk(int x, int y) override { Note(Point("ldbl", x, y)); }
    void OnKeyDown(int key, int mods) override
    {
        Note(Point("keydown", key, mods));
        if (clock != nullptr) {
            // Moving the clock inside the handler imitates a slow one, so that several key
            // messages can outlast a tick period.
            clock->Advance(keyCostMs);
        }
    }
    void OnKeyUp(int key, int mods) override { Note(Point("keyup", key, mods)); }
    void OnChar(int ch, int mods) override { Note(Point("char", ch, mods)); }
    void OnKeyRepeat(int key, int mods) override { Note(Point("keyrepeat", key, mods)); }
    void OnCharRepeat(int ch, int mods) override { Note(Point("charrepeat", ch, mods)); }
    void OnSize() override { Note("size"); }
    void OnCommand(OControl* control) override { Note("command " + std::to_string(control->id)); }
    bool OnCloseRequest() override
    {
        ++closeRequests;
        // Returning false keeps the window open.
        return !refuseClose;
    }

    int closeRequests = 0;
    bool refuseClose = false;

private:
    void Note(const std::string& line) { log.push_back(line); }
    static std::string Point(const char* what, int a, int b)
    {
        return std::string(what) + " " + std::to_string(a) + " " + std::to_string(b);
    }
};

using Log = std::vector<std::string>;

class OWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Messages an earlier test left posted (the queue is the process's).
        PlatformMessage stale;
        // The body is empty because the peek itself takes the message off the queue. The limit of
        // 100 stops set-up from hanging if messages keep arriving.
        for (int i = 0; i < 100 && PlatformPeekMessage(&stale); ++i) {
        }
        ASSERT_TRUE(window.Create("Test", "OWindowTest", 64, 48, SW_SHOWNORMAL));
        // Drops the "create" line, so the tests see just what they cause themselves.
        window.log.clear();
        window.clock = &clock;
    }

    // Asks the platform for the real size instead of reading the window's own width and height, so
    // a test can tell a stored rectangle from one that was applied.
    std::pair<int, int> ClientSize() const
    {
        int w = 0;
        int h = 0;
        PlatformGetClientSize(window.hwnd, &w, &h);
        return {w, h};
    }

    // Declared before the event source, which is constructed from it.
    ScriptedClock clock{1000};
    ScriptedEventSource input{clock};
    LogWindow window;
};

// --- the loop's timing -------------------------------------------------------

struct RunCase {
    const char* name;
    // The clock value at which Run begins.
    uint32_t start;
    void (*script)(ScriptedEventSource& input, PlatformWindow* window);
    uint32_t keyCostMs;
    int closeAfterTicks;
    Log expected;
    // The timeouts in milliseconds that the loop asked the event source for, in order.
    std::vector<int> waits;
};

// The loop ticks after a wait in which a whole period has gone by. A wake after 12 ms is too
// early, so it waits 30 again and the tick reports 12 + 30 = 42. A message arriving at that wake
// gives the same 42. In the wrap case the clock starts 16 below its 32-bit limit and reads 14
// after 30 ms, but the unsigned difference is still 30.
const RunCase runCases[] = {
    {"QuietWakeAfter12msGivesNoTick", 1000, [](ScriptedEventSource& in, PlatformWindow*) { in.WakeAfter(12); }, 0, 1,
     {"tick 42", "destroy"}, {30, 30}},
    {"DispatchingPassesNeverTick", 1000,
     [](ScriptedEventSource& in, PlatformWindow* w) {
         // Three keys at 40 ms take 120 ms, four periods, yet no tick comes between them. The
         // queue is emptied first, then one wait of 30 follows and the tick reports 150.
         in.Post(w, WM_KEYDOWN, 'A');
         in.Post(w, WM_KEYDOWN, 'B');
         in.Post(w, WM_KEYDOWN, 'C');
     },
     40, 1, {"keydown 65 0", "keydown 66 0", "keydown 67 0", "tick 150", "destroy"}, {30}},
    {"MessageAtWakeDoesNotMoveTheTick", 1000,
     [](ScriptedEventSource& in, PlatformWindow* w) { in.WakeWith(12, w, WM_KEYDOWN, 'A'); }, 0, 1,
     {"keydown 65 0", "tick 42", "destroy"}, {30, 30}},
    {"ClockWrapGivesSmallElapsed", 0xFFFFFFF0u, [](ScriptedEventSource&, PlatformWindow*) {}, 0, 2,
     {"tick 30", "tick 30", "destroy"}, {30, 30}},
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class OWindowRunTest : public OWindowTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(OWindowRunTest, TicksByTheTimingRule)
{
    const RunCase& c = GetParam();
    // The window was created at 1000, so Run has to take its own starting time. Measured from
    // creation, the first tick of the wrap case would be far from 30.
    clock.now = c.start;
    window.SetTickPeriod(30);
    window.keyCostMs = c.keyCostMs;
    window.closeAfterTicks = c.closeAfterTicks;
    c.script(input, window.hwnd);

    EXPECT_EQ(window.Run(), 0);
    EXPECT_EQ(window.log, c.expected);
    EXPECT_EQ(input.waits, c.waits);
}

INSTANTIATE_TEST_SUITE_P(Cases, OWindowRunTest, ::testing::ValuesIn(runCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OWindowTest, RunReturnsTheQuitCode)
{
    // The quit message ends the loop before a tick, and its wParam becomes the result. OnDestroy
    // still runs, although nothing closed the window.
    input.Post(nullptr, WM_QUIT, 7);
    EXPECT_EQ(window.Run(), 7);
    EXPECT_EQ(window.log, (Log{"destroy"}));
}

// --- dispatch ----------------------------------------------------------------

struct DispatchCase {
    const char* name;
    unsigned message;
    uintptr_t wParam;
    intptr_t lParam;
    // The modifier keys that the event source reports as held, which key and character handlers
    // receive as their second argument.
    int modifiers;
    Log expected;
};

// Some values change on the way. Characters are taken as signed 8-bit, so 0xE9, or 233, arrives as
// 233 - 256 = -23. KeyWasDown in lParam sends a press to the repeat handlers. A command uses the
// low word of wParam, so 0x10007 finds the control with id 7. Alt itself reaches the key handlers
// although it comes as a system key, while Alt with X does not.
const DispatchCase dispatchCases[] = {
    {"KeyDown", WM_KEYDOWN, 'A', 0, 1, {"keydown 65 1"}},
    {"KeyUp", WM_KEYUP, VK_LEFT, 0, 0, {"keyup 37 0"}},
    {"CharIsSigned8Bit", WM_CHAR, 0xE9, 0, 0, {"char -23 0"}},
    {"CharWithModifiers", WM_CHAR, 'a', 0, 2, {"char 97 2"}},
    {"KeyRepeat", WM_KEYDOWN, VK_RIGHT, KeyWasDown | 1, 0, {"keyrepeat 39 0"}},
    {"CharRepeat", WM_CHAR, ' ', KeyWasDown | 1, 0, {"charrepeat 32 0"}},
    {"AltAloneReachesKeyDown", WM_SYSKEYDOWN, VK_MENU, 0, 4, {"keydown 18 4"}},
    {"AltRepeatReachesKeyRepeat", WM_SYSKEYDOWN, VK_MENU, KeyWasDown | 1, 4, {"keyrepeat 18 4"}},
    {"AltReleaseReachesKeyUp", WM_SYSKEYUP, VK_MENU, 0, 0, {"keyup 18 0"}},
    {"OtherSystemKeyIsNotForwarded", WM_SYSKEYDOWN, 'X', 0, 4, {}},
    {"NegativeXArrivesNegative", WM_MOUSEMOVE, 0, MakePointParam(-5, 7), 0, {"move -5 7"}},
    {"NegativeYArrivesNegative", WM_LBUTTONUP, 0, MakePointParam(30, -40), 0, {"lup 30 -40"}},
    {"LeftDown", WM_LBUTTONDOWN, 0, MakePointParam(3, 4), 0, {"ldown 3 4"}},
    {"LeftUp", WM_LBUTTONUP, 0, MakePointParam(3, 4), 0, {"lup 3 4"}},
    {"LeftDoubleClick", WM_LBUTTONDBLCLK, 0, MakePointParam(3, 4), 0, {"ldbl 3 4"}},
    {"RightDown", WM_RBUTTONDOWN, 0, MakePointParam(5, 6), 0, {"rdown 5 6"}},
    {"RightUp", WM_RBUTTONUP, 0, MakePointParam(5, 6), 0, {"rup 5 6"}},
    {"RightDoubleClickReachesNoHandler", WM_RBUTTONDBLCLK, 0, MakePointParam(5, 6), 0, {}},
    {"Activate", WM_ACTIVATE, WA_ACTIVE, 0, 0, {"activate"}},
    {"ShowWindowPaintsWithOwnContext", WM_SHOWWINDOW, 1, 0, 0, {"paint own-dc"}},
    {"PaintUsesThePaintContext", WM_PAINT, 0, 0, 0, {"paint paint-dc"}},
    {"Size", WM_SIZE, SIZE_RESTORED, MakePointParam(64, 48), 0, {"size"}},
    {"CommandMatchesLowWord", WM_COMMAND, 0x10007, 0, 0, {"command 7"}},
    {"AltSpaceMenuIsSwallowed", WM_SYSCOMMAND, SC_KEYMENU, ' ', 4, {}},
    {"UnknownMessage", 0x0400, 0, 0, 0, {}},
};

void PrintTo(const DispatchCase& c, std::ostream* os) { *os << c.name; }

class OWindowDispatchTest : public OWindowTest, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(OWindowDispatchTest, CallsItsHandler)
{
    const DispatchCase& c = GetParam();
    auto* seven = new OControl;
    seven->id = 7;
    auto* eight = new OControl;
    eight->id = 8;
    // The control with id 8 comes first, so the command case passes only if the window searches by
    // id.
    window.controls = {eight, seven};
    input.modifiers = c.modifiers;

    // Calls the procedure directly instead of posting, so the handler has finished by the next
    // line and nothing waits in the queue.
    WindowProc(window.hwnd, c.message, c.wParam, c.lParam);

    EXPECT_EQ(window.log, c.expected);
    // WM_PAINT clears this for the length of its handler and has to set it again, or later drawing
    // would go on using the paint context.
    EXPECT_EQ(window.dcPerBlit, 1);
    EXPECT_TRUE(PlatformIsWindow(window.hwnd));
}

INSTANTIATE_TEST_SUITE_P(Cases, OWindowDispatchTest, ::testing::ValuesIn(dispatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The pointer and the left button are where the mouse messages put them
// (asking the desktop lags behind injected input); a pointer that left the
// window is no longer over it.
struct PointerStep {
    unsigned message;
    // The buttons held, as the message's MK_ flags.
    uintptr_t keys;
    int x, y;              // in the window
    int screenX, screenY;  // on the screen
    bool leftHeld;         // as the window has it afterwards
};

TEST_F(OWindowTest, ThePointerAndTheLeftButtonAreWhereTheMouseMessagesPutThem)
{
    int x = 0;
    int y = 0;
    window.GetCursorClientPos(&x, &y);
    // Before the first mouse message the position is a marker value, not (0, 0), which would be a
    // real pixel.
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(OWindow::NoCursor, OWindow::NoCursor));  // none yet

    // Screen positions are the window's plus 100 both ways. The held state follows the MK_LBUTTON
    // flag, not just the press and release messages: a right-button release with the flag leaves
    // it held, and the last move, without the flag, ends it although no WM_LBUTTONUP came. A
    // double click counts as a press.
    const PointerStep steps[] = {
        {WM_MOUSEMOVE, 0, -5, 7, 95, 107, false},
        {WM_LBUTTONDOWN, MK_LBUTTON, 3, 4, 103, 104, true},
        {WM_MOUSEMOVE, MK_LBUTTON, 900, -20, 1000, 80, true},  // dragged out of the window
        {WM_LBUTTONUP, 0, 40, 2, 140, 102, false},
        {WM_LBUTTONDBLCLK, MK_LBUTTON, 41, 3, 141, 103, true},
        {WM_RBUTTONUP, MK_LBUTTON, 42, 4, 142, 104, true},
        {WM_MOUSEMOVE, 0, 43, 5, 143, 105, false},
    };
    for (const PointerStep& step : steps) {
        input.PostMouse(window.hwnd, step.message, step.x, step.y, step.keys, step.screenX, step.screenY);
        input.DeliverWaiting();
        window.GetCursorClientPos(&x, &y);
        EXPECT_EQ(std::make_pair(x, y), std::make_pair(step.x, step.y)) << step.message;
        window.GetCursorScreenPos(&x, &y);
        EXPECT_EQ(std::make_pair(x, y), std::make_pair(step.screenX, step.screenY)) << step.message;
        EXPECT_EQ(window.IsLeftButtonDown(), step.leftHeld) << step.message;
    }
    // A key message carries no pointer position, so it must leave the last one as it was.
    input.Post(window.hwnd, WM_KEYDOWN, 'A', 0);
    input.DeliverWaiting();
    window.GetCursorClientPos(&x, &y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(43, 5));

    input.PostMouse(window.hwnd, WM_LBUTTONDOWN, 44, 6, MK_LBUTTON);
    // Sent while the button is down: leaving has to forget the hold as well as the position, since
    // the release may happen where this window does not hear of it.
    input.Post(window.hwnd, WM_MOUSELEAVE);
    input.DeliverWaiting();
    window.GetCursorClientPos(&x, &y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(OWindow::NoCursor, OWindow::NoCursor));
    EXPECT_FALSE(window.IsLeftButtonDown());
}

TEST_F(OWindowTest, ActivateArmsTheRestoreThatTheNextSizeApplies)
{
    // Written straight into the fields instead of through Move, so the real window keeps its 64 x
    // 48 until the restore is applied.
    window.x = 10;
    window.y = 20;
    window.width = 100;
    window.height = 80;
    WindowProc(window.hwnd, WM_ACTIVATE, WA_ACTIVE, 0);
    ASSERT_EQ(window.restorePending, 1);

    // The message's own size is zero, so the 100 x 80 below can only come from the stored fields.
    WindowProc(window.hwnd, WM_SIZE, SIZE_RESTORED, 0);

    EXPECT_EQ(ClientSize(), std::make_pair(100, 80));
    EXPECT_EQ(window.restorePending, 0);
}

TEST_F(OWindowTest, FocusFlagFollowsTheActivateMessages)
{
    EXPECT_EQ(window.hasFocus, 1);  // a new window counts as in front
    WindowProc(window.hwnd, WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_EQ(window.hasFocus, 0);
    WindowProc(window.hwnd, WM_ACTIVATE, 2, 0);  // activated by a click
    EXPECT_EQ(window.hasFocus, 1);
}

TEST_F(OWindowTest, SizeWhileMinimisedKeepsTheRestorePending)
{
    window.width = 100;
    window.height = 80;
    window.Restore(false);
    // Set after minimising, so that size messages sent by that step cannot use it up before the
    // test begins.
    window.restorePending = 1;

    // A minimised window also reports a size. Applying the rectangle here would spend the restore
    // before the window is back.
    WindowProc(window.hwnd, WM_SIZE, SIZE_MINIMIZED, 0);

    EXPECT_EQ(window.restorePending, 1);
    window.Restore(true);  // restoring sends WM_SIZE, which now applies it
    EXPECT_EQ(window.restorePending, 0);
}

TEST_F(OWindowTest, DestroyPostsQuit)
{
    WindowProc(window.hwnd, WM_DESTROY, 0, 0);
    PlatformMessage m;
    ASSERT_TRUE(PlatformPeekMessage(&m));
    EXPECT_EQ(m.message, WM_QUIT);
    // Run returns this value, so an ordinary close makes it return 0.
    EXPECT_EQ(m.wParam, 0u);
}

TEST_F(OWindowTest, SystemCommandsOutsideTheSwallowedThreeGetDefaultHandling)
{
    WindowProc(window.hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(PlatformIsMinimised(window.hwnd));
    // The fixture leaves refuseClose false, so the window agrees and the close goes through.
    WindowProc(window.hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(PlatformIsWindow(window.hwnd));
}

struct SystemKeyCase {
    const char* name;
    uintptr_t key;
    // KeyAltDown here says that Alt was held. Win32 also sends WM_SYSKEYDOWN without Alt when no
    // window has the focus, so the message and key code alone do not mean Alt+F4.
    intptr_t lParam;
    bool closes;
};

void PrintTo(const SystemKeyCase& c, std::ostream* os) { *os << c.name; }

const SystemKeyCase systemKeyCases[] = {
    {"AltF4Closes", VK_F4, KeyAltDown, true},
    {"F4WithoutAltKeepsTheWindow", VK_F4, 0, false},
    {"OtherAltKeyKeepsTheWindow", 'X', KeyAltDown, false},
};

class OWindowSystemKeyTest : public OWindowTest, public ::testing::WithParamInterface<SystemKeyCase> {};

TEST_P(OWindowSystemKeyTest, OnlyAltF4ClosesTheWindow)
{
    const SystemKeyCase& c = GetParam();
    WindowProc(window.hwnd, WM_SYSKEYDOWN, c.key, c.lParam);
    EXPECT_EQ(PlatformIsWindow(window.hwnd), !c.closes);
    // Holds for the closing case too: the key is not forwarded, and OnDestroy is not called when
    // the window goes away. The "destroy" line comes from Run as it ends, or from a Create that
    // was refused.
    EXPECT_TRUE(window.log.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, OWindowSystemKeyTest, ::testing::ValuesIn(systemKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The player's closes ask the window, which may keep itself open; the
// program's own Close (and a quit signal's WM_CLOSE) does not ask.
struct CloseRequestCase {
    const char* name;
    unsigned message;
    uintptr_t wParam;
    intptr_t lParam;
    // What the window answers if it is asked.
    bool refused;
    bool asks;
    bool closes;
};

void PrintTo(const CloseRequestCase& c, std::ostream* os) { *os << c.name; }

// In the last row the window would refuse, yet it closes: WM_CLOSE skips the question, so the
// program can always end its own window.
const CloseRequestCase closeRequestCases[] = {
    {"WindowManagersCloseAsksAndCloses", WM_SYSCOMMAND, SC_CLOSE, 0, false, true, true},
    {"WindowManagersCloseRefusedKeepsTheWindow", WM_SYSCOMMAND, SC_CLOSE, 0, true, true, false},
    {"AltF4RefusedKeepsTheWindow", WM_SYSKEYDOWN, VK_F4, KeyAltDown, true, true, false},
    {"ProgramsOwnCloseDoesNotAsk", WM_CLOSE, 0, 0, true, false, true},
};

class OWindowCloseRequestTest : public OWindowTest, public ::testing::WithParamInterface<CloseRequestCase> {};

TEST_P(OWindowCloseRequestTest, AsksOnlyForThePlayersClose)
{
    const CloseRequestCase& c = GetParam();
    window.refuseClose = c.refused;
    WindowProc(window.hwnd, c.message, c.wParam, c.lParam);
    // Comparing the count also rules out asking twice for one close.
    EXPECT_EQ(window.closeRequests, c.asks ? 1 : 0);
    EXPECT_EQ(PlatformIsWindow(window.hwnd), !c.closes);
}

INSTANTIATE_TEST_SUITE_P(Cases, OWindowCloseRequestTest, ::testing::ValuesIn(closeRequestCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OWindowTest, CloseDestroysTheWindowAndPostsQuit)
{
    // The window is gone before Close returns. The quit message stays in the queue, where Run
    // would find it.
    window.Close();
    EXPECT_FALSE(PlatformIsWindow(window.hwnd));
    PlatformMessage m;
    ASSERT_TRUE(PlatformPeekMessage(&m));
    EXPECT_EQ(m.message, WM_QUIT);
}

// --- position and full screen ------------------------------------------------

// A move from the stored rectangle (5, 6) 64 x 48, in a window or full screen.
struct MoveCase {
    const char* name;
    bool fullScreen;
    int x, y, width, height;
    int expectedX, expectedY, expectedWidth, expectedHeight;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

// A height of 0 means "leave it", so 120 x 0 becomes 120 x 48. In full screen the whole call is
// ignored, and the stored rectangle stays as the one to return to.
const MoveCase moveCases[] = {
    {"StoresAndAppliesTheRectangleAZeroKeepingTheHeight", false, 1, 2, 120, 0, 1, 2, 120, 48},
    {"WhileFullScreenChangesNothing", true, 1, 2, 300, 200, 5, 6, 64, 48},
};

class OWindowMoveTest : public OWindowTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(OWindowMoveTest, KeepsAndShowsTheRectangle)
{
    const MoveCase& c = GetParam();
    // Stores a known rectangle first, as creation was given a size but no position.
    window.Move(5, 6, 64, 48);
    if (c.fullScreen) {
        ASSERT_TRUE(window.EnterFullScreen());
    }
    window.Move(c.x, c.y, c.width, c.height);
    EXPECT_EQ(window.x, c.expectedX);
    EXPECT_EQ(window.y, c.expectedY);
    EXPECT_EQ(window.width, c.expectedWidth);
    EXPECT_EQ(window.height, c.expectedHeight);
    EXPECT_EQ(ClientSize(), std::make_pair(c.expectedWidth, c.expectedHeight));
}

INSTANTIATE_TEST_SUITE_P(Cases, OWindowMoveTest, ::testing::ValuesIn(moveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OWindowTest, FullScreenIsEnteredOnceAndLeftToTheStoredRectangle)
{
    window.Move(5, 6, 80, 60);
    ASSERT_TRUE(window.EnterFullScreen());
    PlatformDisplayMode* mode = window.directDraw;
    EXPECT_NE(mode, nullptr);
    EXPECT_EQ(window.fullScreen, 1);
    // Entering twice succeeds without making a second display mode, so the pointer must be the
    // same as before.
    EXPECT_TRUE(window.EnterFullScreen());
    EXPECT_EQ(window.directDraw, mode);

    EXPECT_TRUE(window.LeaveFullScreen());
    EXPECT_EQ(window.fullScreen, 0);
    EXPECT_EQ(window.directDraw, nullptr);
    // The size comes from the rectangle stored by Move before full screen was entered.
    EXPECT_EQ(ClientSize(), std::make_pair(80, 60));
}

// --- clipboard ---------------------------------------------------------------

struct ClipboardCase {
    const char* name;
    bool holdsText;
    std::string utf8;
    // The most characters to copy, not counting the terminator, so the buffer needs max + 1 bytes.
    int max;
    std::string expected;
};

// The conversion case turns eight UTF-8 bytes into three 8-bit characters, with '?' for one that
// has no 8-bit form. Without text the destination keeps what it held, which is different from a
// max of 0, where it becomes empty.
const ClipboardCase clipboardCases[] = {
    {"LongTextIsCutAtMax", true, std::string(150, 'x'), 100, std::string(100, 'x')},
    {"ShortTextWhole", true, "abc", 100, "abc"},
    {"ConvertedTo8Bit", true, "\xC3\xA9\xE2\x82\xAC\xE6\x97\xA5", 100, "\xE9\x80?"},
    {"MaxZeroGivesEmpty", true, "abc", 0, ""},
    {"NoTextLeavesDestination", false, "", 100, "untouched"},
};

void PrintTo(const ClipboardCase& c, std::ostream* os) { *os << c.name; }

class OWindowClipboardTest : public OWindowTest, public ::testing::WithParamInterface<ClipboardCase> {};

TEST_P(OWindowClipboardTest, CopiesAtMostMax)
{
    const ClipboardCase& c = GetParam();
    ScriptedClipboard clipboard;
    clipboard.holdsText = c.holdsText;
    clipboard.text = c.utf8;
    // Filled with '#' up to its last byte, so the buffer holds no terminator until one is written.
    std::vector<char> dst(static_cast<size_t>(c.max) + 1, '#');
    // Cut to fit: with a max of 0 the buffer is one byte and takes just the terminator.
    std::strcpy(dst.data(), std::string("untouched").substr(0, static_cast<size_t>(c.max)).c_str());

    window.GetClipboardText(dst.data(), c.max);

    EXPECT_EQ(std::string(dst.data()), c.expected.substr(0, static_cast<size_t>(c.max)));
}

INSTANTIATE_TEST_SUITE_P(Cases, OWindowClipboardTest, ::testing::ValuesIn(clipboardCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- creation ----------------------------------------------------------------

TEST(OWindowCreateTest, CopiesTitleAndTakesTheClientSize)
{
    LogWindow window;
    ASSERT_TRUE(window.Create("Zorblat 2", "OWindowCreateTest", 320, 200, SW_SHOWNORMAL));
    EXPECT_STREQ(window.title, "Zorblat 2");
    EXPECT_EQ(window.width, 320);
    EXPECT_EQ(window.height, 200);
    EXPECT_EQ(window.showCommand, SW_SHOWNORMAL);
    // Creating and showing the window reaches no handler but OnCreate before Create returns.
    EXPECT_EQ(window.log, (Log{"create"}));
}

TEST(OWindowCreateTest, RefusingOnCreateRunsOnDestroy)
{
    LogWindow window;
    window.createResult = false;
    EXPECT_FALSE(window.Create("T", "OWindowCreateTest", 32, 32, SW_SHOWNORMAL));
    // Create calls OnDestroy itself after a refusal, so what OnCreate had set up can be released
    // without Run ever being entered.
    EXPECT_EQ(window.log, (Log{"create", "destroy"}));
}

TEST(OWindowCreateTest, WindowThatCannotBeMadeSaysSo)
{
    LogWindow window;
    ::testing::internal::CaptureStderr();
    // The size is too large for the platform to make. The failure comes before OnCreate, so
    // neither it nor OnDestroy is logged.
    EXPECT_FALSE(window.Create("T", "OWindowCreateTest", 100000, 100000, SW_SHOWNORMAL));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Error: Can't create window\n");
    EXPECT_TRUE(window.log.empty());
}

TEST(OWindowCreateDeathTest, ClassThatCannotBeRegisteredSaysSo)
{
    // A fresh process, so that no video driver has started yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child turns the result round: it exits with 0 when Create fails and 1 when it succeeds.
    // The changed environment stays in the child and does not reach the other tests.
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
            LogWindow window;
            std::exit(window.Create("T", "OWindowCreateTest", 32, 32, SW_SHOWNORMAL) ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "Error: Can't register window class\n");
}

// --- blits of images ---------------------------------------------------------

// A 5 x 4 image, on a surface of its own or at column 2 of a shared strip,
// blitted at (10, 20) whole or by the image rectangle (1, 1)-(4, 3).
struct ImageBlitCase {
    const char* name;
    bool onStrip;
    bool part;
};

void PrintTo(const ImageBlitCase& c, std::ostream* os) { *os << c.name; }

const ImageBlitCase imageBlitCases[] = {
    {"OwnSurfaceSubRectangle", false, true},
    {"OwnSurfaceWhole", false, false},
    {"StripImageSubRectangle", true, true},
};

class OWindowImageBlitTest : public ::testing::TestWithParam<ImageBlitCase> {};

TEST_P(OWindowImageBlitTest, ImagePixelsLandAtTheirWindowPixels)
{
    const ImageBlitCase& c = GetParam();
    TestWindow window;
    ASSERT_TRUE(window.Open(64, 48, 0x102030));
    DibSection* strip = nullptr;
    if (c.onStrip) {
        strip = new DibSection();
        // Nine columns: two for the neighbour, five for the image and two spare.
        ASSERT_TRUE(strip->Create(9, 4));
    }
    // Its flat colour does not occur in the image, so a blit that forgets the image's offset on
    // the strip shows it and fails.
    OBitmap neighbour(2, 4, strip);  // fills the strip's first columns
    neighbour.fillColour = 0xEEEEEE;
    neighbour.Fill(nullptr);
    OBitmap image(5, 4, strip);
    // Red encodes the column and green the row, so a shifted or swapped pixel is noticed. Pixel
    // (1, 1) is 0x40600F, and the largest parts, 0xA0 and 0xC0, still fit in a byte.
    auto colour = [](int u, int v) { return ((0x20 * (u + 1)) << 16) | ((0x30 * (v + 1)) << 8) | 0x0F; };
    for (int v = 0; v < 4; ++v)
        for (int u = 0; u < 5; ++u)
            SetPixel(image, u, v, colour(u, v));

    // Right and bottom are exclusive, so this is 3 x 2 pixels.
    const tagRECT rect{1, 1, 4, 3};
    window.Blit(&image, 10, 20, c.part ? &rect : nullptr);

    const tagRECT copied = c.part ? rect : tagRECT{0, 0, 5, 4};
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            // The blit position is where the image's own (0, 0) would land, even when a part is
            // copied. With the rectangle above, image pixel (1, 1) appears at (11, 21), not at
            // (10, 20).
            const int u = x - 10;
            const int v = y - 20;
            const bool inside = u >= copied.left && u < copied.right && v >= copied.top && v < copied.bottom;
            // The whole window is compared, so a pixel drawn outside the copied area fails as
            // well. ASSERT stops at the first difference instead of reporting up to 3072 of them.
            ASSERT_EQ(window.Pixel(x, y), inside ? colour(u, v) : 0x102030) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, OWindowImageBlitTest, ::testing::ValuesIn(imageBlitCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
