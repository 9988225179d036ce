/*
 * Builds a yes/no box and runs the opener's callback itself on a yes. Both answers empty onYes
 * before closing, so a callback is used at most once and does not carry over to the next opening.
 */
#include "frontend/ADiscardEditsWnd.h"

#include <utility>

#include "engine/controls/OClipButton.h"
#include "frontend/YesNoBox.h"
#include "uikit/BackgroundClipIndex.h"

ADiscardEditsWnd::ADiscardEditsWnd(OWindow* window, int x, int y, int width, int height)
    : AFramedWnd(window, x, y, width, height, nullptr, nullptr, nullptr),
      yesButton(new OClipButton),
      noButton(new OClipButton)
{
}

ADiscardEditsWnd::~ADiscardEditsWnd() = default;

bool ADiscardEditsWnd::Init()
{
    BuildYesNoBox(*this, yesButton, noButton, BackgroundClipIndex::DiscardEditsTitle);
    return true;
}

void ADiscardEditsWnd::OnOk()
{
    // Closed first: what goes on may close the screen beneath too.
    const std::function<void()> then = std::exchange(onYes, nullptr);
    // The callback is held in a local by now, so it no longer depends on the member.
    Close(0);
    if (then)
        then();
}

void ADiscardEditsWnd::OnCancel()
{
    onYes = nullptr;
    Close(1);
}
