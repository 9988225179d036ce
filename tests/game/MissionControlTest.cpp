#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/AtomicFile.h"
#include "engine/controls/OClipButton.h"
#include "engine/map/OMap.h"
#include "game/AClipNum.h"
#include "game/CustomLevelSet.h"
#include "game/LevelPath.h"
#include "tests/game/MissionControlFixture.h"
#include "tests/support/LevelPicture.h"
#include "tests/support/OtherGameWindow.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// The number a display shows, from the sequence of each place.
int Shown(const AClipNum& display)
{
    int value = 0;
    for (const OClip* place : display.digitClips)
        value = value * 10 + place->sequence;
    return value;
}

void WriteRaw(const char* path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Where a file of the custom set lies.
std::string CustomPath(const char* name)
{
    return GameFiles::PathOf(std::string("custom/") + name);
}

OConfig ReadLevelFile(const char* name)
{
    OConfig level;
    std::string text;
    if (ReadEncryptedFile(name, text, levelFileKey))
        level.LoadFromText(text.c_str());
    return level;
}

bool AllHidden(const AClipNum& display)
{
    return std::none_of(display.digitClips.begin(), display.digitClips.end(),
                        [](const OClip* place) { return place->visible; });
}

// --- time bonus ---------------------------------------------------------------

TEST(TimeBonusTest, WholeSecondsLeftOfTenMinutes)
{
    const struct {
        int levelTime;
        int bonus;
    } cases[] = {
        {599000, 1},  // exactly 1000, 2000 and 3000 ms left
        {598000, 2},
        {597000, 3},
        {598980, 1},  // 1020 ms left
        {599970, 0},  // 30 ms left
        {600000, 0},
        {600030, 0},
        {30, 599},
        {0, 600},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MissionControl::TimeBonus(c.levelTime), c.bonus) << c.levelTime;
}

// --- resources ------------------------------------------------------------------

TEST_F(MissionControlTest, ResourcesAreTheMainConfigurationAndTheFourClipSetsInOrder)
{
    WriteFlowMainConfig(1);
    MissionControl& g = MakeGame();
    ASSERT_NE(g.mainConfig, nullptr);
    EXPECT_EQ(g.mainConfig->GetInt("pmgodperiod", 0), 5000);
    EXPECT_EQ(g.demoMode, DemoMode::Record);
    EXPECT_EQ(g.mode, MissionMode::Startup);
    EXPECT_TRUE(Exits().empty());

    const struct {
        std::vector<OClip*>* set;
        int number;
        size_t count;
    } sets[] = {{&g.gameTileClips, 2, 63}, {&g.editorTileClips, 1, 62}, {&g.interfaceClips, 3, 44}, {&g.themeClips, 4, 5}};
    for (const auto& s : sets) {
        ASSERT_EQ(s.set->size(), s.count) << "set " << s.number;
        for (size_t i = 0; i < s.count; ++i)
            EXPECT_EQ((*s.set)[i]->width, FlowClipWidth(s.number, static_cast<int>(i))) << s.number << " " << i;
    }

    ASSERT_NE(g.backButton, nullptr);
    EXPECT_EQ(g.backButton->width, FlowClipWidth(3, 27));
    EXPECT_DOUBLE_EQ(g.backButton->x, 723.0);
    EXPECT_DOUBLE_EQ(g.backButton->y, 1.0);
    EXPECT_DOUBLE_EQ(g.backButton->z, -21000.0);
    EXPECT_EQ(g.backButton->visible, 0);
    EXPECT_NE(std::find(g.controls.begin(), g.controls.end(), g.backButton), g.controls.end());
    ASSERT_NE(g.levelNumber, nullptr);
    EXPECT_EQ(g.levelNumber->digitClips.size(), 3u);
    EXPECT_TRUE(AllHidden(*g.levelNumber));
}

TEST_F(MissionControlTest, AMainConfigurationThatCannotRunEndsWith255)
{
    const struct {
        const char* name;
        void (*spoil)(const ScratchDir&);
    } cases[] = {
        {"missing", [](const ScratchDir& d) { std::filesystem::remove(d.File("zb2.cfg")); }},
        {"damaged", [](const ScratchDir& d) { d.Write("zb2.cfg", d.Read("zb2.cfg").substr(0, 40)); }},
        {"unplayable", [](const ScratchDir&) {
             OConfig config;
             FillPlayMainConfig(config);
             config.SetInt("pmspd", 40);  // sped up, the hero would skip cell centres
             ASSERT_TRUE(WriteEncryptedFile("zb2.cfg", config.SaveToText(), mainConfigKey));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFlowMainConfig();
        c.spoil(data);
        Exits().clear();
        testing::internal::CaptureStderr();
        MakeGame();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Exits(), std::vector<int>{255});
        EXPECT_NE(said.find("Error loading confiruration.\n Please reinstall."), std::string::npos) << said;
        game = nullptr;
        screen.reset();
    }
}

// --- a new game and the level set -------------------------------------------------

TEST_F(MissionControlTest, ANewGameStartsTheFirstStandardLevel)
{
    MissionControl& g = StartGame({0, 1});
    EXPECT_EQ(g.mode, MissionMode::Game);
    EXPECT_EQ(g.levelSet, "levels");
    EXPECT_EQ(g.levelPath, "levels/lev0000.cfg");
    ASSERT_NE(g.battleField, nullptr);
    EXPECT_TRUE(g.battleField->IsLoaded());
    EXPECT_EQ(g.battleField->mode, DemoMode::Off);
    EXPECT_EQ(g.battleField->score, 0);
    EXPECT_EQ(g.endState, GameEndState::Playing);
    EXPECT_EQ(Shown(*g.levelNumber), 1);
    EXPECT_FALSE(AllHidden(*g.levelNumber));
    // The hero's starting values are the saved ones.
    EXPECT_EQ(g.savedGame.GetInt("packman.lives", -1), 3);
    EXPECT_EQ(g.savedGame.GetInt("packman.bullets", -1), 50);
    EXPECT_EQ(g.savedGame.GetInt("score", -1), 0);

    g.Update(75);
    Tick(2);
    EXPECT_EQ(g.battleField->levelTime, 90);  // one 30 ms step per tick, whatever the time passed
    g.Pause();
    Tick(2);
    EXPECT_EQ(g.battleField->levelTime, 90);  // a paused game stands still
}

TEST_F(MissionControlTest, ASetEndsAtItsFirstGapWithTheStatisticsAndThenTheGameOver)
{
    MissionControl& g = StartGame({0, 1, 3});
    g.battleField->score = 7;
    g.battleField->hero->health = 40;
    g.battleField->hero->ammo = 12;
    g.battleField->levelPoints = 5;
    g.battleField->kills = 2;
    g.battleField->ammoUsed = 38;
    Tick(2);
    FinishLevel();  // in the third tick: 90 ms

    ASSERT_EQ(Statistics().size(), 1u);
    EXPECT_EQ(Statistics()[0], (std::vector<int>{90, 38, 2, 5, 599}));
    EXPECT_EQ(g.levelPath, "levels/lev0001.cfg");
    EXPECT_EQ(g.endState, GameEndState::Playing);
    ASSERT_NE(g.battleField, nullptr);
    EXPECT_EQ(g.battleField->levelTime, 0);
    EXPECT_EQ(g.battleField->score, 7 + 599);
    EXPECT_EQ(g.score, 7 + 599);
    EXPECT_EQ(g.carriedScore, 7 + 599);
    EXPECT_EQ(Shown(*g.battleField->scoreDisplay), 7 + 599);
    EXPECT_EQ(g.battleField->hero->health, 40);  // the hero carries over
    EXPECT_EQ(g.battleField->hero->ammo, 12);
    EXPECT_EQ(Shown(*g.levelNumber), 2);

    BattleField* last = g.battleField;
    FinishLevel();  // level 0002 is missing: the set is completed
    EXPECT_EQ(g.endState, GameEndState::SetCompleted);
    EXPECT_EQ(g.GetEndState(), GameEndState::SetCompleted);
    EXPECT_EQ(Statistics().size(), 2u);
    EXPECT_EQ(g.score, 7 + 599 + 599);
    EXPECT_EQ(g.battleField, last);  // the finished field stays behind the dialog
    EXPECT_EQ(Shown(*last->scoreDisplay), 7 + 599 + 599) << "the HUD shows the score the game over shows";
    EXPECT_EQ(std::count(Opened().begin(), Opened().end(), "game over"), 0);

    Tick(3);
    EXPECT_EQ(last->levelTime, 30);  // nothing moves any more
    g.OnChildClosed(StatisticsScreen, 0);
    EXPECT_EQ(std::count(Opened().begin(), Opened().end(), "game over"), 1);
    EXPECT_EQ(g.gameOverPending, 1);
}

TEST_F(MissionControlTest, LosingTheLastLifeShowsTheGameOverAtOnce)
{
    MissionControl& g = StartGame({0, 1});
    g.battleField->score = 12;
    LoseLastLife();
    EXPECT_EQ(g.endState, GameEndState::GameEnded);
    EXPECT_EQ(g.score, 12);
    EXPECT_EQ(Opened(), EventLog{"game over"});
    EXPECT_TRUE(Statistics().empty());
    const int time = g.battleField->levelTime;
    Tick(2);
    EXPECT_EQ(g.battleField->levelTime, time);
}

TEST_F(MissionControlTest, CustomModePlaysTheCustomSetOrFallsBackToTheStandardOne)
{
    const struct {
        bool customLevels;
        const char* set;
        uint8_t customMode;
    } cases[] = {{true, "custom", 1}, {false, "levels", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        std::filesystem::remove_all(GameFiles::PathOf("custom"));
        if (c.customLevels)
            WriteFlowLevel("custom", 0);
        MissionControl& g = StartGame({0});
        g.customMode = 1;
        g.NewGame();
        EXPECT_EQ(g.levelSet, c.set);
        EXPECT_EQ(g.levelPath, std::string(c.set) + "/lev0000.cfg");
        EXPECT_EQ(g.customMode, c.customMode);
        ASSERT_NE(g.battleField, nullptr);
        EXPECT_TRUE(g.battleField->IsLoaded());
        EXPECT_TRUE(Exits().empty());
    }
}

TEST_F(MissionControlTest, MissingStandardLevelsEndWith255AfterTheOptionsWereSaved)
{
    MissionControl& g = MakeGame();
    g.playerName = "Ann";
    testing::internal::CaptureStderr();
    g.NewGame();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Exits(), std::vector<int>{255});
    EXPECT_NE(said.find("Standard levels not found.\nPlease reinstall!"), std::string::npos) << said;
    EXPECT_EQ(ReadOptions().GetString("Game.Options.PlayerName", ""), "Ann");
    EXPECT_EQ(g.battleField, nullptr);
}

TEST_F(MissionControlTest, ALevelThatFailsItsSetCheckEndsWith255AfterTheOptionsWereSaved)
{
    // Whatever stands under a level's name is that level: one that is no
    // regular file cannot be read, and is refused as a damaged one is.
    const struct {
        const char* name;
        bool custom;
        void (*write)();
        bool secondLevel;  // the bad file is reached at the first level end
        bool setAside;
        const char* path = "custom/lev0000.cfg";  // the bad file
    } cases[] = {
        {"standard file naming another number", false, [] { WriteFlowLevelAs("levels/lev0000.cfg", "levels", 5); },
         false, false, "levels/lev0000.cfg"},
        {"standard file unreadable", false,
         [] { WriteRaw("levels/lev0000.cfg", "not a level"); }, false, false, "levels/lev0000.cfg"},
        {"second standard level of another set", false,
         [] { WriteFlowLevelAs("levels/lev0001.cfg", "custom", 1); }, true, false, "levels/lev0001.cfg"},
        {"second standard level a folder", false,
         [] { std::filesystem::create_directory("levels/lev0001.cfg"); }, true, false, "levels/lev0001.cfg"},
        {"custom file naming the standard set", true, [] { WriteFlowLevelAs("custom/lev0000.cfg", "levels", 0); },
         false, true},
        {"custom file the map refuses", true, [] { WriteFlowLevel("custom", 0, FlowRaggedGrid()); }, false, true},
        {"custom file a line of rooms larger than the map takes", true,
         [] { WriteFlowLevel("custom", 0, WalledRoom(OMap::MaxWidth + 15, 12)); }, false, true},
        {"custom file of no bytes", true, [] { WriteRaw(CustomPath("lev0000.cfg").c_str(), ""); }, false, true},
        {"custom folder", true, [] { std::filesystem::create_directory(CustomPath("lev0000.cfg")); }, false, true},
        {"custom FIFO", true, [] { ::mkfifo(CustomPath("lev0000.cfg").c_str(), 0666); }, false, true},
        {"custom link to a device", true, [] { ::symlink("/dev/zero", CustomPath("lev0000.cfg").c_str()); }, false,
         true},
        {"second custom level a folder", true,
         [] {
             WriteFlowLevel("custom", 0);
             std::filesystem::create_directory(CustomPath("lev0001.cfg"));
         },
         true, true, "custom/lev0001.cfg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(GameFiles::PathOf("custom"));
        std::filesystem::remove_all("levels");
        WriteFlowLevel("levels", 0);
        GameFiles::MakeDirectory("custom");
        c.write();
        const std::string path = GameFiles::PathOf(c.path);
        const auto kind = std::filesystem::symlink_status(path).type();
        Exits().clear();
        MissionControl& g = MakeGame();
        g.customMode = c.custom;
        g.playerName = "Bo";
        testing::internal::CaptureStderr();
        g.NewGame();
        if (c.secondLevel) {
            EXPECT_TRUE(Exits().empty());
            FinishLevel();
        }
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Exits(), std::vector<int>{255});
        EXPECT_NE(said.find("Corrupted levels set was found."), std::string::npos) << said;
        EXPECT_EQ(ReadOptions().GetString("Game.Options.PlayerName", ""), "Bo");
        EXPECT_EQ(g.battleField, nullptr);
        // A custom file is set aside as it is (renamed, never opened), so the
        // next start is not stuck on it; a standard one stays.
        const std::string aside = path + ".bad";
        EXPECT_EQ(std::filesystem::symlink_status(c.setAside ? aside : path).type(), kind);
        EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(c.setAside ? path : aside)), false);
        if (c.setAside) {
            EXPECT_NE(said.find("kept as " + aside), std::string::npos) << said;
        }
        game = nullptr;
        screen.reset();
    }
}

TEST_F(MissionControlTest, OpeningTheCustomSetFinishesADeleteCutShortFromItsRecord)
{
    // Level 0001 of four deleted, killed after 0002 moved down and before
    // its new number; saves killed half-way (their writer long gone).
    const auto layOut = [] {
        std::filesystem::remove_all(GameFiles::PathOf("custom"));
        WriteFlowLevel("custom", 0);
        WriteFlowLevelAs("custom/lev0001.cfg", "custom", 2);
        WriteFlowLevel("custom", 3);
        WriteRaw(CustomPath("lev0000.cfg.tmp99999999_0").c_str(), "half");
        WriteRaw(CustomPath("lev0002.cfg.tmp99999999_1").c_str(), "half");
        OConfig record;
        record.SetInt("deleting.level", 1);
        record.SetInt("deleting.count", 4);
        ASSERT_EQ(record.SaveToFile(CustomLevelSet::RecordName), 0);
    };
    const auto expectFinished = [] {
        for (int n : {0, 1, 2})
            EXPECT_EQ(ReadLevelFile(LevelPathOf("custom", n).c_str()).GetInt("editor.num", -1), n);
        EXPECT_FALSE(GameFiles::Exists("custom/lev0003.cfg"));
        EXPECT_FALSE(GameFiles::Exists(CustomLevelSet::RecordName));
        EXPECT_FALSE(std::filesystem::exists(CustomPath("lev0000.cfg.tmp99999999_0")));
        EXPECT_FALSE(std::filesystem::exists(CustomPath("lev0002.cfg.tmp99999999_1")));
        EXPECT_TRUE(Exits().empty());
    };
    WriteFlowLevel("levels", 0);
    MissionControl& g = MakeGame();
    OConfig saved;
    saved.SetString("levelname", "custom/lev0002.cfg");
    saved.SetString("levelsset", "custom");
    g.options.SetString("savedgame", saved.SaveToText());

    // On a full disk neither a new custom game nor the saved one plays the
    // half-done set: the message, the standard set, no level set aside, the
    // record kept for the next opening.
    for (bool resumed : {false, true}) {
        SCOPED_TRACE(resumed ? "resumed" : "new game");
        layOut();
        AtomicFile::SetBeforeRenameHook([](const char*) { return false; });
        testing::internal::CaptureStderr();
        g.customMode = 1;
        if (resumed) {
            g.ResumeSavedGame();
            EXPECT_EQ(NewGameNeeded, 1);
            NewGameNeeded = 0;
            g.NewGame();
        } else {
            g.NewGame();
        }
        const std::string said = testing::internal::GetCapturedStderr();
        AtomicFile::SetBeforeRenameHook(nullptr);
        // Said once: the resume's new game plays the standard set at once.
        const size_t first = said.find("could not be renumbered");
        EXPECT_NE(first, std::string::npos) << said;
        EXPECT_EQ(said.find("could not be renumbered", first + 1), std::string::npos) << said;
        // The standard set this game, which the top 10 counts; the choice
        // stays for the next.
        EXPECT_EQ(g.customMode, 1);
        EXPECT_EQ(g.levelPath, "levels/lev0000.cfg");
        EXPECT_FALSE(g.PlayedCustomSet());
        EXPECT_TRUE(Exits().empty());
        EXPECT_TRUE(GameFiles::Exists(CustomLevelSet::RecordName));
        EXPECT_EQ(ReadLevelFile("custom/lev0001.cfg").GetInt("editor.num", -1), 2);
        for (const auto& entry : std::filesystem::directory_iterator(GameFiles::PathOf("custom")))
            EXPECT_EQ(entry.path().extension(), entry.path().filename() == ".hold" ? "" : ".cfg")
                << "set aside: " << entry.path();
    }

    // The disk has room again: a new game on the custom set plays the
    // three levels left.
    layOut();
    g.customMode = 1;
    g.NewGame();
    expectFinished();
    EXPECT_EQ(g.levelPath, "custom/lev0000.cfg");
    FinishLevel();
    FinishLevel();
    EXPECT_EQ(g.levelPath, "custom/lev0002.cfg");
    ASSERT_NE(g.battleField, nullptr);
    EXPECT_TRUE(g.battleField->IsLoaded());
    EXPECT_EQ(g.endState, GameEndState::Playing);

    // A saved game in the last of them resumes there.
    layOut();
    g.ResumeSavedGame();
    expectFinished();
    EXPECT_EQ(g.levelPath, "custom/lev0002.cfg");
    ASSERT_NE(g.battleField, nullptr);
    EXPECT_TRUE(g.battleField->IsLoaded());
}

TEST_F(MissionControlTest, OneWindowAtATimeEditsTheCustomSet)
{
    // What another window of the game (a fresh process, holding nothing)
    // gets from its editor's hold, or from its custom game's opening.
    const auto inAnotherWindow = [](bool (*attempt)()) {
        const pid_t other = ::fork();
        if (other == 0) {
            CustomLevelSet::LeaveEditing();
            ::_exit(attempt() ? 1 : 0);
        }
        int status = 0;
        ::waitpid(other, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    WriteFlowLevel("custom", 0);
    MissionControl& g = StartGame({0});
    g.editMode = 1;
    g.NewGame();
    ASSERT_EQ(g.mode, MissionMode::Editor);
    testing::internal::CaptureStderr();
    EXPECT_EQ(inAnotherWindow(CustomLevelSet::OpenForEditing), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(CustomLevelSet::EditedElsewhereMessage), std::string::npos);
    EXPECT_EQ(inAnotherWindow([] { return CustomLevelSet::Open(); }), 1);

    // Test play is part of the editing.
    Editor()->fileName = "custom/lev0000.cfg";
    Editor()->testPlayRequested = 1;
    Tick();
    ASSERT_EQ(g.testPlay, 1);
    EXPECT_EQ(inAnotherWindow(CustomLevelSet::OpenForEditing), 0);

    // Left for a game: the other window may edit.
    g.NewGame();
    ASSERT_EQ(g.mode, MissionMode::Game);
    EXPECT_EQ(inAnotherWindow(CustomLevelSet::OpenForEditing), 1);

    // While the other window edits, this one stays in the game, with the
    // message; once that window is gone (killed), it edits.
    OtherGameWindow other;
    ASSERT_TRUE(other.held);
    // Its Delete is that window's to finish.
    OConfig record;
    record.SetInt("deleting.level", 0);
    record.SetInt("deleting.count", 1);
    ASSERT_EQ(record.SaveToFile(CustomLevelSet::RecordName), 0);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(CustomLevelSet::Open());
    EXPECT_NE(testing::internal::GetCapturedStderr().find(CustomLevelSet::EditedElsewhereMessage), std::string::npos);
    EXPECT_TRUE(GameFiles::Exists("custom/lev0000.cfg"));
    EXPECT_TRUE(GameFiles::Remove(CustomLevelSet::RecordName));
    testing::internal::CaptureStderr();
    g.editMode = 1;
    g.NewGame();
    EXPECT_NE(testing::internal::GetCapturedStderr().find(CustomLevelSet::EditedElsewhereMessage), std::string::npos);
    EXPECT_EQ(g.mode, MissionMode::Game);
    EXPECT_EQ(Editor(), nullptr);
    other.Kill();
    g.editMode = 1;
    g.NewGame();
    EXPECT_EQ(g.mode, MissionMode::Editor);
    EXPECT_NE(Editor(), nullptr);
    g.NewGame();
}

TEST_F(MissionControlTest, ACustomGamePlaysTheSetAsItStandsWhenItReachesEachLevel)
{
    // Three custom levels; the game plays the first.
    for (int n : {0, 1, 2})
        WriteFlowLevel("custom", n);
    WriteFlowLevel("levels", 0);
    MissionControl& g = MakeGame();
    g.customMode = 1;
    g.NewGame();
    ASSERT_EQ(g.levelPath, "custom/lev0000.cfg");
    EXPECT_TRUE(g.PlayedCustomSet());

    // Level 0001 is deleted meanwhile (as an editor elsewhere would): the
    // game reaches the level that now has the number.
    std::string deleted = "custom/lev0001.cfg";
    ASSERT_EQ(CustomLevelSet::Delete(deleted), CustomLevelSet::Deletion::Done);
    FinishLevel();
    EXPECT_EQ(g.levelPath, "custom/lev0001.cfg");
    EXPECT_EQ(g.endState, GameEndState::Playing);

    // Its next Delete cut short there (a full disk): the game does not play
    // on into the half-renumbered set, and it says why; no level is set
    // aside, nothing ends the program, and the choice of the custom set stays.
    WriteFlowLevel("custom", 2);
    OtherGameWindow other;
    ASSERT_TRUE(other.held);
    ASSERT_TRUE(GameFiles::Remove("custom/lev0002.cfg"));
    OConfig record;
    record.SetInt("deleting.level", 2);
    record.SetInt("deleting.count", 3);
    ASSERT_EQ(record.SaveToFile(CustomLevelSet::RecordName), 0);
    const int before = g.battleField->score;
    testing::internal::CaptureStderr();
    FinishLevel();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot be played while another window of the game renumbers them"), std::string::npos)
        << said;
    EXPECT_EQ(g.endState, GameEndState::GameEnded);
    EXPECT_EQ(Opened().back(), "statistics");
    // The field ended on stays behind the statistics and the game over, its
    // HUD showing the total they show, time bonus included.
    EXPECT_EQ(g.score, before + Statistics().back()[4]);
    ASSERT_NE(g.battleField, nullptr);
    EXPECT_EQ(Shown(*g.battleField->scoreDisplay), g.score);
    EXPECT_TRUE(Exits().empty());
    EXPECT_EQ(g.customMode, 1);
    for (const auto& entry : std::filesystem::directory_iterator(GameFiles::PathOf("custom")))
        EXPECT_NE(entry.path().extension(), ".bad") << entry.path();
}

// The one read the disk fails: the first open or read of a file whose path
// ends so, once.
std::string unreadPath;
GameFiles::ReadStep unreadStep = GameFiles::ReadStep::Open;
bool FailTheReadOnce(const char* path, GameFiles::ReadStep step)
{
    const std::string_view seen = path;
    if (unreadPath.empty() || step != unreadStep || seen.size() < unreadPath.size() ||
        seen.substr(seen.size() - unreadPath.size()) != unreadPath)
        return true;
    unreadPath.clear();
    errno = EIO;
    return false;
}

// A level the disk fails to read, wherever the game reads one: the player
// is told which file and why; nothing is refused or set aside and the
// program runs on (a custom game's first level gives way to the standard
// set, a later one ends the game there, as a set half renumbered does, with
// the total the statistics and the game over show; a saved game gives a new
// one; test play the editor; the standard set's first level the game over).
// The disk sound again, the same way reads it.
TEST_F(MissionControlTest, ALevelTheDiskFailsToReadIsNeitherRefusedNorSetAside)
{
    const struct {
        const char* name;
        const char* unread;
        GameFiles::ReadStep step;
        std::function<void(MissionControl&)> reach;
        std::function<void(MissionControl&)> expect;
    } cases[] = {
        {"a custom game's first level", "custom/lev0000.cfg", GameFiles::ReadStep::Open,
         [](MissionControl& g) {
             g.customMode = 1;
             g.NewGame();
         },
         [](MissionControl& g) {
             EXPECT_EQ(g.levelPath, "levels/lev0000.cfg");
             EXPECT_EQ(g.customMode, 1);
             ASSERT_NE(g.battleField, nullptr);
             EXPECT_TRUE(g.battleField->IsLoaded());
         }},
        {"a custom game's next level", "custom/lev0001.cfg", GameFiles::ReadStep::Read,
         [this](MissionControl& g) {
             g.customMode = 1;
             g.NewGame();
             ASSERT_EQ(g.levelPath, "custom/lev0000.cfg");
             g.battleField->score = 40;
             FinishLevel();
         },
         [](MissionControl& g) {
             EXPECT_EQ(g.endState, GameEndState::GameEnded);
             EXPECT_EQ(Opened().back(), "statistics");
             EXPECT_EQ(g.score, 40 + 599);  // the bonus of a level of one step
             ASSERT_NE(g.battleField, nullptr);
             EXPECT_EQ(Shown(*g.battleField->scoreDisplay), g.score) << "the HUD shows the score the game over shows";
         }},
        {"a saved custom game's level", "custom/lev0001.cfg", GameFiles::ReadStep::Open,
         [](MissionControl& g) {
             OConfig saved;
             saved.SetString("levelname", "custom/lev0001.cfg");
             saved.SetString("levelsset", "custom");
             g.options.SetString("savedgame", saved.SaveToText());
             g.ResumeSavedGame();
         },
         [](MissionControl& g) {
             EXPECT_EQ(NewGameNeeded, 1);
             EXPECT_EQ(g.battleField, nullptr);
         }},
        {"test play's level", "custom/lev0001.cfg", GameFiles::ReadStep::Read,
         [this](MissionControl& g) {
             g.editMode = 1;
             g.NewGame();
             Editor()->fileName = "custom/lev0001.cfg";
             Editor()->testPlayRequested = 1;
             Tick();
         },
         [this](MissionControl& g) {
             EXPECT_EQ(g.testPlay, 0);
             ASSERT_NE(Editor(), nullptr);
             EXPECT_EQ(Editor()->fileName, "custom/lev0001.cfg");
         }},
        {"the standard set's first level", "levels/lev0000.cfg", GameFiles::ReadStep::Open,
         [](MissionControl& g) { g.NewGame(); },
         [](MissionControl& g) {
             EXPECT_EQ(g.endState, GameEndState::GameEnded);
             EXPECT_EQ(g.battleField, nullptr);
             EXPECT_EQ(Opened().back(), "game over");
         }},
    };
    for (const auto& c : cases) {
        for (bool heals : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (heals ? ", the disk sound" : ", the disk failing once"));
            std::filesystem::remove_all(GameFiles::PathOf("custom"));
            WriteFlowLevel("custom", 0);
            WriteFlowLevel("custom", 1);
            MissionControl& g = StartGame({0});
            Opened().clear();
            NewGameNeeded = 0;
            unreadPath = heals ? "" : c.unread;
            unreadStep = c.step;
            GameFiles::SetBeforeReadHook(FailTheReadOnce);
            testing::internal::CaptureStderr();
            c.reach(g);
            const std::string said = testing::internal::GetCapturedStderr();
            GameFiles::SetBeforeReadHook(nullptr);
            EXPECT_TRUE(Exits().empty());
            EXPECT_EQ(said.find("Corrupted levels set"), std::string::npos) << said;
            for (const auto& entry : std::filesystem::directory_iterator(GameFiles::PathOf("custom")))
                EXPECT_NE(entry.path().extension(), ".bad") << entry.path();
            if (heals) {
                // The same way, on a sound disk, reaches the level.
                EXPECT_EQ(said, "");
                EXPECT_EQ(g.levelPath, c.unread);
                ASSERT_NE(g.battleField, nullptr);
                EXPECT_TRUE(g.battleField->IsLoaded());
                EXPECT_EQ(g.endState, GameEndState::Playing);
                continue;
            }
            EXPECT_TRUE(unreadPath.empty()) << "the level was never read";
            EXPECT_NE(said.find(std::string("The level ") + c.unread + " could not be read (" + std::strerror(EIO) +
                                ")"),
                      std::string::npos)
                << said;
            c.expect(g);
        }
    }
}

TEST_F(MissionControlTest, ARecordedLevelLeavesItsDemoWithTheLevelsName)
{
    WriteFlowMainConfig(1);
    MissionControl& g = StartGame({0});
    EXPECT_EQ(g.battleField->mode, DemoMode::Record);
    Tick(4);
    FinishLevel();
    EXPECT_EQ(g.endState, GameEndState::SetCompleted);
    EXPECT_EQ(g.demoConfig->GetString("LevelName", ""), "levels/lev0000.cfg");
    EXPECT_EQ(g.demoConfig->error, 0);
}

// --- the editor -------------------------------------------------------------------

TEST_F(MissionControlTest, TheEditorIsOpenedByANewGameAndKeptByTheNextEditorRequest)
{
    MissionControl& g = StartGame({0});
    g.editMode = 1;
    g.NewGame();
    EXPECT_EQ(g.mode, MissionMode::Editor);
    EXPECT_EQ(g.battleField, nullptr);
    FakeEditor* editor = Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(FakeEditor::log, EventLog{"open ''"});
    EXPECT_EQ(g.editMode, 0);
    EXPECT_TRUE(AllHidden(*g.levelNumber));
    Tick(2);
    EXPECT_EQ(editor->steps, 60);

    g.editMode = 1;  // the menu's editor button again: the board and its edits stay
    g.NewGame();
    EXPECT_EQ(g.editField, editor);
    EXPECT_EQ(FakeEditor::log.size(), 1u);
    EXPECT_EQ(FakeEditor::alive, 1);

    g.NewGame();  // a plain new game replaces the editor
    EXPECT_EQ(g.editField, nullptr);
    EXPECT_EQ(FakeEditor::alive, 0);
    ASSERT_NE(g.battleField, nullptr);
}

TEST_F(MissionControlTest, TheEditorNeitherPausesNorSavesAndRunsItsConfirmedCommand)
{
    MissionControl& g = StartGame({0});
    g.editMode = 1;
    g.NewGame();
    g.Pause();
    EXPECT_EQ(g.paused, 0);
    g.OnChildClosed(ClearTop10Screen, 1);
    EXPECT_EQ(FakeEditor::log.size(), 1u);
    g.OnChildClosed(ClearTop10Screen, 0);
    EXPECT_EQ(FakeEditor::log.back(), "confirmed");
    EXPECT_FALSE(g.CanSaveGame());
    EXPECT_FALSE(g.CanLoadGame());
}

TEST_F(MissionControlTest, WhatTheMenusSaveAndLoadButtonsWouldDo)
{
    WriteFlowDemo(0, "levels/lev0000.cfg");
    MissionControl& g = StartGame({0});
    EXPECT_TRUE(g.CanSaveGame());
    EXPECT_TRUE(g.CanLoadGame());
    g.Pause();
    EXPECT_EQ(g.paused, 1);
    g.Resume();

    g.EnterAttractMode(true);  // a demo plays: nothing to save, but loading leaves it
    EXPECT_FALSE(g.CanSaveGame());
    EXPECT_TRUE(g.CanLoadGame());
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
