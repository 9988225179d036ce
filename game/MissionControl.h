#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "engine/config/OConfig.h"
#include "game/AGameWnd.h"
#include "game/ClipSets.h"
#include "game/DemoMode.h"
#include "game/GameEndState.h"
#include "game/MissionMode.h"

class AClipNum;
class BattleField;
class EditorWorld;
class OClipButton;
class OClipControl;
class OWindow;

// The game screen: plays the levels of the standard or the custom set one
// after another on a play field, or hosts the level editor, never both. It
// loads the main configuration and the four clip sets once, carries the
// score and the hero from level to level, ends the level (time bonus,
// statistics) and the game, test-plays a level straight from the editor,
// forwards input to the world it hosts, watches the typed words, keeps the
// saved game in the options file and plays random demos in attract mode.
//
// The sources are split by concern: MissionControl.cpp (construction,
// resources, new game, the tick, the dialogs), MissionControlLevels.cpp
// (level sets, loading, level end, fatal failures), MissionControlTestPlay.cpp,
// MissionControlInput.cpp (forwarding and typed words),
// MissionControlSavedGame.cpp and MissionControlAttract.cpp.
class MissionControl : public AGameWnd {
public:
    int endState = GameEndState::Playing;
    std::string cheatBuffer;                // the last three characters typed
    EditorWorld* editField = nullptr;       // owned; never together with battleField
    BattleField* battleField = nullptr;     // owned
    OConfig* mainConfig = nullptr;          // "zb2.cfg", read once; owned
    GameTileClips gameTileClips;            // "clp/set02/clp%03d.clp"; owned
    EditorTileClips editorTileClips;        // "clp/set01/clp%03d.clp"; owned
    InterfaceClips interfaceClips;          // "clp/set03/sclp%03d.clp"; owned
    ThemeClips themeClips;                  // "clp/set04/tclp%02d.clp"; owned
    AClipNum* levelNumber = nullptr;        // owned
    OClipButton* backButton = nullptr;      // back to the editor, shown in test play; the control list owns it
    OConfig savedGame;                      // hero state, score and level keys of the saved game
    OConfig* demoConfig = nullptr;          // the demo played back or recorded; owned
    DemoMode demoMode = DemoMode::Off;      // given to the next play field
    int carriedScore = 0;                   // the score the current level began with
    uint8_t testPlay = 0;                   // the level came from the editor and returns to it
    std::string levelPath;                  // e.g. "levels/lev0003.cfg"
    std::string levelSet;                   // "levels" or "custom"
    MissionMode mode = MissionMode::Startup;
    // The next game plays the standard set, the custom choice kept: the
    // custom set could not be read just now (a message said why).
    uint8_t standardSetOnce = 0;

    // Ends the process after a fatal failure ("exit" by default); tests put a
    // recorder here. Callers stop at once when it returns.
    static void (*exitProcess)(int code);
    static constexpr int FatalExitCode = 255;

    // The whole seconds left of ten minutes: exact in integers.
    static int TimeBonus(int levelTimeMs);

    MissionControl(OWindow* window, int x, int y, int width, int height);
    ~MissionControl() override;

    void Update(int elapsedMs) override;
    void NewGame() override;
    void OnChildClosed(OEngine* child, int result) override;
    void Pause() override;
    void LoadResources() override;
    int GetEndState() override;
    bool CanSaveGame() override;
    bool CanLoadGame() override;
    bool HasUnsavedEdits() override;
    bool PlayedCustomSet() override;

    // Input (MissionControlInput.cpp).
    OClipControl* OnMouseMove(int x, int y) override;
    OClipControl* OnLButtonDown(int x, int y) override;
    OClipControl* OnLButtonUp(int x, int y) override;
    int OnKeyDown(int virtualKey, int modifiers) override;
    int OnKeyUp(int virtualKey, int modifiers) override;
    void OnChar(int ch, int modifiers) override;

    // The saved game (MissionControlSavedGame.cpp).
    void SaveOptions() override;
    void LoadOptions(bool initial) override;
    void StoreLevelKeys();
    void ResumeSavedGame();

    // Attract mode (MissionControlAttract.cpp).
    void EnterAttractMode(bool store) override;
    void LeaveAttractMode(bool restore) override;

    // Builds the editor or the first level for the current mode. The editor
    // holds the custom set (CustomLevelSet::OpenForEditing) until a game
    // replaces it; when it cannot, a game starts instead. A custom game
    // reads its levels as CustomLevelSet::Reading lets it (a change cut
    // short is finished first); when the set cannot be read now, the
    // standard set is played for that game and the choice kept.
    void EnterMode();
    // The level after current in the set, "" when there is none; in
    // Playback a random demo's level.
    std::string NextLevelPath(const std::string& current);
    // Accepts the level just read for levelPath (true) or ends the program.
    bool CheckLevelSet(OConfig* level);
    void ShowLevelNumber();
    // Deletes the play field and the editor, whichever exist.
    void ReleaseField();

private:
    int pickedDemo = -1;         // the demo file of the last pick
    std::set<int> refusedDemos;  // demos whose level the map refused, during one pick

    // Level loading and the level end (MissionControlLevels.cpp).
    // L1 to L5: reads levelPath, checks it and builds the field. False when
    // no playable field stands: the disk failed to read the level (outside
    // attract mode a message said which and why; nothing is refused) or,
    // outside attract mode, the program has ended.
    bool LoadLevel();
    // L1: levelPath's text into level; one that does not read leaves it
    // empty, for the check to refuse. False only when the disk failed to
    // read it, outside attract mode: the message said so.
    bool ReadLevel(OConfig& level);
    // L2 to L5 for the level read.
    bool BuildLevel(OConfig& level);
    // The first level of the set; a custom one the disk fails to read gives
    // way to the standard set, a standard one to the game over. False when
    // no field stands.
    bool LoadFirstLevel();
    // In attract mode: a random demo whose level makes a field; when none
    // can be played, attract mode is left and a new game starts (false).
    bool LoadNextDemo();
    std::string PickDemoLevel();
    // No first level: attract mode gives way to a new game, an empty
    // custom set to the standard one; the standard set is never missing.
    void NoFirstLevel();
    // The level end; false when the tick stops here. The next custom level
    // is reached under CustomLevelSet::Reading; when the set cannot be read
    // now, the game ends there.
    bool EndLevel();
    // The statistics of the level finished with its bonus, and the next
    // level of the set read, checked and built; false when none stands
    // (endState then says why) or the program has ended.
    bool LoadNextLevel(int bonus);
    // Message, options saved, exit: the data cannot be played.
    void EndAfterFailure(const char* message);
    // "Corrupted levels set was found.": a custom file is set aside first.
    void EndAfterRefusedLevel();
    void SetAsideLevelFile();

    // Test play (MissionControlTestPlay.cpp).
    void StartTestPlay();
    void ReturnToEditor();

    // The editor when it is the world that takes input, else null.
    EditorWorld* InputEditor() const;
    void ApplyTypedWord();
    void LoadClipSet(std::vector<OClip*>& set, const char* pattern, int count);
};
