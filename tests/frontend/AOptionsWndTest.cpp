/*
 * Opens the main menu over a game screen that logs its calls, then clicks, presses keys and ticks
 * to check what reaches the game, the dialogs and the window. The fixture swaps in that game
 * screen and replaces the openers of three dialogs and of web pages with functions that write to
 * the same log. The exit and restart questions are real dialogs, so their answers travel back
 * through the menu. Custom levels are a choice the menu holds until it closes with 0, while sound
 * and full screen take effect at the click. Tables of cases cover the buttons and the selection.
 */
#include "frontend/AOptionsWnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/GameStep.h"
#include "engine/clip/OClip.h"
#include "engine/controls/OClipButton.h"
#include "engine/controls/OClipCheckBox.h"
#include "frontend/AExitWnd.h"
#include "frontend/ARestartWnd.h"
#include "frontend/WebAddresses.h"
#include "game/CustomLevelSet.h"
#include "uikit/BackgroundClipIndex.h"
#include "uikit/ButtonClipIndex.h"
#include "uikit/UiSoundId.h"
#include "platform/VirtualKeys.h"
#include "tests/frontend/FrontEndScreenFixture.h"
#include "tests/support/OtherGameWindow.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

constexpr char HomePage[] = "https://www.example.org/?r=zrb";

EventLog& Calls()
{
    // One log serves the game screen, the dialog openers and the page opener, since the last two
    // are plain functions with no fixture to write to. It outlives each test, so SetUp empties it.
    static EventLog log;
    return log;
}

// A game screen that logs what the menu asks of it, and says whether a game
// could be saved or loaded now.
struct MenuGame : AGameWnd {
    explicit MenuGame(OWindow* window) : AGameWnd(window, 0, 0, 800, 600) {}
    // The save, load and demo overrides log without calling the base, so a click on those buttons
    // shows up as an entry and does none of the base's work.
    void SaveOptions() override { Calls().push_back("save"); }
    void LoadOptions(bool initial) override { Calls().push_back(initial ? "load initial" : "load"); }
    void EnterAttractMode(bool store) override { Calls().push_back(store ? "demo" : "demo without store"); }
    bool CanSaveGame() override { return canSave; }
    bool CanLoadGame() override { return canLoad; }
    void OnChildClosed(OEngine* child, int result) override
    {
        // Closings of the exit and restart boxes also arrive here but are not logged. The entry is
        // made before the base reacts, so it stands ahead of whatever that reaction logs.
        if (child == OptionsScreen)
            Calls().push_back("menu closed " + std::to_string(result));
        AGameWnd::OnChildClosed(child, result);
    }
    bool canSave = true;
    bool canLoad = true;
};

// Opens a dialog of the menu: notes it, and whether the menu hid itself.
template <const char* Name>
void LogOpening()
{
    // The new game button stands for the whole menu here: it is visible in an open menu and hidden
    // once the menu has hidden itself.
    const auto* menu = static_cast<const AOptionsWnd*>(OptionsScreen);
    Calls().push_back(std::string(Name) + (menu->newGameButton->visible ? " over the menu" : " over the hidden menu"));
}

// Named arrays, because a string literal cannot be a template argument. Each one gives LogOpening
// a separate function that needs no captured state.
constexpr char HelpName[] = "help";
constexpr char Top10Name[] = "top 10";
constexpr char ComicsName[] = "slide show";

class AOptionsWndTest : public FrontEndScreenTest {
protected:
    void SetUp() override
    {
        FrontEndScreenTest::SetUp();
        game = std::make_unique<MenuGame>(&window);
        // The assignment above destroyed the base fixture's game screen, so the global pointer
        // must move to the new one before anything uses it.
        GameScreen = game.get();
        game->windowMode = 0;
        menu = std::make_unique<AOptionsWnd>(&window, 0, 0, 800, 600);
        ASSERT_TRUE(menu->Init());
        exitBox.Init();
        restartBox.Init();
        OptionsScreen = menu.get();
        NewGameNeeded = 0;  // the game screen's first load asked for one
        ExitScreen = &exitBox;
        RestartScreen = &restartBox;
        // Starts from the fixture's own openers, so those not replaced below keep working as in
        // the other screen tests.
        ScreenOpeners openers = FrontEndOpeners();
        openers.openHelp = LogOpening<HelpName>;
        openers.openTop10 = LogOpening<Top10Name>;
        openers.openComics = LogOpening<ComicsName>;
        InstallScreenOpeners(openers);
        // Drops whatever the set-up itself logged, so that a test can compare the complete log.
        Calls().clear();
        oldOpener = WebPageOpener;
        WebPageOpener = [](const char* address) { Calls().push_back(std::string("page ") + address); };
        GameIsCurrent();
    }
    void TearDown() override
    {
        // The address and the page opener are globals that would otherwise carry over into the
        // next test.
        HomePageAddress.clear();
        WebPageOpener = oldOpener;
        // A test may end, or fail, in full screen; the window is put back while it still exists.
        if (window.fullScreen)
            window.LeaveFullScreen();
        // May still point at the menu or the game screen, so it is cleared before they are
        // destroyed.
        CurrentScreen = nullptr;
        menu.reset();
        FrontEndScreenTest::TearDown();
    }

    // Holds only while game is the MenuGame made in SetUp; the load test that puts a plain
    // AGameWnd there must not call this.
    MenuGame& Game() { return static_cast<MenuGame&>(*game); }
    void Open()
    {
        // Clears the sounds of opening but leaves the call log alone, so entries from an earlier
        // opening in the same test remain unless the test clears them. A failed ASSERT here leaves
        // this helper, not the test.
        OpenOptions();
        ASSERT_EQ(CurrentScreen, menu.get());
        sounds.clear();
    }
    // The controls that Down visits from the first, in order, until it is back.
    std::vector<OClipControl*> DownWalk()
    {
        std::vector<OClipControl*> walk;
        menu->selected = 0;
        // Twenty presses are more than the 15 controls need, so the loop ends even if the
        // selection never comes back to the first. The first control is where the walk starts and
        // is not in the result.
        for (int i = 0; i < 20; ++i) {
            menu->OnKeyDown(VK_DOWN, 0);
            OClipControl* at = menu->controls[static_cast<size_t>(menu->selected)];
            if (at == menu->controls[0])
                break;
            walk.push_back(at);
        }
        return walk;
    }

    std::unique_ptr<AOptionsWnd> menu;
    AExitWnd exitBox{&window, 0, 0, 290, 170};
    ARestartWnd restartBox{&window, 0, 0, 310, 170};
    void (*oldOpener)(const char*) = nullptr;
};

// --- layout --------------------------------------------------------------------

TEST_F(AOptionsWndTest, OneCentredColumnInSelectionOrderAndTheCornerLink)
{
    const AOptionsWnd& m = *menu;
    // The order is both the layout from top to bottom and the order of the selection, so tests
    // that set selected to a number, such as 6 for the top 10 or 8 for the sound box, depend on
    // it.
    const OClipControl* column[] = {m.newGameButton, m.demoButton, m.loadButton, m.saveButton, m.helpButton,
                                    m.comicsButton,  m.top10Button, m.editorButton, m.soundBox, m.customBox,
                                    m.fullScreenBox, m.linkButton, m.resumeButton, m.exitButton};
    ASSERT_EQ(m.controls.size(), 15u);
    EXPECT_EQ(m.okButton, nullptr);
    EXPECT_EQ(m.cancelButton, nullptr);
    ASSERT_NE(m.title, nullptr);
    EXPECT_EQ(m.title->y, 20);
    const OClip* frame = m.clips[1];  // title, frame, then the controls
    EXPECT_EQ(frame->y, 20 + m.title->height + 10);
    double y = frame->y + frame->height + 15;
    for (size_t i = 0; i < 14; ++i) {
        EXPECT_EQ(m.controls[i], column[i]) << i;
        EXPECT_EQ(column[i]->x, (800 - column[i]->width) / 2) << i;
        EXPECT_EQ(column[i]->y, y) << i;
        // Each control starts 16 below the end of the one above: one at 100 that is 20 high puts
        // the next at 136. After the last control y is one gap too far, which the check below
        // takes off again.
        y = column[i]->y + column[i]->height + 16;
    }
    EXPECT_LE(y - 16, 600);  // the column fits the dialog
    EXPECT_EQ(m.soundBox->z, -1.0);
    EXPECT_EQ(m.resumeButton->z, -10.0);
    EXPECT_EQ(m.controls[14], m.cornerLinkButton);
    EXPECT_EQ(m.cornerLinkButton->x, 800 - m.cornerLinkButton->width - 10);
    EXPECT_EQ(m.cornerLinkButton->y, 600 - m.cornerLinkButton->height - 9);
}

// --- every button --------------------------------------------------------------

struct ButtonCase {
    const char* name;
    // A pointer to member, because the table is built before any menu exists; the test applies it
    // to the menu of its own fixture.
    OClipButton* AOptionsWnd::*button;
    EventLog calls;
    bool stillCurrent;
    // What NewGameNeeded must be after the click: 1 for a new game and for the editor, 0 for the
    // rest.
    uint8_t newGame;
};

void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

// Buttons that finish the menu log its closing with 0, after the game's own call if there is one.
// The others leave the menu current, as their openers here merely log. The slide show is the one
// dialog opened with the menu still visible.
const ButtonCase buttonCases[] = {
    {"NewGame", &AOptionsWnd::newGameButton, {"menu closed 0"}, false, 1},
    {"Load", &AOptionsWnd::loadButton, {"load", "menu closed 0"}, false, 0},
    {"Save", &AOptionsWnd::saveButton, {"save", "menu closed 0"}, false, 0},
    {"Editor", &AOptionsWnd::editorButton, {"menu closed 0"}, false, 1},
    {"Demo", &AOptionsWnd::demoButton, {"demo", "menu closed 0"}, false, 0},
    {"Resume", &AOptionsWnd::resumeButton, {"menu closed 0"}, false, 0},
    {"Help", &AOptionsWnd::helpButton, {"help over the hidden menu"}, true, 0},
    {"Top10", &AOptionsWnd::top10Button, {"top 10 over the hidden menu"}, true, 0},
    {"SlideShow", &AOptionsWnd::comicsButton, {"slide show over the menu"}, true, 0},
    {"Link", &AOptionsWnd::linkButton, {std::string("page ") + HomePage}, true, 0},
    {"CornerLink", &AOptionsWnd::cornerLinkButton, {std::string("page ") + HomePage}, true, 0},
};

class AOptionsButtonTest : public AOptionsWndTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(AOptionsButtonTest, AClickReachesTheButtonsAction)
{
    const ButtonCase& c = GetParam();
    // Must come before the opening, since the two link buttons are hidden without a web address
    // and their cases would stop at the visibility check.
    HomePageAddress = HomePage;
    Open();
    OClipButton* button = (*menu).*c.button;
    ASSERT_EQ(button->visible, 1);
    Click(*menu, button);

    EXPECT_EQ(Calls(), c.calls);
    EXPECT_EQ(CurrentScreen == menu.get(), c.stillCurrent);
    EXPECT_EQ(NewGameNeeded, c.newGame);
    EXPECT_EQ(game->editMode, c.button == &AOptionsWnd::editorButton ? 1 : 0);
    // Exactly one sound, so a button that clicked twice or stayed silent fails.
    EXPECT_EQ(sounds, (std::vector<int>{UiSoundId::Click}));
}

INSTANTIATE_TEST_SUITE_P(Cases, AOptionsButtonTest, ::testing::ValuesIn(buttonCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AOptionsWndTest, ExitOpensTheQuestionAndYesQuitsWithTheCustomChoice)
{
    Open();
    Click(*menu, menu->customBox);
    Click(*menu, menu->exitButton);
    ASSERT_EQ(CurrentScreen, &exitBox);
    EXPECT_EQ(exitBox.dim, 0);
    EXPECT_EQ(menu->newGameButton->visible, 0);

    // One answer closes both the question and the menu. The menu closes with 0, which is what
    // hands the ticked custom box to the game screen.
    exitBox.OnKeyDown(VK_RETURN, 0);  // yes
    EXPECT_EQ(CurrentScreen, game.get());
    EXPECT_EQ(QuitRequested, 1);
    EXPECT_EQ(game->customMode, 1);
    EXPECT_EQ(Calls(), (EventLog{"menu closed 0"}));
}

TEST_F(AOptionsWndTest, ARefusedExitShowsTheMenuAgainByItsRules)
{
    Game().canSave = false;
    Open();
    Click(*menu, menu->customBox);
    Click(*menu, menu->exitButton);
    exitBox.OnKeyDown(VK_ESCAPE, 0);
    ASSERT_EQ(CurrentScreen, menu.get());
    EXPECT_EQ(QuitRequested, 0);
    // Coming back must not simply show everything again: the ticked custom box still hides the top
    // 10, the game cannot be saved, and no home page is set, so those buttons stay hidden.
    EXPECT_EQ(menu->newGameButton->visible, 1);
    EXPECT_EQ(menu->top10Button->visible, 0);
    EXPECT_EQ(menu->saveButton->visible, 0);
    EXPECT_EQ(menu->linkButton->visible, 0);
    EXPECT_EQ(game->customMode, 0);
}

// --- the custom level set --------------------------------------------------------

TEST_F(AOptionsWndTest, TheLevelEditorWaitsWhileAnotherWindowOfTheGameEditsTheCustomLevels)
{
    // Gives up any hold this process has on the custom levels, so that the other window can take
    // them.
    CustomLevelSet::LeaveEditing();
    OtherGameWindow other;
    // Without the other window's hold the click would rightly open the editor, and the checks of
    // the refusal would mean nothing.
    ASSERT_TRUE(other.held);

    Open();
    // The refusal is read from standard error; the capture has to be ended by fetching its text
    // before another can start.
    testing::internal::CaptureStderr();
    Click(*menu, menu->editorButton);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("The custom levels are being edited in another window of the game."), std::string::npos)
        << said;
    EXPECT_EQ(CurrentScreen, menu.get());
    EXPECT_EQ(game->editMode, 0);
    EXPECT_EQ(NewGameNeeded, 0);
    EXPECT_TRUE(Calls().empty());

    // With the other holder gone the same click goes through, which shows that the refusal came
    // from the hold and left the menu usable.
    other.Kill();
    Click(*menu, menu->editorButton);
    EXPECT_NE(CurrentScreen, menu.get());
    EXPECT_EQ(game->editMode, 1);
    EXPECT_EQ(NewGameNeeded, 1);
    // The click that succeeded started editing in this process, so it is ended here for the sake
    // of later tests.
    CustomLevelSet::LeaveEditing();
}

TEST_F(AOptionsWndTest, WithTheCustomSetTheBoxIsTickedAndTheTopTenHiddenAndSkipped)
{
    game->customMode = 1;
    Open();
    EXPECT_EQ(menu->customBox->checked, 1);
    EXPECT_EQ(menu->top10Button->visible, 0);
    const std::vector<OClipControl*> walk = DownWalk();
    EXPECT_EQ(std::count(walk.begin(), walk.end(), menu->top10Button), 0);
    // Shows that the walk really passed along the column, so the missing top 10 was skipped and
    // not just never reached.
    EXPECT_EQ(std::count(walk.begin(), walk.end(), menu->editorButton), 1);

    Click(*menu, menu->customBox);  // cleared: the top 10 comes back at once
    EXPECT_EQ(menu->top10Button->visible, 1);
    Click(*menu, menu->customBox);
    EXPECT_EQ(menu->top10Button->visible, 0);
    EXPECT_EQ(game->customMode, 1);  // the box alone changes nothing outside
}

TEST_F(AOptionsWndTest, NewGameWithTheBoxTickedStartsTheCustomSet)
{
    Open();
    Click(*menu, menu->customBox);
    Click(*menu, menu->newGameButton);
    EXPECT_EQ(game->customMode, 1);
    EXPECT_EQ(NewGameNeeded, 1);
    EXPECT_EQ(CurrentScreen, game.get());
}

TEST_F(AOptionsWndTest, ResumeWithAChangedBoxAsksAndNoRestoresTheBox)
{
    Open();
    Click(*menu, menu->customBox);
    Click(*menu, menu->resumeButton);
    ASSERT_EQ(CurrentScreen, &restartBox);
    EXPECT_EQ(restartBox.dim, 0);

    // Answering no puts the box back to the set being played, and with it the top 10 button. The
    // menu stays open, hence the empty log.
    restartBox.OnKeyDown(VK_ESCAPE, 0);  // no
    ASSERT_EQ(CurrentScreen, menu.get());
    EXPECT_EQ(menu->customBox->checked, 0);
    EXPECT_EQ(menu->top10Button->visible, 1);
    EXPECT_EQ(NewGameNeeded, 0);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(AOptionsWndTest, ResumeWithAChangedBoxAnsweredYesStartsANewGameInTheChosenSetAtTheNextTick)
{
    // Any score other than 0 would do: it shows whether the running game has been replaced yet.
    game->score = 345;
    Open();
    Click(*menu, menu->customBox);
    menu->OnOk();
    restartBox.OnKeyDown(VK_RETURN, 0);  // yes
    EXPECT_EQ(CurrentScreen, game.get());
    EXPECT_EQ(game->customMode, 1);
    EXPECT_EQ(Calls(), (EventLog{"menu closed 0"}));
    EXPECT_EQ(game->score, 345);  // the game goes on until the tick

    // Yes merely leaves the request in NewGameNeeded; the game screen's next update carries it out
    // and clears it.
    game->Update(GameStepMs);
    EXPECT_EQ(game->score, 0);
    EXPECT_EQ(NewGameNeeded, 0);
}

TEST_F(AOptionsWndTest, EscClosesWithOneDroppingTheCustomChoiceButKeepingTheSound)
{
    Open();
    Click(*menu, menu->customBox);
    Click(*menu, menu->soundBox);  // sound was on
    menu->OnKeyDown(VK_ESCAPE, 0);
    // Closing with 1 drops the custom choice, but the sound box had already changed the game
    // screen at its click, so there is nothing to undo.
    EXPECT_EQ(Calls(), (EventLog{"menu closed 1"}));
    EXPECT_EQ(game->customMode, 0);
    EXPECT_EQ(game->soundOn, 0);
    Open();
    EXPECT_EQ(menu->customBox->checked, 0);
    EXPECT_EQ(menu->soundBox->checked, 0);
}

// --- sound and full screen --------------------------------------------------------

TEST_F(AOptionsWndTest, TheBoxesShowTheGameScreensOptionsOnOpening)
{
    game->soundOn = 0;
    game->windowMode = 1;
    Open();
    EXPECT_EQ(menu->soundBox->checked, 0);
    EXPECT_EQ(menu->fullScreenBox->checked, 1);
    EXPECT_EQ(menu->customBox->checked, 0);
}

TEST_F(AOptionsWndTest, TheSoundBoxSilencesAtOnceAfterItsOwnClick)
{
    game->soundOn = 1;
    Open();
    Click(*menu, menu->soundBox);
    EXPECT_EQ(sounds, (std::vector<int>{UiSoundId::Click}));
    EXPECT_EQ(UiSounds.enabled, 0);
    EXPECT_EQ(game->soundOn, 0);
    menu->OnKeyDown(VK_UP, 0);
    // Still the one click from before: moving the selection would have added a sound had they been
    // on.
    EXPECT_EQ(sounds.size(), 1u);  // silenced

    // Enter toggles the selected box as a click does; the resume's close
    // hands the box to the game screen.
    menu->selected = 8;
    ASSERT_EQ(menu->controls[8], menu->soundBox);
    menu->OnKeyDown(VK_RETURN, 0);
    EXPECT_EQ(UiSounds.enabled, 1);
    // Unticks the box without a click, so the game screen does not hear of it yet; the value it
    // has below can only come from the menu's closing.
    menu->soundBox->Uncheck();
    Click(*menu, menu->resumeButton);
    EXPECT_EQ(game->soundOn, 0);
}

TEST_F(AOptionsWndTest, TheFullScreenBoxSwitchesTheWindow)
{
    Open();
    Click(*menu, menu->fullScreenBox);
    // The rest of the test needs a real switch, so it stops here where the driver cannot give one.
    ASSERT_EQ(window.fullScreen, 1) << "the video driver refused full screen";
    EXPECT_EQ(game->windowMode, 1);
    EXPECT_EQ(menu->fullScreenBox->checked, 1);
    EXPECT_EQ(window.width, 800);  // dialogs keep centring on the 800 x 600 frame
    EXPECT_EQ(window.height, 600);

    Click(*menu, menu->fullScreenBox);
    EXPECT_EQ(window.fullScreen, 0);
    EXPECT_EQ(game->windowMode, 0);
    EXPECT_EQ(menu->fullScreenBox->checked, 0);
}

// Load game takes the saved game and the records, not the window's mode:
// the window, the box and the file agree afterwards.
TEST_F(AOptionsWndTest, LoadGameKeepsTheWindowAsItsBoxShowsItAndTheFileTakesThatMode)
{
    // Cleared first, because the assignment below destroys the screen it points at.
    CurrentScreen = nullptr;  // the logging game screen goes
    game = std::make_unique<AGameWnd>(&window, 0, 0, 800, 600);  // on the options file
    GameScreen = game.get();
    game->windowMode = 0;
    // Stores mode 0, so a load that took the mode from the file would show up as windowMode
    // falling back from 1.
    game->SaveOptions();
    GameIsCurrent();
    Open();
    Click(*menu, menu->fullScreenBox);
    ASSERT_EQ(window.fullScreen, 1) << "the video driver refused full screen";
    Click(*menu, menu->loadButton);
    ASSERT_EQ(CurrentScreen, game.get());

    EXPECT_EQ(window.fullScreen, 1);
    EXPECT_EQ(game->windowMode, 1);
    Open();
    EXPECT_EQ(menu->fullScreenBox->checked, 1);
    // A new game screen takes its mode from the stored options, so this reads back what the load
    // left in the file.
    const AGameWnd nextStart(&window, 0, 0, 800, 600);
    EXPECT_EQ(nextStart.windowMode, 1);
}

TEST_F(AOptionsWndTest, AFailedSwitchToFullScreenLeavesTheModeAndTheBox)
{
    Open();
    OWindow noWindow;  // never created: every switch fails
    menu->window = &noWindow;
    Click(*menu, menu->fullScreenBox);
    // Put back straight after the click, because noWindow ends with this test while the menu lives
    // until TearDown.
    menu->window = &window;
    EXPECT_EQ(game->windowMode, 0);
    EXPECT_EQ(menu->fullScreenBox->checked, 0);
}

// --- buttons that would do nothing are hidden --------------------------------------

struct HiddenCase {
    const char* name;
    bool canSave;
    bool canLoad;
};

TEST_F(AOptionsWndTest, SaveAndLoadAreHiddenWhereTheyWouldStoreOrRestoreNothing)
{
    const HiddenCase cases[] = {
        {"both", true, true}, {"no save", false, true}, {"no load", true, false}, {"neither", false, false}};
    for (const HiddenCase& c : cases) {
        Game().canSave = c.canSave;
        Game().canLoad = c.canLoad;
        Open();
        EXPECT_EQ(menu->saveButton->visible, c.canSave) << c.name;
        EXPECT_EQ(menu->loadButton->visible, c.canLoad) << c.name;
        // Hidden buttons must be out of reach of the keys as well as of the mouse, so both are
        // tried for each combination.
        const std::vector<OClipControl*> walk = DownWalk();
        EXPECT_EQ(std::count(walk.begin(), walk.end(), menu->saveButton), c.canSave ? 1 : 0) << c.name;
        EXPECT_EQ(std::count(walk.begin(), walk.end(), menu->loadButton), c.canLoad ? 1 : 0) << c.name;
        // A click where a hidden button sits does nothing.
        if (!c.canSave)
            Click(*menu, menu->saveButton);
        if (!c.canLoad)
            Click(*menu, menu->loadButton);
        EXPECT_TRUE(Calls().empty()) << c.name;
        EXPECT_EQ(CurrentScreen, menu.get()) << c.name;
        // Closing logs an entry of its own, so the log is emptied after it, ready for the next
        // case.
        menu->OnCancel();
        Calls().clear();
    }
}

TEST_F(AOptionsWndTest, EnterNeverClicksAHiddenButtonTheMouseWasOver)
{
    Game().canSave = false;
    // The pointer rests there before the menu opens, so the opening itself has to refuse the
    // hidden button as its selection.
    PointerAt(static_cast<int>(menu->saveButton->x) + 5, static_cast<int>(menu->saveButton->y) + 5);
    Open();
    menu->OnKeyDown(VK_RETURN, 0);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "save"), 0);
}

// --- one selection -----------------------------------------------------------------

// How the menu opens and what is done before Enter; the button a null
// member names is none.
struct SelectionCase {
    const char* name;
    OClipButton* AOptionsWnd::*restsOn;  // the pointer at the opening
    bool reopen;                         // opened, closed with Esc and opened again
    std::vector<int> keys;               // pressed after the opening
    OClipButton* AOptionsWnd::*movesTo;  // then the pointer moves onto it
    OClipButton* AOptionsWnd::*selected;
    EventLog pressed;                    // what Enter did
    bool leavesTheWindow = false;        // the pointer leaves before the opening
};

void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.name; }

// Saving is impossible in all these cases, so the save button at place 3 is hidden. Down from load
// at 2 therefore lands on help at 4, and Down from help on the slide show at 5. Two presses from
// new game at 0 reach load, until the mouse takes the selection to the top 10.
const SelectionCase selectionCases[] = {
    {"OverAShownButton", &AOptionsWnd::helpButton, false, {}, nullptr, &AOptionsWnd::helpButton,
     {"help over the hidden menu"}},
    {"OverAHiddenButton", &AOptionsWnd::saveButton, false, {}, nullptr, &AOptionsWnd::newGameButton,
     {"menu closed 0"}},
    {"OutsideEveryControl", nullptr, false, {}, nullptr, &AOptionsWnd::newGameButton, {"menu closed 0"}},
    {"KeysAfterTheMouse", &AOptionsWnd::helpButton, false, {VK_DOWN}, nullptr, &AOptionsWnd::comicsButton,
     {"slide show over the menu"}},
    {"KeysSkipTheHiddenButton", &AOptionsWnd::loadButton, false, {VK_DOWN}, nullptr, &AOptionsWnd::helpButton,
     {"help over the hidden menu"}},
    {"MouseAfterTheKeys", nullptr, false, {VK_DOWN, VK_DOWN}, &AOptionsWnd::top10Button,
     &AOptionsWnd::top10Button, {"top 10 over the hidden menu"}},
    {"ReopenedUnderTheSameRestingPointer", &AOptionsWnd::top10Button, true, {}, nullptr, &AOptionsWnd::top10Button,
     {"top 10 over the hidden menu"}},
    {"PointerLeftTheWindowFromAShownButton", &AOptionsWnd::helpButton, false, {}, nullptr,
     &AOptionsWnd::newGameButton, {"menu closed 0"}, true},
};

class AOptionsSelectionTest : public AOptionsWndTest, public ::testing::WithParamInterface<SelectionCase> {
protected:
    void PointAt(const OClipButton* button)
    {
        if (button)
            PointerAt(static_cast<int>(button->x) + button->width / 2, static_cast<int>(button->y) + button->height / 2);
        else
            PointerAt(799, 300);
    }
    // The controls that show the hover look.
    std::vector<const OClipControl*> Highlighted() const
    {
        std::vector<const OClipControl*> shown;
        for (const OClipControl* c : menu->controls) {
            // Check boxes have two hover looks, ticked and unticked, and these are compared only
            // once the cast has shown that the control is one.
            const bool hover = c->sequence == ButtonState::Hover ||
                (dynamic_cast<const OClipCheckBox*>(c) &&
                 (c->sequence == CheckBoxState::HoverChecked || c->sequence == CheckBoxState::HoverUnchecked));
            if (c->visible && hover)
                shown.push_back(c);
        }
        return shown;
    }
};

TEST_P(AOptionsSelectionTest, OneSelectedControlWhichEnterPresses)
{
    const SelectionCase& c = GetParam();
    Game().canSave = false;
    PointAt(c.restsOn ? (*menu).*c.restsOn : nullptr);
    if (c.leavesTheWindow) {
        // Posted and delivered before the opening, so the menu must not go by the last position
        // the pointer had inside the window.
        input.Post(window.hwnd, WM_MOUSELEAVE);
        input.DeliverWaiting();
    }
    if (c.reopen) {
        Open();
        // Moves the selection away first; otherwise a menu that just kept its old selection would
        // pass the reopening case too.
        menu->OnKeyDown(VK_DOWN, 0);  // the keys leave the pointer's button
        menu->OnKeyDown(VK_ESCAPE, 0);
        Calls().clear();
    }
    Open();
    for (int key : c.keys)
        menu->OnKeyDown(key, 0);
    if (c.movesTo) {
        const OClipButton* to = (*menu).*c.movesTo;
        menu->OnMouseMove(static_cast<int>(to->x) + 5, static_cast<int>(to->y) + 5);
    }
    // Looks once right after the input and once after a tick, since an update must not hand the
    // selection back to a resting pointer. Comparing the whole list also catches a second
    // highlighted control.
    for (int tick = 0; tick < 2; ++tick) {
        const OClipControl* expected = (*menu).*c.selected;
        EXPECT_EQ(menu->controls.at(static_cast<size_t>(menu->selected)), expected) << "tick " << tick;
        EXPECT_EQ(Highlighted(), std::vector<const OClipControl*>{expected}) << "tick " << tick;
        menu->Update(30);
    }
    menu->OnKeyDown(VK_RETURN, 0);
    EXPECT_EQ(Calls(), c.pressed);
}

INSTANTIATE_TEST_SUITE_P(Cases, AOptionsSelectionTest, ::testing::ValuesIn(selectionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Ticking the custom box hides the top 10 under a keyboard selection.
TEST_F(AOptionsWndTest, ASelectedButtonThatGoesHiddenGivesUpTheSelection)
{
    Open();
    menu->selected = 6;  // the top 10
    ASSERT_EQ(menu->controls[6], menu->top10Button);
    // Ticks the box without a click, so the top 10 is still visible and selected until the release
    // below makes the menu apply its rules.
    menu->customBox->Check();
    menu->OnLButtonUp(0, 0);  // a release that applies the rules
    EXPECT_EQ(menu->top10Button->visible, 0);
    EXPECT_NE(menu->controls.at(static_cast<size_t>(menu->selected)), menu->top10Button);
    EXPECT_NE(menu->top10Button->sequence, ButtonState::Hover);
    menu->OnKeyDown(VK_RETURN, 0);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "top 10 over the hidden menu"), 0);
}

TEST_F(AOptionsWndTest, TheHomePageLinksShowOnlyWithAWebAddress)
{
    // None of these counts as a web address: the second has no scheme and the third has one that
    // is not for web pages.
    for (const char* address : {"", "www.example.org/?r=zrb", "mailto:someone@example.org"}) {
        HomePageAddress = address;
        Open();
        EXPECT_EQ(menu->linkButton->visible, 0) << address;
        EXPECT_EQ(menu->cornerLinkButton->visible, 0) << address;
        Click(*menu, menu->cornerLinkButton);
        menu->OnCancel();
    }
    // Three closings and no page entry, so the clicks on the hidden corner link opened nothing.
    EXPECT_EQ(Calls(), (EventLog{"menu closed 1", "menu closed 1", "menu closed 1"}));
    HomePageAddress = HomePage;
    Open();
    EXPECT_EQ(menu->linkButton->visible, 1);
    EXPECT_EQ(menu->cornerLinkButton->visible, 1);
}

TEST_F(AOptionsWndTest, EveryTickKeepsTheGameScreenPresenting)
{
    Open();
    // Zeroed after the opening, so the 1 below must come from the menu's own update.
    game->present = 0;
    menu->Update(30);
    EXPECT_EQ(game->present, 1);
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
