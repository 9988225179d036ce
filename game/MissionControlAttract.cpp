// Attract mode: random demos play behind the attract pictures until the
// player touches a key or the mouse.
#include "game/MissionControl.h"

#include "engine/controls/OClipButton.h"

void MissionControl::EnterAttractMode(bool store)
{
    AGameWnd::EnterAttractMode(store);  // does nothing when already on; the rest runs all the same
    // A finished demo must never return to the editor on a standard level file.
    if (testPlay) {
        testPlay = 0;
        SetClipVisible(backButton, false);
    }
    // The demo replaces whatever game was to start next: the new game a game
    // over leaves pending would end attract mode at the very next tick.
    NewGameNeeded = 0;
    ReleaseField();
    demoMode = DemoMode::Playback;
    mode = MissionMode::Game;
    EnterMode();
}

void MissionControl::LeaveAttractMode(bool restore)
{
    AGameWnd::LeaveAttractMode(restore);
    demoMode = DemoMode::Off;
}
