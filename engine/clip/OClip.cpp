/*
 * Builds, copies and plays sprites that hold either frames or child clips. Time enters through
 * Tick, which passes it down to the shown child; once a frame's delay is used up, RunAction
 * carries out that frame's action, mostly by way of SetFrame. SetFrame and AddFrame put the
 * picture into entry 0 of the clip's own drawList and of its parent's, so a container shows its
 * child's image without owning it. The stopped flag is carried between child and parent around
 * each action, so siblings share it.
 */
#include "engine/clip/OClip.h"

#include <algorithm>
#include <climits>

#include "engine/image/OBitmap.h"

OClip::OClip(DibSection* surface)
    : sharedSurface(surface)
{
    Reset();
}

OClip::OClip(const OClip* source)
{
    Reset();
    OClip::CopyFrom(source);
}

OClip::~OClip()
{
    Clear();
}

// RunAction calls OnFrameEvent and OnExpired in the middle of a Tick, which goes on using the clip
// and its parent afterwards, so an override must not delete either.
void OClip::OnWaypoint(PointSpeed) {}
void OClip::OnPathDone(PointSpeed) {}
void OClip::OnFrameEvent(int, int) {}
void OClip::OnExpired() {}
void OClip::OnFrameChanged() {}

void OClip::Reset()
{
    width = 0;
    height = 0;
    x = y = z = 0;
    vx = vy = vz = 0;
    transparency = -1;
    frame = 0;
    frameCount = 0;
    sequence = 0;
    sequenceCount = 0;
    visible = 1;
    stopped = 0;
    moving = 1;
    smooth = 0;
    parent = nullptr;
    // The other methods call Clear first, so this null becomes entry 0, the slot Show overwrites.
    // Without Clear it would land behind the old entries as an extra overlay.
    drawList.push_back(nullptr);
    lifetime = -1;
    frameDelay = 100;
    drawnX = drawnY = drawnWidth = drawnHeight = 0;
    currentX = currentY = currentWidth = currentHeight = 0;
    drawnTransparency = 0;
    drawnVisible = 0;
    drawnFrameId = 0;
    elapsed = 0;
}

void OClip::Clear()
{
    while (!sequences.empty()) {
        delete sequences.back();
        sequences.pop_back();
    }
    while (!frames.empty()) {
        delete frames.back();
        frames.pop_back();
    }
    // These pointers are borrowed from the images just deleted, so they must go too.
    drawList.clear();
}

void OClip::Show(OBitmap* image)
{
    if (drawList.empty())
        drawList.push_back(image);
    else
        drawList[0] = image;
}

OClip* OClip::AddSequence()
{
    if (!frames.empty()) {
        // Reset also puts position, frame delay and parent back to their defaults.
        Clear();
        Reset();
    }
    OClip* child = new OClip(sharedSurface);
    child->parent = this;
    sequences.push_back(child);
    sequenceCount = static_cast<int>(sequences.size());
    return child;
}

OClip* OClip::AddFrame(OBitmap* image)
{
    // A container is emptied first, whatever the image.
    if (!sequences.empty()) {
        Clear();
        Reset();
    }
    if (!image)
        return this;
    // The size only grows as frames arrive: 20 x 50 followed by 40 x 10 gives 40 x 50.
    width = std::max(width, image->data ? image->data->width : 0);
    height = std::max(height, image->data ? image->data->height : 0);
    frames.push_back(image);
    frameCount = static_cast<int>(frames.size());
    Show(frames[0]);
    if (parent) {
        parent->width = std::max(parent->width, width);
        parent->height = std::max(parent->height, height);
        // When children are filled in turn, the container is left showing the first frame of the
        // one filled last, until SetFrame picks another.
        parent->Show(drawList[0]);
    }
    return this;
}

void OClip::SetFrameAction(FrameAction action, int arg1, int arg2, int frameIndex, int sequenceIndex)
{
    if (!frames.empty()) {
        const int last = static_cast<int>(frames.size()) - 1;
        OBitmap* image = frames[frameIndex < 0 || frameIndex > last ? last : frameIndex];
        image->frameAction = static_cast<int>(action);
        image->actionArg1 = arg1;
        image->actionArg2 = arg2;
    } else if (!sequences.empty()) {
        const int count = static_cast<int>(sequences.size());
        OClip* child = sequences[sequenceIndex < 0 || sequenceIndex >= count ? 0 : sequenceIndex];
        child->SetFrameAction(action, arg1, arg2, frameIndex, sequenceIndex);
    }
}

void OClip::SetFrame(int frameIndex, int sequenceIndex)
{
    if (!frames.empty()) {
        // The new frame gets its full delay, however long the old one had been shown.
        elapsed = 0;
        frame = frameIndex < 0 || frameIndex >= static_cast<int>(frames.size()) ? 0 : frameIndex;
        OnFrameChanged();
        Show(frames[frame]);
        if (parent) {
            parent->Show(frames[frame]);
            parent->OnFrameChanged();
        }
    } else if (!sequences.empty()) {
        const int count = static_cast<int>(sequences.size());
        sequenceCount = count;
        if (sequenceIndex != -1)
            sequence = sequenceIndex;
        if (sequence < 0 || sequence >= count)
            sequence = 0;
        OClip* child = sequences[sequence];
        frameCount = child->frameCount;
        // The child reaches back through its parent pointer to put the image into this clip's
        // drawList. Its frame is read afterwards because an index out of range has become 0 there.
        child->SetFrame(frameIndex, -1);
        frame = child->frame;
        OnFrameChanged();
    }
}

void OClip::SetFrameDelay(int ms, int sequenceIndex)
{
    if (sequences.empty()) {
        frameDelay = ms;
        return;
    }
    if (sequenceIndex >= 0 && sequenceIndex < static_cast<int>(sequences.size())) {
        sequences[sequenceIndex]->frameDelay = ms;
        return;
    }
    // Any index outside the children, such as -1, sets the delay of them all.
    for (OClip* child : sequences)
        child->SetFrameDelay(ms, -1);
}

void OClip::SetColourKey(int key)
{
    for (OBitmap* image : frames)
        image->SetColourKey(key);
    for (OClip* child : sequences)
        child->SetColourKey(key);
}

void OClip::SetTransparency(int level)
{
    // Only images present now get the level; AddFrame does not apply it to later ones.
    transparency = level;
    for (OBitmap* image : frames)
        image->alphaLevel = level;
    for (OClip* child : sequences)
        child->SetTransparency(level);
}

void OClip::AddWaypoint(double px, double py, double third, double speed, bool clearFirst)
{
    if (clearFirst)
        path.clear();
    path.push_back(PointSpeed{px, py, third, speed});
}

void OClip::CopyFrom(const OClip* source)
{
    // Copying from itself would clear the source first. For the same reason the source must not be
    // a child of this clip, as Clear would delete it before it is read.
    if (!source || source == this || (!source->frames.empty() && !source->sequences.empty()))
        return;
    Clear();
    Reset();
    width = source->width;
    height = source->height;
    for (const OBitmap* original : source->frames) {
        OBitmap* image = new OBitmap(*original);
        image->frameAction = original->frameAction;
        image->actionArg1 = original->actionArg1;
        image->actionArg2 = original->actionArg2;
        frames.push_back(image);
    }
    frameCount = static_cast<int>(frames.size());
    if (!frames.empty())
        Show(frames[0]);
    for (const OClip* original : source->sequences) {
        // Nested children are copied by the same constructor. Each copy is a plain OClip whatever
        // the class of the original, and its parent is set only now because Reset left it null.
        OClip* child = new OClip(original);
        child->parent = this;
        sequences.push_back(child);
    }
    sequenceCount = static_cast<int>(sequences.size());
    if (!sequences.empty()) {
        const OClip* first = sequences[0];
        frameCount = first->frameCount;
        if (frameCount != 0 && !first->frames.empty())
            Show(first->frames[0]);
    }
}

void OClip::Tick(int elapsedMs)
{
    // Stopping at 0 matters because -1 means endless: 50 ms left and 80 elapsed gives 0, not -30.
    // Lifetimes of 0 and -1 are left as they are.
    if (lifetime > 0)
        lifetime = static_cast<int>(std::clamp<int64_t>(int64_t{lifetime} - elapsedMs, 0, INT_MAX));
    if (!sequences.empty()) {
        // Only the shown child gets the time; the lifetimes and frame timers of the others stand
        // still.
        if (sequence >= 0 && sequence < static_cast<int>(sequences.size()))
            sequences[sequence]->Tick(elapsedMs);
        return;
    }
    if (frames.empty())
        return;
    // One Tick runs at most one action, and the surplus is dropped below: with a delay of 100, 90
    // ms plus 250 ms still makes a single step.
    elapsed = static_cast<int>(std::min<int64_t>(int64_t{elapsed} + elapsedMs, INT_MAX));
    if (elapsed < frameDelay)
        return;
    // The container's flag wins over the child's own. It is written back after the action, so a
    // stop set by one child also holds for the sibling that a jump has just shown.
    if (parent)
        stopped = parent->stopped;
    if (frame < 0 || frame >= static_cast<int>(frames.size()))
        frame = 0;
    RunAction(frames[frame]);
    if (parent)
        parent->stopped = stopped;
    elapsed = 0;
}

void OClip::Advance()
{
    // Being stopped holds back only this step and Goto; the timer runs on, so an Event frame still
    // reports after each delay.
    if (stopped || frames.size() < 2)
        return;
    int next = frame + 1;
    SetFrame(next >= static_cast<int>(frames.size()) ? 0 : next, -1);
}

void OClip::RunAction(const OBitmap* image)
{
    const int arg1 = image->actionArg1;
    const int arg2 = image->actionArg2;
    switch (static_cast<FrameAction>(image->frameAction)) {
    case FrameAction::Advance:
        Advance();
        break;
    case FrameAction::Stop:
        stopped = 1;
        break;
    case FrameAction::Expire: {
        // A child's Expire ends the whole container, not just the child.
        OClip* owner = parent ? parent : this;
        owner->lifetime = 0;
        owner->OnExpired();
        break;
    }
    case FrameAction::Goto:
        if (stopped)
            break;
        // arg1 is the frame and arg2 the sequence; -1 keeps the jump within this child.
        if (parent && arg2 != -1)
            parent->SetFrame(arg1, arg2);
        else
            SetFrame(arg1, -1);
        break;
    case FrameAction::GotoAndStop:
        // Its own-frame marker is 1000, not Goto's -1.
        if (parent && arg2 != 1000)
            parent->SetFrame(arg1, arg2);
        else
            SetFrame(arg1, -1);
        stopped = 1;
        break;
    case FrameAction::Event:
        (parent ? parent : this)->OnFrameEvent(arg1, arg2);
        Advance();
        break;
    // The loader casts the file's number unchecked, so other values can arrive; they leave the
    // frame standing.
    default:
        break;
    }
}
