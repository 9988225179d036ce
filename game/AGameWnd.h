#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "engine/base/ReadOutcome.h"
#include "engine/config/OConfig.h"
#include "engine/screen/OEngine.h"
#include "game/TScoresTable.h"

class OClip;
class OClipButton;
class OClipControl;
class OWindow;

// The shell of the game screen: the player's options, name, total score and
// top-10 table, kept in the options-and-scores file "Zorblat2.dat"; pausing
// (also when the window loses the focus), the attract-mode pictures, dragging
// the window by its top strip, the options saved before attract mode and put
// back after it, and the hand-over between the dialogs that close over the
// game screen. The game flow derives from it and adds the play field.
//
// Calls of the virtual operations from inside this class are virtual, except
// where the constructor, ResetOptions, OnChildClosed and the main window's
// destroy handler name this class's own LoadOptions or SaveOptions.
class AGameWnd : public OEngine {
public:
    std::string playerName;          // "Game.Options.PlayerName"
    TScoresTable scores;             // "Game.Scores.Table"
    OConfig options;                 // the file's tree as last read, plus what this window changed
    std::string optionsFileName;     // "Zorblat2.dat"
    int dragX = 0;                   // where in the client area a window drag began
    int dragY = 0;
    uint8_t dragging = 0;
    OClip* pauseOverlay = nullptr;   // left picture of the pause pair
    OClip* sideOverlay = nullptr;    // right picture of the pair on show (pause or attract)
    OClip* attractOverlay = nullptr; // left picture of the attract pair
    uint8_t gameOverPending = 0;     // the game-over sequence has not finished
    uint8_t soundOn = 0;             // "Game.Options.Sound"
    uint8_t attractMode = 0;         // demos play behind the attract pictures
    uint8_t paused = 0;              // "Game.Options.Paused"
    uint8_t editMode = 0;            // the level editor was asked for by the menu
    uint8_t customMode = 0;          // "Game.Options.CustomMode": the custom level set
    int score = 0;                   // "Game.Options.Score"
    uint8_t windowMode = 0;          // "Game.Options.WindowMode": 1 full screen
    uint8_t snapshotValid = 0;
    OConfig snapshot;                // "Sound", "Score", "EditMode", "CustomMode"

    // Reads the options file and writes it back, so that it exists (with the
    // defaults when it was missing or unreadable) from the first start on.
    AGameWnd(OWindow* window, int x, int y, int width, int height);
    ~AGameWnd() override;

    void Update(int elapsedMs) override;
    OClipControl* OnRButtonDown(int x, int y) override;
    OClipControl* OnLButtonDown(int x, int y) override;
    OClipControl* OnLButtonUp(int x, int y) override;
    int OnKeyDown(int virtualKey, int modifiers) override;
    void OnButton(OClipButton* button) override;
    void OnChildClosed(OEngine* child, int result) override;
    // Once, when the intro closes: screen mode, new game, main menu.
    void Activate(OEngine** current) override;

    // LoadResources, then ResetOptions.
    virtual bool Init();
    // The program's only seeding of the random generator; reads the options again.
    virtual bool ResetOptions();
    virtual void NewGame();
    // Every write of the options file takes the file as it stands and
    // changes in it only what this window changed since it last read or
    // wrote it (the keys of options, the rows of scores, a cleared table):
    // what another window of the game wrote in between stays. A change that
    // could not be written is written by the next write, whichever it is.
    // Afterwards scores shows the rows of both.
    virtual void SaveOptions();
    // Takes the file as it stands, and this window's changes not written
    // yet go; where the file cannot be read, this run keeps what it holds.
    virtual void LoadOptions(bool initial);
    // A change the player made to the top 10 (and the name that came with
    // it) goes into the options file at once, so that Load game and a kill
    // keep it. Options not confirmed in the menu stay out.
    void SaveScores();
    // The table's rows of the mode go, here and, at the next write, in the
    // file: also those another window added.
    void ClearScores(const std::string& mode);
    // Beside the options file: one window at a time reads, merges and writes it.
    static constexpr char OptionsHoldName[] = "Zorblat2.dat.hold";
    // Test seam: how long a write waits for another window's; returns the
    // wait it replaces.
    static int SetOptionsHoldWait(int ms);
    virtual void StoreSnapshot();
    virtual void RestoreSnapshot();
    virtual void EnterAttractMode(bool store);
    virtual void LeaveAttractMode(bool restore);
    virtual void ShowGameOver();
    // Called after the main menu closed with OK, before the options are saved.
    virtual void OnOptionsConfirmed();
    virtual void Pause();
    virtual void Resume();
    virtual void LoadResources();
    // 0 here; the game flow tells whether the game or the level set ended.
    virtual int GetEndState();
    // Whether the main menu's save and load buttons would store or restore a
    // game: true here; the game flow answers false in the level editor, in
    // test play and while a demo plays, so the menu hides those buttons.
    virtual bool CanSaveGame();
    virtual bool CanLoadGame();
    // Whether leaving what the screen shows now would drop the level
    // editor's unsaved edits: false here.
    virtual bool HasUnsavedEdits();
    // Whether the game played the custom level set, the one kept out of the
    // top 10: the custom choice here; the game flow answers by the set it
    // played, which is the standard one while the custom set cannot be read.
    virtual bool PlayedCustomSet();

private:
    void ApplyDefaults();
    // The options into their keys in options (not the table).
    void StoreOptionKeys();
    // Moves an unreadable options file aside, so that writing the defaults
    // never destroys a top 10 or a saved game; when it cannot, the file is
    // held: never written this run. The note says whether the options of
    // this run are kept or start from their defaults.
    void SetAsideUnreadableFile(bool keepingMemory);
    // The file read whole into tree, or why not (errno tells for DiskFailed).
    ReadOutcome ReadOptionsFile(OConfig& tree);
    // Said once, and again only after a read got through.
    void SayReadFailed(int error, const char* outcome);
    // Said once, and again only after a write got through.
    void SayWriteFailed(const char* why);
    // This window's changes laid over the file as it stands, written whole
    // under the write hold; kept for the next write when that fails.
    void WriteOptionsFile();

    // What this window last read from or wrote to the options file: its
    // changes are what options and scores hold beyond it.
    OConfig fileOptions;
    // The modes whose rows this window cleared since.
    std::set<std::string> clearedModes;

    uint8_t optionsLoaded = 0;    // a load has given the fields their values
    uint8_t optionsFileHeld = 0;  // the options file is not written this run
    uint8_t optionsWriteFailed = 0;  // the last save failed, and said so
    uint8_t optionsReadFailed = 0;   // the last read failed for the disk, and said so
    // Places a left and a right picture side by side above the bottom edge.
    void PlacePair(OClip* left, OClip* right);
    void DeleteOverlay(OClip*& overlay);
    void UpdateDrag();
    void BlinkOverlays(int elapsedMs);
};

// The game screen (the game flow's screen), made once by the main window.
extern AGameWnd* GameScreen;

// Start a new game at the game screen's next update; set by the main menu,
// the restart and game-over dialogs and the game screen itself.
extern uint8_t NewGameNeeded;
// Set by the game-over dialog: the score may enter the top 10.
extern uint8_t TopTenQualified;
// The last LoadOptions could not read the options file.
extern uint8_t OptionsLoadFailed;
// Time summed towards the next blink of the pause and attract pictures.
extern int OverlayBlinkTimer;
