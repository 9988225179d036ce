#include "game/AGameWnd.h"

#include "engine/base/Random.h"
#include "engine/controls/OClipControl.h"
#include "engine/screen/OWindow.h"
#include "uikit/Screens.h"
#include "uikit/UiSoundId.h"
#include "uikit/UiSounds.h"
#include "platform/PlatformClock.h"
#include "platform/VirtualKeys.h"

AGameWnd* GameScreen = nullptr;
uint8_t NewGameNeeded = 0;
uint8_t TopTenQualified = 0;
uint8_t OptionsLoadFailed = 0;
int OverlayBlinkTimer = 0;

namespace {

constexpr int DragStripBottom = 10;  // the strip is y 0..10
constexpr int DragStripRight = 600;  // and x 0..600: the last 200 pixels are not
constexpr int VK_F3 = VK_F1 + 2;

}  // namespace

AGameWnd::AGameWnd(OWindow* window, int x, int y, int width, int height)
    : OEngine(window, x, y, width, height), optionsFileName("Zorblat2.dat")
{
    AGameWnd::LoadOptions(true);
    AGameWnd::SaveOptions();
}

AGameWnd::~AGameWnd() = default;

bool AGameWnd::Init()
{
    LoadResources();
    ResetOptions();
    return true;
}

bool AGameWnd::ResetOptions()
{
    // The tick clock could repeat from run to run; the wall clock does not,
    // so every run gets its own demos and draws.
    Random::Seed(PlatformWallClockMs());
    // The load gives the options their values, or the defaults; where the
    // file cannot be read this run keeps what it holds.
    dragging = 0;
    attractMode = 0;
    AGameWnd::LoadOptions(false);  // the game flow must not resume a saved game here
    UiSounds.enabled = soundOn;
    return true;
}

void AGameWnd::NewGame()
{
    score = 0;
    NewGameNeeded = 0;
    gameOverPending = 0;
    snapshot = OConfig();
    snapshotValid = 0;
    if (attractMode)
        LeaveAttractMode(true);  // restores nothing: the snapshot is gone
}

void AGameWnd::ShowGameOver()
{
    RedrawAll();
    OpenGameOver();
    gameOverPending = 1;
}

void AGameWnd::OnOptionsConfirmed() {}
void AGameWnd::LoadResources() {}
int AGameWnd::GetEndState() { return 0; }

bool AGameWnd::CanSaveGame() { return true; }

bool AGameWnd::CanLoadGame() { return true; }

bool AGameWnd::HasUnsavedEdits() { return false; }

bool AGameWnd::PlayedCustomSet() { return customMode != 0; }

void AGameWnd::OnButton(OClipButton*) {}

void AGameWnd::Update(int elapsedMs)
{
    if (NewGameNeeded && !gameOverPending) {
        NewGame();
        NewGameNeeded = 0;
    } else if (window && !window->hasFocus && !paused && !attractMode) {
        Pause();
    } else if (dragging) {
        UpdateDrag();
    } else if (attractMode || paused) {
        BlinkOverlays(elapsedMs);
    }
    OEngine::Update(elapsedMs);
}

void AGameWnd::UpdateDrag()
{
    if (!window)
        return;
    // A release that reached no screen of ours must not leave the window
    // following the cursor.
    if (!window->IsLeftButtonDown()) {
        dragging = 0;
        return;
    }
    // The point grabbed goes under the cursor. On the screen: its place in
    // the window shifts as the window moves.
    int sx = 0;
    int sy = 0;
    window->GetCursorScreenPos(&sx, &sy);
    window->Move(sx - dragX, sy - dragY, window->width, window->height);
}

OClipControl* AGameWnd::OnLButtonDown(int x, int y)
{
    // A press in full screen's bars, left of or above the frame, is not on it.
    if (x >= 0 && y >= 0 && y <= DragStripBottom && x <= DragStripRight) {
        dragX = x;
        dragY = y;
        dragging = 1;
        return nullptr;
    }
    return OEngine::OnLButtonDown(x, y);
}

OClipControl* AGameWnd::OnLButtonUp(int x, int y)
{
    dragging = 0;
    OClipControl* clicked = OEngine::OnLButtonUp(x, y);
    if (attractMode)
        OpenOptions();
    else if (paused)
        Resume();
    else if (clicked)
        UiSounds.Play(UiSoundId::Click, false);
    return clicked;
}

OClipControl* AGameWnd::OnRButtonDown(int, int)
{
    if (!paused && !attractMode)
        Pause();
    if (attractMode)
        OpenOptions();
    return nullptr;
}

int AGameWnd::OnKeyDown(int virtualKey, int modifiers)
{
    if (paused)
        Resume();  // any key plays on, and is then handled as below
    if (attractMode) {
        OpenOptions();
        return 0;
    }
    if (virtualKey == VK_ESCAPE)
        OpenOptions();
    // Just resumed: a paused game pauses again, so Pause never unpauses.
    if (virtualKey == VK_PAUSE && !paused)
        Pause();
    if (virtualKey == VK_F1)
        OpenHelp();
    if (virtualKey == VK_F3 && window)
        window->Restore(false);
    return OEngine::OnKeyDown(virtualKey, modifiers);
}

void AGameWnd::Activate(OEngine** current)
{
    if (window) {
        if (windowMode)
            window->EnterFullScreen();
        else
            window->LeaveFullScreen();
    }
    dragging = 0;
    OEngine::Activate(current);
    NewGame();
    RedrawAll();
    present = 0;  // until the main menu shows the game again
    OpenOptions();
}

void AGameWnd::OnChildClosed(OEngine* child, int result)
{
    // The game screen was not current: whatever became of the button, the
    // drag is over.
    dragging = 0;
    if (child == IntroScreen) {
        // The intro is still inside its own close here: it stays allocated
        // until the main window deletes it.
        return;
    }
    if (child == OptionsScreen) {
        if (result == 0) {
            soundOn = OptionsSoundBoxTicked() ? 1 : 0;
            UiSounds.enabled = soundOn;
            OnOptionsConfirmed();
            AGameWnd::SaveOptions();
        }
        return;
    }
    if (child == Top10Screen && NewGameNeeded) {
        OpenOptions();
        return;
    }
    if (child == GameOverScreen && !TopTenQualified) {
        OpenOptions();
        return;
    }
    if (child == ExitScreen && (result == 0 || result == 2)) {
        if (window)
            window->Close();
        return;
    }
    RedrawAll();
}
