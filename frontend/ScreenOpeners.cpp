#include "frontend/ScreenOpeners.h"

#include "frontend/AClearTop10Wnd.h"
#include "frontend/AFramedWnd.h"
#include "frontend/OMainWindow.h"
#include "frontend/shared/BackgroundClipIndex.h"
#include "game/AGameWnd.h"

namespace {

constexpr int AreaWidth = 800;
constexpr int AreaHeight = 600;

void Open(OEngine* screen, bool dim, int areaWidth, int areaHeight)
{
    auto* dialog = dynamic_cast<AFramedWnd*>(screen);
    if (!dialog)
        return;
    dialog->dim = dim ? 1 : 0;
    dialog->SetRect((areaWidth - dialog->width) / 2, (areaHeight - dialog->height) / 2, dialog->width,
                    dialog->height);
    dialog->Activate(&CurrentScreen);
}

// One darkening per stack: only a dialog opened straight over the game
// screen darkens it.
bool OverTheGame() { return CurrentScreen != nullptr && CurrentScreen == GameScreen; }

void OpenExitDialog() { Open(ExitScreen, false, AreaWidth, AreaHeight); }
void OpenRestartDialog() { Open(RestartScreen, false, AreaWidth, AreaHeight); }

void OpenClearTop10Dialog()
{
    // Straight over the game screen it is the level editor that asks.
    const bool editor = OverTheGame();
    if (auto* box = dynamic_cast<AClearTop10Wnd*>(ClearTop10Screen))
        box->AskWithTitle(editor ? BackgroundClipIndex::AreYouSureTitle : BackgroundClipIndex::ClearTop10Title);
    Open(ClearTop10Screen, editor, AreaWidth, AreaHeight);
}

}  // namespace

ScreenOpeners FrontEndOpeners()
{
    ScreenOpeners openers;
    openers.openExit = OpenExitDialog;
    openers.openRestart = OpenRestartDialog;
    openers.openClearTop10 = OpenClearTop10Dialog;
    return openers;
}
