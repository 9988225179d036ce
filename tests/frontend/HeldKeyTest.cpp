// A key held down while a screen opens is held there, not pressed: the
// desktop's auto-repeat of it closes and clicks nothing (the statistics a
// walk into the exit opens stay up), and a new press does. A key pressed on
// the screen keeps its repeat.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/controls/OClipButton.h"
#include "engine/controls/OClipEdit.h"
#include "frontend/AGameOverWnd.h"
#include "frontend/AOptionsWnd.h"
#include "platform/VirtualKeys.h"
#include "tests/frontend/MainWindowFixture.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

class HeldKeyTest : public MainWindowTest {
public:
    static AOptionsWnd& Menu() { return *static_cast<AOptionsWnd*>(OptionsScreen); }

    // The menu's selection on a control, as the arrows would put it there.
    static void Select(const OClipControl* control)
    {
        const auto& controls = Menu().controls;
        Menu().selected = static_cast<int>(std::find(controls.begin(), controls.end(), control) - controls.begin());
    }
    void Press(int key) { window.OnKeyDown(key, 0); }
    // One auto-repeat of a held key and the character it types, then a tick.
    void Repeat(int key, int ch)
    {
        window.OnKeyRepeat(key, 0);
        if (ch)
            window.OnCharRepeat(ch, 0);
        window.OnTick(30);
    }
    // New game from the menu: play begins.
    void Play()
    {
        Select(Menu().newGameButton);
        Press(VK_RETURN);
        window.OnKeyUp(VK_RETURN, 0);
        window.OnTick(30);
        window.OnTick(30);
        ASSERT_EQ(CurrentScreen, GameScreen);
    }

protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(PlaysInAWindow());
        ASSERT_NO_FATAL_FAILURE(Create());
        window.OnKeyDown('A', 0);  // the intro ends
        window.OnKeyUp('A', 0);
        ASSERT_EQ(CurrentScreen, OptionsScreen);
    }
};

struct HeldCase {
    const char* name;
    int key;  // held from before the dialog opens
    int ch;   // the character its repeats type, or 0
    // From the menu: presses the key where play or the menu stands and
    // opens the dialog with it held, as the game and the menu do.
    std::function<void(HeldKeyTest&)> holdAndOpen;
    OEngine** dialog;
};

const HeldCase heldCases[] = {
    {"statistics after a walk into the exit", VK_RIGHT, 0,
     [](HeldKeyTest& t) {
         t.Play();
         t.Press(VK_RIGHT);
         OpenStatistics(61000, 3, 1, 20, 500);  // the level end of a tick
     },
     &StatisticsScreen},
    {"game over while firing", VK_SPACE, ' ',
     [](HeldKeyTest& t) {
         t.Play();
         t.Press(VK_SPACE);
         OpenGameOver();
     },
     &GameOverScreen},
    {"slide show from the menu", VK_RETURN, '\r',
     [](HeldKeyTest& t) {
         HeldKeyTest::Select(HeldKeyTest::Menu().comicsButton);
         t.Press(VK_RETURN);
     },
     &ComicsScreen},
};

// In one run of the program, each case from the menu.
TEST_F(HeldKeyTest, ARepeatOfAKeyHeldIntoADialogLeavesItOpenAndANewPressClosesIt)
{
    for (const HeldCase& c : heldCases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(c.holdAndOpen(*this));
        ASSERT_EQ(CurrentScreen, *c.dialog);
        for (int i = 0; i < 10; ++i) {
            Repeat(c.key, c.ch);
            ASSERT_EQ(CurrentScreen, *c.dialog) << "closed by the repeat of a key held before it opened";
        }

        window.OnKeyUp(c.key, 0);
        Press(c.key);
        EXPECT_NE(CurrentScreen, *c.dialog);
        window.OnKeyUp(c.key, 0);
        if (CurrentScreen == GameScreen)
            Press(VK_ESCAPE);  // the menu again
        window.OnKeyUp(VK_ESCAPE, 0);
        ASSERT_EQ(CurrentScreen, OptionsScreen);
    }
}

// A letter held while a game over with a place in the top 10 opens types
// nothing into the name; pressed there, it types, and its repeats too.
TEST_F(HeldKeyTest, ALetterHeldIntoTheNameEntryTypesNothing)
{
    ASSERT_NO_FATAL_FAILURE(Play());
    GameScreen->score = 500;
    Press('A');
    OpenGameOver();
    ASSERT_EQ(CurrentScreen, GameOverScreen);
    const OClipEdit* name = static_cast<AGameOverWnd*>(GameOverScreen)->nameEdit;
    ASSERT_NE(name, nullptr);
    const std::string offered = name->text;
    for (int i = 0; i < 10; ++i)
        Repeat('A', 'a');
    EXPECT_EQ(name->text, offered);

    window.OnKeyUp('A', 0);
    Press('A');
    window.OnChar('a', 0);
    Repeat('A', 'a');
    EXPECT_EQ(name->text.size(), offered.size() + 2);
    EXPECT_EQ(CurrentScreen, GameOverScreen);
}

// Held Down walks the menu's selection on, one control a repeat.
TEST_F(HeldKeyTest, AKeyPressedOnTheScreenKeepsItsRepeat)
{
    Select(Menu().newGameButton);
    Press(VK_DOWN);
    const int afterPress = Menu().selected;
    Repeat(VK_DOWN, 0);
    Repeat(VK_DOWN, 0);
    EXPECT_EQ(CurrentScreen, OptionsScreen);
    EXPECT_GT(Menu().selected, afterPress + 1);
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
