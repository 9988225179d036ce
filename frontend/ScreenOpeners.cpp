#include "frontend/ScreenOpeners.h"

#include <utility>

#include "engine/controls/OClipCheckBox.h"
#include "engine/screen/OWindow.h"
#include "frontend/AClearTop10Wnd.h"
#include "frontend/ADiscardEditsWnd.h"
#include "frontend/AFramedWnd.h"
#include "frontend/AOptionsWnd.h"
#include "frontend/AStatisticsWnd.h"
#include "frontend/OMainWindow.h"
#include "uikit/BackgroundClipIndex.h"
#include "game/AGameWnd.h"

namespace {

constexpr int AreaWidth = 800;
constexpr int AreaHeight = 600;

void Open(AFramedWnd* dialog, bool dim, int areaWidth, int areaHeight)
{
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

AFramedWnd* Dialog(OEngine* screen) { return dynamic_cast<AFramedWnd*>(screen); }

// Centred in the window's client area (every screen's window is the main window).
void OpenInWindow(AFramedWnd* dialog)
{
    if (!dialog)
        return;
    const OWindow* window = dialog->window;
    Open(dialog, true, window ? window->width : AreaWidth, window ? window->height : AreaHeight);
}

void OpenGameOverDialog() { OpenInWindow(Dialog(GameOverScreen)); }
void OpenTop10Dialog() { Open(Dialog(Top10Screen), OverTheGame(), AreaWidth, AreaHeight); }
void OpenOptionsDialog() { Open(Dialog(OptionsScreen), true, AreaWidth, AreaHeight); }

bool OptionsSoundTicked()
{
    const auto* menu = dynamic_cast<AOptionsWnd*>(OptionsScreen);
    return menu && menu->soundBox->checked != 0;
}

void OpenExitDialog() { Open(Dialog(ExitScreen), false, AreaWidth, AreaHeight); }
void OpenRestartDialog() { Open(Dialog(RestartScreen), false, AreaWidth, AreaHeight); }
void OpenHelpDialog() { Open(Dialog(HelpScreen), OverTheGame(), AreaWidth, AreaHeight); }
void OpenComicsDialog() { Open(Dialog(ComicsScreen), OverTheGame(), AreaWidth, AreaHeight); }

void OpenStatisticsDialog(int timeMs, int bulletsFired, int monstersKilled, int levelScore, int timeBonus)
{
    auto* statistics = dynamic_cast<AStatisticsWnd*>(StatisticsScreen);
    if (!statistics)
        return;
    statistics->timeMs = timeMs;
    statistics->bulletsFired = bulletsFired;
    statistics->monstersKilled = monstersKilled;
    statistics->levelScore = levelScore;
    statistics->timeBonus = timeBonus;
    OpenInWindow(statistics);
}

void OpenClearTop10Dialog()
{
    // Straight over the game screen it is the level editor that asks.
    const bool editor = OverTheGame();
    if (auto* box = dynamic_cast<AClearTop10Wnd*>(ClearTop10Screen))
        box->AskWithTitle(editor ? BackgroundClipIndex::AreYouSureTitle : BackgroundClipIndex::ClearTop10Title);
    Open(Dialog(ClearTop10Screen), editor, AreaWidth, AreaHeight);
}

}  // namespace

void AskBeforeDiscardingEdits(std::function<void()> onYes)
{
    auto* box = dynamic_cast<ADiscardEditsWnd*>(DiscardEditsScreen);
    if (!box)
        return;
    box->onYes = std::move(onYes);
    if (CurrentScreen == box)
        return;  // asked already: its yes now goes on with this
    // Over a dialog as every dialog opens over one: the dialog's pictures
    // hidden first, so that the snapshot shows only its backdrop; its
    // OnChildClosed shows them again.
    if (AFramedWnd* parent = Dialog(CurrentScreen)) {
        parent->HideAll();
        parent->RedrawAll();
    }
    // Darkened, as the editor's own questions, when it asks over the editor.
    Open(box, OverTheGame(), AreaWidth, AreaHeight);
}

ScreenOpeners FrontEndOpeners()
{
    ScreenOpeners openers;
    openers.openExit = OpenExitDialog;
    openers.openRestart = OpenRestartDialog;
    openers.openClearTop10 = OpenClearTop10Dialog;
    openers.openHelp = OpenHelpDialog;
    openers.openComics = OpenComicsDialog;
    openers.openStatistics = OpenStatisticsDialog;
    openers.openGameOver = OpenGameOverDialog;
    openers.openTop10 = OpenTop10Dialog;
    openers.openOptions = OpenOptionsDialog;
    openers.optionsSoundTicked = OptionsSoundTicked;
    openers.openDiscardEdits = AskBeforeDiscardingEdits;
    return openers;
}
