// Every way out of the level editor, in the whole program: a way that leaves
// it asks the editor's "Are you sure?" while a painted cell is unsaved; no
// keeps the editor and its board, yes goes on. Ways back to the editor that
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
#include "frontend/AOptionsWnd.h"
#include "frontend/ARestartWnd.h"
#include "uikit/BackgroundClipIndex.h"
#include "game/CellCode.h"
#include "game/MissionControl.h"
#include "platform/PlatformWindow.h"
#include "platform/VirtualKeys.h"
#include "tests/frontend/MainWindowFixture.h"

namespace {

// The board cell painted, and its middle on the screen at zoom 2.
constexpr int PaintedColumn = 2;
constexpr int PaintedRow = 2;
constexpr int PaintedX = 4 + 24 * PaintedColumn + 12;
constexpr int PaintedY = 19 + 24 * PaintedRow + 12;

enum class Edits { None, AnsweredNo, AnsweredYes };

class EditorOpenTest;

struct WayOut {
    const char* name;
    // From the editor, the player's steps up to where the editor is left.
    std::function<void(EditorOpenTest&)> take;
    // The command's own question answered yes, after the editor's.
    std::function<void(EditorOpenTest&)> confirm;
    bool leaves;
    bool quits;  // the window closes
    // After the steps were taken (and a yes given) and a few ticks.
    std::function<bool(const MissionControl&)> carriedOut;
};

void PrintTo(const WayOut& way, std::ostream* os) { *os << way.name; }

// The program started in a window, the main menu's level editor opened on
// the empty custom set.
class EditorOpenTest : public MainWindowTest {
public:
    static MissionControl& Game() { return *static_cast<MissionControl*>(GameScreen); }
    static AOptionsWnd& Menu() { return *static_cast<AOptionsWnd*>(OptionsScreen); }
    static EditField* Editor() { return dynamic_cast<EditField*>(Game().editField); }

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

const auto noConfirmation = [](EditorOpenTest&) {};

const WayOut waysOut[] = {
    {"NewGame",
     [](EditorOpenTest& t) {
         t.OpenMenu();
         t.Click(OptionsScreen, t.Menu().newGameButton);
     },
     noConfirmation, true, false, [](const MissionControl& g) { return g.mode == MissionMode::Game && g.battleField; }},
    {"Demo",
     [](EditorOpenTest& t) {
         t.OpenMenu();
         t.Click(OptionsScreen, t.Menu().demoButton);
     },
     noConfirmation, true, false, [](const MissionControl& g) { return g.attractMode && g.battleField; }},
    // OK with the custom box changed.
    {"Restart",
     [](EditorOpenTest& t) {
         t.OpenMenu();
         t.Click(OptionsScreen, t.Menu().customBox);
         t.Click(OptionsScreen, t.Menu().resumeButton);
     },
     [](EditorOpenTest& t) { t.Confirm(RestartScreen, static_cast<ARestartWnd*>(RestartScreen)->yesButton); }, true,
     false, [](const MissionControl& g) { return g.mode == MissionMode::Game && g.battleField; }},
    {"Exit",
     [](EditorOpenTest& t) {
         t.OpenMenu();
         t.Click(OptionsScreen, t.Menu().exitButton);
     },
     [](EditorOpenTest& t) { t.Confirm(ExitScreen, static_cast<AExitWnd*>(ExitScreen)->yesButton); }, true, true,
     nullptr},
    {"WindowClose", [](EditorOpenTest& t) { t.CloseTheWindow(); }, noConfirmation, true, true, nullptr},
    {"WindowCloseOverTheMenu",
     [](EditorOpenTest& t) {
         t.OpenMenu();
         t.CloseTheWindow();
     },
     noConfirmation, true, true, nullptr},
    // Back to the editor without leaving it.
    {"EscapeTwice",
     [](EditorOpenTest& t) {
         t.OpenMenu();
         t.Key(VK_ESCAPE);
     },
     noConfirmation, false, false, nullptr},
    {"Ok",
     [](EditorOpenTest& t) {
         t.OpenMenu();
         t.Click(OptionsScreen, t.Menu().resumeButton);
     },
     noConfirmation, false, false, nullptr},
    {"LevelEditor",
     [](EditorOpenTest& t) {
         t.OpenMenu();
         t.Click(OptionsScreen, t.Menu().editorButton);
     },
     noConfirmation, false, false, nullptr},
};

using Case = std::tuple<WayOut, Edits>;

// Every way without edits and with them; a way that does not leave asks no
// question to answer.
std::vector<Case> Cases()
{
    std::vector<Case> cases;
    for (const WayOut& way : waysOut) {
        cases.emplace_back(way, Edits::None);
        cases.emplace_back(way, Edits::AnsweredNo);
        if (way.leaves)
            cases.emplace_back(way, Edits::AnsweredYes);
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
    }
    return way.name;
}

TEST_P(LeavingTheEditorTest, AsksOnlyWhenUnsavedEditsWouldBeLost)
{
    const WayOut& way = std::get<0>(GetParam());
    const Edits edits = std::get<1>(GetParam());
    EditField* editor = Editor();
    if (edits != Edits::None) {
        ASSERT_NO_FATAL_FAILURE(PaintACell());
    }
    const int painted = editor->CodeAt(PaintedColumn, PaintedRow);

    ASSERT_NO_FATAL_FAILURE(way.take(*this));

    const bool asks = way.leaves && edits != Edits::None;
    ASSERT_EQ(CurrentScreen == DiscardEditsScreen, asks);
    if (asks) {
        auto* box = static_cast<ADiscardEditsWnd*>(DiscardEditsScreen);
        EXPECT_EQ(box->TitleIndex(), BackgroundClipIndex::AreYouSureTitle);
        EXPECT_EQ(box->dim, DiscardEditsScreen->below == GameScreen);
        Click(box, edits == Edits::AnsweredYes ? box->yesButton : box->noButton);
        EXPECT_NE(CurrentScreen, DiscardEditsScreen);
    }

    if (way.leaves && edits != Edits::AnsweredNo) {
        ASSERT_NO_FATAL_FAILURE(way.confirm(*this));
        if (way.quits) {
            // At once, or at the next tick after a question.
            if (PlatformIsWindow(window.hwnd))
                Ticks(1);
            EXPECT_FALSE(PlatformIsWindow(window.hwnd));
            return;
        }
        Ticks(3);
        EXPECT_EQ(Game().editField, nullptr);
        EXPECT_TRUE(way.carriedOut(Game()));
        return;
    }
    // Still in the editor, on the same board, the window open; the menu is
    // left with Esc.
    EXPECT_EQ(QuitRequested, 0);
    if (CurrentScreen == OptionsScreen)
        Key(VK_ESCAPE);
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

// A second close while the question shows waits for its answer; its yes
// ends the program at the next tick.
TEST_F(EditorOpenTest, ASecondCloseWaitsForTheQuestionAndYesClosesTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(PaintACell());
    CloseTheWindow();
    ASSERT_EQ(CurrentScreen, DiscardEditsScreen);
    CloseTheWindow();
    EXPECT_EQ(CurrentScreen, DiscardEditsScreen);
    EXPECT_EQ(DiscardEditsScreen->below, GameScreen);
    EXPECT_TRUE(PlatformIsWindow(window.hwnd));

    Key(VK_RETURN);  // yes, the first button
    EXPECT_EQ(CurrentScreen, GameScreen);
    EXPECT_TRUE(PlatformIsWindow(window.hwnd));
    Ticks(1);
    EXPECT_FALSE(PlatformIsWindow(window.hwnd));
}

}  // namespace
