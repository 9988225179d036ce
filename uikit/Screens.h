#pragma once

#include <functional>

class OEngine;

// The program's dialogs and its intro, made once when the main window is
// created and kept until it is destroyed; null before. The game screen and
// the level editor compare a closing child with them. The game screen itself
// is GameScreen (game/AGameWnd.h).
extern OEngine* IntroScreen;
extern OEngine* HelpScreen;
extern OEngine* ComicsScreen;
extern OEngine* GameOverScreen;
extern OEngine* StatisticsScreen;
extern OEngine* OptionsScreen;
extern OEngine* Top10Screen;
extern OEngine* RestartScreen;
extern OEngine* ClearTop10Screen;
extern OEngine* ExitScreen;
// The question before a way out of the level editor drops unsaved edits.
extern OEngine* DiscardEditsScreen;

// The openers put a dialog over the current screen. They belong to the
// front end, which builds the dialogs; the game screen and the editor sit
// below it and reach them through this table, which the front end fills in
// when it builds the screen set. An opener that is not installed does
// nothing (the game's own tests install recording ones).
struct ScreenOpeners {
    void (*openGameOver)() = nullptr;
    void (*openHelp)() = nullptr;
    void (*openComics)() = nullptr;
    void (*openClearTop10)() = nullptr;
    void (*openTop10)() = nullptr;
    void (*openExit)() = nullptr;
    void (*openOptions)() = nullptr;
    void (*openRestart)() = nullptr;
    void (*openStatistics)(int timeMs, int bulletsFired, int monstersKilled, int levelScore, int timeBonus) = nullptr;
    // "Lose unsaved changes?"; the dialog itself goes on with onYes on a yes.
    void (*openDiscardEdits)(std::function<void()> onYes) = nullptr;
    // The ticked state of the main menu's sound box, read when the menu
    // closes with OK.
    bool (*optionsSoundTicked)() = nullptr;
};

void InstallScreenOpeners(const ScreenOpeners& openers);
const ScreenOpeners& InstalledScreenOpeners();

void OpenGameOver();
void OpenHelp();
void OpenComics();
void OpenClearTop10();
void OpenTop10();
void OpenExit();
void OpenOptions();
void OpenRestart();
void OpenStatistics(int timeMs, int bulletsFired, int monstersKilled, int levelScore, int timeBonus);
void OpenDiscardEdits(std::function<void()> onYes);
// False when no main menu is installed.
bool OptionsSoundBoxTicked();
