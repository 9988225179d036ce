/*
 * Holds the shared screen pointers and forwards each Open call to a function in one installed
 * table. Callers thus need no knowledge of who builds the dialogs. Until InstallScreenOpeners is
 * called, every entry is null and the calls do nothing.
 */
#include "uikit/Screens.h"

#include <utility>

OEngine* IntroScreen = nullptr;
OEngine* HelpScreen = nullptr;
OEngine* ComicsScreen = nullptr;
OEngine* GameOverScreen = nullptr;
OEngine* StatisticsScreen = nullptr;
OEngine* OptionsScreen = nullptr;
OEngine* Top10Screen = nullptr;
OEngine* RestartScreen = nullptr;
OEngine* ClearTop10Screen = nullptr;
OEngine* ExitScreen = nullptr;
OEngine* DiscardEditsScreen = nullptr;

namespace {

ScreenOpeners installed;

void Call(void (*opener)())
{
    if (opener)
        opener();
}

}  // namespace

void InstallScreenOpeners(const ScreenOpeners& openers)
{
    // Replaces the whole table: an entry left null in openers is switched off, even if it was set
    // before.
    installed = openers;
}

const ScreenOpeners& InstalledScreenOpeners()
{
    return installed;
}

void OpenGameOver() { Call(installed.openGameOver); }
void OpenHelp() { Call(installed.openHelp); }
void OpenComics() { Call(installed.openComics); }
void OpenClearTop10() { Call(installed.openClearTop10); }
void OpenTop10() { Call(installed.openTop10); }
void OpenExit() { Call(installed.openExit); }
void OpenOptions() { Call(installed.openOptions); }
void OpenRestart() { Call(installed.openRestart); }

void OpenStatistics(int timeMs, int bulletsFired, int monstersKilled, int levelScore, int timeBonus)
{
    if (installed.openStatistics)
        installed.openStatistics(timeMs, bulletsFired, monstersKilled, levelScore, timeBonus);
}

void OpenDiscardEdits(std::function<void()> onYes)
{
    // With no opener installed, onYes is dropped without being called, so the action waiting on it
    // does not happen.
    if (installed.openDiscardEdits)
        installed.openDiscardEdits(std::move(onYes));
}

bool OptionsSoundBoxTicked()
{
    return installed.optionsSoundTicked && installed.optionsSoundTicked();
}
