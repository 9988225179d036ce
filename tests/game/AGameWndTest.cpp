/*
 * Drives the game screen by hand: the tests set its fields, call its handlers or Update directly,
 * then read back fields, the display list and the fixture's logs of opened dialogs and played
 * sounds. Window and mouse messages only leave state behind, which the screen's next Update acts
 * on, so the number and order of ticks matter. Much of that state is global, such as
 * NewGameNeeded, OverlayBlinkTimer and the dialog pointers that OnChildClosed is tested with. A
 * test that points one of these at a local dialog sets it back to null before the dialog goes.
 * Keys, attract mode events and closing dialogs run from case tables through one test body each.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

#include "engine/controls/OClipButton.h"
#include "engine/controls/OClipControl.h"
#include "uikit/UiSoundId.h"
#include "platform/PlatformWindow.h"
#include "platform/VirtualKeys.h"
#include "tests/game/GameWndFixture.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

using AGameWndTest = GameWndTest;

// A focused control: where the game screen passes a key on, it arrives here.
struct KeyProbe : OClipControl {
    // Focused from the start, so keys reach it without a click. At 300,300 and 10 by 10 it lies
    // clear of the mouse events the attract cases send to 400,300.
    explicit KeyProbe(EventLog* log) : log(log)
    {
        AddLooks(*this, 1, 10, 10);
        x = 300;
        y = 300;
        focused = 1;
    }
    // The key is logged as its number: 'A' becomes "key 65", the same text the key test builds
    // from its case.
    int OnKeyDown(int key, int) override
    {
        log->push_back("key " + std::to_string(key));
        return 0;
    }
    // Borrowed from the test body, where it is a local. Write to it only while the test sends
    // keys, not from a destructor, which may run after the log is gone.
    EventLog* log;
};

// --- the update's branches ----------------------------------------------------

TEST_F(AGameWndTest, NewGameRequestComesFirstAndWaitsForAPendingGameOver)
{
    AGameWnd& s = MakeScreen();
    s.score = 50;
    WindowProc(window.hwnd, WM_ACTIVATE, WA_INACTIVE, 0);
    NewGameNeeded = 1;
    s.gameOverPending = 1;

    s.Update(30);  // the game over blocks the new game: the focus test runs
    EXPECT_EQ(s.score, 50);
    EXPECT_EQ(s.paused, 1);

    // The focus is still lost here, so the next tick has two things to do: start the new game and
    // pause.
    s.Resume();
    s.gameOverPending = 0;
    s.Update(30);  // the new game, and nothing else in this tick
    EXPECT_EQ(s.score, 0);
    EXPECT_EQ(NewGameNeeded, 0);
    EXPECT_EQ(s.paused, 0);

    // The lost focus outlived the tick that started the new game, so it pauses now.
    s.Update(30);
    EXPECT_EQ(s.paused, 1);
}

TEST_F(AGameWndTest, FocusLostWhileADialogIsCurrentPausesAtTheGameScreensNextTick)
{
    AGameWnd& s = MakeScreen();
    OEngine dialog(&window, 100, 100, 200, 100);
    dialog.Activate(&current);
    WindowProc(window.hwnd, WM_ACTIVATE, WA_INACTIVE, 0);
    // The dialog is current and gets this tick; the game screen has not yet had a chance to see
    // the lost focus.
    current->Update(30);
    EXPECT_EQ(s.paused, 0);

    // Closing makes the screen beneath current again, so the tick below goes to the game screen.
    dialog.Close(1);
    ASSERT_EQ(current, &s);
    current->Update(30);
    EXPECT_EQ(s.paused, 1);
    EXPECT_TRUE(OnDisplayList(s.pauseOverlay));
    EXPECT_TRUE(OnDisplayList(s.sideOverlay));

    WindowProc(window.hwnd, WM_ACTIVATE, WA_ACTIVE, 0);
    s.Update(30);
    EXPECT_EQ(s.paused, 1);  // regaining the focus does not resume
}

TEST_F(AGameWndTest, FocusLostInAttractModeDoesNotPause)
{
    AGameWnd& s = MakeScreen();
    s.EnterAttractMode(true);
    WindowProc(window.hwnd, WM_ACTIVATE, WA_INACTIVE, 0);
    s.Update(30);
    EXPECT_EQ(s.paused, 0);
}

// The mouse messages drive the drag: each tick puts the point grabbed under
// the pointer's place on the screen. A message's client point is relative
// to the window where it stood when the message was made, which the drag
// itself keeps moving.
TEST_F(AGameWndTest, DragPutsTheGrabPointUnderThePointerOnTheScreenUntilTheButtonIsUp)
{
    // The window's new place must be the screen point minus the point grabbed, here 600,10. With
    // the window at 100,80 the first press is at 700,90 on the screen.
    AGameWnd& s = MakeScreen();
    window.Move(100, 80, 800, 600);
    const auto pointer = [&](unsigned message, int x, int y, uintptr_t keys, int screenX, int screenY) {
        input.PostMouse(window.hwnd, message, x, y, keys, screenX, screenY);
        input.DeliverWaiting();
    };
    pointer(WM_LBUTTONDOWN, 600, 10, MK_LBUTTON, 700, 90);
    // The message above only updates the input state; this call starts the drag. 600,10 is the
    // last point of the strip to the right and downwards, as the next test shows from the other
    // side.
    EXPECT_EQ(s.OnLButtonDown(600, 10), nullptr);
    ASSERT_EQ(s.dragging, 1);

    pointer(WM_MOUSEMOVE, 630, 30, MK_LBUTTON, 730, 110);
    // 730 - 600 = 130 and 110 - 10 = 100.
    s.Update(30);
    EXPECT_EQ(std::make_pair(window.x, window.y), std::make_pair(130, 100));
    s.Update(30);  // no new message: the window stays
    EXPECT_EQ(std::make_pair(window.x, window.y), std::make_pair(130, 100));

    // Made before the window's last move: its client point is off by it.
    pointer(WM_MOUSEMOVE, 640, -20, MK_LBUTTON, 740, 60);
    // The client point 640,-20 was measured from 100,80, though the window is at 130,100 by now.
    // The screen point gives 740 - 600 = 140 and 60 - 10 = 50; adding the client movement to the
    // window's place would give 170,70.
    s.Update(30);
    EXPECT_EQ(std::make_pair(window.x, window.y), std::make_pair(140, 50));
    pointer(WM_MOUSEMOVE, 1360, -45, MK_LBUTTON, 1500, 5);  // far outside the window
    // 1500 - 600 = 900 and 5 - 10 = -5: the place is not held within the screen.
    s.Update(30);
    EXPECT_EQ(std::make_pair(window.x, window.y), std::make_pair(900, -5));

    pointer(WM_LBUTTONUP, 1360, -45, 0, 1500, 5);  // released where no screen of ours saw it
    // OnLButtonUp is not called, so the tick itself must notice that the button is up.
    s.Update(30);
    EXPECT_EQ(s.dragging, 0);
    EXPECT_EQ(std::make_pair(window.x, window.y), std::make_pair(900, -5));
}

TEST_F(AGameWndTest, PressesOutsideTheTopStripGoToTheControls)
{
    AGameWnd& s = MakeScreen();
    // Right of it, below it, and in full screen's bars left of and above the frame.
    for (auto [x, y] : {std::pair{600, 11}, std::pair{601, 10}, std::pair{-1, 5}, std::pair{5, -1}}) {
        // Four pixels square and set back by two, the button covers the point pressed: for 600,11
        // it spans 598 to 601 and 9 to 12.
        auto* button = new OClipButton;
        AddLooks(*button, 3, 4, 4);
        button->x = x - 2;
        button->y = y - 2;
        s.AddControl(button);
        EXPECT_EQ(s.OnLButtonDown(x, y), button) << x << "," << y;
        EXPECT_EQ(s.dragging, 0);
        // The first button also covers 601,10, the second case's point, so it must go before the
        // next press.
        s.RemoveControl(button, true);
    }
}

TEST_F(AGameWndTest, DragEndsWhenADialogClosesOverTheGameScreen)
{
    AGameWnd& s = MakeScreen();
    s.OnLButtonDown(5, 5);
    OEngine dialog(&window, 0, 0, 100, 100);
    dialog.Activate(&current);
    dialog.Close(0);
    // No Update ran since the press, so it is the dialog's closing that ended the drag.
    EXPECT_EQ(s.dragging, 0);
}

TEST_F(AGameWndTest, PicturesBlinkOnlyOnceTheSummedTimeExceeds600)
{
    AGameWnd& s = MakeScreen();
    s.Update(30);  // no blinking while running
    EXPECT_EQ(OverlayBlinkTimer, 0);
    s.Pause();
    // 300 + 300 is exactly 600 and changes nothing; one more makes 601 and hides both pictures.
    // The timer then starts from 0, and the 1 left over is dropped.
    s.Update(300);
    s.Update(300);
    EXPECT_EQ(s.pauseOverlay->visible, 1);
    EXPECT_EQ(s.sideOverlay->visible, 1);
    s.Update(1);
    EXPECT_EQ(s.pauseOverlay->visible, 0);
    EXPECT_EQ(s.sideOverlay->visible, 0);
    EXPECT_EQ(OverlayBlinkTimer, 0);
}

// --- pictures -------------------------------------------------------------------

TEST_F(AGameWndTest, PausePairSitsCentredFiveAboveTheBottomInFront)
{
    AGameWnd& s = MakeScreen();
    s.Pause();
    // Entries 7 (27 x 10) left and 4 (24 x 10) right, 10 apart.
    ASSERT_NE(s.pauseOverlay, nullptr);
    EXPECT_EQ(s.pauseOverlay->width, 27);
    EXPECT_EQ(s.sideOverlay->width, 24);
    // (800 - 61) / 2 is 369 in whole numbers, which puts the right picture at 369 + 37 = 406.
    EXPECT_EQ(s.pauseOverlay->x, (800 - 27 - 10 - 24) / 2);
    EXPECT_EQ(s.sideOverlay->x, s.pauseOverlay->x + 27 + 10);
    EXPECT_EQ(s.pauseOverlay->y, 600 - 10 - 5);
    EXPECT_EQ(s.sideOverlay->y, 600 - 10 - 5);
    EXPECT_EQ(s.pauseOverlay->z, -10000.0);

    s.Resume();
    EXPECT_EQ(s.pauseOverlay, nullptr);
    EXPECT_EQ(s.sideOverlay, nullptr);
    EXPECT_TRUE(s.clips.empty());
}

TEST_F(AGameWndTest, PauseDoesNothingInTheEditor)
{
    AGameWnd& s = MakeScreen();
    s.editMode = 1;
    s.Pause();
    EXPECT_EQ(s.paused, 0);
    EXPECT_TRUE(s.clips.empty());
}

TEST_F(AGameWndTest, AttractModeKeepsTheOptionsAsideAndPutsThemBack)
{
    AGameWnd& s = MakeScreen();
    s.Pause();
    s.soundOn = 1;
    s.score = 120;
    s.customMode = 1;
    s.editMode = 1;
    s.EnterAttractMode(true);
    EXPECT_EQ(s.paused, 0);
    EXPECT_EQ(s.pauseOverlay, nullptr);
    ASSERT_NE(s.attractOverlay, nullptr);
    EXPECT_EQ(s.attractOverlay->width, 25);  // entry 5
    EXPECT_EQ(s.sideOverlay->width, 39);     // entry 19
    // The editor was on at entry, yet the snapshot holds 0, so leaving attract mode does not
    // return to the editor.
    EXPECT_EQ(s.snapshot.GetInt("EditMode", -1), 0);

    // Values unlike those at entry, so that the checks below pass only if leaving really puts the
    // old ones back.
    s.soundOn = 0;
    s.score = 7;
    s.customMode = 0;
    NewGameNeeded = 1;
    s.LeaveAttractMode(true);
    EXPECT_EQ(s.soundOn, 1);
    EXPECT_EQ(s.score, 120);
    EXPECT_EQ(s.customMode, 1);
    EXPECT_EQ(s.editMode, 0);
    EXPECT_EQ(NewGameNeeded, 0);
    EXPECT_EQ(s.attractOverlay, nullptr);
    EXPECT_EQ(s.sideOverlay, nullptr);
    EXPECT_TRUE(s.clips.empty());
}

TEST_F(AGameWndTest, NewGameInAttractModeLeavesItWithoutRestoring)
{
    AGameWnd& s = MakeScreen();
    s.score = 120;
    s.EnterAttractMode(true);
    s.NewGame();
    EXPECT_EQ(s.attractMode, 0);
    // A restore would have brought back 120.
    EXPECT_EQ(s.score, 0);
    EXPECT_EQ(s.snapshotValid, 0);
    EXPECT_TRUE(s.clips.empty());
}

// --- input ------------------------------------------------------------------------

struct KeyCase {
    const char* name;
    int key;
    bool startPaused;
    bool endPaused;
    EventLog opened;
};

// GoogleTest finds this by the argument's type; without it a failing case would be printed as raw
// bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

const KeyCase keyCases[] = {
    {"AnyKeyResumes", 'A', true, false, {}},
    {"PauseNeverUnpauses", VK_PAUSE, true, true, {}},
    {"PausePauses", VK_PAUSE, false, true, {}},
    {"EscResumesAndOpensTheMenu", VK_ESCAPE, true, false, {"options"}},
    {"F1ResumesAndOpensHelp", VK_F1, true, false, {"help"}},
};

class AGameWndKeyTest : public GameWndTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(AGameWndKeyTest, KeyIsHandledAfterAnyResume)
{
    const KeyCase& c = GetParam();
    AGameWnd& s = MakeScreen();
    EventLog keys;
    s.AddControl(new KeyProbe(&keys));
    if (c.startPaused)
        s.Pause();
    s.OnKeyDown(c.key, 0);
    EXPECT_EQ(s.paused, c.endPaused);
    EXPECT_EQ(s.pauseOverlay != nullptr, c.endPaused);
    EXPECT_EQ(Opened(), c.opened);
    EXPECT_EQ(keys, (EventLog{"key " + std::to_string(c.key)}));  // then it goes on to the controls
    // The probe is one clip and the pause pair two more, hence 3 while paused and 1 otherwise.
    EXPECT_EQ(s.clips.size(), c.endPaused ? 3u : 1u);              // never a second pair
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, AGameWndKeyTest, ::testing::ValuesIn(keyCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct AttractCase {
    const char* name;
    void (*event)(AGameWnd& s);
};

void PrintTo(const AttractCase& c, std::ostream* os) { *os << c.name; }

const AttractCase attractCases[] = {
    {"Key", [](AGameWnd& s) { s.OnKeyDown(VK_LEFT, 0); }},
    {"LeftRelease", [](AGameWnd& s) { s.OnLButtonUp(400, 300); }},
    {"RightPress", [](AGameWnd& s) { s.OnRButtonDown(400, 300); }},
};

class AGameWndAttractTest : public GameWndTest, public ::testing::WithParamInterface<AttractCase> {};

TEST_P(AGameWndAttractTest, OpensTheMainMenuAndPassesNothingOn)
{
    AGameWnd& s = MakeScreen();
    EventLog keys;
    s.AddControl(new KeyProbe(&keys));
    s.EnterAttractMode(true);
    GetParam().event(s);
    EXPECT_EQ(Opened(), (EventLog{"options"}));
    // Unlike in a running or paused game, the key is used up by opening the menu.
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(s.paused, 0);
    EXPECT_EQ(s.attractMode, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, AGameWndAttractTest, ::testing::ValuesIn(attractCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AGameWndTest, RightPressPausesAndALeftReleaseResumes)
{
    AGameWnd& s = MakeScreen();
    EXPECT_EQ(s.OnRButtonDown(1, 1), nullptr);
    EXPECT_EQ(s.paused, 1);
    s.OnRButtonDown(1, 1);  // already paused: no second pair
    EXPECT_EQ(s.clips.size(), 2u);
    // No control lies under the release, so it resumes without a click sound.
    s.OnLButtonUp(400, 300);
    EXPECT_EQ(s.paused, 0);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(AGameWndTest, ClickOnAControlPlaysTheClick)
{
    AGameWnd& s = MakeScreen();
    auto* button = new OClipButton;
    AddLooks(*button, 3, 40, 20);
    button->x = 100;
    button->y = 100;
    s.AddControl(button);
    s.OnLButtonDown(110, 110);
    // The press before it matters: press and release both fall on the button, which spans 100 to
    // 139 and 100 to 119.
    EXPECT_EQ(s.OnLButtonUp(110, 110), button);
    EXPECT_EQ(sounds, (std::vector<int>{UiSoundId::Click}));
}

// --- hand-over ------------------------------------------------------------------

struct HandOverCase {
    const char* name;
    // Address of the global pointer, not its value, because the dialog exists only once the test
    // body runs.
    OEngine** child;
    int result;
    uint8_t newGameBefore;
    uint8_t qualified;
    EventLog opened;
    uint8_t newGameAfter;
    bool windowClosed;
};

void PrintTo(const HandOverCase& c, std::ostream* os) { *os << c.name; }

// For the exit question only result 1 keeps the window; 0 and 2 both close it. After the top 10 a
// new game request stays set: the screen opens the menu and leaves the request standing.
const HandOverCase handOverCases[] = {
    // The main menu beneath the question asks for the new game, not this screen.
    {"RestartYesAsksForNothingHere", &RestartScreen, 0, 0, 0, {}, 0, false},
    {"Top10AfterANewGameRequestOpensTheMenu", &Top10Screen, 0, 1, 0, {"options"}, 1, false},
    {"Top10OtherwiseRedraws", &Top10Screen, 0, 0, 0, {}, 0, false},
    {"GameOverNotQualifiedOpensTheMenu", &GameOverScreen, 0, 0, 0, {"options"}, 0, false},
    {"GameOverQualifiedWaitsForTheTop10", &GameOverScreen, 0, 0, 1, {}, 0, false},
    {"ExitYesClosesTheWindow", &ExitScreen, 0, 0, 0, {}, 0, true},
    {"ExitTwoClosesTheWindow", &ExitScreen, 2, 0, 0, {}, 0, true},
    {"ExitNoKeepsIt", &ExitScreen, 1, 0, 0, {}, 0, false},
};

class AGameWndHandOverTest : public GameWndTest, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(AGameWndHandOverTest, ClosingDialogIsHandedOver)
{
    const HandOverCase& c = GetParam();
    AGameWnd& s = MakeScreen();
    // A plain engine stands in for each dialog; the screen can tell which one closed only by the
    // global pointer set to it.
    OEngine dialog(&window, 0, 0, 100, 100);
    *c.child = &dialog;
    NewGameNeeded = c.newGameBefore;
    TopTenQualified = c.qualified;

    s.OnChildClosed(&dialog, c.result);
    *c.child = nullptr;

    EXPECT_EQ(Opened(), c.opened);
    EXPECT_EQ(NewGameNeeded, c.newGameAfter);
    EXPECT_EQ(PlatformIsWindow(window.hwnd), !c.windowClosed);
}

INSTANTIATE_TEST_SUITE_P(Cases, AGameWndHandOverTest, ::testing::ValuesIn(handOverCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AGameWndTest, MainMenuClosedWithOkTakesTheSoundBoxAndSavesTheOptionsOnly)
{
    AGameWnd& s = MakeScreen();
    OEngine menu(&window, 0, 0, 800, 600);
    OptionsScreen = &menu;
    s.soundOn = 1;
    s.score = 345;
    soundBoxTicked = false;

    s.OnChildClosed(&menu, 1);  // Esc: nothing changes, nothing is saved
    EXPECT_EQ(s.soundOn, 1);
    // The file still holds score 0 while the screen has 345; the default -1 would show up if the
    // entry were absent.
    EXPECT_EQ(ReadOptions().GetInt("Game.Options.Score", -1), 0);

    s.OnChildClosed(&menu, 0);
    OptionsScreen = nullptr;
    EXPECT_EQ(s.soundOn, 0);
    EXPECT_EQ(UiSounds.enabled, 0);
    const OConfig written = ReadOptions();
    // Compares the stored text itself; at() throws if the entry was not written.
    EXPECT_EQ(written.entries.at("Game.Options.Score"), "345");
    EXPECT_EQ(written.entries.at("Game.Options.Sound"), "0");
    EXPECT_TRUE(Opened().empty());
}

TEST_F(AGameWndTest, ActivatePreparesANewGameBehindTheMainMenu)
{
    // Built directly and not through MakeScreen, so that the test makes the Activate call itself.
    AGameWnd game(&window, 0, 0, 800, 600);
    game.windowMode = 0;
    game.score = 77;
    // With no screen current beforehand, the game has none below it.
    current = nullptr;
    game.Activate(&current);
    EXPECT_EQ(current, &game);
    EXPECT_EQ(game.below, nullptr);
    // No tick has run: Activate itself replaced the 77 and left no request pending.
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(NewGameNeeded, 0);
    EXPECT_EQ(game.present, 0);
    EXPECT_EQ(window.fullScreen, 0);
    EXPECT_EQ(Opened(), (EventLog{"options"}));
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
