// The screens the main window builds when it is created and deletes when it
// is destroyed, and the shared clips and sounds loaded in between. The intro
// shows first, in a 400 x 400 window, while the rest is built; its close
// hands the window to the game screen.
#include <cstdlib>

#include "editor/EditField.h"
#include "editor/EditFieldMaker.h"
#include "engine/screen/OEngine.h"
#include "frontend/AClearTop10Wnd.h"
#include "frontend/AComicsWnd.h"
#include "frontend/ADiscardEditsWnd.h"
#include "frontend/AExitWnd.h"
#include "frontend/AFramedWnd.h"
#include "frontend/AGameOverWnd.h"
#include "frontend/AHelpPageWnd.h"
#include "frontend/AIntroWnd.h"
#include "frontend/AOptionsWnd.h"
#include "frontend/ARestartWnd.h"
#include "frontend/AStatisticsWnd.h"
#include "frontend/ATop10Wnd.h"
#include "frontend/GameScreenMaker.h"
#include "frontend/OMainWindow.h"
#include "frontend/ScreenOpeners.h"
#include "uikit/BackgroundClips.h"
#include "uikit/ButtonClips.h"
#include "uikit/Screens.h"
#include "uikit/UiSounds.h"
#include "game/AGameWnd.h"
#include "game/EditorWorld.h"

namespace {

constexpr int ScreenWidth = 800;
constexpr int ScreenHeight = 600;
constexpr int IntroSize = 600;
constexpr int IntroWindowSize = 400;
constexpr int IntroBackground = 0xC8C8C8;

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

// A custom level the editor cannot open has been set aside with its
// message; this run's options are kept before the program ends.
void EndAfterRefusedEditorLevel()
{
    MainWindow.LeaveFullScreen();
    if (GameScreen)
        GameScreen->AGameWnd::SaveOptions();
    std::exit(255);
}

template <class Screen>
void DeleteScreen(Screen*& screen)
{
    delete screen;
    screen = nullptr;
}

}  // namespace

bool OMainWindow::OnCreate()
{
    // The game screen hosts the level editor, which it makes through this.
    InstallEditorMaker(MakeEditField);
    EditField::levelRefusedExit = EndAfterRefusedEditorLevel;
    // The game screen first: its constructor reads and writes the options.
    GameScreen = GameScreenMaker(this);

    auto* intro = new AIntroWnd(this, 0, 0, IntroSize, IntroSize);
    IntroScreen = intro;
    intro->backgroundColour = IntroBackground;
    intro->Init();
    int desktopWidth = 0;
    int desktopHeight = 0;
    GetDesktopSize(&desktopWidth, &desktopHeight);
    Move((desktopWidth - IntroWindowSize) / 2, (desktopHeight - IntroWindowSize) / 2, IntroWindowSize,
         IntroWindowSize);
    CurrentScreen = nullptr;
    intro->renderMode = RenderMode::Full;
    intro->Activate(&CurrentScreen);

    // With the intro shown: a missing clip file ends the program here.
    LoadBackgroundClips();
    LoadButtonClips();

    GameScreen->Init();
    GameScreen->backgroundColour = 0;
    GameScreen->renderMode = RenderMode::DirtyRects;

    HelpScreen = MakeHelp(this);
    ComicsScreen = MakeDialog<AComicsWnd>(this, ScreenWidth, ScreenHeight);
    GameOverScreen = MakeDialog<AGameOverWnd>(this, ScreenWidth, ScreenHeight);
    StatisticsScreen = MakeDialog<AStatisticsWnd>(this, ScreenWidth, ScreenHeight);
    OptionsScreen = MakeDialog<AOptionsWnd>(this, ScreenWidth, ScreenHeight);
    Top10Screen = MakeDialog<ATop10Wnd>(this, ScreenWidth, ScreenHeight);
    RestartScreen = MakeDialog<ARestartWnd>(this, 310, 170);
    ClearTop10Screen = MakeDialog<AClearTop10Wnd>(this, 290, 170);
    ExitScreen = MakeDialog<AExitWnd>(this, 290, 170);
    DiscardEditsScreen = MakeDialog<ADiscardEditsWnd>(this, 290, 170);
    InstallScreenOpeners(FrontEndOpeners());

    LoadUiSounds(this);
    return true;
}

void OMainWindow::OnDestroy()
{
    if (GameScreen) {
        if (GameScreen->attractMode)
            GameScreen->LeaveAttractMode(true);
        // The shell's own save: a game in progress is not stored at exit.
        GameScreen->AGameWnd::SaveOptions();
    }
    CurrentScreen = nullptr;
    ButtonDownScreen = nullptr;
    InstallScreenOpeners(ScreenOpeners{});
    DeleteScreen(IntroScreen);
    DeleteScreen(GameScreen);
    DeleteScreen(GameOverScreen);
    DeleteScreen(HelpScreen);
    DeleteScreen(ExitScreen);
    DeleteScreen(RestartScreen);
    DeleteScreen(ClearTop10Screen);
    DeleteScreen(DiscardEditsScreen);
    DeleteScreen(Top10Screen);
    DeleteScreen(OptionsScreen);
    DeleteScreen(StatisticsScreen);
    DeleteScreen(ComicsScreen);
    FreeButtonClips();
    FreeBackgroundClips();
}
