/*
 * Drives attract mode, in which the game screen plays demos picked at random from the demo
 * directory. The tests write demo files first, start an ordinary game, and then enter attract
 * mode; finishing a level there picks the next demo. Demos that cannot be played are passed over,
 * and when none is left an ordinary new game takes over. Random states are set by hand where the
 * pick itself matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/base/Random.h"
#include "engine/controls/OClipButton.h"
#include "uikit/BackgroundClipIndex.h"
#include "platform/VirtualKeys.h"
#include "tests/game/MissionControlFixture.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

class AttractTest : public MissionControlTest {
protected:
    // Three demos of three levels, numbered with gaps.
    void WriteDemos()
    {
        // The gaps tell a pick among existing files from a pick by number: index 1 must mean demo
        // 3, not a missing demo 1.
        WriteFlowDemo(0, "levels/lev0000.cfg");
        WriteFlowDemo(3, "levels/lev0001.cfg");
        WriteFlowDemo(7, "levels/lev0002.cfg");
    }

    // How many copies of a shared picture the screen shows (entry i is 20 + i by 10).
    int Pictures(int entry) const
    {
        // The fixture gives the shared pictures different widths, so the size is enough to
        // recognise one.
        return static_cast<int>(std::count_if(game->clips.begin(), game->clips.end(),
                                              [entry](const OClip* c) { return c->width == 20 + entry && c->height == 10; }));
    }

    // The state expected once attract mode is left: screen and field both out of demo mode, no
    // overlay, and the first level loaded. A failed ASSERT returns only from this helper, so the
    // calling test carries on.
    void ExpectOrdinaryGame()
    {
        EXPECT_EQ(game->attractMode, 0);
        EXPECT_EQ(game->demoMode, DemoMode::Off);
        EXPECT_EQ(game->attractOverlay, nullptr);
        ASSERT_NE(game->battleField, nullptr);
        EXPECT_EQ(game->battleField->mode, DemoMode::Off);
        EXPECT_EQ(game->levelPath, "levels/lev0000.cfg");
    }
};

TEST_F(AttractTest, ADemoIsPickedAtRandomFromTheFilesThatExist)
{
    WriteDemos();
    MissionControl& g = StartGame({0, 1, 2});
    const char* levels[] = {"levels/lev0000.cfg", "levels/lev0001.cfg", "levels/lev0002.cfg"};
    std::set<std::string> played;
    for (uint32_t state : {1u, 1000u, 123456u, 0x7fff0000u, 99999u, 31337u, 0xdeadbeefu, 42u}) {
        Random::SetState(state);
        // Draws ahead and then restores the state, so that the pick inside EnterAttractMode sees
        // the same number.
        int r = Random::Next();
        Random::SetState(state);
        // The largest draw would scale to 3, one past the last of the three demos, so it counts as
        // 0. A draw of 16384 scales to about 1.5 and picks index 1.
        if (r == 32767)
            r = 0;
        const int index = static_cast<int>(r * (1.0 / 32767) * 3);
        g.EnterAttractMode(true);
        EXPECT_EQ(g.levelPath, levels[index]) << state;
        EXPECT_EQ(g.demoConfig->GetString("LevelName", ""), levels[index]);
        played.insert(g.levelPath);
        EXPECT_EQ(g.attractMode, 1);
        EXPECT_EQ(g.mode, MissionMode::Game);
        ASSERT_NE(g.battleField, nullptr);
        EXPECT_EQ(g.battleField->mode, DemoMode::Playback);
        EXPECT_EQ(g.battleField->score, 0);
        // Entered again from the menu: another demo, the pictures once.
        EXPECT_EQ(Pictures(BackgroundClipIndex::AttractOverlay), 1);
        EXPECT_EQ(Pictures(BackgroundClipIndex::AttractSideOverlay), 1);
    }
    // Guards the choice of states: together they must reach all three demos, or part of the
    // mapping would go untested.
    EXPECT_EQ(played.size(), 3u);
}

TEST_F(AttractTest, DemosKeepTheScoreAt0AndTakeNoKey)
{
    WriteDemos();
    MissionControl& g = StartGame({0, 1, 2});
    g.score = 77;
    g.EnterAttractMode(true);
    EventLog log;
    ProbeTheField(log);
    // The arrow key must not reach the field's probe; the options screen opens instead.
    g.OnKeyDown(VK_RIGHT, 0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Opened(), EventLog{"options"});

    // Points planted in the field would show up in the next field or in carriedScore if the
    // level's end passed them on.
    g.battleField->score = 55;
    FinishLevel();  // the next random demo, no statistics
    EXPECT_TRUE(Statistics().empty());
    EXPECT_EQ(g.attractMode, 1);
    ASSERT_NE(g.battleField, nullptr);
    EXPECT_EQ(g.battleField->mode, DemoMode::Playback);
    EXPECT_EQ(g.battleField->score, 0);
    EXPECT_EQ(g.carriedScore, 0);
    EXPECT_EQ(g.score, 0);

    g.battleField->score = 66;
    LoseLastLife();  // ends like a game, but its points reach no name entry
    EXPECT_EQ(g.endState, GameEndState::GameEnded);
    EXPECT_EQ(g.score, 0);
    EXPECT_EQ(Opened().back(), "game over");
}

TEST_F(AttractTest, ANewGameOrLoadingLeavesAttractMode)
{
    WriteDemos();
    MissionControl& g = StartGame({0, 1, 2});
    g.EnterAttractMode(true);
    NewGameNeeded = 1;  // as the menu asks for it
    Tick();
    ExpectOrdinaryGame();

    // Saved while the ordinary game is on its first level, which gives LoadOptions a game to
    // return to. NewGameNeeded must be 0 afterwards, or the next tick would replace the loaded
    // game.
    g.SaveOptions();
    g.EnterAttractMode(true);
    ASSERT_EQ(g.attractMode, 1);
    g.LoadOptions(false);
    ExpectOrdinaryGame();
    EXPECT_EQ(NewGameNeeded, 0);
}

// The game-over sequence ends with a new game pending and opens the menu;
// its demo button must start the demo all the same, not that new game.
TEST_F(AttractTest, ADemoAfterAGameOverPlaysInsteadOfThePendingNewGame)
{
    WriteDemos();
    MissionControl& g = StartGame({0, 1, 2});
    LoseLastLife();
    ASSERT_EQ(g.gameOverPending, 1);
    NewGameNeeded = 1;       // as the game-over dialog leaves it
    g.gameOverPending = 0;   // cleared by its OK and by the top 10

    g.EnterAttractMode(true);
    // Several ticks give a leftover NewGameNeeded the chance to act; it would end the demo, as in
    // the test above.
    Tick(3);
    EXPECT_EQ(g.attractMode, 1);
    ASSERT_NE(g.battleField, nullptr);
    EXPECT_EQ(g.battleField->mode, DemoMode::Playback);
    EXPECT_EQ(g.endState, GameEndState::Playing);
    EXPECT_EQ(NewGameNeeded, 0);
}

TEST_F(AttractTest, WithoutAPlayableDemoAttractModeGivesWayToANewGame)
{
    const struct {
        const char* name;
        void (*write)();
    } cases[] = {
        {"no demo file", [] {}},
        {"a foreign path", [] { WriteFlowDemo(1, "/etc/passwd"); }},
        {"a path of the data that is no level", [] { WriteFlowDemo(2, "zb2.cfg"); }},
        {"a missing level", [] { WriteFlowDemo(4, "levels/lev0009.cfg"); }},
        {"a level the map refuses", [] {
             WriteFlowLevel("levels", 5, FlowRaggedGrid());
             WriteFlowDemo(5, "levels/lev0005.cfg");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Demo files of the previous case would otherwise stay among the candidates.
        std::filesystem::remove_all("demo");
        c.write();
        MissionControl& g = StartGame({0});
        // Captures only the output of entering attract mode, so the message cannot come from
        // starting the game.
        testing::internal::CaptureStderr();
        g.EnterAttractMode(true);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("No demo files were found."), std::string::npos) << said;
        ExpectOrdinaryGame();
        EXPECT_TRUE(Exits().empty());
    }
}

TEST_F(AttractTest, AnUnplayableDemoGivesWayToAnotherAtTheStartAndAtEveryLevelEnd)
{
    // Only demo 6 can be played: the others name a path outside the level sets, a level with a
    // ragged grid and a custom level that was never written.
    WriteFlowLevel("levels", 5, FlowRaggedGrid());
    WriteFlowDemo(1, "/etc/passwd");
    WriteFlowDemo(2, "levels/lev0005.cfg");
    WriteFlowDemo(6, "levels/lev0001.cfg");
    WriteFlowDemo(9, "custom/lev0009.cfg");
    MissionControl& g = StartGame({0, 1});
    // Different states vary which demo is tried first, yet the search must always end at demo 6.
    // FinishLevel then searches again and may repeat that same demo rather than leave attract
    // mode.
    for (uint32_t state : {1u, 77u, 4242u, 0x12345678u}) {
        Random::SetState(state);
        g.EnterAttractMode(true);
        EXPECT_EQ(g.levelPath, "levels/lev0001.cfg") << state;
        ASSERT_NE(g.battleField, nullptr);
        EXPECT_TRUE(g.battleField->IsLoaded());
        FinishLevel();
        EXPECT_EQ(g.levelPath, "levels/lev0001.cfg") << state;
        EXPECT_EQ(g.attractMode, 1);
    }

    std::filesystem::remove("demo/demo06.cfg");  // the last playable demo is gone
    // The three demos still on disk are all unplayable, so this level end has to fall back to an
    // ordinary game.
    FinishLevel();
    ExpectOrdinaryGame();
    EXPECT_EQ(g.endState, GameEndState::Playing);
}

TEST_F(AttractTest, AttractModeEndsTestPlay)
{
    WriteFlowDemo(0, "levels/lev0000.cfg");
    WriteFlowLevel("custom", 0);
    MissionControl& g = StartGame({0});
    // Test play is reached through the editor: NewGame in edit mode brings it up, and the next
    // tick acts on its request.
    g.editMode = 1;
    g.NewGame();
    Editor()->fileName = "custom/lev0000.cfg";
    Editor()->testPlayRequested = 1;
    Tick();
    ASSERT_EQ(g.testPlay, 1);
    // Entering must clear testPlay and hide the back button, or the demo's end could lead back to
    // the editor.
    g.EnterAttractMode(true);
    EXPECT_EQ(g.testPlay, 0);
    EXPECT_EQ(g.backButton->visible, 0);
    FinishLevel();  // the demo's end picks another demo, no editor comes back
    EXPECT_EQ(g.mode, MissionMode::Game);
    EXPECT_EQ(g.attractMode, 1);
    EXPECT_EQ(FakeEditor::alive, 0);
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
