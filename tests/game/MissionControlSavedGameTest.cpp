/*
 * Covers how a running game goes into the options file and comes back. SaveOptions stores the
 * state in which the hero entered the level, as a configuration text nested under "savedgame".
 * LoadOptions either restarts that level from it or leaves no field and raises NewGameNeeded,
 * which the next tick turns into a new game. Some tests save through the game itself; others plant
 * a handmade text with the shell's SaveOptions, to control exactly what the load finds.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/base/GameFiles.h"
#include "tests/game/MissionControlFixture.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

class SavedGameTest : public MissionControlTest {
protected:
    // The options file as the shell writes it, with this saved game.
    void StoreSavedGame(const std::string& text)
    {
        game->options.SetString("savedgame", text);
        // The qualified call goes past the game screen's own SaveOptions, which would store the
        // running game in place of this text.
        game->AGameWnd::SaveOptions();
    }

    static std::string SavedGameText(const std::string& levelName, const std::string& set)
    {
        OConfig saved;
        saved.SetString("levelname", levelName);
        saved.SetString("levelsset", set);
        // A new game has score 0 and 3 lives, so finding 5 and 2 after a load proves that the
        // saved game was used.
        saved.SetInt("score", 5);
        saved.SetInt("packman.lives", 2);
        return saved.SaveToText();
    }

    std::string OptionsBytes() const { return player.Read("zorblat2/Zorblat2.dat"); }
};

TEST_F(SavedGameTest, SaveThenLoadInTheSameLevelRestartsItWithTheHeroAsHeEnteredIt)
{
    MissionControl& g = StartGame({0, 1});
    g.battleField->score = 7;
    g.battleField->hero->health = 40;
    g.battleField->hero->ammo = 12;
    FinishLevel();
    // FinishLevel ends the level in its first 30 ms tick. That leaves 599970 ms of the ten
    // minutes, which is 599 whole seconds and so 599 bonus points on top of the 7.
    const int entered = 7 + 599;
    ASSERT_EQ(g.battleField->score, entered);

    g.battleField->score = 900;  // what happens in the level is not saved
    g.battleField->hero->health = 10;
    g.battleField->hero->ammo = 3;
    g.battleField->hero->lives = 1;
    // Moves the level time off 0, so that the 0 found after the load shows a restarted level.
    Tick(5);
    g.SaveOptions();
    OConfig saved;
    saved.LoadFromText(ReadOptions().GetString("savedgame", "").c_str());
    EXPECT_EQ(saved.GetString("levelname", ""), "levels/lev0001.cfg");
    EXPECT_EQ(saved.GetString("levelsset", ""), "levels");
    EXPECT_EQ(saved.GetInt("score", -1), entered);
    EXPECT_EQ(saved.GetInt("packman.health", -1), 40);

    g.LoadOptions(false);
    ASSERT_NE(g.battleField, nullptr);
    EXPECT_EQ(g.levelPath, "levels/lev0001.cfg");
    EXPECT_EQ(g.battleField->levelTime, 0);
    EXPECT_EQ(g.battleField->score, entered);
    EXPECT_EQ(g.carriedScore, entered);
    EXPECT_EQ(g.battleField->hero->health, 40);
    EXPECT_EQ(g.battleField->hero->ammo, 12);
    EXPECT_EQ(g.battleField->hero->lives, 3);
    EXPECT_EQ(g.endState, GameEndState::Playing);
    EXPECT_EQ(NewGameNeeded, 0);
    Tick();
    EXPECT_EQ(g.battleField->levelTime, 30);  // it plays on, no new game replaced it
}

TEST_F(SavedGameTest, ANewGameIsSavedWithTheScoreItsFirstLevelBeginsWith)
{
    MissionControl& g = StartGame({0, 1});
    g.battleField->score = 7;
    FinishLevel();
    ASSERT_EQ(g.carriedScore, 7 + 599);
    g.NewGame();  // an earlier game's score must not come back with a load
    // The saved state is already reset by NewGame, before any save: the 606 carried from the first
    // game is gone.
    EXPECT_EQ(g.savedGame.GetInt("score", -1), 0);
    g.SaveOptions();
    g.LoadOptions(false);
    ASSERT_NE(g.battleField, nullptr);
    EXPECT_EQ(g.levelPath, "levels/lev0000.cfg");
    EXPECT_EQ(g.battleField->score, 0);
}

TEST_F(SavedGameTest, TheEditorTestPlayAndDemoFieldsSaveNothing)
{
    // The demo is for the attract mode case and the custom level for the test play case.
    WriteFlowDemo(0, "levels/lev0000.cfg");
    WriteFlowLevel("custom", 0);
    const struct {
        const char* name;
        std::function<void()> enter;
    } cases[] = {
        {"editor",
         [this] {
             game->editMode = 1;
             game->NewGame();
         }},
        {"test play",
         [this] {
             game->editMode = 1;
             game->NewGame();
             // The fake editor was opened without a file name, so test play has to be given a
             // level that exists; the next tick acts on the request.
             Editor()->fileName = "custom/lev0000.cfg";
             Editor()->testPlayRequested = 1;
             Tick();
             ASSERT_EQ(game->testPlay, 1);
         }},
        {"attract mode", [this] { game->EnterAttractMode(true); }},
        {"recording",
         [this] {
             // The record mode comes from the main configuration, which is read when the screen is
             // made, so this case has to start a second game after writing it.
             WriteFlowMainConfig(1);
             StartGame({0});
             ASSERT_EQ(game->battleField->mode, DemoMode::Record);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the plain configuration back, so that the recording case cannot affect one placed
        // after it.
        WriteFlowMainConfig();
        StartGame({0});
        c.enter();
        // Changes an option so that a write would show in the bytes; saving unchanged options
        // could go unnoticed. The screen is reached through the fixture's pointer because the
        // recording case replaces the one made above.
        game->playerName = "Cy";
        const std::string before = OptionsBytes();
        // Without this check, a missing options file could give two empty texts that compare
        // equal.
        ASSERT_FALSE(before.empty());
        game->SaveOptions();
        EXPECT_EQ(OptionsBytes(), before);
    }
}

TEST_F(SavedGameTest, LoadingWithoutAPlayableSavedGameStartsANewGame)
{
    // Level 2 exists, but its ragged grid is refused, while level 5 is never written. The files
    // zb2.cfg and levels/lev0000.cfg do exist, so the cases naming them test the path and set
    // checks, not a missing file.
    WriteFlowLevel("levels", 2, FlowRaggedGrid());
    const struct {
        const char* name;
        std::string text;
        bool keyMissing;
    } cases[] = {
        {"no saved game", "", true},
        {"empty saved game", "", false},
        {"missing level", SavedGameText("levels/lev0005.cfg", "levels"), false},
        {"level the map refuses", SavedGameText("levels/lev0002.cfg", "levels"), false},
        {"absolute path", SavedGameText("/etc/passwd", "levels"), false},
        {"parent steps", SavedGameText("levels/../zb2.cfg", "levels"), false},
        {"other file of the data", SavedGameText("zb2.cfg", ""), false},
        {"level of another set", SavedGameText("levels/lev0000.cfg", "custom"), false},
        {"set without its level", SavedGameText("levels", "levels"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MissionControl& g = StartGame({0});
        if (c.keyMissing) {
            // Removing the entry, instead of setting it to empty text, is what separates this case
            // from the next one.
            g.options.entries.erase("savedgame");
            g.AGameWnd::SaveOptions();
        } else {
            StoreSavedGame(c.text);
        }
        g.LoadOptions(false);
        // StartGame left a field and a NewGameNeeded of 0, so the values here are the work of the
        // load.
        EXPECT_EQ(g.battleField, nullptr);
        EXPECT_EQ(NewGameNeeded, 1);
        EXPECT_EQ(g.customMode, 0);
        // An unusable saved game does not end the program, whereas a damaged level set exits with
        // 255.
        EXPECT_TRUE(Exits().empty());
        Tick();  // the new game
        ASSERT_NE(g.battleField, nullptr);
        EXPECT_EQ(g.levelPath, "levels/lev0000.cfg");
        EXPECT_EQ(NewGameNeeded, 0);
    }
}

TEST_F(SavedGameTest, ASavedGameTakesTheSetItWasPlayedIn)
{
    WriteFlowLevel("custom", 0);
    const struct {
        const char* levelName;
        const char* set;
        uint8_t customBefore;
        uint8_t customAfter;
    } cases[] = {{"custom/lev0000.cfg", "custom", 0, 1}, {"levels/lev0000.cfg", "levels", 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        MissionControl& g = StartGame({0});
        // Starts as the opposite of what the saved set calls for, so the load itself has to switch
        // it: "custom" turns 0 into 1, and "levels" turns 1 into 0.
        g.customMode = c.customBefore;
        StoreSavedGame(SavedGameText(c.levelName, c.set));
        g.LoadOptions(false);
        EXPECT_EQ(g.customMode, c.customAfter);
        EXPECT_EQ(g.levelPath, c.levelName);
        EXPECT_EQ(g.levelSet, c.set);
        ASSERT_NE(g.battleField, nullptr);
        EXPECT_EQ(g.battleField->score, 5);
        EXPECT_EQ(g.battleField->hero->lives, 2);
    }
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
