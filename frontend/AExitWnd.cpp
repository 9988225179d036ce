/*
 * Has BuildYesNoBox assemble the question in Init and turns each answer into a close result, 0
 * from OnOk and 1 from OnCancel, without acting on it here.
 */
#include "frontend/AExitWnd.h"

#include "engine/controls/OClipButton.h"
#include "frontend/YesNoBox.h"
#include "uikit/BackgroundClipIndex.h"

AExitWnd::AExitWnd(OWindow* window, int x, int y, int width, int height)
    : AFramedWnd(window, x, y, width, height, nullptr, nullptr, nullptr),
      yesButton(new OClipButton),
      noButton(new OClipButton)
{
}

AExitWnd::~AExitWnd() = default;

bool AExitWnd::Init()
{
    BuildYesNoBox(*this, yesButton, noButton, BackgroundClipIndex::ExitTitle);
    return true;
}

void AExitWnd::OnOk() { Close(0); }
void AExitWnd::OnCancel() { Close(1); }
