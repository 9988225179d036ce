/*
 * Follows the full set of screens from start-up to closing: the order in which they are built,
 * what the player sees first, what is saved and deleted at the end, and where each dialog opens.
 * GameScreenMaker is a global function pointer, so a test that wants the probe game screen sets it
 * before Create, and the probe then records the state of the other globals at each stage. The
 * opener tests put the game screen on an empty stack by hand and compare each dialog's position
 * and dimming with a table.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/base/GameFiles.h"
#include "engine/config/OConfig.h"
#include "engine/datafile/EncryptedFile.h"
#include "engine/datafile/FileKeys.h"
#include "engine/screen/OEngine.h"
#include "frontend/AFramedWnd.h"
#include "frontend/AIntroWnd.h"
#include "frontend/GameScreenMaker.h"
#include "frontend/OMainWindow.h"
#include "frontend/ScreenOpeners.h"
#include "uikit/BackgroundClips.h"
#include "uikit/ButtonClips.h"
#include "uikit/Screens.h"
#include "uikit/UiSounds.h"
#include "game/AGameWnd.h"
#include "platform/PlatformEvents.h"
#include "platform/VirtualKeys.h"
#include "tests/frontend/GameDataDir.h"
#include "tests/frontend/MainWindowFixture.h"
#include "tests/support/ClipFixtures.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedEventSource.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// One log for the whole program, because the probe is made by a plain function and also logs from
// its destructor, with no fixture at hand.
EventLog& Log()
{
    static EventLog log;
    return log;
}

// Where start-up stands when the game screen is built and initialised.
std::string StartUpState(const OWindow* window)
{
    std::string state = IntroScreen ? "intro" : "no intro";
    // The size is the window's, not the intro's, and is added only when the intro is the current
    // screen.
    if (IntroScreen && CurrentScreen == IntroScreen)
        state += " shown at " + std::to_string(window->width) + "x" + std::to_string(window->height);
    state += BackgroundClipsLoaded && ButtonClipsLoaded ? ", clips" : ", no clips";
    // Either of the two dialogs is enough to report them, so "no dialogs" means that neither
    // exists yet.
    state += HelpScreen || ExitScreen ? ", dialogs" : ", no dialogs";
    state += UiSounds.sounds.empty() ? ", no sounds" : ", sounds";
    return state;
}

// A game screen that notes when it is built and initialised, and what the
// destroy handler asks of it; the hand-over of closing dialogs does nothing.
struct ProbeGame : AGameWnd {
    explicit ProbeGame(OWindow* window) : AGameWnd(window, 0, 0, 800, 600)
    {
        Log().push_back("built: " + StartUpState(window));
    }
    ~ProbeGame() override { Log().push_back("game screen deleted"); }
    bool Init() override
    {
        Log().push_back("initialised: " + StartUpState(window));
        return AGameWnd::Init();
    }
    void LeaveAttractMode(bool restore) override
    {
        // The base runs first, so the score set below replaces whatever it restored. A save made
        // after this call can then be told by the 777 in the file.
        AGameWnd::LeaveAttractMode(restore);
        Log().push_back(restore ? "left attract mode restoring" : "left attract mode");
        score = 777;  // what the snapshot gave back
    }
    // Only logs and writes nothing, so a closing that went through this method would show in the
    // log.
    void SaveOptions() override { Log().push_back("the game flow's save"); }
    void OnChildClosed(OEngine*, int) override {}
};

AGameWnd* MakeProbeGame(OWindow* window) { return new ProbeGame(window); }

class ScreenSetTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Log().clear();
        // The sounds are global and may be left from an earlier test, which would make the probe
        // report ", sounds" too early.
        UiSounds.sounds.clear();
    }
};

// The two log lines fix the order: the game screen is built before anything else exists, and
// initialised once the intro is up and the clips are loaded, but before the dialogs and sounds.
TEST_F(ScreenSetTest, StartUpBuildsTheGameScreenThenShowsTheIntroThenLoadsClipsInitialisesDialogsAndSounds)
{
    GameScreenMaker = MakeProbeGame;
    Create();
    EXPECT_EQ(Log(), (EventLog{"built: no intro, no clips, no dialogs, no sounds",
                               "initialised: intro shown at 400x400, clips, no dialogs, no sounds"}));

    int desktopWidth = 0;
    int desktopHeight = 0;
    window.GetDesktopSize(&desktopWidth, &desktopHeight);
    EXPECT_EQ(window.x, (desktopWidth - 400) / 2);
    EXPECT_EQ(window.y, (desktopHeight - 400) / 2);
    ASSERT_NE(IntroScreen, nullptr);
    EXPECT_EQ(CurrentScreen, IntroScreen);
    EXPECT_EQ(IntroScreen->below, nullptr);
    EXPECT_EQ(IntroScreen->width, 600);
    EXPECT_EQ(IntroScreen->renderMode, RenderMode::Full);
    EXPECT_EQ(IntroScreen->backgroundColour, 0xC8C8C8);
    EXPECT_EQ(UiSounds.sounds.size(), static_cast<size_t>(UiSoundCount));

    EXPECT_EQ(GameScreen->renderMode, RenderMode::DirtyRects);
    EXPECT_EQ(GameScreen->backgroundColour, 0);
    struct Made {
        const char* name;
        OEngine* screen;
        int width;
        int height;
    };
    const Made dialogs[] = {
        {"help", HelpScreen, 800, 600},         {"slide show", ComicsScreen, 800, 600},  // builds nothing
        {"game over", GameOverScreen, 800, 600}, {"statistics", StatisticsScreen, 800, 600},
        {"main menu", OptionsScreen, 800, 600}, {"top 10", Top10Screen, 800, 600},
        {"restart", RestartScreen, 310, 170},   {"clear", ClearTop10Screen, 290, 170},
        {"exit", ExitScreen, 290, 170},         {"discard edits", DiscardEditsScreen, 290, 170},
    };
    for (const Made& d : dialogs) {
        // The cast gives null both for a screen that was not made and for one of another type, and
        // the assertion stops the test before the pointer is used.
        ASSERT_NE(dynamic_cast<AFramedWnd*>(d.screen), nullptr) << d.name;
        EXPECT_EQ(d.screen->width, d.width) << d.name;
        EXPECT_EQ(d.screen->height, d.height) << d.name;
        EXPECT_EQ(d.screen->renderMode, RenderMode::DirtyRects) << d.name;
        EXPECT_EQ(d.screen->backgroundColour, 0) << d.name;
        EXPECT_EQ(d.screen->window, &window) << d.name;
        // The slide show has no clips after start-up, so the clip count says nothing about it.
        if (d.screen != ComicsScreen) {
            EXPECT_NE(d.screen->clips.size(), 0u) << d.name << " was not initialised";
        }
    }
}

TEST_F(ScreenSetTest, ThePlayerSeesTheIntroThenTheMainMenuOverTheGameScreen)
{
    // Must come before Create, so that the options file is already in the player directory when
    // the program starts.
    PlaysInAWindow();
    Create();
    ASSERT_EQ(CurrentScreen, IntroScreen);
    EXPECT_EQ(window.width, 400);

    // This one key resizes the window from 400 x 400 to 800 x 600, centres it again, and puts the
    // main menu over the game screen.
    window.OnKeyDown('A', 0);  // the intro ends at a key
    int desktopWidth = 0;
    int desktopHeight = 0;
    window.GetDesktopSize(&desktopWidth, &desktopHeight);
    EXPECT_EQ(window.width, 800);
    EXPECT_EQ(window.height, 600);
    EXPECT_EQ(window.x, (desktopWidth - 800) / 2);
    EXPECT_EQ(window.fullScreen, 0);
    ASSERT_EQ(CurrentScreen, OptionsScreen);
    EXPECT_EQ(OptionsScreen->below, GameScreen);
    EXPECT_EQ(GameScreen->below, nullptr);
    EXPECT_EQ(static_cast<AFramedWnd*>(OptionsScreen)->dim, 1);
    EXPECT_NE(IntroScreen, nullptr);  // kept until the window goes

    window.OnTick(30);  // the menu's tick lets the game screen present again
    EXPECT_EQ(GameScreen->present, 1);
}

// No options file is written to the player directory here, so the defaults apply: windowMode is 1,
// which means full screen, where the file of the test before has 0.
TEST_F(ScreenSetTest, AFirstStartTakesTheFullScreenOfTheDefaultOptions)
{
    Create();
    window.OnKeyDown('A', 0);
    EXPECT_EQ(GameScreen->windowMode, 1);
    EXPECT_EQ(window.fullScreen, 1);
    // The frame stays 800 x 600, so dialogs centre on it.
    EXPECT_EQ(window.width, 800);
    EXPECT_EQ(window.height, 600);
    EXPECT_EQ(CurrentScreen, OptionsScreen);
    EXPECT_EQ(OptionsScreen->originX, 0);
}

TEST_F(ScreenSetTest, ClosingInAttractModeLeavesItThenSavesTheOptionsAndDeletesEverything)
{
    GameScreenMaker = MakeProbeGame;
    Create();
    // Gives the game a stored state to go back to when attract mode is left.
    GameScreen->StoreSnapshot();
    GameScreen->attractMode = 1;
    Log().clear();

    window.OnDestroy();
    // Tells TearDown not to run the destroy handler a second time.
    created = false;

    // The shell's own save ran after leaving: the file holds the restored score.
    EXPECT_EQ(Log(), (EventLog{"left attract mode restoring", "game screen deleted"}));
    std::string text;
    ASSERT_TRUE(ReadEncryptedFile("Zorblat2.dat", text, optionsFileKey));
    OConfig saved;
    saved.LoadFromString(text.c_str());
    // The default of -1 sets a missing entry apart from a saved one.
    EXPECT_EQ(saved.GetInt("Game.Options.Score", -1), 777);

    // The cast gives the list one element type, since GameScreen is declared with the derived
    // type.
    for (OEngine* screen : {static_cast<OEngine*>(GameScreen), IntroScreen, HelpScreen, ComicsScreen, GameOverScreen,
                            StatisticsScreen, OptionsScreen, Top10Screen, RestartScreen, ClearTop10Screen, ExitScreen,
                            DiscardEditsScreen})
        EXPECT_EQ(screen, nullptr);
    EXPECT_EQ(CurrentScreen, nullptr);
    EXPECT_EQ(BackgroundClipsLoaded, 0);
    EXPECT_EQ(ButtonClipsLoaded, 0);
}

// --- the openers -----------------------------------------------------------------

struct OpenerCase {
    const char* name;
    std::function<void()> open;
    // The address of the global and not its value, because the table is filled before any test has
    // created the screens.
    OEngine** dialog;
    bool dimOverTheGame;
    // True for the dialogs that darken even when another dialog already lies over the game. The
    // others leave the picture as it is, so that it is not darkened twice.
    bool dimOverADialog;
    bool inTheWindow;  // centred in the window's client area, not in 800 x 600
};

void PrintTo(const OpenerCase& c, std::ostream* os) { *os << c.name; }

const OpenerCase openerCases[] = {
    {"GameOver", OpenGameOver, &GameOverScreen, true, true, true},
    {"Help", OpenHelp, &HelpScreen, true, false, false},
    {"Comics", OpenComics, &ComicsScreen, true, false, false},
    {"ClearTop10", OpenClearTop10, &ClearTop10Screen, true, false, false},
    {"Top10", OpenTop10, &Top10Screen, true, false, false},
    {"Exit", OpenExit, &ExitScreen, false, false, false},
    {"Options", OpenOptions, &OptionsScreen, true, true, false},
    {"Restart", OpenRestart, &RestartScreen, false, false, false},
    {"DiscardEdits", [] { OpenDiscardEdits(nullptr); }, &DiscardEditsScreen, true, false, false},
    {"Statistics", [] { OpenStatistics(1000, 1, 2, 3, 4); }, &StatisticsScreen, true, true, true},
};

class ScreenSetOpenerTest : public ScreenSetTest, public ::testing::WithParamInterface<OpenerCase> {};

TEST_P(ScreenSetOpenerTest, OpensCentredAndDarkensOncePerStack)
{
    const OpenerCase& c = GetParam();
    GameScreenMaker = MakeProbeGame;
    Create();
    // A size other than 800 x 600 makes the two ways of centring differ: an 800 x 600 dialog
    // starts at 100,50 when centred in the window, and at 0,0 otherwise.
    window.Move(0, 0, 1000, 700);
    OEngine other(&window, 0, 0, 800, 600);  // a dialog already over the game

    for (bool overADialog : {false, true}) {
        // Each pass starts from an empty stack, so the second is not affected by what the first
        // left there.
        CurrentScreen = nullptr;
        // The qualified call runs the plain OEngine activation and bypasses any override in the
        // game screen.
        GameScreen->OEngine::Activate(&CurrentScreen);
        if (overADialog)
            other.Activate(&CurrentScreen);
        c.open();
        auto* dialog = dynamic_cast<AFramedWnd*>(*c.dialog);
        // CurrentScreen is not null here, so a failed cast is caught before dialog is used.
        ASSERT_EQ(CurrentScreen, dialog) << overADialog;
        EXPECT_EQ(dialog->dim, overADialog ? c.dimOverADialog : c.dimOverTheGame) << overADialog;
        const int areaWidth = c.inTheWindow ? 1000 : 800;
        const int areaHeight = c.inTheWindow ? 700 : 600;
        EXPECT_EQ(dialog->originX, (areaWidth - dialog->width) / 2);
        EXPECT_EQ(dialog->originY, (areaHeight - dialog->height) / 2);
        // Qualified as well, so the dialog goes through the frame's own closing and not through an
        // override that might act on the result.
        dialog->AFramedWnd::Close(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenSetOpenerTest, ::testing::ValuesIn(openerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenSetTest, SmallDialogsLandWhereThePlayerExpectsThem)
{
    GameScreenMaker = MakeProbeGame;
    Create();
    CurrentScreen = nullptr;
    GameScreen->OEngine::Activate(&CurrentScreen);
    OpenRestart();
    // Centred in 800 x 600: the restart dialog is 310 x 170, so (800 - 310) / 2 = 245 and (600 -
    // 170) / 2 = 215. The exit dialog is 290 wide, which gives 255.
    EXPECT_EQ(RestartScreen->originX, 245);
    EXPECT_EQ(RestartScreen->originY, 215);
    static_cast<AFramedWnd*>(RestartScreen)->AFramedWnd::Close(1);
    OpenExit();
    EXPECT_EQ(ExitScreen->originX, 255);
    EXPECT_EQ(ExitScreen->originY, 215);
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
