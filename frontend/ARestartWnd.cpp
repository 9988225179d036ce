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

// The menu beneath takes a yes over: it starts the new game in the chosen
// set, as it does when the discard question stood for this one.
void ARestartWnd::OnOk() { Close(0); }

void ARestartWnd::OnCancel()
{
    NewGameNeeded = 0;
    Close(1);
}
