/*
 * Asks a yes/no question and closes with the answer. Init keeps the frame that BuildYesNoBox
 * returns, so that AskWithTitle can later swap the title picture and move the frame to fit below
 * it.
 */
#include "frontend/AClearTop10Wnd.h"

#include "engine/clip/OClip.h"
#include "engine/controls/OClipButton.h"
#include "frontend/SharedClipCopies.h"
#include "frontend/YesNoBox.h"
#include "uikit/BackgroundClipIndex.h"

namespace {

constexpr int TitleY = 20;
constexpr int FrameGap = 10;

}  // namespace

AClearTop10Wnd::AClearTop10Wnd(OWindow* window, int x, int y, int width, int height)
    : AFramedWnd(window, x, y, width, height, nullptr, nullptr, nullptr),
      yesButton(new OClipButton),
      noButton(new OClipButton),
      titleIndex(BackgroundClipIndex::ClearTop10Title)
{
}

AClearTop10Wnd::~AClearTop10Wnd() = default;

bool AClearTop10Wnd::Init()
{
    frame = BuildYesNoBox(*this, yesButton, noButton, titleIndex);
    return true;
}

void AClearTop10Wnd::OnOk() { Close(0); }
void AClearTop10Wnd::OnCancel() { Close(1); }

void AClearTop10Wnd::AskWithTitle(int backgroundIndex)
{
    if (backgroundIndex == titleIndex || !title)
        return;
    titleIndex = backgroundIndex;
    DeleteClip(title);
    SetTitle(CopyBackground(backgroundIndex));
    // SetTitle puts the picture at y 0, so this must follow it. A title 30 high then puts the
    // frame at 20 + 30 + 10 = 60.
    title->y = TitleY;
    if (frame)
        frame->y = title->y + title->height + FrameGap;
}
