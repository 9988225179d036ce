/*
 * Runs one screen: it advances a list of clips, draws them into a back buffer in list order and
 * copies the result to the window. Controls sit on the clip list for drawing and on a second list
 * that receives mouse and keyboard input. Update moves and ticks the clips, drops expired ones and
 * then redraws everything or just the changed rectangles. Screens stack through below: Activate
 * puts a screen on top and creates its back buffer, without which nothing is drawn, and Close
 * hands control back to the one underneath.
 */
#include "engine/screen/OEngine.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/image/OBitmap.h"
#include "engine/clip/OClip.h"
#include "engine/controls/OClipButton.h"
#include "engine/controls/OClipControl.h"
#include "engine/screen/OWindow.h"
#include "engine/base/Truncate.h"
#include "platform/VirtualKeys.h"

namespace {

// The most tick periods one update may count for motion, so a long stall does not make clips jump
// far.
constexpr double MaxStep = 5.0;
// Below this a path leg counts as straight along the other axis.
constexpr double Straight = 0.00001;
constexpr int PasteLimit = 100;

double Sign(double v) { return v > 0 ? 1.0 : v < 0 ? -1.0 : 0.0; }

// Edges are exclusive: rectangles that only touch, such as 0..10 and 10..20, do not overlap.
bool Overlaps(const tagRECT& a, const tagRECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool IsEmpty(const tagRECT& r) { return r.left >= r.right || r.top >= r.bottom; }

// Disjoint inputs give an inverted rectangle, which IsEmpty recognises; callers test for that
// instead of expecting zeros.
tagRECT Intersection(const tagRECT& a, const tagRECT& b)
{
    return tagRECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                   std::min(a.bottom, b.bottom)};
}

OBitmap* FirstImage(const OClip* clip) { return clip->drawList.empty() ? nullptr : clip->drawList[0]; }
int ImageWidth(const OBitmap* image) { return image && image->data ? image->data->width : 0; }
int ImageHeight(const OBitmap* image) { return image && image->data ? image->data->height : 0; }
bool Drawable(const OBitmap* image) { return image && image->HasPixels(); }

// One number for the picture shown, compared to detect a change of look: sequence 2 at frame 7
// gives 2007. A sequence index outside the list is not dereferenced and counts as frame 0.
int FrameId(const OClip* clip)
{
    if (clip->sequences.empty())
        return clip->frame;
    const int shown = clip->sequence;
    if (shown < 0 || shown >= static_cast<int>(clip->sequences.size()))
        return shown * 1000;
    return shown * 1000 + clip->sequences[static_cast<size_t>(shown)]->frame;
}

// The present place and size of the clip's first image.
void TakePresentState(OClip* clip)
{
    const OBitmap* image = FirstImage(clip);
    clip->currentX = TruncateToPixel(clip->x) + (image ? image->offsetX : 0);
    clip->currentY = TruncateToPixel(clip->y) + (image ? image->offsetY : 0);
    clip->currentWidth = ImageWidth(image);
    clip->currentHeight = ImageHeight(image);
}

// Smooth clips keep their fractional position; the others are put on whole pixels. Entries without
// pixels are skipped.
void DrawEntries(OBitmap* target, const OClip* clip)
{
    for (const OBitmap* entry : clip->drawList) {
        if (!Drawable(entry))
            continue;
        if (clip->smooth)
            target->DrawSmooth(entry, entry->offsetX + clip->x, entry->offsetY + clip->y, nullptr);
        else
            target->Draw(entry, TruncateToPixel(entry->offsetX + clip->x), TruncateToPixel(entry->offsetY + clip->y),
                         nullptr);
    }
}

}  // namespace

OEngine::OEngine(OWindow* owner, int x, int y, int w, int h)
    : window(owner)
{
    SetRect(x, y, w, h);
}

// Clips still on the list die with the screen; those taken off earlier without deletion belong to
// whoever removed them.
OEngine::~OEngine()
{
    delete backBuffer;
    backBuffer = nullptr;
    Clear(true);
}

// Appends at the end, so the clip is drawn over the others until SortClips orders the list by z. A
// clip with neither frames nor sequences is ignored and stays with the caller.
void OEngine::AddClip(OClip* clip)
{
    if (!clip || (clip->frameCount == 0 && clip->sequenceCount == 0))
        return;
    // A second entry would be drawn twice and deleted twice.
    if (std::find(clips.begin(), clips.end(), clip) != clips.end())
        return;
    clips.push_back(clip);
}

void OEngine::AddControl(OClipControl* control)
{
    if (!control || (control->frameCount == 0 && control->sequenceCount == 0))
        return;
    // The two lists are checked separately, so a control already added as a plain clip gains only
    // its missing input entry.
    if (std::find(clips.begin(), clips.end(), control) == clips.end())
        clips.push_back(control);
    if (std::find(controls.begin(), controls.end(), control) == controls.end())
        controls.push_back(control);
}

void OEngine::Update(int elapsedMs)
{
    const int period = window ? window->tickPeriod : 0;
    // Integer division counts whole periods: 50 ms at a period of 20 gives 2, and the remaining 10
    // ms add no motion. Tick still receives the full 50 ms.
    double step = period > 0 ? static_cast<double>(elapsedMs / period) : 0.0;
    if (step > MaxStep)
        step = MaxStep;

    // Callbacks may add and remove clips, this one included: the walk
    // follows the live list and deletes removed clips only at its end.
    const bool outerWalk = !walking;
    // A callback may call Update again, so the outer walk's position is saved here and put back at
    // the end.
    const size_t savedIndex = walkIndex;
    const bool savedGone = walkClipGone;
    walking = true;
    walkIndex = 0;
    // Tells whether the clip is still listed and points walkIndex at it again if it has moved. It
    // only compares addresses, and must be asked again after each callback before the clip is
    // used.
    auto stillHere = [this](OClip* clip) {
        if (walkClipGone)
            return false;
        if (walkIndex < clips.size() && clips[walkIndex] == clip)
            return true;
        const auto it = std::find(clips.begin(), clips.end(), clip);
        if (it == clips.end()) {
            walkClipGone = true;
            return false;
        }
        walkIndex = static_cast<size_t>(it - clips.begin());
        return true;
    };
    while (walkIndex < clips.size()) {
        OClip* clip = clips[walkIndex];
        walkClipGone = false;
        if (clip->moving)
            MoveClip(clip, step);
        if (stillHere(clip))
            clip->Tick(elapsedMs);
        // Lifetime 0 means expired. The screen's hook runs before the clip's own, and either may
        // already have removed the clip.
        if (stillHere(clip) && clip->lifetime == 0) {
            OnClipRemoved(clip);
            if (stillHere(clip))
                clip->OnExpired();
            if (stillHere(clip))
                RemoveClip(clip, true);
        }
        // When the clip is gone, its successor has slid into the same index: with B removed from
        // A, B, C at index 1, C is next at 1. Advancing would skip it.
        if (stillHere(clip))
            ++walkIndex;
    }
    walking = !outerWalk;
    walkIndex = savedIndex;
    walkClipGone = savedGone;
    // Only the outermost walk deletes. Until then a clip removed in its own callback remains valid
    // memory for the code that callback returns to.
    if (outerWalk) {
        std::vector<OClip*> removed;
        removed.swap(removedDuringWalk);
        for (OClip* clip : removed)
            delete clip;
    }

    // Suppresses one redraw only; motion and ticks above have still happened, and collected dirty
    // rectangles wait for a later redraw.
    if (skipRedraw) {
        skipRedraw = 0;
        return;
    }
    if (renderMode == RenderMode::Full)
        RedrawAll();
    else if (renderMode == RenderMode::DirtyRects)
        RedrawDirty();
}

// Without a path the clip follows its velocity; with one it heads for the front point at that
// point's speed, ignoring vx, vy and vz. The step is in tick periods.
void OEngine::MoveClip(OClip* clip, double step)
{
    if (clip->path.empty()) {
        clip->x += clip->vx * step;
        clip->y += clip->vy * step;
        clip->z += clip->vz * step;
        return;
    }
    // A copy, because pop_front destroys the front element before the callbacks receive the point.
    const PointSpeed target = clip->path.front();
    const double dx = target.x - clip->x;
    const double dy = target.y - clip->y;
    const bool straightDown = std::fabs(dx) < Straight;
    const bool straightAcross = std::fabs(dy) < Straight;
    double u = 0;
    double w = 0;
    // Nearly vertical or horizontal legs are handled apart, which keeps a zero dx out of the
    // division below.
    if (straightDown) {
        u = Straight;
        w = Sign(dy) * target.speed;
    }
    if (straightAcross) {
        w = Straight;
        u = Sign(dx) * target.speed;
    }
    if (!straightDown && !straightAcross) {
        // Splits the speed by the slope: for dx 30, dy 40 and speed 5, k is 4/3, along is 3, and
        // the step per period is (3, 4).
        const double k = std::fabs(dy / dx);
        const double along = std::sqrt(target.speed * target.speed / (k * k + 1));
        u = Sign(dx) * along;
        w = Sign(dy) * along * k;
    }
    u *= step;
    w *= step;
    // Squared lengths suffice for the comparison. A step that reaches or passes the point lands
    // exactly on it, and the excess is dropped: 3 pixels away with a step of 5 moves 3.
    if (dx * dx + dy * dy > u * u + w * w) {
        clip->x += u;
        clip->y += w;
        return;
    }
    clip->x = target.x;
    clip->y = target.y;
    clip->path.pop_front();
    // The point is already off the path, so callbacks see only what remains. The last point
    // reports the path as done, earlier ones a waypoint.
    if (!clip->path.empty()) {
        clip->OnWaypoint(target);
        OnClipWaypoint(clip, target);
    } else {
        clip->OnPathDone(target);
        OnClipPathDone(clip, target);
        // Stops the clip from drifting on with an old velocity. This comes after the callbacks, so
        // a vx or vy set in them is lost; vz is kept and applies once the path is empty.
        clip->vx = 0;
        clip->vy = 0;
    }
}

// Every visible control hears of the move, so those the cursor has left can react too. If several
// accept it, the last in the list is returned. Positions are made relative to the screen's origin.
OClipControl* OEngine::OnMouseMove(int x, int y)
{
    OClipControl* result = nullptr;
    for (size_t i = 0; i < controls.size(); ++i) {
        OClipControl* control = controls[i];
        if (control->visible && control->OnMouseMove(x - originX, y - originY, buttonHeld != 0))
            result = control;
    }
    return result;
}

OClipControl* OEngine::OnRButtonDown(int, int) { return nullptr; }
OClipControl* OEngine::OnRButtonUp(int, int) { return nullptr; }

OClipControl* OEngine::OnLButtonDown(int x, int y)
{
    buttonHeld = 1;
    OClipControl* result = nullptr;
    for (size_t i = 0; i < controls.size(); ++i) {
        OClipControl* control = controls[i];
        if (control->visible && control->OnMouseDown(x - originX, y - originY))
            result = control;
    }
    return result;
}

OClipControl* OEngine::OnLButtonUp(int x, int y)
{
    buttonHeld = 0;
    OClipControl* result = nullptr;
    for (size_t i = 0; i < controls.size(); ++i) {
        OClipControl* control = controls[i];
        if (control->visible && control->OnMouseUp(x - originX, y - originY)) {
            result = control;
            // The first pressed control that accepts the release ends the walk, so OnButton runs
            // at most once per release.
            if (control->pressed) {
                // Only buttons set the pressed byte.
                if (auto* button = dynamic_cast<OClipButton*>(control))
                    OnButton(button);
                return control;
            }
        }
        // Cleared for hidden and declining controls as well, so a press released elsewhere does
        // not linger.
        control->pressed = 0;
    }
    return result;
}

int OEngine::OnKeyDown(int key, int modifiers)
{
    if (key == VK_TAB) {
        size_t i = 0;
        while (i < controls.size()) {
            if (!controls[i]->focused) {
                ++i;
                continue;
            }
            controls[i]->SetFocus(false);
            const size_t next = (i + 1) % controls.size();
            controls[next]->SetFocus(true);
            // Continues behind the newly focused control, otherwise the same key press would pass
            // the focus on again. From the last of three controls next is 0 and the walk resumes
            // at 1.
            i = next + 1;
        }
        return 0;
    }
    if ((key == 'V' || key == VK_NUMPAD0 || key == VK_INSERT) && (modifiers & KeyModifiers::Control)) {
        // The zeroed extra byte ends the text when the limit is filled; without a window the text
        // is empty and nothing is typed.
        char pasted[PasteLimit + 1] = {};
        if (window)
            window->GetClipboardText(pasted, PasteLimit);
        for (size_t i = 0; i < controls.size(); ++i) {
            if (!controls[i]->focused)
                continue;
            // Pasted text arrives as single characters, as if typed. The cast keeps bytes above
            // 127 positive where char is signed: -23 becomes 233.
            for (const char* p = pasted; *p; ++p)
                controls[i]->OnChar(static_cast<unsigned char>(*p), 0);
        }
        return 0;
    }
    for (size_t i = 0; i < controls.size(); ++i) {
        if (controls[i]->focused)
            controls[i]->OnKeyDown(key, modifiers);
    }
    return 0;
}

int OEngine::OnKeyUp(int, int) { return 0; }
void OEngine::OnButton(OClipButton*) {}

void OEngine::OnChar(int ch, int modifiers)
{
    for (size_t i = 0; i < controls.size(); ++i) {
        if (controls[i]->focused)
            controls[i]->OnChar(ch & 0xFF, modifiers);
    }
}

void OEngine::OnChildClosed(OEngine*, int) {}
// Update calls this for expired clips only; RemoveClip, RemoveDeadClips and Clear do not.
void OEngine::OnClipRemoved(OClip*) {}
void OEngine::OnClipWaypoint(OClip*, PointSpeed) {}
void OEngine::OnClipPathDone(OClip*, PointSpeed) {}

// With a null slot only the back buffer is made: the screen is neither stacked nor drawn.
// Otherwise the slot is remembered, since Close writes the lower screen back into it.
void OEngine::Activate(OEngine** current)
{
    delete backBuffer;
    backBuffer = new OBitmap(width, height, nullptr);
    if (!current)
        return;
    currentSlot = current;
    // Activating the current screen again must not make it its own below.
    if (*current != this) {
        below = *current;
        *current = this;
        // If the activation came from a callback in the lower screen's Update, that Update would
        // otherwise end by drawing over this screen.
        if (below)
            below->skipRedraw = 1;
    }
    SortClips();
    RedrawAll();
    int x = 0;
    int y = 0;
    if (window)
        window->GetCursorClientPos(&x, &y);
    // Brings hovering up to date at once instead of at the next mouse movement.
    OnMouseMove(x, y);
}

// A screen with nothing below only gives up its back buffer and stays current. Otherwise the lower
// screen is current and repainted before it hears of the result. OnChildClosed must not delete
// this screen, whose members are still written afterwards.
void OEngine::Close(int result)
{
    delete backBuffer;
    backBuffer = nullptr;
    if (!below || !currentSlot)
        return;
    OEngine* lower = below;
    *currentSlot = lower;
    lower->RedrawAll();
    int x = 0;
    int y = 0;
    if (lower->window)
        lower->window->GetCursorClientPos(&x, &y);
    lower->OnMouseMove(x, y);
    lower->OnChildClosed(this, result);
    below = nullptr;
    currentSlot = nullptr;
    skipRedraw = 1;
}

// During a walk deletion is postponed, because the clip may be the one whose callback is running.
void OEngine::Dispose(OClip* clip)
{
    if (walking)
        removedDuringWalk.push_back(clip);
    else
        delete clip;
}

void OEngine::EraseClipAt(size_t index)
{
    clips.erase(clips.begin() + static_cast<ptrdiff_t>(index));
    if (!walking)
        return;
    // Removal before the walk's position shifts the current clip down: at index 3, erasing entry 1
    // leaves it at 2. Removal behind it needs no correction.
    if (index < walkIndex)
        --walkIndex;
    else if (index == walkIndex)
        walkClipGone = true;  // or, when it already was, the next one: the index stays right
}

// Compares addresses only, so it can be called for plain clips too, and must run before the clip
// is deleted to leave no dangling hover pointer.
void OEngine::EraseControl(OClip* clip)
{
    if (LastHoveredControl && static_cast<OClip*>(LastHoveredControl) == clip)
        LastHoveredControl = nullptr;
    std::erase_if(controls, [clip](OClipControl* control) { return static_cast<OClip*>(control) == clip; });
}

void OEngine::Clear(bool deleteClips)
{
    for (OClipControl* control : controls) {
        if (LastHoveredControl == control)
            LastHoveredControl = nullptr;
    }
    controls.clear();
    std::vector<OClip*> old;
    // The list is emptied before any clip is deleted, so a destructor that looks at the screen
    // finds no half-deleted entries.
    old.swap(clips);
    // A running walk restarts at 0: it ends there, or goes on with clips the callback adds after
    // clearing.
    if (walking && !old.empty()) {
        walkIndex = 0;
        walkClipGone = true;
    }
    if (deleteClips) {
        for (OClip* clip : old)
            Dispose(clip);
    }
}

void OEngine::RemoveClip(OClip* clip, bool deleteIt)
{
    const auto it = std::find(clips.begin(), clips.end(), clip);
    if (it == clips.end())
        return;
    // Must come before the clip goes: later redraws no longer see it, and its last place would
    // keep the old picture.
    InvalidateClip(clip);
    EraseClipAt(static_cast<size_t>(it - clips.begin()));
    // A control left on the control list would be a freed pointer there.
    EraseControl(clip);
    if (deleteIt)
        Dispose(clip);
}

void OEngine::RemoveControl(OClipControl* control, bool deleteIt)
{
    RemoveClip(control, deleteIt);
    // Needed for a control that is on the input list but not on the clip list, where RemoveClip
    // returns early.
    EraseControl(control);
}

// Removes clips of lifetime 0 without calling their expiry hooks, unlike Update. The index stays
// put after a removal because the next clip moves into it.
void OEngine::RemoveDeadClips(bool deleteThem)
{
    size_t i = 0;
    while (i < clips.size()) {
        OClip* clip = clips[i];
        if (clip->lifetime != 0) {
            ++i;
            continue;
        }
        InvalidateClip(clip);
        EraseClipAt(i);
        EraseControl(clip);
        if (deleteThem)
            Dispose(clip);
    }
}

bool OEngine::SetRect(int x, int y, int w, int h)
{
    originX = x;
    originY = y;
    width = w;
    height = h;
    // An inactive screen has no buffer to resize. The new buffer lacks the old picture, and a
    // dirty redraw restores only changed areas, so a full redraw has to follow.
    if (backBuffer) {
        delete backBuffer;
        backBuffer = new OBitmap(width, height, nullptr);
    }
    return true;
}

// Larger z comes first and so lies behind. The stable sort keeps clips of equal z in their present
// order, which prevents them from swapping places.
void OEngine::SortClips()
{
    std::stable_sort(clips.begin(), clips.end(), [](const OClip* a, const OClip* b) { return a->z > b->z; });
}

void OEngine::SetClipVisible(OClip* clip, bool visible)
{
    if (clip)
        clip->visible = visible ? 1 : 0;
}

// Recurses to the bottom first, so each screen paints over the one beneath it. This screen itself
// is not redrawn.
void OEngine::RedrawStack()
{
    if (!below)
        return;
    below->RedrawStack();
    below->RedrawAll();
}

void OEngine::RedrawAll()
{
    if (!backBuffer)
        return;
    backBuffer->fillColour = backgroundColour;
    backBuffer->Fill(nullptr);
    for (OClip* clip : clips) {
        TakePresentState(clip);
        clip->drawnX = clip->currentX;
        clip->drawnY = clip->currentY;
        clip->drawnWidth = clip->currentWidth;
        clip->drawnHeight = clip->currentHeight;
        clip->drawnTransparency = clip->transparency;
        // What was drawn, also its visibility and look: a clip hidden (or
        // given its old look back) right after a full redraw must be
        // repainted by the next dirty-rectangle redraw, not left on screen.
        clip->drawnVisible = clip->visible;
        clip->drawnFrameId = FrameId(clip);
        if (clip->visible)
            DrawEntries(backBuffer, clip);
    }
    if (present && window)
        window->Blit(backBuffer, originX, originY, nullptr);
}

// Grows g around each overlapping rectangle it meets and takes that one off the list: 0..10 and
// 5..20 become 0..20 on either axis. Later entries are tested against the grown g, and an empty
// result is not added.
void OEngine::AddMergedRect(std::vector<tagRECT>& list, tagRECT g)
{
    size_t i = 0;
    while (i < list.size()) {
        const tagRECT r = list[i];
        if (!Overlaps(r, g)) {
            ++i;
            continue;
        }
        g = tagRECT{std::min(r.left, g.left), std::min(r.top, g.top), std::max(r.right, g.right),
                    std::max(r.bottom, g.bottom)};
        list.erase(list.begin() + static_cast<ptrdiff_t>(i));
    }
    if (!IsEmpty(g))
        list.push_back(g);
}

void OEngine::CollectDirtyRects(OClip* clip, std::vector<tagRECT>& list)
{
    TakePresentState(clip);
    const int frameId = FrameId(clip);
    const bool changed = clip->drawnX != clip->currentX || clip->drawnY != clip->currentY ||
        clip->drawnWidth != clip->currentWidth || clip->drawnHeight != clip->currentHeight ||
        clip->drawnFrameId != frameId || clip->smooth || clip->drawnVisible != clip->visible ||
        clip->drawnTransparency != clip->transparency;
    // Both the old and the new place need repainting: a clip 10 wide moving from 0 to 4 dirties
    // 0..14. Smooth clips always count as changed, since they can move by less than a pixel.
    if (changed) {
        if (clip->drawnVisible)
            AddMergedRect(list, tagRECT{clip->drawnX, clip->drawnY, clip->drawnX + clip->drawnWidth,
                                        clip->drawnY + clip->drawnHeight});
        AddMergedRect(list, tagRECT{clip->currentX, clip->currentY, clip->currentX + clip->currentWidth,
                                    clip->currentY + clip->currentHeight});
    }
    clip->drawnX = clip->currentX;
    clip->drawnY = clip->currentY;
    clip->drawnWidth = clip->currentWidth;
    clip->drawnHeight = clip->currentHeight;
    clip->drawnVisible = clip->visible;
    clip->drawnTransparency = clip->transparency;
    clip->drawnFrameId = frameId;
}

void OEngine::RedrawDirty()
{
    if (!backBuffer)
        return;
    // All rectangles are gathered before drawing, because unchanged clips that overlap them must
    // be repainted too, in list order.
    for (OClip* clip : clips)
        CollectDirtyRects(clip, dirtyRects);

    // Rectangles of clips partly off the screen reach past the back buffer:
    // only the part on it is filled, drawn and copied.
    const tagRECT bounds{0, 0, ImageWidth(backBuffer), ImageHeight(backBuffer)};
    for (tagRECT& rect : dirtyRects)
        rect = Intersection(rect, bounds);

    backBuffer->fillColour = backgroundColour;
    for (const tagRECT& rect : dirtyRects) {
        if (IsEmpty(rect))
            continue;
        backBuffer->Fill(&rect);
        for (const OClip* clip : clips) {
            if (!clip->visible)
                continue;
            const tagRECT box{clip->currentX, clip->currentY, clip->currentX + clip->width,
                              clip->currentY + clip->height};
            if (!Overlaps(box, rect))
                continue;
            const tagRECT inside = Intersection(box, rect);
            OBitmap* image = FirstImage(clip);
            if (!image)
                continue;
            const tagRECT drawn{TruncateToPixel(image->offsetX + clip->x), TruncateToPixel(image->offsetY + clip->y),
                                TruncateToPixel(image->offsetX + clip->x + ImageWidth(image)),
                                TruncateToPixel(image->offsetY + clip->y + ImageHeight(image))};
            if (!Overlaps(drawn, inside))
                continue;
            if (clip->drawList.size() == 1) {
                tagRECT part = Intersection(drawn, inside);
                // The part is in the image's own coordinates: an image drawn at 30 with 35..40 to
                // repaint gives 5..10.
                part.left -= drawn.left;
                part.right -= drawn.left;
                part.top -= drawn.top;
                part.bottom -= drawn.top;
                if (!Drawable(image))
                    continue;
                if (clip->smooth)
                    backBuffer->DrawSmooth(image, image->offsetX + clip->x, image->offsetY + clip->y, &part);
                else
                    backBuffer->Draw(image, drawn.left, drawn.top, &part);
            } else {
                DrawEntries(backBuffer, clip);
            }
        }
    }
    if (present && window) {
        for (const tagRECT& rect : dirtyRects) {
            if (!IsEmpty(rect))
                window->Blit(backBuffer, originX, originY, &rect);
        }
    }
    // Cleared even when nothing was copied to the window, since the back buffer is now up to date.
    dirtyRects.clear();
}

// Queues one rectangle spanning the last drawn and the present place: drawn at 10, now at 14 and 8
// wide gives 10..22. It waits in dirtyRects until the next dirty redraw.
void OEngine::InvalidateClip(OClip* clip)
{
    if (!clip)
        return;
    const int x = TruncateToPixel(clip->x);
    const int y = TruncateToPixel(clip->y);
    dirtyRects.push_back(tagRECT{std::min(clip->drawnX, x), std::min(clip->drawnY, y),
                                 std::max(clip->drawnX, x) + clip->width, std::max(clip->drawnY, y) + clip->height});
}
