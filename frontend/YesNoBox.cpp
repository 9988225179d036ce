/*
 * Lays out a yes/no dialog from shared clips. The pictures are copied and handed to the dialog
 * before its base Init runs; positions follow, since they depend on the copied clips' sizes.
 */
#include "frontend/YesNoBox.h"

#include "engine/clip/OClip.h"
#include "engine/controls/OClipButton.h"
#include "frontend/AFramedWnd.h"
#include "frontend/SharedClipCopies.h"
#include "uikit/BackgroundClipIndex.h"
#include "uikit/ButtonClipIndex.h"

namespace {

constexpr int TitleY = 20;
constexpr int FrameGap = 10;
constexpr int ButtonMargin = 10;
constexpr int ButtonBottomMargin = 20;
constexpr double ButtonDepth = -4.0;

}  // namespace

OClip* BuildYesNoBox(AFramedWnd& dialog, OClipButton* yes, OClipButton* no, int titleIndex)
{
    CopyButtonClip(yes, ButtonClipIndex::Yes);
    CopyButtonClip(no, ButtonClipIndex::No);
    yes->pixelExact = 1;  // transparent pixels do not hit
    no->pixelExact = 1;
    dialog.okButton = yes;
    dialog.cancelButton = no;
    dialog.title = CopyBackground(titleIndex);
    // The qualified call bypasses virtual dispatch, so a dialog's own Init can call this function
    // without recursing.
    dialog.AFramedWnd::Init();
    dialog.title->y = TitleY;

    const int width = dialog.initialRect.width;
    const int height = dialog.initialRect.height;
    OClip* frame = CopyBackground(BackgroundClipIndex::TitleFrame);
    frame->x = (width - frame->width) / 2;
    // A title 40 high puts the frame at 20 + 40 + 10 = 70.
    frame->y = dialog.title->y + dialog.title->height + FrameGap;
    frame->z = 0;
    dialog.AddClip(frame);

    yes->x = ButtonMargin;
    // In a box 170 high, a button 30 high lands at 170 - 30 - 20 = 120.
    yes->y = height - yes->height - ButtonBottomMargin;
    no->x = width - no->width - ButtonMargin;
    no->y = height - no->height - ButtonBottomMargin;
    yes->z = ButtonDepth;
    no->z = ButtonDepth;
    return frame;
}
