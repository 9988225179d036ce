// The game screen: construction, resources, a new game, the tick and the
// dialogs that close over it.
#include "game/MissionControl.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/base/GameStep.h"
#include "engine/base/LevelSetNames.h"
#include "engine/clip/OClip.h"
#include "engine/controls/OClipButton.h"
#include "engine/datafile/EncryptedFile.h"
#include "engine/datafile/FileKeys.h"
#include "uikit/Screens.h"
#include "game/AClipNum.h"
#include "game/BattleField.h"
#include "game/EditorWorld.h"
#include "game/MainConfigCheck.h"

namespace {

constexpr int GameTileCount = 63;
constexpr int EditorTileCount = 62;
constexpr int InterfaceCount = 44;
constexpr int ThemeCount = 5;

// InterfaceClips entries the screen uses itself.
constexpr int DigitClip = 13;
constexpr int BackButtonClip = 27;

constexpr double BackButtonX = 723.0;
constexpr double BackButtonY = 1.0;
constexpr double ControlDepth = -21000.0;
constexpr int LevelNumberDigits = 3;
constexpr double LevelNumberX = 62.0;
constexpr double LevelNumberY = 4.0;
constexpr int LevelNumberSpacing = 2;

// "demo" of the main configuration; a value that is no mode plays normally.
DemoMode DemoModeOf(OConfig* config)
{
    const int value = config ? config->GetInt("demo", 0) : 0;
    if (value == static_cast<int>(DemoMode::Record))
        return DemoMode::Record;
    if (value == static_cast<int>(DemoMode::Playback))
        return DemoMode::Playback;
    return DemoMode::Off;
}

void ExitNow(int code)
{
    std::exit(code);
}

OClip* EntryOf(std::vector<OClip*>& set, int index)
{
    return index >= 0 && index < static_cast<int>(set.size()) ? set[static_cast<size_t>(index)] : nullptr;
}

void DeleteClips(std::vector<OClip*>& set)
{
    for (OClip* clip : set)
        delete clip;
    set.clear();
}

}  // namespace

void (*MissionControl::exitProcess)(int code) = ExitNow;

MissionControl::MissionControl(OWindow* window, int x, int y, int width, int height)
    : AGameWnd(window, x, y, width, height), cheatBuffer("xxx")
{
}

MissionControl::~MissionControl()
{
    ReleaseField();
    delete mainConfig;
    mainConfig = nullptr;
    delete levelNumber;
    levelNumber = nullptr;
    delete demoConfig;
    demoConfig = nullptr;
    // A button copied from a clip that did not load was refused by the
    // screen: nobody else deletes it.
    if (backButton && std::find(clips.begin(), clips.end(), backButton) == clips.end())
        delete backButton;
    backButton = nullptr;
    DeleteClips(gameTileClips);
    DeleteClips(editorTileClips);
    DeleteClips(interfaceClips);
    DeleteClips(themeClips);
}

void MissionControl::LoadClipSet(std::vector<OClip*>& set, const char* pattern, int count)
{
    char path[64];
    for (int i = 0; i < count; ++i) {
        std::snprintf(path, sizeof path, pattern, i);
        auto* clip = new OClip();
        clip->Load(path);  // a file that does not load leaves an empty clip
        set.push_back(clip);
    }
}

void MissionControl::LoadResources()
{
    mainConfig = new OConfig();
    std::string text;
    const bool read = ReadEncryptedFile("zb2.cfg", text, mainConfigKey);
    if (read)
        mainConfig->LoadFromString(text.c_str());
    // A configuration the play field cannot run is as good as unreadable.
    if (!read || !IsPlayableMainConfig(*mainConfig)) {
        EndAfterFailure("Error loading confiruration.\n Please reinstall.");
        return;
    }

    testPlay = 0;
    editField = nullptr;
    battleField = nullptr;

    LoadClipSet(gameTileClips, "clp/set02/clp%03d.clp", GameTileCount);
    LoadClipSet(editorTileClips, "clp/set01/clp%03d.clp", EditorTileCount);
    LoadClipSet(interfaceClips, "clp/set03/sclp%03d.clp", InterfaceCount);
    LoadClipSet(themeClips, "clp/set04/tclp%02d.clp", ThemeCount);

    mode = MissionMode::Startup;

    backButton = new OClipButton();
    if (OClip* source = EntryOf(interfaceClips, BackButtonClip))
        backButton->CopyFrom(source);
    backButton->x = BackButtonX;
    backButton->y = BackButtonY;
    backButton->z = ControlDepth;
    AddControl(backButton);
    backButton->visible = 0;

    levelNumber = new AClipNum(this, EntryOf(interfaceClips, DigitClip), 0, LevelNumberDigits, LevelNumberX,
                               LevelNumberY, LevelNumberSpacing, static_cast<int>(ControlDepth));
    levelNumber->SetVisible(false);

    demoMode = DemoModeOf(mainConfig);
    demoConfig = new OConfig();
}

void MissionControl::NewGame()
{
    // A new game asked for during test play: back to the editor first, then
    // an ordinary game (or the editor just reopened, when the editor was asked for).
    if (testPlay)
        ReturnToEditor();

    AGameWnd::NewGame();

    if (editMode) {
        editMode = 0;
        if (mode == MissionMode::Editor)
            return;  // the open editor keeps its board and its unsaved edits
        mode = MissionMode::Editor;
    } else {
        mode = MissionMode::Game;
    }

    demoMode = DemoModeOf(mainConfig);
    EnterMode();
}

void MissionControl::ReleaseField()
{
    delete battleField;
    battleField = nullptr;
    delete editField;
    editField = nullptr;
}

void MissionControl::Update(int elapsedMs)
{
    if (paused || endState != GameEndState::Playing) {
        AGameWnd::Update(elapsedMs);
        return;
    }

    if (mode == MissionMode::Editor && editField) {
        editField->Step(GameStepMs);
        if (editField->testPlayRequested)
            StartTestPlay();
    } else if (battleField) {
        battleField->Step(GameStepMs);
        if (battleField->levelFinished) {
            if (!EndLevel())
                return;
        } else if (battleField->GetLives() <= 0) {
            if (testPlay) {
                ReturnToEditor();
            } else {
                endState = GameEndState::GameEnded;
                // A demo's points never reach the name entry or the top 10.
                score = attractMode ? 0 : battleField->score;
                ShowGameOver();
                return;  // the field stays on screen, frozen, behind the dialog
            }
        }
    }

    SortClips();
    AGameWnd::Update(elapsedMs);
}

void MissionControl::Pause()
{
    if (mode != MissionMode::Editor)
        AGameWnd::Pause();
}

int MissionControl::GetEndState()
{
    return endState;
}

bool MissionControl::CanSaveGame()
{
    return !editField && mode != MissionMode::Editor && !testPlay &&
           !(battleField && battleField->mode != DemoMode::Off);
}

bool MissionControl::CanLoadGame()
{
    // Loading starts over from the file: the editor's unsaved board would
    // be lost. In attract mode loading is the way back to the saved game.
    return !editField && mode != MissionMode::Editor && !testPlay;
}

bool MissionControl::HasUnsavedEdits()
{
    const EditorWorld* editor = InputEditor();
    return editor && editor->HasUnsavedChanges();
}

bool MissionControl::PlayedCustomSet()
{
    return levelSet == LevelSetNames::CustomSet;
}

void MissionControl::OnChildClosed(OEngine* child, int result)
{
    AGameWnd::OnChildClosed(child, result);
    if (child == StatisticsScreen && endState != GameEndState::Playing)
        ShowGameOver();
    if (result == 0 && child == ClearTop10Screen && editField)
        editField->ApplyConfirmedAction();
}
