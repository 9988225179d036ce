// Every way out of the level editor's board, in the whole program: a way
// that leaves the editor, or puts another board in its place, asks one
// question, "Lose unsaved changes?", while a painted cell is unsaved, drawn
// over whatever shows with that hidden; no keeps the editor, its board and
// the menu as they stood, yes goes on without a second question. A close of
// the window during any question is not lost. Ways back to the editor that
// do not leave it never ask.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "editor/EditField.h"
#include "engine/clip/OClip.h"
#include "engine/controls/OClipButton.h"
#include "engine/controls/OClipCheckBox.h"
#include "frontend/ADiscardEditsWnd.h"
#include "frontend/AExitWnd.h"
#include "frontend/AHelpPageWnd.h"
#include "frontend/AOptionsWnd.h"
#include "frontend/ARestartWnd.h"
#include "uikit/BackgroundClipIndex.h"
#include "uikit/BackgroundClips.h"
#include "game/CellCode.h"
#include "game/MissionControl.h"
#include "platform/PlatformWindow.h"
#include "platform/VirtualKeys.h"
#include "tests/frontend/MainWindowFixture.h"
#include "tests/support/FlowDataSet.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// The board cell painted, and its middle on the screen at zoom 2.
constexpr int PaintedColumn = 2;
constexpr int PaintedRow = 2;
constexpr int PaintedX = 4 + 24 * PaintedColumn + 12;
constexpr int PaintedY = 19 + 24 * PaintedRow + 12;

enum class Edits {
    None,
    AnsweredNo,
    AnsweredYes,
    // The window closed while the question shows, then yes.
    ClosedDuringTheQuestion,
};

class EditorOpenTest;

struct WayOut {
    const char* name;
    // From the editor, the player's steps up to the screen where the way
    // out is chosen, then the choice.
    std::function<void(EditorOpenTest&)> reach;
    std::function<void(EditorOpenTest&)> choose;
    // The command's own question (exit, restart), asked without edits.
    OEngine** ownQuestion;
    std::function<void(EditorOpenTest&)> confirm;
    bool leaves;  // the editor, or its board
    bool quits;   // the window closes
    // After the steps were taken (and a yes given) and a few ticks.
    std::function<bool(const MissionControl&)> carriedOut;
    // The cases tried; one close during the question per kind of way.
    std::vector<Edits> tried;
};

void PrintTo(const WayOut& way, std::ostream* os) { *os << way.name; }

// The program started in a window, the main menu's level editor opened on
// the empty custom set.
class EditorOpenTest : public MainWindowTest {
public:
    static MissionControl& Game() { return *static_cast<MissionControl*>(GameScreen); }
    static AOptionsWnd& Menu() { return *static_cast<AOptionsWnd*>(OptionsScreen); }
    static EditField* Editor() { return dynamic_cast<EditField*>(Game().editField); }
    static ADiscardEditsWnd& Question() { return *static_cast<ADiscardEditsWnd*>(DiscardEditsScreen); }

    // A press and release at the middle of a control of the screen, as the
    // window hands them on.
    void Click(const OEngine* screen, const OClip* control)
    {
        const int x = screen->originX + static_cast<int>(control->x) + control->width / 2;
        const int y = screen->originY + static_cast<int>(control->y) + control->height / 2;
        window.OnLButtonDown(x, y);
        window.OnLButtonUp(x, y);
    }
    void Key(int key)
    {
        window.OnKeyDown(key, 0);
        window.OnKeyUp(key, 0);
    }
    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            window.OnTick(30);
    }
    void OpenMenu()
    {
        Key(VK_ESCAPE);
        ASSERT_EQ(CurrentScreen, OptionsScreen);
    }
    // Yes on a confirmation of the menu (exit, restart).
    void Confirm(OEngine* box, OClipButton* yes)
    {
        ASSERT_EQ(CurrentScreen, box);
        Click(box, yes);
    }
    // The window manager's close, as the desktop sends it.
    void CloseTheWindow() { WindowProc(window.hwnd, WM_SYSCOMMAND, SC_CLOSE, 0); }

    void PaintACell()
    {
        window.OnLButtonDown(PaintedX, PaintedY);
        window.OnLButtonUp(PaintedX, PaintedY);
        ASSERT_NE(Editor()->CodeAt(PaintedColumn, PaintedRow), CellCode::Floor);
        ASSERT_TRUE(Game().HasUnsavedEdits());
    }
    // The editor's question shows, in its own words, over the screen; a
    // dialog there is hidden under it.
    void ExpectTheQuestionOver(OEngine* screen)
    {
        ASSERT_EQ(CurrentScreen, DiscardEditsScreen);
        EXPECT_EQ(DiscardEditsScreen->below, screen);
        ASSERT_NE(Question().title, nullptr);
        EXPECT_EQ(Question().title->width, BackgroundClips[BackgroundClipIndex::DiscardEditsTitle]->width);
        EXPECT_EQ(Question().dim, screen == GameScreen);
        if (screen == GameScreen)
            return;
        for (const OClipControl* control : screen->controls)
            EXPECT_FALSE(control->visible) << "a control of the dialog beneath shows through";
    }
    // Help and the menu closed again.
    void BackToTheEditor()
    {
        if (CurrentScreen == HelpScreen)
            Click(HelpScreen, static_cast<AHelpPageWnd*>(HelpScreen)->okControl);
        if (CurrentScreen == OptionsScreen)
            Key(VK_ESCAPE);
    }

protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(PlaysInAWindow());
        ASSERT_NO_FATAL_FAILURE(Create());
        Key('A');  // the intro ends
        ASSERT_EQ(CurrentScreen, OptionsScreen);
        Click(OptionsScreen, Menu().editorButton);
        Ticks(2);
        ASSERT_NE(Editor(), nullptr);
        ASSERT_EQ(CurrentScreen, GameScreen);
        ASSERT_FALSE(Game().HasUnsavedEdits());
    }
};

class LeavingTheEditorTest : public EditorOpenTest,
                             public ::testing::WithParamInterface<std::tuple<WayOut, Edits>> {};

const auto nothing = [](EditorOpenTest&) {};
const auto openMenu = [](EditorOpenTest& t) { t.OpenMenu(); };
const auto closeTheWindow = [](EditorOpenTest& t) { t.CloseTheWindow(); };
const auto playsAGame = [](const MissionControl& g) {
    return !g.editField && g.mode == MissionMode::Game && g.battleField;
};
const auto click = [](OClipButton* AOptionsWnd::*button) {
    return [button](EditorOpenTest& t) { t.Click(OptionsScreen, t.Menu().*button); };
};
// The editor's own commands that put another board in place of this one.
const auto clickInTheEditor = [](OClipButton* EditField::*button) {
    return [button](EditorOpenTest& t) { t.Click(GameScreen, t.Editor()->*button); };
};
// Two levels of the custom set on disk, for the editor's new board to go to.
const auto writeTwoLevels = [](EditorOpenTest&) {
    WriteFlowLevel("custom", 0);
    WriteFlowLevel("custom", 1);
};
// The editor shows the board named, as it stands on disk.
const auto shows = [](const char* fileName) {
    return [fileName](const MissionControl& g) {
        return g.mode == MissionMode::Editor && g.editField && g.editField->fileName == fileName &&
               !g.editField->HasUnsavedChanges();
    };
};

const std::vector<Edits> everyCase = {Edits::None, Edits::AnsweredNo, Edits::AnsweredYes,
                                      Edits::ClosedDuringTheQuestion};
const std::vector<Edits> answered = {Edits::None, Edits::AnsweredNo, Edits::AnsweredYes};
// Without edits and answered yes, a close over a dialog is a close.
const std::vector<Edits> overADialog = {Edits::AnsweredNo, Edits::ClosedDuringTheQuestion};
const std::vector<Edits> staying = {Edits::None, Edits::AnsweredNo};

const WayOut waysOut[] = {
    {"NewGame", openMenu, click(&AOptionsWnd::newGameButton), nullptr, nothing, true, false, playsAGame, everyCase},
    {"Demo", openMenu, click(&AOptionsWnd::demoButton), nullptr, nothing, true, false,
     [](const MissionControl& g) { return !g.editField && g.attractMode && g.battleField; }, answered},
    // OK with the custom box changed.
    {"Restart",
     [](EditorOpenTest& t) {
         t.OpenMenu();
         t.Click(OptionsScreen, t.Menu().customBox);
     },
     click(&AOptionsWnd::resumeButton), &RestartScreen,
     [](EditorOpenTest& t) { t.Confirm(RestartScreen, static_cast<ARestartWnd*>(RestartScreen)->yesButton); }, true,
     false, playsAGame, everyCase},
    {"Exit", openMenu, click(&AOptionsWnd::exitButton), &ExitScreen,
     [](EditorOpenTest& t) { t.Confirm(ExitScreen, static_cast<AExitWnd*>(ExitScreen)->yesButton); }, true, true,
     nullptr, everyCase},
    // Closed again during its own question: the second close waits too.
    {"WindowClose", nothing, closeTheWindow, nullptr, nothing, true, true, nullptr, everyCase},
    {"WindowCloseOverTheMenu", openMenu, closeTheWindow, nullptr, nothing, true, true, nullptr,
     {Edits::AnsweredNo, Edits::AnsweredYes}},
    {"WindowCloseOverTheHelp",
     [](EditorOpenTest& t) {
         t.Key(VK_F1);
         ASSERT_EQ(CurrentScreen, HelpScreen);
     },
     closeTheWindow, nullptr, nothing, true, true, nullptr, overADialog},
    // Another board in place of the new one: the editor's new and its way
    // through the custom set (from a new board, next opens the first level
    // and previous the last).
    {"EditorsNew", nothing, clickInTheEditor(&EditField::newButton), nullptr, nothing, true, false, shows(""),
     everyCase},
    {"EditorsFirst", writeTwoLevels, clickInTheEditor(&EditField::firstButton), nullptr, nothing, true, false,
     shows("custom/lev0000.cfg"), answered},
    {"EditorsPrevious", writeTwoLevels, clickInTheEditor(&EditField::previousButton), nullptr, nothing, true, false,
     shows("custom/lev0001.cfg"), answered},
    {"EditorsNext", writeTwoLevels, clickInTheEditor(&EditField::nextButton), nullptr, nothing, true, false,
     shows("custom/lev0000.cfg"), answered},
    {"EditorsLast", writeTwoLevels, clickInTheEditor(&EditField::lastButton), nullptr, nothing, true, false,
     shows("custom/lev0001.cfg"), answered},
    // Back to the editor without leaving it.
    {"EscapeTwice", openMenu, [](EditorOpenTest& t) { t.Key(VK_ESCAPE); }, nullptr, nothing, false, false, nullptr,
     staying},
    {"Ok", openMenu, click(&AOptionsWnd::resumeButton), nullptr, nothing, false, false, nullptr, staying},
    {"LevelEditor", openMenu, click(&AOptionsWnd::editorButton), nullptr, nothing, false, false, nullptr, staying},
};

using Case = std::tuple<WayOut, Edits>;

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    for (const WayOut& way : waysOut) {
        for (Edits edits : way.tried)
            cases.emplace_back(way, edits);
    }
    return cases;
}

std::string NameOf(const Case& c)
{
    const WayOut& way = std::get<0>(c);
    switch (std::get<1>(c)) {
    case Edits::None:
        return std::string(way.name) + "WithoutEdits";
    case Edits::AnsweredNo:
        return std::string(way.name) + (way.leaves ? "EditedAnsweredNo" : "Edited");
    case Edits::AnsweredYes:
        return std::string(way.name) + "EditedAnsweredYes";
    case Edits::ClosedDuringTheQuestion:
        return std::string(way.name) + "EditedClosedDuringTheQuestion";
    }
    return way.name;
}

TEST_P(LeavingTheEditorTest, AsksOneQuestionOnlyWhenUnsavedEditsWouldBeLost)
{
    const WayOut& way = std::get<0>(GetParam());
    const Edits edits = std::get<1>(GetParam());
    EditField* editor = Editor();
    if (edits != Edits::None) {
        ASSERT_NO_FATAL_FAILURE(PaintACell());
    }
    const int painted = editor->CodeAt(PaintedColumn, PaintedRow);
    const uint8_t customMode = Game().customMode;

    ASSERT_NO_FATAL_FAILURE(way.reach(*this));
    // The screen the way is chosen on, as it stands then.
    OEngine* chosenOn = CurrentScreen;
    std::vector<bool> shown;
    for (const OClipControl* control : chosenOn->controls)
        shown.push_back(control->visible != 0);
    const uint8_t customTicked = Menu().customBox->checked;
    ASSERT_NO_FATAL_FAILURE(way.choose(*this));

    if (way.leaves && edits != Edits::None) {
        ASSERT_NO_FATAL_FAILURE(ExpectTheQuestionOver(chosenOn));
        if (edits == Edits::ClosedDuringTheQuestion) {
            CloseTheWindow();  // for another way out, or a second close
            EXPECT_EQ(CurrentScreen, DiscardEditsScreen);
            EXPECT_EQ(DiscardEditsScreen->below, chosenOn);
            EXPECT_TRUE(PlatformIsWindow(window.hwnd));
        }
        Click(DiscardEditsScreen, edits == Edits::AnsweredNo ? Question().noButton : Question().yesButton);
        // The one question: no other follows.
        EXPECT_NE(CurrentScreen, DiscardEditsScreen);
        EXPECT_NE(CurrentScreen, ExitScreen);
        EXPECT_NE(CurrentScreen, RestartScreen);
    } else if (way.leaves && way.ownQuestion) {
        ASSERT_EQ(CurrentScreen, *way.ownQuestion);
        ASSERT_NO_FATAL_FAILURE(way.confirm(*this));
    }

    if (way.leaves && edits != Edits::AnsweredNo) {
        if (way.quits || edits == Edits::ClosedDuringTheQuestion) {
            // At once, or at the next tick after a question.
            if (PlatformIsWindow(window.hwnd))
                Ticks(1);
            EXPECT_FALSE(PlatformIsWindow(window.hwnd));
            return;
        }
        Ticks(3);
        EXPECT_TRUE(way.carriedOut(Game()));
        return;
    }
    // Still in the editor, on the same board, the window open; the screen
    // the way was chosen on whole again, its options as they stood.
    EXPECT_EQ(QuitRequested, 0);
    if (way.leaves) {
        EXPECT_EQ(NewGameNeeded, 0);
        EXPECT_EQ(CurrentScreen, chosenOn);
        for (size_t i = 0; i < shown.size(); ++i)
            EXPECT_EQ(chosenOn->controls[i]->visible != 0, shown[i]) << "control " << i;
        EXPECT_EQ(Menu().customBox->checked, customTicked);
    }
    EXPECT_EQ(Game().customMode, customMode);
    BackToTheEditor();
    EXPECT_EQ(CurrentScreen, GameScreen);
    Ticks(3);
    EXPECT_EQ(Game().mode, MissionMode::Editor);
    ASSERT_EQ(Editor(), editor);
    EXPECT_EQ(editor->CodeAt(PaintedColumn, PaintedRow), painted);
    EXPECT_EQ(Game().HasUnsavedEdits(), edits != Edits::None);
    EXPECT_TRUE(PlatformIsWindow(window.hwnd));
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingTheEditorTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return NameOf(info.param); });

// The editor's own question (delete, shrink) is not a way out: a close
// during it asks over it, with it hidden; no comes back to it whole, and a
// close then a yes ends the program.
TEST_F(EditorOpenTest, ACloseDuringTheEditorsOwnQuestionAsksOverIt)
{
    ASSERT_NO_FATAL_FAILURE(PaintACell());
    Click(GameScreen, Editor()->shrinkRightButton);
    ASSERT_EQ(CurrentScreen, ClearTop10Screen);
    CloseTheWindow();
    ASSERT_NO_FATAL_FAILURE(ExpectTheQuestionOver(ClearTop10Screen));
    Click(DiscardEditsScreen, Question().noButton);
    ASSERT_EQ(CurrentScreen, ClearTop10Screen);
    for (const OClipControl* control : ClearTop10Screen->controls)
        EXPECT_TRUE(control->visible);
    CloseTheWindow();
    Click(DiscardEditsScreen, Question().yesButton);
    Ticks(1);
    EXPECT_FALSE(PlatformIsWindow(window.hwnd));
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
