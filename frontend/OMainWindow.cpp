#include "frontend/OMainWindow.h"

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

constexpr int TickPeriodMs = 30;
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
}

void OMainWindow::OnRButtonDown(int x, int y)
{
    if (!CurrentScreen)
        return;
    CurrentScreen->OnRButtonDown(x, y);
    ButtonDownScreen = CurrentScreen;
}

void OMainWindow::OnLButtonUp(int x, int y)
{
    if (CurrentScreen && CurrentScreen == ButtonDownScreen)
        CurrentScreen->OnLButtonUp(x, y);
}

void OMainWindow::OnRButtonUp(int x, int y)
{
    if (CurrentScreen && CurrentScreen == ButtonDownScreen)
        CurrentScreen->OnRButtonUp(x, y);
}

void OMainWindow::OnKeyDown(int key, int modifiers)
{
    if (!CurrentScreen)
        return;
    if (key == MinimiseKey)
        Restore(false);
    CurrentScreen->OnKeyDown(key, modifiers);
}

void OMainWindow::OnKeyUp(int key, int modifiers)
{
    if (CurrentScreen)
        CurrentScreen->OnKeyUp(key, modifiers);
}

void OMainWindow::OnChar(int ch, int modifiers)
{
    if (CurrentScreen)
        CurrentScreen->OnChar(ch, modifiers);
}

bool OMainWindow::OnCloseRequest()
{
    if (!DiscardEditsScreen || !GameScreen || !GameScreen->HasUnsavedEdits())
        return true;
    // A second close while the question shows waits for its answer.
    if (CurrentScreen != DiscardEditsScreen)
        AskBeforeDiscardingEdits([] { QuitRequested = 1; });
    return false;
}

int RunMainWindow()
{
    MainWindow.backgroundColour = 0;
    MainWindow.borderless = 1;
    MainWindow.fixedFrame = 1;
    MainWindow.SetTickPeriod(TickPeriodMs);
    if (!MainWindow.Create("Zorblat 2", "OMainWindow", WindowWidth, WindowHeight, SW_SHOWNORMAL))
        return 0;
    MainWindow.Show();
    return MainWindow.Run();
}
