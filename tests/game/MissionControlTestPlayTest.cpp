/*
 * Checks the round trip from the level editor into a test play and back, with a fake editor in
 * place of the real one. Each test leaves a request and a file name on the editor, and the next
 * Tick acts on it by either building a battle field or reopening the editor. The tests then
 * compare the mode, the fake editor's shared log and what the game keeps outside the test play.
 * That log is static, so it is cleared before the part a test compares.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/base/GameFiles.h"
#include "engine/controls/OClipButton.h"
#include "game/AClipNum.h"
#include "tests/game/MissionControlFixture.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

class TestPlayTest : public MissionControlTest {
protected:
    // The editor open on a board that was just saved as file, asking for a
    // test play.
    MissionControl& EditorAsksToTest(const std::string& file)
    {
        MissionControl& g = StartGame({0, 1});
        // NewGame opens the editor only because this is set first; without it an ordinary game
        // starts.
        g.editMode = 1;
        g.NewGame();
        FakeEditor* editor = Editor();
        // A gtest ASSERT needs a void function, so this helper, which returns a reference, uses
        // EXPECT.
        EXPECT_NE(editor, nullptr);
        editor->fileName = file;
        editor->testPlayRequested = 1;
        // Drops the entries from opening the editor, so a later comparison sees only the return
        // from the test play.
        FakeEditor::log.clear();
        return g;
    }

    // True only when every digit is invisible, so a false result means at least one digit shows.
    static bool Hidden(const AClipNum& display)
    {
        for (const OClip* place : display.digitClips) {
            if (place->visible)
                return false;
        }
        return true;
    }
};

TEST_F(TestPlayTest, TheSavedLevelPlaysAndEachEndReturnsToTheEditorLeavingTheGameAsItWas)
{
    const struct {
        const char* name;
        std::function<void()> end;
    } ends[] = {
        {"finished", [this] { FinishLevel(); }},
        {"last life lost", [this] { LoseLastLife(); }},
        {"back button",
         [this] {
             // Press and release at the same point make one click. It already marks the level
             // finished, and the following Tick acts on that.
             game->OnLButtonDown(730, 5);
             game->OnLButtonUp(730, 5);
             EXPECT_EQ(game->battleField->levelFinished, 1);
             Tick();
         }},
    };
    for (const auto& e : ends) {
        SCOPED_TRACE(e.name);
        WriteFlowLevel("custom", 2);
        MissionControl& g = EditorAsksToTest("custom/lev0002.cfg");
        // Set before the snapshots below, and different from the field's 44, so a score carried
        // over from the test play would show up as something other than 321.
        g.score = 321;
        const std::string saved = g.savedGame.SaveToText();
        const std::string file = player.Read("zorblat2/Zorblat2.dat");
        // Two empty texts would compare equal at the end and prove nothing.
        ASSERT_FALSE(file.empty());
        Opened().clear();

        Tick();
        EXPECT_EQ(g.testPlay, 1);
        EXPECT_EQ(g.mode, MissionMode::Game);
        EXPECT_EQ(g.editField, nullptr);
        EXPECT_EQ(FakeEditor::alive, 0);
        ASSERT_NE(g.battleField, nullptr);
        EXPECT_TRUE(g.battleField->IsLoaded());
        EXPECT_EQ(g.battleField->mode, DemoMode::Off);
        EXPECT_EQ(g.levelPath, "custom/lev0002.cfg");
        EXPECT_EQ(g.levelSet, "custom");
        EXPECT_EQ(g.backButton->visible, 1);
        EXPECT_TRUE(Hidden(*g.levelNumber));

        // Points earned in the test play: adding them to the game would give 365 instead of 321.
        g.battleField->score = 44;
        e.end();
        EXPECT_EQ(g.mode, MissionMode::Editor);
        EXPECT_EQ(g.testPlay, 0);
        EXPECT_EQ(g.battleField, nullptr);
        // Compares the whole log, so a second opening or another file fails too.
        EXPECT_EQ(FakeEditor::log, EventLog{"open 'custom/lev0002.cfg'"});
        EXPECT_EQ(g.backButton->visible, 0);
        EXPECT_TRUE(Hidden(*g.levelNumber));
        EXPECT_EQ(g.endState, GameEndState::Playing);
        // No bonus, statistics, game over or saved game.
        EXPECT_EQ(g.score, 321);
        EXPECT_EQ(g.savedGame.SaveToText(), saved);
        // The message is evaluated only on failure, when the list has a front element.
        EXPECT_TRUE(Opened().empty()) << Opened().front();
        EXPECT_EQ(player.Read("zorblat2/Zorblat2.dat"), file);
        // Ends this round's game so that the next end starts from a new one.
        game = nullptr;
        screen.reset();
    }
}

TEST_F(TestPlayTest, ANewGameDuringTestPlayIsAnOrdinaryGameUnlessTheEditorIsAskedFor)
{
    WriteFlowLevel("custom", 0);
    MissionControl& g = EditorAsksToTest("custom/lev0000.cfg");
    Tick();
    ASSERT_EQ(g.testPlay, 1);
    // The editor is not asked for here, so this leaves the test play for the first ordinary level.
    g.NewGame();
    EXPECT_EQ(g.testPlay, 0);
    EXPECT_EQ(g.mode, MissionMode::Game);
    EXPECT_EQ(g.levelPath, "levels/lev0000.cfg");
    EXPECT_EQ(g.backButton->visible, 0);
    EXPECT_FALSE(Hidden(*g.levelNumber));
    EXPECT_EQ(FakeEditor::alive, 0);
    FinishLevel();
    EXPECT_EQ(g.mode, MissionMode::Game);  // its levels do not return to the editor
    EXPECT_EQ(g.levelPath, "levels/lev0001.cfg");
    // The one entry comes from the level just finished; the abandoned test play added none.
    EXPECT_EQ(Statistics().size(), 1u);

    g.editMode = 1;
    g.NewGame();
    // The earlier editor was gone once the test play ran, so the request goes on the newly opened
    // one.
    Editor()->fileName = "custom/lev0000.cfg";
    Editor()->testPlayRequested = 1;
    Tick();
    ASSERT_EQ(g.testPlay, 1);
    FakeEditor::log.clear();
    g.editMode = 1;  // the menu's editor button: back to the board just tested
    g.NewGame();
    EXPECT_EQ(g.mode, MissionMode::Editor);
    EXPECT_EQ(FakeEditor::log, EventLog{"open 'custom/lev0000.cfg'"});
    EXPECT_EQ(g.battleField, nullptr);
}

TEST_F(TestPlayTest, ALevelThatCannotBePlayedBringsTheEditorBackWithAMessage)
{
    const struct {
        const char* name;
        bool write;
    } cases[] = {{"refused by the map", true}, {"missing", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case writes lev0003.cfg, which would still be there for the "missing" case
        // without this.
        std::filesystem::remove_all(GameFiles::PathOf("custom"));
        if (c.write)
            WriteFlowLevel("custom", 3, FlowRaggedGrid());
        MissionControl& g = EditorAsksToTest("custom/lev0003.cfg");
        // Capture covers just the Tick that tries the level, and must be ended by
        // GetCapturedStderr before the next case starts another.
        testing::internal::CaptureStderr();
        Tick();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("This level cannot be played."), std::string::npos) << said;
        EXPECT_EQ(g.mode, MissionMode::Editor);
        EXPECT_EQ(g.testPlay, 0);
        EXPECT_EQ(g.battleField, nullptr);
        EXPECT_EQ(FakeEditor::log, EventLog{"open 'custom/lev0003.cfg'"});
        // A request still set would make the next Tick try the same unplayable level again.
        EXPECT_EQ(Editor()->testPlayRequested, 0);
        EXPECT_TRUE(Exits().empty());
        game = nullptr;
        screen.reset();
    }
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
