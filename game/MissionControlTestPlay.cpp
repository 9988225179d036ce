// Test play: a level saved in the editor is played at once, and its end
// (finished, lost or left by the back button) reopens the editor on it.
#include <cerrno>

#include "engine/base/LevelSetNames.h"
#include "engine/config/OConfig.h"
#include "engine/controls/OClipButton.h"
#include "engine/screen/ShowMessage.h"
#include "game/AClipNum.h"
#include "game/BattleField.h"
#include "game/EditorWorld.h"
#include "game/LevelFile.h"
#include "game/MissionControl.h"

void MissionControl::StartTestPlay()
{
    levelPath = editField->fileName;
    levelSet = LevelSetNames::CustomSet;
    OConfig level;
    const ReadOutcome read = ReadLevelFile(levelPath, level);
    const int error = errno;
    ReleaseField();
    if (read != ReadOutcome::DiskFailed)
        battleField =
            new BattleField(mainConfig, &level, this, &gameTileClips, &interfaceClips, DemoMode::Off, nullptr);
    if (!battleField || !battleField->IsLoaded()) {
        // Nothing to play: the editor comes back on its file.
        ReleaseField();
        editField = MakeEditor(mainConfig, this, &editorTileClips, &interfaceClips, &themeClips, levelPath);
        if (read == ReadOutcome::DiskFailed)
            SayLevelUnread(levelPath, error);
        else
            ShowMessage("This level cannot be played.");
        return;
    }
    battleField->score = 0;
    battleField->ShowScore();
    ShowLevelNumber();  // the display stays hidden
    mode = MissionMode::Game;
    testPlay = 1;
    SetClipVisible(backButton, true);
}

void MissionControl::ReturnToEditor()
{
    ReleaseField();
    editField = MakeEditor(mainConfig, this, &editorTileClips, &interfaceClips, &themeClips, levelPath);
    mode = MissionMode::Editor;
    if (levelNumber)
        levelNumber->SetVisible(false);
    SetClipVisible(backButton, false);
    testPlay = 0;
}
