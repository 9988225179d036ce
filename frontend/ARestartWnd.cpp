#include "frontend/ARestartWnd.h"

#include "engine/controls/OClipButton.h"
#include "frontend/YesNoBox.h"
#include "uikit/BackgroundClipIndex.h"
#include "game/AGameWnd.h"

ARestartWnd::ARestartWnd(OWindow* window, int x, int y, int width, int height)
    : AFramedWnd(window, x, y, width, height, nullptr, nullptr, nullptr),
      yesButton(new OClipButton),
      noButton(new OClipButton)
{
}

ARestartWnd::~ARestartWnd() = default;

bool ARestartWnd::Init()
{
    BuildYesNoBox(*this, yesButton, noButton, BackgroundClipIndex::RestartTitle);
    return true;
}

void ARestartWnd::OnOk()
{
    Close(0);
    NewGameNeeded = 1;  // after the screens beneath handled the result
}

void ARestartWnd::OnCancel()
{
    NewGameNeeded = 0;
    Close(1);
}
