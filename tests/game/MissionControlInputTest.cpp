/*
 * Checks who receives keys, mouse events and characters on the game screen, and in what order: the
 * hosted editor or play field, the screen's own controls, and the shell. The tests start a game on
 * level 0, feed events straight into the screen's handlers and compare what a FakeEditor,
 * ProbeField or CharProbe logged with an expected list. Typed words are checked on the hero and
 * the field instead, because that is where their effects show.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/controls/OClipButton.h"
#include "engine/controls/OClipControl.h"
#include "platform/VirtualKeys.h"
#include "tests/game/MissionControlFixture.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// A focused control of the game screen: where characters go on, they arrive here.
struct CharProbe : OClipControl {
    explicit CharProbe(EventLog* log) : log(log)
    {
        AddLooks(*this, 1, 10, 10);
        x = 300;
        y = 500;
        focused = 1;
    }
    void OnChar(int ch, int) override { log->push_back(std::string("char ") + static_cast<char>(ch)); }
    // Points at a log local to the test, so no character may be sent to this control once the test
    // body has returned.
    EventLog* log;
};

// A button of the game screen at (300, 300).
OClipButton* AddButton(OEngine& screen)
{
    // A press at (305, 305) lands on this button and one at (100, 200) misses it, which lets the
    // tests tell the two kinds of press apart.
    auto* button = new OClipButton();
    AddLooks(*button, 3, 20, 20);
    button->x = 300;
    button->y = 300;
    screen.AddControl(button);
    return button;
}

using InputTest = MissionControlTest;

TEST_F(InputTest, TheEditorGetsKeysMouseAndButtonsBeforeTheShell)
{
    MissionControl& g = StartGame({0});
    g.editMode = 1;
    g.NewGame();
    AddButton(g);
    // Drops the "open ''" entry logged by the editor's maker, so that the list below holds input
    // alone.
    FakeEditor::log.clear();

    g.OnKeyDown(VK_LEFT, 1);
    g.OnKeyUp(VK_LEFT, 1);
    g.OnMouseMove(100, 200);
    g.OnLButtonDown(100, 200);
    g.OnLButtonUp(100, 200);
    g.OnLButtonDown(305, 305);
    g.OnLButtonUp(305, 305);
    g.OnRButtonDown(100, 200);  // the right button is the shell's alone
    g.OnKeyDown(VK_ESCAPE, 0);  // and then opens the main menu
    // A left press logs twice: first its position, then the OnButton call, which gets null when no
    // button was hit. So (100, 200) gives "no button" and (305, 305) gives "button". A release
    // logs once.
    EXPECT_EQ(FakeEditor::log, (EventLog{"key 37", "key up 37", "move 100 200", "down 100 200", "no button",
                                         "up 100 200", "down 305 305", "button", "up 305 305", "key 27"}));
    EXPECT_EQ(Opened(), EventLog{"options"});
}

TEST_F(InputTest, ThePlayFieldGetsInputFirstAndAPausedGameResumesAfterIt)
{
    MissionControl& g = StartGame({0});
    EventLog log;
    ProbeTheField(log);
    AddButton(g);

    g.Pause();
    ASSERT_EQ(g.paused, 1);
    // The key that lifts the pause is not swallowed: it still reaches the field, as the first
    // entry of the log below.
    g.OnKeyDown(VK_RIGHT, 0);
    EXPECT_EQ(g.paused, 0);
    g.OnKeyUp(VK_RIGHT, 0);
    g.OnMouseMove(150, 200);
    g.OnLButtonDown(305, 305);
    g.OnLButtonUp(305, 305);
    g.OnRButtonDown(150, 200);
    EXPECT_EQ(log, (EventLog{"field key 39", "field key up 39", "field move 150", "field down 305", "field button",
                             "field up 305"}));
    EXPECT_EQ(g.paused, 1);  // the right button paused the game
    EXPECT_EQ(g.battleField->levelFinished, 0);
}

TEST_F(InputTest, TypedWordsActOnThePlayFieldOnlyWhenWholeAtTheEndOfTheBuffer)
{
    const struct {
        const char* typed;
        const char* effect;  // "" for none
    } cases[] = {
        {"wyv", "invulnerable"}, {"qeh", "speed-up"},     {"zix", "blood"}, {"pul", "ammo"},
        {"wyXwyv", "invulnerable"}, {"wyXv", ""},         {"WYV", ""},      {"qe", ""},
        {"pulpul", "ammo twice"},
    };
    MissionControl& g = StartGame({0});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        g.NewGame();  // a fresh field and hero
        // Taken again in each round, because NewGame replaces the field together with its hero.
        PackMan& hero = *g.battleField->hero;
        const std::string typed = std::string("aaa") + c.typed;  // words typed before do not count
        for (char ch : typed)
            g.OnChar(ch, 0);
        const std::string effect = c.effect;
        // Both sides are truth values, so a word must bring its own effect and none of the others.
        EXPECT_EQ(hero.invulnerableTimer == 5000000, effect == "invulnerable");
        EXPECT_EQ(hero.speedUp == 1 && hero.speedTimer == 50000 && hero.speedFactor == 2, effect == "speed-up");
        EXPECT_EQ(g.battleField->bloodEffect, effect == "blood" ? 1 : 0);
        // Each "pul" adds 3000 to the starting 50: one gives 3050, and "pulpul" counts at its
        // third and sixth letters, giving 50 + 6000 = 6050.
        EXPECT_EQ(hero.ammo, effect == "ammo" ? 3050 : effect == "ammo twice" ? 6050 : 50);
    }
}

TEST_F(InputTest, CharactersReachTheFocusedControlAndTypedWordsNeedAPlayField)
{
    MissionControl& g = StartGame({0});
    EventLog log;
    g.AddControl(new CharProbe(&log));
    g.OnChar('w', 0);
    g.OnChar('y', 0);
    g.OnChar('v', 0);
    EXPECT_EQ(g.battleField->hero->invulnerableTimer, 5000000);
    EXPECT_EQ(log, (EventLog{"char w", "char y", "char v"}));
    EXPECT_EQ(g.cheatBuffer, "wyv");

    // The editor takes the place of the play field while the control stays on the screen, so "pul"
    // still arrives there as characters.
    g.editMode = 1;
    g.NewGame();
    log.clear();
    for (char ch : std::string("pul"))
        g.OnChar(ch, 0);
    EXPECT_EQ(g.battleField, nullptr);
    EXPECT_EQ(log, (EventLog{"char p", "char u", "char l"}));
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
