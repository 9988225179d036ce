/*
 * Assembles a scrolling text panel from clips placed in another screen's lists and keeps its text
 * and thumb in step. The position is the main state: ScrollTo clamps it, places the thumb from it
 * and redraws. A drag works the other way round, with Update moving the thumb to the cursor and
 * deriving the position from it. Arrow keys and buttons only set the scroll state, and the next
 * Update does the moving, so nothing repeats unless the owner keeps calling Update.
 */
#include "frontend/ATextBox.h"

#include <algorithm>

#include "engine/base/Truncate.h"
#include "engine/clip/OClip.h"
#include "engine/controls/OClipButton.h"
#include "engine/screen/OEngine.h"
#include "engine/screen/OWindow.h"
#include "frontend/AScrollText.h"
#include "platform/VirtualKeys.h"

namespace {

// A click this far right of the thumb still counts as in the track.
constexpr int TrackClickReach = 20;

OClipButton* CopyButton(const OClip* source)
{
    auto* button = new OClipButton;
    button->CopyFrom(source);
    return button;
}

}  // namespace

ATextBox::ATextBox(OEngine* ownerScreen, int boxX, int boxY, int boxZ, int boxWidth, const OClip* upClip,
                   const OClip* downClip, const OClip* thumbClip, const OClip* trackClip, const OClip* frameClip,
                   std::string textIn, const OTextStyle* style, TextAlignMode mode, bool shadow, int shadowColour,
                   int top, int left, int bottom, int right)
    : owner(ownerScreen),
      x(boxX),
      y(boxY),
      z(boxZ),
      width(boxWidth),
      height(trackClip->height),
      marginTop(top),
      marginLeft(left),
      marginBottom(bottom),
      marginRight(right)
{
    // Smaller z is nearer the viewer: the track lies behind the frame, the text and buttons in
    // front of it. PlaceThumb later brings the thumb to z - 2, ahead of the buttons.
    track = new OClip(trackClip);
    track->x = x + width - track->width - 1;
    track->y = y;
    track->z = z + 1;

    upButton = CopyButton(upClip);
    upButton->x = track->x + 1;
    upButton->y = track->y;
    upButton->z = z - 1;

    downButton = CopyButton(downClip);
    downButton->x = track->x + 1;
    downButton->y = track->y + track->height - downButton->height;
    downButton->z = z - 1;

    thumb = CopyButton(thumbClip);
    thumb->x = track->x + 1;
    thumb->y = upButton->y + upButton->height;
    thumb->z = z - 1;

    if (frameClip) {
        frame = new OClip(frameClip);
        frame->x = x;
        frame->y = y;
        frame->z = z;
    }

    // Created empty, because a word keeps the styles and shadow flag in force when it is laid out;
    // those are set before the real text goes in.
    text = new AScrollText(style, x + marginLeft, y + marginTop, width - track->width - marginLeft - marginRight,
                           height - marginTop - marginBottom, "", TextAlignMode::Left, false, 0);
    text->z = z - 1;
    text->shadow = shadow ? 1 : 0;
    text->SetStyles(*style, shadowColour);
    text->SetText(std::move(textIn), mode, false);
    text->Render(0, false);

    owner->AddClip(track);
    owner->AddControl(upButton);
    owner->AddControl(downButton);
    owner->AddClip(text);
    owner->AddControl(thumb);
    if (frame)
        owner->AddClip(frame);
    owner->SortClips();
}

ATextBox::~ATextBox()
{
    // Each part leaves through the list it was added to, and the true argument has it deleted as
    // well.
    owner->RemoveClip(track, true);
    owner->RemoveControl(upButton, true);
    owner->RemoveControl(downButton, true);
    owner->RemoveClip(text, true);
    owner->RemoveControl(thumb, true);
    if (frame)
        owner->RemoveClip(frame, true);
}

void ATextBox::Spare() {}

void ATextBox::SetText(std::string newText, TextAlignMode mode, const OTextStyle* style, bool shadow,
                       int shadowColour)
{
    // Styles and shadow come before the new text for the same reason as in the constructor.
    // ScrollTo(0) then shows it from the top, so no separate render is needed.
    text->DeleteLines();
    text->SetStyles(*style, shadowColour);
    text->shadow = shadow ? 1 : 0;
    text->SetText(std::move(newText), mode, false);
    ScrollTo(0);
}

int ATextBox::TrackTop() const { return TruncateToPixel(upButton->y + upButton->height); }

// The thumb's own height is taken off, since its top edge is what moves: with the track top at 20,
// the down button at 280 and a thumb 30 high, it travels 230.
int ATextBox::TrackLength() const { return TruncateToPixel(downButton->y - TrackTop() - thumb->height); }

int ATextBox::Range() const
{
    const int range = pixelMode ? text->TotalHeight() - text->height
                                : static_cast<int>(text->lines.size()) - text->LinesThatFit(position);
    // Callers divide by this, so a text that exactly fits reports 1 instead of 0.
    return range == 0 ? 1 : range;
}

int ATextBox::Page() const { return pixelMode ? text->height : text->LinesThatFit(position); }

void ATextBox::PlaceThumb(int p, int range)
{
    if (range == 0)
        range = 1;
    // The 1.0 forces a floating-point division; integers would give 0 until p reached the range.
    // With a travel of 200, position 10 of 40 puts the thumb 50 below the track top.
    thumb->y = TruncateToPixel(TrackLength() * (p * 1.0 / range)) + TrackTop();
    thumb->z = z - 2;
}

double ATextBox::ThumbRatio() const
{
    const int length = TrackLength();
    if (length <= 0)
        return 0.0;  // the thumb cannot travel: nothing to divide by
    return TruncateToPixel(thumb->y - TrackTop()) * 1.0 / (length * 1.0);
}

// Converts the window's cursor position to the owner's coordinates, in which the parts are placed.
// Without a window it starts from (0, 0).
void ATextBox::CursorInOwner(int* cx, int* cy) const
{
    *cx = 0;
    *cy = 0;
    if (owner->window)
        owner->window->GetCursorClientPos(cx, cy);
    *cx -= owner->originX;
    *cy -= owner->originY;
}

void ATextBox::Redraw()
{
    // Cleared first so that text from the previous position does not remain under the new
    // rendering.
    text->ClearCanvas();
    text->Render(position, pixelMode != 0);
    owner->RedrawAll();
}

void ATextBox::ScrollTo(int p)
{
    // The lower bound is applied before the upper one, so a negative upper limit wins.
    if (p < 0)
        p = 0;
    int range = 0;
    if (pixelMode) {
        // Negative when the text is shorter than the view: it is then drawn
        // from its top and the thumb sits at the bottom of the track.
        const int last = text->TotalHeight() - text->height;
        if (p > last)
            p = last;
        range = last;
    } else {
        // With 50 lines of which 10 fit, the last position is 40, and a request for 45 ends there.
        const int count = static_cast<int>(text->lines.size());
        const int fit = text->LinesThatFit(position);
        if (p > count - fit)
            p = count - fit;
        range = count - fit;
    }
    // Stored before Redraw, which renders from the member and not from p.
    position = p;
    PlaceThumb(p, range);
    Redraw();
}

void ATextBox::OnKeyDown(int virtualKey)
{
    switch (virtualKey) {
    case VK_UP:
        scrollState = ScrollState::Up;
        break;
    case VK_DOWN:
        scrollState = ScrollState::Down;
        break;
    case VK_NEXT:
        ScrollTo(position + Page());
        break;
    case VK_PRIOR:
        ScrollTo(position - Page());
        break;
    default:
        break;
    }
}

// The release of any key stops the repeat, whichever key started it.
void ATextBox::OnKeyUp() { scrollState = ScrollState::None; }

void ATextBox::OnPress(OClip* part)
{
    // A press on the thumb only starts the drag; Update does the tracking until OnRelease.
    if (part == thumb) {
        dragging = 1;
        return;
    }
    int cx = 0;
    int cy = 0;
    CursorInOwner(&cx, &cy);
    if (part == downButton) {
        scrollState = ScrollState::Down;
    } else if (part == upButton) {
        scrollState = ScrollState::Up;
    } else if (thumb->x <= cx && cx <= thumb->x + thumb->width + TrackClickReach &&
               upButton->y + upButton->height <= cy && cy < downButton->y) {
        // A click level with the thumb's top or above it pages back, one below pages forward.
        if (cy <= thumb->y)
            ScrollTo(position - Page());
        else
            ScrollTo(position + Page());
    }
}

void ATextBox::Update()
{
    if (!dragging) {
        PlaceThumb(position, Range());  // keeps the thumb in place after the text changes
    } else {
        int cx = 0;
        int cy = 0;
        CursorInOwner(&cx, &cy);
        // The thumb follows only while the cursor stays within this horizontal band. Outside it
        // the thumb rests where it was, but the drag goes on and resumes when the cursor returns.
        if (thumb->x - width / 2 <= cx && cx <= thumb->x + 2 * thumb->width) {
            // Keeps the thumb between the two buttons, so the ratio taken from it stays within the
            // track.
            int newY = TruncateToPixel(std::max<double>(cy, upButton->y + upButton->height));
            newY = TruncateToPixel(std::min<double>(newY, downButton->y - thumb->height));
            // The thumb follows the cursor, not the position.
            thumb->y = newY;
            thumb->z = z - 2;
            const double ratio = ThumbRatio();
            const int next = pixelMode
                ? TruncateToPixel((text->TotalHeight() - text->height) * ratio)
                : TruncateToPixel((static_cast<int>(text->lines.size()) - text->LinesThatFit(position) - 1) * ratio);
            // Several thumb places can map to one position, so the text is rendered again only
            // when the position changes.
            if (next != position) {
                position = next;
                Redraw();
            }
        }
    }
    // ScrollTo clamps, so holding an arrow at either end is harmless to the position.
    if (scrollState == ScrollState::Up)
        ScrollTo(position - step);
    else if (scrollState == ScrollState::Down)
        ScrollTo(position + step);
}

void ATextBox::OnRelease()
{
    if (dragging) {
        // The final position comes from where the thumb was left, over the full range: 50 lines
        // with 10 fitting give 40 at the bottom, while the drag itself reaches 39. Once dragging
        // is cleared, Update places the thumb from the position again.
        const double ratio = ThumbRatio();
        position = pixelMode
            ? TruncateToPixel((text->TotalHeight() - text->height) * ratio)
            : TruncateToPixel((static_cast<int>(text->lines.size()) - text->LinesThatFit(position)) * ratio);
        dragging = 0;
        Redraw();
    }
    scrollState = ScrollState::None;
}
