#include "frontend/OMainWindow.h"

#include "engine/base/GameStep.h"
#include "engine/screen/OEngine.h"
#include "frontend/ScreenOpeners.h"
#include "uikit/Screens.h"
#include "game/AGameWnd.h"
#include "platform/VirtualKeys.h"

OMainWindow MainWindow;
OEngine* CurrentScreen = nullptr;
OEngine* ButtonDownScreen = nullptr;
uint8_t QuitRequested = 0;

namespace {

constexpr int WindowWidth = 800;
constexpr int WindowHeight = 600;
constexpr int MinimiseKey = VK_F1 + 2;  // F3

}  // namespace

OMainWindow::OMainWindow() = default;
OMainWindow::~OMainWindow() = default;

void OMainWindow::OnTick(int elapsedMs)
{
    if (!CurrentScreen)
        return;
    if (QuitRequested)
        Close();
    else
        CurrentScreen->Update(elapsedMs);
    heldKeys.Follow(CurrentScreen);  // a tick opens the statistics, the game over
}

void OMainWindow::OnPaint()
{
    if (!CurrentScreen)
        return;
    CurrentScreen->RedrawStack();
    CurrentScreen->RedrawAll();
}

void OMainWindow::OnMouseMove(int x, int y)
{
    if (CurrentScreen)
        CurrentScreen->OnMouseMove(x, y);
}

void OMainWindow::OnLButtonDown(int x, int y)
{
    if (!CurrentScreen)
        return;
    CurrentScreen->OnLButtonDown(x, y);
    // The screen current after the press (it may have opened or closed
    // one) owns the release.
    ButtonDownScreen = CurrentScreen;
    heldKeys.Follow(CurrentScreen);
}

void OMainWindow::OnRButtonDown(int x, int y)
{
    if (!CurrentScreen)
        return;
    CurrentScreen->OnRButtonDown(x, y);
    ButtonDownScreen = CurrentScreen;
    heldKeys.Follow(CurrentScreen);
}

void OMainWindow::OnLButtonUp(int x, int y)
{
    if (CurrentScreen && CurrentScreen == ButtonDownScreen)
        CurrentScreen->OnLButtonUp(x, y);
    heldKeys.Follow(CurrentScreen);
}

void OMainWindow::OnRButtonUp(int x, int y)
{
    if (CurrentScreen && CurrentScreen == ButtonDownScreen)
        CurrentScreen->OnRButtonUp(x, y);
    heldKeys.Follow(CurrentScreen);
}

void OMainWindow::ForwardKeyDown(int key, int modifiers)
{
    if (key == MinimiseKey)
        Restore(false);
    CurrentScreen->OnKeyDown(key, modifiers);
    heldKeys.Follow(CurrentScreen);
}

void OMainWindow::OnKeyDown(int key, int modifiers)
{
    if (!CurrentScreen)
        return;
    // Followed first: the screen may have changed outside these handlers.
    heldKeys.Follow(CurrentScreen);
    heldKeys.Pressed(key);
    repeatDropped = false;
    ForwardKeyDown(key, modifiers);
}

void OMainWindow::OnKeyRepeat(int key, int modifiers)
{
    if (!CurrentScreen)
        return;
    heldKeys.Follow(CurrentScreen);
    // Held into this screen: the key is held here, not pressed, so its
    // repeats click and close nothing (the statistics that a walk into the
    // exit opens stay up); a new press is a press.
    repeatDropped = !heldKeys.PressedHere(key);
    if (!repeatDropped)
        ForwardKeyDown(key, modifiers);
}

void OMainWindow::OnKeyUp(int key, int modifiers)
{
    heldKeys.Released(key);
    if (CurrentScreen)
        CurrentScreen->OnKeyUp(key, modifiers);
    heldKeys.Follow(CurrentScreen);
}

void OMainWindow::OnChar(int ch, int modifiers)
{
    if (CurrentScreen)
        CurrentScreen->OnChar(ch, modifiers);
    heldKeys.Follow(CurrentScreen);
}

void OMainWindow::OnCharRepeat(int ch, int modifiers)
{
    // Typed by the repeat that came just before it.
    if (!repeatDropped)
        OnChar(ch, modifiers);
}

bool OMainWindow::OnCloseRequest()
{
    if (!DiscardEditsScreen || !GameScreen || !GameScreen->HasUnsavedEdits())
        return true;
    // Over whatever shows (the menu, help, another question), whose own
    // answer is then not needed; while the question shows already, for
    // another way out or for an earlier close, its yes now ends the program.
    AskBeforeDiscardingEdits([] { QuitRequested = 1; });
    return false;
}

int RunMainWindow()
{
    MainWindow.backgroundColour = 0;
    MainWindow.borderless = 1;
    MainWindow.fixedFrame = 1;
    // A tick is a game step: the game screen steps its field once a tick.
    MainWindow.SetTickPeriod(GameStepMs);
    if (!MainWindow.Create("Zorblat 2", "OMainWindow", WindowWidth, WindowHeight, SW_SHOWNORMAL))
        return 0;
    MainWindow.Show();
    return MainWindow.Run();
}
