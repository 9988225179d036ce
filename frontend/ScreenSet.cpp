// The screens the main window builds when it is created and deletes when it
// is destroyed, and the shared clips and sounds loaded in between. Until the
// program's screens exist, one plain screen stands in for the game screen:
// it shows the background colour. The dialogs built so far are made once the
// shared clips are loaded, and their openers installed.
#include "engine/screen/OEngine.h"
#include "frontend/AClearTop10Wnd.h"
#include "frontend/AComicsWnd.h"
#include "frontend/AExitWnd.h"
#include "frontend/AFramedWnd.h"
#include "frontend/AHelpPageWnd.h"
#include "frontend/ARestartWnd.h"
#include "frontend/AStatisticsWnd.h"
#include "frontend/OMainWindow.h"
#include "frontend/ScreenOpeners.h"
#include "frontend/shared/BackgroundClips.h"
#include "frontend/shared/ButtonClips.h"
#include "frontend/shared/Screens.h"
#include "frontend/shared/UiSounds.h"

namespace {

OEngine* BlankScreen = nullptr;

constexpr int ScreenWidth = 800;
constexpr int ScreenHeight = 600;

template <class Dialog>
OEngine* MakeDialog(OWindow* window, int width, int height)
{
    auto* dialog = new Dialog(window, 0, 0, width, height);
    dialog->Init();
    dialog->backgroundColour = 0;
    dialog->renderMode = RenderMode::DirtyRects;
    return dialog;
}

OEngine* MakeHelp(OWindow* window)
{
    auto* help = new AHelpPageWnd(window, 0, 0, ScreenWidth, ScreenHeight, nullptr);
    help->Init();
    help->backgroundColour = 0;
    help->renderMode = RenderMode::DirtyRects;
    return help;
}

void DeleteScreen(OEngine*& screen)
{
    delete screen;
    screen = nullptr;
}

}  // namespace

bool OMainWindow::OnCreate()
{
    int desktopWidth = 0;
    int desktopHeight = 0;
    GetDesktopSize(&desktopWidth, &desktopHeight);
    Move((desktopWidth - ScreenWidth) / 2, (desktopHeight - ScreenHeight) / 2, ScreenWidth, ScreenHeight);

    BlankScreen = new OEngine(this, 0, 0, ScreenWidth, ScreenHeight);
    BlankScreen->backgroundColour = 0;
    BlankScreen->renderMode = RenderMode::DirtyRects;
    CurrentScreen = nullptr;
    BlankScreen->Activate(&CurrentScreen);

    // With the first screen shown: a missing clip file ends the program here.
    LoadBackgroundClips();
    LoadButtonClips();

    HelpScreen = MakeHelp(this);
    ComicsScreen = MakeDialog<AComicsWnd>(this, ScreenWidth, ScreenHeight);
    StatisticsScreen = MakeDialog<AStatisticsWnd>(this, ScreenWidth, ScreenHeight);
    RestartScreen = MakeDialog<ARestartWnd>(this, 310, 170);
    ClearTop10Screen = MakeDialog<AClearTop10Wnd>(this, 290, 170);
    ExitScreen = MakeDialog<AExitWnd>(this, 290, 170);
    InstallScreenOpeners(FrontEndOpeners());

    LoadUiSounds(this);
    return true;
}

void OMainWindow::OnDestroy()
{
    CurrentScreen = nullptr;
    ButtonDownScreen = nullptr;
    InstallScreenOpeners(ScreenOpeners{});
    delete BlankScreen;
    BlankScreen = nullptr;
    DeleteScreen(HelpScreen);
    DeleteScreen(ExitScreen);
    DeleteScreen(RestartScreen);
    DeleteScreen(ClearTop10Screen);
    DeleteScreen(StatisticsScreen);
    DeleteScreen(ComicsScreen);
    FreeButtonClips();
    FreeBackgroundClips();
}
