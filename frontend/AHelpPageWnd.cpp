/*
 * Shows a scrolling help text above an OK button. The constructor builds the file view, so its
 * buttons enter the control list ahead of OK, which Init adds. Input is shared between the two:
 * the handlers here pass presses, releases and most keys to the view, and Update lets it act on
 * whatever is still held. A press passed to the view therefore needs a matching release, or
 * scrolling would go on.
 */
#include "frontend/AHelpPageWnd.h"

#include <cstdio>

#include "engine/clip/OClip.h"
#include "engine/controls/OClipButton.h"
#include "engine/datafile/FileKeys.h"
#include "engine/image/OBitmap.h"
#include "engine/image/OTextStyle.h"
#include "frontend/AFileView.h"
#include "frontend/AScrollText.h"
#include "frontend/SharedClipCopies.h"
#include "uikit/BackgroundClipIndex.h"
#include "uikit/ButtonClipIndex.h"
#include "uikit/ButtonClips.h"
#include "game/AGameWnd.h"
#include "platform/VirtualKeys.h"

namespace {

constexpr int TrackHeight = 440;
constexpr int ViewX = 70;
constexpr int ViewY = 80;
// Twice ViewX, which leaves equal margins: a dialog 800 wide gets a view 660 wide with 70 on
// either side.
constexpr int ViewSideMargins = 140;
constexpr int TextMargin = 5;
constexpr int HelpStep = 15;
constexpr int OkBottomMargin = 30;
constexpr double OkDepth = -10.0;
constexpr int TitleY = 20;
constexpr int FrameGap = 10;

OTextStyle HelpStyle()
{
    OTextStyle style;
    style.textColour = 0xF87E6F;
    style.backgroundColour = 0x323232;
    style.bits = 0;
    style.charset = 1;
    style.pointSize = 16;
    std::snprintf(style.faceName, sizeof style.faceName, "%s", "arial");
    return style;
}

// These keys go to the framed dialog's own handling, so the arrow keys do not reach the file view.
bool IsDialogKey(int key)
{
    return key == VK_RETURN || key == VK_SPACE || key == VK_LEFT || key == VK_UP || key == VK_RIGHT ||
           key == VK_DOWN;
}

}  // namespace

AHelpPageWnd::AHelpPageWnd(OWindow* window, int x, int y, int width, int height, OClip* titleClip)
    : AFramedWnd(window, x, y, width, height, titleClip, nullptr, nullptr), okControl(new OClipButton)
{
    // The track stretched to the height of the text.
    const OClip* trackTemplate = ButtonClips.at(ButtonClipIndex::ScrollTrack);
    OClip track;
    // Only the height changes; the width stays that of the template. If there is no first frame or
    // the scaling yields nothing, the track is passed on without a frame.
    if (const OBitmap* first = FirstFrameOf(trackTemplate)) {
        if (OBitmap* tall = first->ScaledCopy(trackTemplate->width, TrackHeight, nullptr))
            track.AddFrame(tall);
    }
    const OTextStyle style = HelpStyle();
    fileView = new AFileView(this, ViewX, ViewY, 0, width - ViewSideMargins, ButtonClips.at(ButtonClipIndex::ScrollUp),
                             ButtonClips.at(ButtonClipIndex::ScrollDown), ButtonClips.at(ButtonClipIndex::ScrollThumb),
                             &track, nullptr, "help.dat", helpFileKey, &style, TextAlignMode::Justify, true, 0,
                             TextMargin, TextMargin, TextMargin, TextMargin);
    fileView->step = HelpStep;
    fileView->pixelMode = 1;
    // Ringed letters read over every theme's floor; each opening draws anew.
    if (fileView->text)
        fileView->text->outline = 1;
}

AHelpPageWnd::~AHelpPageWnd()
{
    // Deleted here, while the window that the view was built on still exists.
    delete fileView;
}

bool AHelpPageWnd::Init()
{
    okButton = CopyButtonClip(okControl, ButtonClipIndex::Ok);
    okControl->pixelExact = 1;
    okControl->x = (initialRect.width - okControl->width) / 2;
    okControl->y = initialRect.height - okControl->height - OkBottomMargin;
    okControl->z = OkDepth;

    title = CopyBackground(BackgroundClipIndex::HelpTitle);
    OClip* frame = CopyBackground(BackgroundClipIndex::TitleFrame);
    AddClip(frame);

    AFramedWnd::Init();  // OK after the file view's controls; the title placed
    // The base Init has placed the title by now, so its y is overridden here and the frame is
    // measured from it. A title 40 high puts the frame at 70.
    title->y = TitleY;
    frame->x = (initialRect.width - frame->width) / 2;
    frame->y = title->y + title->height + FrameGap;
    SortClips();
    return true;
}

void AHelpPageWnd::Activate(OEngine** current)
{
    fileView->ScrollTo(0);
    AFramedWnd::Activate(current);
    // The file view's buttons come first in the list.
    for (size_t i = 0; i < controls.size(); ++i) {
        if (controls[i] == okButton)
            selected = static_cast<int>(i);
    }
}

void AHelpPageWnd::Close(int result) { AFramedWnd::Close(result); }

void AHelpPageWnd::OnOk() { Close(0); }
void AHelpPageWnd::OnCancel() { Close(1); }

void AHelpPageWnd::Update(int elapsedMs)
{
    AFramedWnd::Update(elapsedMs);
    fileView->Update();  // drag tracking and the held arrow
    if (GameScreen)
        GameScreen->present = 1;
}

int AHelpPageWnd::OnKeyDown(int virtualKey, int modifiers)
{
    if (IsDialogKey(virtualKey))
        return AFramedWnd::OnKeyDown(virtualKey, modifiers);
    fileView->OnKeyDown(virtualKey);
    // Calls OEngine directly and so passes over the key handling of AFramedWnd.
    return OEngine::OnKeyDown(virtualKey, modifiers);
}

int AHelpPageWnd::OnKeyUp(int, int)
{
    // Whichever key is released, the view stops the scrolling that a held key started.
    fileView->OnKeyUp();
    return 0;
}

OClipControl* AHelpPageWnd::OnLButtonDown(int x, int y)
{
    OClipControl* hit = OEngine::OnLButtonDown(x, y);
    fileView->OnPress(hit);
    return hit;
}

OClipControl* AHelpPageWnd::OnLButtonUp(int x, int y)
{
    OClipControl* clicked = AFramedWnd::OnLButtonUp(x, y);
    fileView->OnRelease();
    return clicked;
}

void AHelpPageWnd::OnButton(OClipButton* button)
{
    AFramedWnd::OnButton(button);
    // A click, or Enter, on a scroll button scrolls one step.
    fileView->OnPress(button);
    fileView->Update();
    fileView->OnRelease();
}

void AHelpPageWnd::OnChildClosed(OEngine* child, int result) { AFramedWnd::OnChildClosed(child, result); }
