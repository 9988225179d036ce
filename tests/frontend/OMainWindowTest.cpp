/*
 * Checks how the main window passes events to whatever screen CurrentScreen points at. The first
 * tests use a window that was not created and call its handlers directly; probe screens write each
 * call into one shared log, and the log is compared line by line. The live tests create the window
 * over generated data, swap the probe in for the intro, and go on to loading, minimising, the tick
 * loop and painting. CurrentScreen, ButtonDownScreen and QuitRequested are globals, so each test
 * has to put them back for the next.
 */
#include "frontend/OMainWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/base/GameFiles.h"
#include "engine/screen/OEngine.h"
#include "uikit/BackgroundClips.h"
#include "uikit/ButtonClips.h"
#include "uikit/Screens.h"
#include "uikit/UiSounds.h"
#include "platform/PlatformPresent.h"
#include "platform/PlatformWindow.h"
#include "platform/VirtualKeys.h"
#include "tests/frontend/GameDataDir.h"
#include "tests/support/ClipFixtures.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedEventSource.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// A screen that logs every event the main window hands it.
struct ProbeScreen : OEngine {
    // The screen keeps only a pointer to the log, so the log must outlive it. Several probes can
    // share one log, and the name at the front of each line then tells which of them was called,
    // in what order.
    ProbeScreen(OWindow* window, EventLog* log, std::string name) : OEngine(window, 0, 0, 64, 48), log(log), name(std::move(name)) {}
    void Update(int ms) override
    {
        Note("update " + std::to_string(ms));
        // The hook runs after the line is logged, so whatever it sets off appears later in the log
        // than the event itself.
        if (onUpdate)
            onUpdate();
    }
    OClipControl* OnMouseMove(int x, int y) override { return Note("move", x, y), nullptr; }
    OClipControl* OnLButtonDown(int x, int y) override
    {
        // Logged before onPress for the same reason: when the hook closes this screen, the press
        // still comes ahead of the events the closing causes.
        Note("ldown", x, y);
        if (onPress)
            onPress();
        return nullptr;
    }
    OClipControl* OnLButtonUp(int x, int y) override { return Note("lup", x, y), nullptr; }
    OClipControl* OnRButtonDown(int x, int y) override
    {
        Note("rdown", x, y);
        if (onPress)
            onPress();
        return nullptr;
    }
    OClipControl* OnRButtonUp(int x, int y) override { return Note("rup", x, y), nullptr; }
    int OnKeyDown(int key, int mods) override { return Note("keydown", key, mods), 0; }
    int OnKeyUp(int key, int mods) override { return Note("keyup", key, mods), 0; }
    void OnChar(int ch, int mods) override { Note("char", ch, mods); }

    void Note(const std::string& line) { log->push_back(name + " " + line); }
    void Note(const char* what, int a, int b) { Note(std::string(what) + " " + std::to_string(a) + "," + std::to_string(b)); }

    EventLog* log;
    std::string name;
    // Stands in for a screen that opens or closes another one inside its press handler. Left
    // empty, a press is only logged.
    std::function<void()> onPress;
    std::function<void()> onUpdate;
};

// The members are built in order: the log and the window come before the two screens that hold
// pointers to them, and they are destroyed after those screens.
class OMainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CurrentScreen = &a;
        // Cleared so that a press in an earlier test cannot be paired with a release in this one.
        ButtonDownScreen = nullptr;
    }
    void TearDown() override
    {
        // Both globals may still point at the members a and b, which die with the fixture, so they
        // are cleared here.
        CurrentScreen = nullptr;
        ButtonDownScreen = nullptr;
        // A request left at 1 would close the window of a later test at its first tick.
        QuitRequested = 0;
    }

    EventLog log;
    OMainWindow window;  // not created unless a test needs it
    ProbeScreen a{&window, &log, "A"};
    ProbeScreen b{&window, &log, "B"};
};

// --- forwarding --------------------------------------------------------------

struct ForwardCase {
    const char* name;
    void (*event)(OMainWindow& window);
    // The whole log after the event, as one line. Keys and characters show up as numbers: VK_LEFT
    // is 37, 'A' is 65 and 'a' is 97.
    const char* expected;
};

// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const ForwardCase& c, std::ostream* os) { *os << c.name; }

const ForwardCase forwardCases[] = {
    {"Tick", [](OMainWindow& w) { w.OnTick(42); }, "A update 42"},
    {"MouseMove", [](OMainWindow& w) { w.OnMouseMove(3, 4); }, "A move 3,4"},
    {"KeyDown", [](OMainWindow& w) { w.OnKeyDown(VK_LEFT, 2); }, "A keydown 37,2"},
    {"KeyUp", [](OMainWindow& w) { w.OnKeyUp('A', 1); }, "A keyup 65,1"},
    {"Char", [](OMainWindow& w) { w.OnChar('a', 0); }, "A char 97,0"},
    {"LeftPress", [](OMainWindow& w) { w.OnLButtonDown(5, 6); }, "A ldown 5,6"},
    {"RightPress", [](OMainWindow& w) { w.OnRButtonDown(5, 6); }, "A rdown 5,6"},
};

class OMainWindowForwardTest : public OMainWindowTest, public ::testing::WithParamInterface<ForwardCase> {};

TEST_P(OMainWindowForwardTest, EventReachesTheCurrentScreen)
{
    GetParam().event(window);
    // Comparing the whole log also catches an event delivered twice or handed to B as well.
    EXPECT_EQ(log, (EventLog{GetParam().expected}));
}

TEST_P(OMainWindowForwardTest, WithoutACurrentScreenNothingHappens)
{
    // Both probes still exist, so an event that went to either of them by another route would show
    // in the log.
    CurrentScreen = nullptr;
    GetParam().event(window);
    EXPECT_TRUE(log.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, OMainWindowForwardTest, ::testing::ValuesIn(forwardCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the release rule --------------------------------------------------------

struct ReleaseCase {
    const char* name;
    bool right;
    // What happens between press (on A) and release: the press handler,
    // and anything after it.
    bool pressOpensB;
    // Makes B current once the press handler has returned, which is too late for B to own the
    // release.
    bool changeAfterPress;
    EventLog expected;
};

void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.name; }

const ReleaseCase releaseCases[] = {
    {"ReleaseReachesTheScreenThatTookThePress", false, false, false, {"A ldown 1,1", "A lup 1,1"}},
    {"ScreenChangedAfterThePressGetsNoRelease", false, false, true, {"A ldown 1,1"}},
    {"ScreenOpenedByThePressOwnsTheRelease", false, true, false, {"A ldown 1,1", "B lup 1,1"}},
    {"RightButtonReleaseAfterAChangeReachesNobody", true, false, true, {"A rdown 1,1"}},
    {"RightButtonScreenOpenedByThePressOwnsTheRelease", true, true, false, {"A rdown 1,1", "B rup 1,1"}},
};

class OMainWindowReleaseTest : public OMainWindowTest, public ::testing::WithParamInterface<ReleaseCase> {};

// The release goes to the screen that was current when the press handler returned, and only if
// that screen is still current. With pressOpensB, A logs "ldown 1,1", its hook makes B current,
// and B gets "lup 1,1". With changeAfterPress, A is the screen remembered but B is current at the
// release, so neither gets it. Both buttons follow the same rule.
TEST_P(OMainWindowReleaseTest, ReleaseReachesOnlyTheScreenCurrentAfterThePress)
{
    const ReleaseCase& c = GetParam();
    // The hook has to be set before the press, because it must change the screen while the window
    // is still inside its press handler.
    if (c.pressOpensB)
        a.onPress = [&] { CurrentScreen = &b; };
    if (c.right)
        window.OnRButtonDown(1, 1);
    else
        window.OnLButtonDown(1, 1);
    if (c.changeAfterPress)
        CurrentScreen = &b;  // a key or a tick opened another screen
    if (c.right)
        window.OnRButtonUp(1, 1);
    else
        window.OnLButtonUp(1, 1);
    EXPECT_EQ(log, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, OMainWindowReleaseTest, ::testing::ValuesIn(releaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The same rule with a real stack: B lies over A and closes itself in its press handler, so A is
// current when the handler returns and gets the release, although it never saw the press.
TEST_F(OMainWindowTest, PressOnADialogThatClosesItselfGivesTheReleaseToTheScreenBelow)
{
    ScriptedClock clock;
    ScriptedEventSource input{clock};
    CurrentScreen = nullptr;
    a.Activate(&CurrentScreen);
    b.Activate(&CurrentScreen);
    b.onPress = [&] { b.Close(0); };
    // Drops anything the two activations logged, so that the expected log starts at the press.
    log.clear();

    window.OnLButtonDown(2, 2);
    window.OnLButtonUp(2, 2);

    // No mouse message told the window of the pointer: A's hover refresh
    // finds it over no place.
    const std::string nowhere = std::to_string(OWindow::NoCursor);
    EXPECT_EQ(log, (EventLog{"B ldown 2,2", "A move " + nowhere + "," + nowhere, "A lup 2,2"}));
}

// --- with a window -----------------------------------------------------------

class OMainWindowLiveTest : public OMainWindowTest {
protected:
    void SetUp() override
    {
        OMainWindowTest::SetUp();
        oldPlayerDirectory = GameFiles::PlayerDirectory();
        GameFiles::SetPlayerDirectory(player.Path());
        // The player directory is set before this call, so start-up works in the scratch directory
        // and not in the real one.
        ASSERT_TRUE(window.Create("Zorblat 2", "OMainWindowTest", 800, 600, SW_SHOWNORMAL));
        // The intro shows first, drawn at once.
        ASSERT_NE(CurrentScreen, nullptr);
        EXPECT_EQ(CurrentScreen, IntroScreen);
        EXPECT_NE(CurrentScreen->backBuffer, nullptr);
        // From here on the probe receives the events, and the log holds only what a test sends.
        CurrentScreen = &a;
    }
    // Tests that do not run the loop still let the screens go.
    void TearDown() override
    {
        // Some tests have already destroyed the window, by hand or through the loop, so the
        // handler must bear a second call. It runs before the old player directory comes back,
        // because closing writes the options file there.
        window.OnDestroy();
        OMainWindowTest::TearDown();
        GameFiles::SetPlayerDirectory(oldPlayerDirectory);
    }

    GameDataDir data;  // created before the window: start-up loads from it
    ScratchDir player;
    std::string oldPlayerDirectory;
    ScriptedClock clock{5000};
    ScriptedEventSource input{clock};
};

// The clip containers and their loaded flags are separate globals, so both are checked after the
// window is destroyed.
TEST_F(OMainWindowLiveTest, CreateLoadsTheSharedClipsAndSoundsAndDestroyFreesTheClips)
{
    EXPECT_EQ(BackgroundClips.size(), 21u);
    EXPECT_EQ(ButtonClips.size(), 27u);
    EXPECT_EQ(UiSounds.sounds.size(), 19u);

    window.OnDestroy();

    EXPECT_TRUE(BackgroundClips.empty());
    EXPECT_TRUE(ButtonClips.empty());
    EXPECT_EQ(BackgroundClipsLoaded, 0);
    EXPECT_EQ(ButtonClipsLoaded, 0);
}

TEST_F(OMainWindowLiveTest, F3MinimisesAndStillReachesTheScreen)
{
    // The function key codes follow one another: VK_F1 is 112, so adding 2 gives 114, the code of
    // F3 and the number expected in the log.
    window.OnKeyDown(VK_F1 + 2, 0);
    EXPECT_TRUE(PlatformIsMinimised(window.hwnd));
    EXPECT_EQ(log, (EventLog{"A keydown 114,0"}));
}

// The first tick reaches A, whose hook sets QuitRequested. The second tick sees the flag and
// closes the window without updating A again, so the log has one update but the event source
// counted two waits.
TEST_F(OMainWindowLiveTest, QuitRequestedInATickClosesTheWindowAtTheNextTick)
{
    window.SetTickPeriod(30);
    a.onUpdate = [] { QuitRequested = 1; };

    EXPECT_EQ(window.Run(), 0);

    EXPECT_EQ(log, (EventLog{"A update 30"}));
    EXPECT_FALSE(PlatformIsWindow(window.hwnd));
    EXPECT_EQ(input.waits.size(), 2u);
    EXPECT_EQ(CurrentScreen, nullptr);  // the destroy handler let the screens go
}

// The dialog covers x 300 to 499 and y 200 to 299. Point 10,10 lies in the bottom screen alone,
// while 350,250 lies in both, so it shows the dialog's colour only if the dialog is painted last.
TEST_F(OMainWindowLiveTest, PaintRepaintsTheStackBottomFirst)
{
    OEngine* stack = nullptr;
    OEngine bottom(&window, 0, 0, 800, 600);
    OEngine dialog(&window, 300, 200, 200, 100);
    bottom.Activate(&stack);
    dialog.Activate(&stack);
    CurrentScreen = stack;
    bottom.backgroundColour = 0x00FF00;
    dialog.backgroundColour = 0x0000FF;

    window.OnPaint();

    int colour = -1;
    ASSERT_TRUE(PlatformReadWindowPixel(window.hwnd, 10, 10, &colour));
    EXPECT_EQ(colour, 0x00FF00);
    ASSERT_TRUE(PlatformReadWindowPixel(window.hwnd, 350, 250, &colour));
    EXPECT_EQ(colour, 0x0000FF);
}

// Runs the program's own entry function on the global MainWindow. No fixture is involved, so the
// test itself sets and restores the player directory and QuitRequested.
TEST(RunMainWindow, OpensTheWindowTitledZorblat2WithTheIntroAndEndsWithZeroWhenClosed)
{
    GameDataDir data;
    ScratchDir player;
    const std::string oldPlayerDirectory = GameFiles::PlayerDirectory();
    GameFiles::SetPlayerDirectory(player.Path());
    ScriptedClock clock{1000};
    ScriptedEventSource input{clock};
    QuitRequested = 1;  // the first tick closes the window

    const int code = RunMainWindow();
    QuitRequested = 0;
    GameFiles::SetPlayerDirectory(oldPlayerDirectory);

    EXPECT_EQ(code, 0);
    EXPECT_STREQ(MainWindow.title, "Zorblat 2");
    EXPECT_EQ(MainWindow.tickPeriod, 30);
    EXPECT_EQ(MainWindow.borderless, 1);
    EXPECT_EQ(MainWindow.fixedFrame, 1);
    EXPECT_EQ(MainWindow.backgroundColour, 0);
    // Closed while the intro showed: the window was still 400 x 400.
    EXPECT_EQ(MainWindow.width, 400);
    EXPECT_EQ(MainWindow.height, 400);
    // A single wait of one tick period shows that the loop ended at its first tick.
    EXPECT_EQ(input.waits, (std::vector<int>{30}));
    EXPECT_FALSE(PlatformIsWindow(MainWindow.hwnd));
    EXPECT_EQ(CurrentScreen, nullptr);
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
