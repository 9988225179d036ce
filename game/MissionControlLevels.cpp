// Level sets and their paths, loading a level, the level end with its time
// bonus, and the failures that end the program.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <vector>

#include "engine/base/GameFiles.h"
#include "engine/base/LevelSetNames.h"
#include "engine/base/Random.h"
#include "engine/config/OConfig.h"
#include "engine/screen/OWindow.h"
#include "engine/screen/ShowMessage.h"
#include "uikit/Screens.h"
#include "game/AClipNum.h"
#include "game/BattleField.h"
#include "game/CustomLevelSet.h"
#include "game/EditorWorld.h"
#include "game/LevelFile.h"
#include "game/LevelPath.h"
#include "game/MissionControl.h"
#include "game/RefusedLevel.h"

namespace {

constexpr int TenMinutesMs = 600000;
constexpr int DemoFileCount = 100;
constexpr int RandomTop = 32767;

std::string DemoFileName(int number)
{
    char name[32];
    std::snprintf(name, sizeof name, "demo/demo%02d.cfg", number);
    return name;
}

}  // namespace

int MissionControl::TimeBonus(int levelTimeMs)
{
    return levelTimeMs < TenMinutesMs ? (TenMinutesMs - levelTimeMs) / 1000 : 0;
}

void MissionControl::EnterMode()
{
    ReleaseField();
    // The editor holds the custom set while it is open, test play included.
    // Held by another window, or with a Delete that cannot be finished now,
    // the set is not edited here: a game starts instead (the message said why).
    if (mode == MissionMode::Editor && !CustomLevelSet::OpenForEditing())
        mode = MissionMode::Game;
    if (mode == MissionMode::Editor) {
        editField = MakeEditor(mainConfig, this, &editorTileClips, &interfaceClips, &themeClips, "");
        if (levelNumber)
            levelNumber->SetVisible(false);
        endState = GameEndState::Playing;
        return;
    }
    CustomLevelSet::LeaveEditing();

    levelPath.clear();
    levelSet = customMode ? LevelSetNames::CustomSet : LevelSetNames::StandardSet;
    // No other window renumbers the set while its first level is read. One
    // that cannot be read now is not played: the standard set is, this
    // game, and the choice stays for the next.
    std::optional<CustomLevelSet::Reading> reading;
    if (customMode && !attractMode && !standardSetOnce)
        reading.emplace();
    if (customMode && !attractMode && (!reading || !reading->Ready()))
        levelSet = LevelSetNames::StandardSet;
    standardSetOnce = 0;
    if (attractMode ? !LoadNextDemo() : !LoadFirstLevel())
        return;

    carriedScore = 0;
    if (demoMode != DemoMode::Playback) {
        // The hero's starting values and score become the saved ones.
        battleField->SaveHeroState(&savedGame);
        savedGame.SetInt("score", carriedScore);
    }
    battleField->score = 0;
    battleField->ShowScore();
    if (levelNumber)
        levelNumber->SetVisible(true);
    ShowLevelNumber();
    SortClips();
    endState = GameEndState::Playing;
}

bool MissionControl::LoadFirstLevel()
{
    levelPath = NextLevelPath("");
    if (levelPath.empty()) {
        NoFirstLevel();
        return false;
    }
    OConfig level;
    if (ReadLevel(level))
        return BuildLevel(level);
    // The disk failed to read it (the message said which and why): a custom
    // game plays the standard set instead, as when the custom set cannot be
    // read now; with the standard set unread too, the game is over before it
    // began, and the next one tries again.
    if (levelSet == LevelSetNames::CustomSet) {
        levelSet = LevelSetNames::StandardSet;
        return LoadFirstLevel();
    }
    endState = GameEndState::GameEnded;
    score = 0;
    ShowGameOver();
    return false;
}

void MissionControl::NoFirstLevel()
{
    if (attractMode) {
        LeaveAttractMode(true);
        NewGame();
        return;
    }
    if (customMode) {
        customMode = 0;  // the standard set is tried
        NewGame();
        return;
    }
    EndAfterFailure("Standard levels not found.\nPlease reinstall!");
}

std::string MissionControl::NextLevelPath(const std::string& current)
{
    if (demoMode == DemoMode::Playback)
        return PickDemoLevel();
    const int n = current.empty() ? 0 : LevelNumberOf(current) + 1;
    // A path without a number has no level after it.
    if (n <= 0 && !current.empty())
        return "";
    if (n > LevelSetNames::HighestNumber)
        return "";
    // Only number n is tried: a gap in the numbering ends the set. Whatever
    // stands under the name is the level: a folder or a FIFO there is one
    // that cannot be read, refused as any other.
    const std::string path = LevelPathOf(levelSet, n);
    return GameFiles::Exists(path) ? path : "";
}

std::string MissionControl::PickDemoLevel()
{
    std::vector<int> candidates;
    for (int n = 0; n < DemoFileCount; ++n) {
        if (!refusedDemos.count(n) && GameFiles::IsRegularFile(DemoFileName(n)))
            candidates.push_back(n);
    }
    while (!candidates.empty()) {
        int r = Random::Next();
        if (r == RandomTop)
            r = 0;
        const auto count = static_cast<double>(candidates.size());
        const size_t index = std::min(static_cast<size_t>(r * (1.0 / RandomTop) * count), candidates.size() - 1);
        const int number = candidates[index];
        *demoConfig = OConfig();
        demoConfig->LoadFromFile(DemoFileName(number).c_str());
        const std::string path = demoConfig->GetString("LevelName", "");
        // A demo names its level as outside input: only a level file of a
        // set that exists is played.
        if (IsLevelSetPath(path) && GameFiles::IsRegularFile(path)) {
            pickedDemo = number;
            return path;
        }
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
    }
    *demoConfig = OConfig();
    ShowMessage("No demo files were found.");
    return "";
}

bool MissionControl::LoadNextDemo()
{
    refusedDemos.clear();
    for (;;) {
        levelPath = NextLevelPath(levelPath);
        if (levelPath.empty()) {
            NoFirstLevel();
            return false;
        }
        if (LoadLevel()) {
            refusedDemos.clear();
            return true;
        }
        // The map refused the demo's level: another demo is tried.
        refusedDemos.insert(pickedDemo);
    }
}

bool MissionControl::ReadLevel(OConfig& level)
{
    // What does not read whole is left to the set check to refuse.
    const ReadOutcome read = ReadLevelFile(levelPath, level);
    const int error = errno;
    // A demo's level the disk fails to read is passed over as any other.
    if (read != ReadOutcome::DiskFailed || attractMode)
        return true;
    SayLevelUnread(levelPath, error);
    return false;
}

bool MissionControl::LoadLevel()
{
    OConfig level;
    return ReadLevel(level) && BuildLevel(level);
}

bool MissionControl::BuildLevel(OConfig& level)
{
    if (demoMode != DemoMode::Playback)
        *demoConfig = OConfig();
    if (!CheckLevelSet(&level))
        return false;
    ReleaseField();
    battleField =
        new BattleField(mainConfig, &level, this, &gameTileClips, &interfaceClips, demoMode, demoConfig);
    if (battleField->IsLoaded())
        return true;
    ReleaseField();
    // A level the map refuses cannot be played any more than one that
    // cannot be read: never a frozen screen.
    if (!attractMode)
        EndAfterRefusedLevel();
    return false;
}

bool MissionControl::CheckLevelSet(OConfig* level)
{
    if (attractMode)
        return true;
    const std::string expected = LevelPathOf(level->GetString("editor.set", ""), level->GetInt("editor.num", 0));
    if (expected == levelPath)
        return true;
    EndAfterRefusedLevel();
    return false;
}

void MissionControl::ShowLevelNumber()
{
    if (!levelNumber)
        return;
    const int number = levelPath.empty() ? 0 : std::max(0, LevelNumberOf(levelPath));
    // A new value shows every place again: a hidden display (the editor,
    // test play) stays hidden.
    const bool shown = levelNumber->visible != 0;
    levelNumber->SetValue(number + 1, 1);
    if (!shown)
        levelNumber->SetVisible(false);
}

bool MissionControl::EndLevel()
{
    if (testPlay) {
        // No bonus, no statistics, no saved game: back to the editor.
        ReturnToEditor();
        return true;
    }

    BattleField* finished = battleField;
    const int bonus = TimeBonus(finished->levelTime);
    carriedScore = finished->score + bonus;
    score = carriedScore;
    if (attractMode) {
        carriedScore = 0;
        score = 0;
    }
    if (demoMode != DemoMode::Playback) {
        // The saved game restarts the next level as the hero and the score
        // enter it.
        finished->SaveHeroState(&savedGame);
        savedGame.SetInt("score", carriedScore);
    }
    if (demoMode == DemoMode::Record) {
        finished->WriteRecording();
        demoConfig->SetString("LevelName", levelPath);
    }

    if (attractMode) {
        // Another random demo; no statistics. When none can be played any
        // more, attract mode has given way to a new game.
        if (!LoadNextDemo())
            return true;
    } else if (!LoadNextLevel(bonus)) {
        return false;
    }

    battleField->score = carriedScore;
    battleField->ShowScore();
    if (demoMode != DemoMode::Playback)
        battleField->LoadHeroState(&savedGame);
    ShowLevelNumber();
    return true;
}

bool MissionControl::LoadNextLevel(int bonus)
{
    BattleField* finished = battleField;
    // No other window renumbers the custom set between the probe and the
    // check: the game plays the set as it stands when it reaches each level.
    std::optional<CustomLevelSet::Reading> reading;
    if (levelSet == LevelSetNames::CustomSet)
        reading.emplace();
    OConfig level;
    if (reading && !reading->Ready()) {
        endState = GameEndState::GameEnded;  // a set half renumbered is not played on
    } else {
        levelPath = NextLevelPath(levelPath);
        if (levelPath.empty())
            endState = GameEndState::SetCompleted;
        else if (!ReadLevel(level))
            endState = GameEndState::GameEnded;  // nor is one the disk fails to read: the next game tries again
    }
    if (endState != GameEndState::Playing) {
        // The last statistics and the game over open over this field: its
        // HUD shows the score they show, time bonus included, drawn before
        // the statistics take their backdrop.
        finished->score = carriedScore;
        finished->ShowScore();
        SortClips();
        RedrawAll();
    }
    OpenStatistics(finished->levelTime, finished->ammoUsed, finished->kills, finished->levelPoints, bonus);
    if (endState != GameEndState::Playing)
        return false;  // the game-over dialog follows the statistics
    ReleaseField();
    return BuildLevel(level);
}

void MissionControl::EndAfterFailure(const char* message)
{
    if (window)
        window->LeaveFullScreen();
    ShowMessage("%s", message);
    // This run's name, score table and options are kept.
    AGameWnd::SaveOptions();
    exitProcess(FatalExitCode);
}

void MissionControl::EndAfterRefusedLevel()
{
    SetAsideLevelFile();
    EndAfterFailure("Corrupted levels set was found.");
}

void MissionControl::SetAsideLevelFile()
{
    SetAsideRefusedLevel(levelPath);
}
