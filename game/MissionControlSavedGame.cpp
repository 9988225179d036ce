// The one saved game, kept as text under "savedgame" in the options file.
#include <cerrno>
#include <optional>

#include "engine/base/LevelSetNames.h"
#include "engine/config/OConfig.h"
#include "engine/datafile/EncryptedFile.h"
#include "engine/datafile/FileKeys.h"
#include "game/AClipNum.h"
#include "game/BattleField.h"
#include "game/CustomLevelSet.h"
#include "game/LevelFile.h"
#include "game/LevelPath.h"
#include "game/MissionControl.h"

namespace {

// A saved game names its level as outside input: only a level file of a
// set, in the set the game says it was played in, is opened.
bool IsSavedLevel(const std::string& path, const std::string& set)
{
    return IsLevelSetPath(path) && path.compare(0, set.size() + 1, set + "/") == 0;
}

}  // namespace

void MissionControl::SaveOptions()
{
    // The editor, test play and a demo field store nothing, not even the options.
    if (!CanSaveGame())
        return;
    StoreLevelKeys();
    options.SetString("savedgame", savedGame.SaveToText());
    AGameWnd::SaveOptions();
}

void MissionControl::StoreLevelKeys()
{
    savedGame.SetString("levelname", levelPath);
    savedGame.SetString("levelsset", levelSet);
}

void MissionControl::LoadOptions(bool initial)
{
    AGameWnd::LoadOptions(initial);
    if (!editField && !testPlay && !initial)
        ResumeSavedGame();
}

void MissionControl::ResumeSavedGame()
{
    ReleaseField();
    const std::string text = options.GetString("savedgame", "");
    OConfig stored;
    stored.LoadFromText(text.c_str());
    const std::string path = stored.GetString("levelname", "");
    const std::string set = stored.GetString("levelsset", "");
    if (text.empty() || !IsSavedLevel(path, set)) {
        NewGameNeeded = 1;  // as with no saved game: a new game at the next tick
        return;
    }
    NewGameNeeded = 0;
    savedGame = stored;
    carriedScore = savedGame.GetInt("score", 0);
    levelPath = path;
    levelSet = set;
    customMode = set == LevelSetNames::CustomSet ? 1 : 0;
    // No other window renumbers the set while the level is read and checked.
    std::optional<CustomLevelSet::Reading> reading;
    if (customMode)
        reading.emplace();
    if (reading && !reading->Ready()) {
        // Not playable now (Reading said why): a new game on the standard
        // set, the custom choice kept.
        standardSetOnce = 1;
        NewGameNeeded = 1;
        return;
    }

    std::string levelText;
    const ReadOutcome read = ReadEncryptedFileOutcome(levelPath.c_str(), levelText, levelFileKey);
    if (read != ReadOutcome::Read) {
        // As with no saved game; the disk's failure is said, and it costs
        // the level nothing.
        if (read == ReadOutcome::DiskFailed)
            SayLevelUnread(levelPath, errno);
        NewGameNeeded = 1;
        return;
    }
    OConfig level;
    level.LoadFromText(levelText.c_str());
    if (!CheckLevelSet(&level))
        return;
    ReleaseField();
    battleField = new BattleField(mainConfig, &level, this, &gameTileClips, &interfaceClips, DemoMode::Off, nullptr);
    if (!battleField->IsLoaded()) {
        ReleaseField();
        NewGameNeeded = 1;
        return;
    }
    battleField->score = carriedScore;
    battleField->ShowScore();
    battleField->LoadHeroState(&savedGame);
    if (levelNumber)
        levelNumber->SetVisible(true);
    ShowLevelNumber();
    SortClips();
    endState = GameEndState::Playing;
}
