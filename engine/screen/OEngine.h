#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/clip/PointSpeed.h"
#include "platform/Rect.h"

class OBitmap;
class OClip;
class OClipButton;
class OClipControl;
class OWindow;

// How a screen redraws on its update.
struct RenderMode {
    enum : int {
        Full = 1,        // everything, every update
        DirtyRects = 3,  // only what changed since the last redraw
    };
};

// One screen (scene) inside the window: a display list of sprites drawn
// into a back buffer, a list of input controls, the dirty rectangles of
// the next redraw, and its links in the stack of screens. Screens are
// made once and enter and leave the stack many times; a screen has a back
// buffer only while it is on the stack, and draws nothing without one.
//
// Mouse coordinates given to a screen are window client coordinates; its
// controls get them relative to the screen's origin.
class OEngine {
public:
    OWindow* window = nullptr;             // drawn into; not owned
    std::vector<tagRECT> dirtyRects;       // back-buffer rectangles to repaint
    std::vector<OClip*> clips;             // drawing order, first is behind; owned
    std::vector<OClipControl*> controls;   // input order; each also in clips
    int renderMode = RenderMode::Full;
    int backgroundColour = 0;              // 0xRRGGBB of cleared areas
    int width = 0;
    int height = 0;
    int originX = 0;                       // top-left corner in the window's client area
    int originY = 0;
    uint8_t present = 1;                   // 0: redraws stop at the back buffer
    uint8_t buttonHeld = 0;                // the left button went down here
    OBitmap* backBuffer = nullptr;         // owned; exists while on the stack
    OEngine* below = nullptr;              // current when this one was activated
    uint8_t skipRedraw = 0;                // the next Update draws nothing
    OEngine** currentSlot = nullptr;       // the current-screen pointer Activate wrote

    OEngine(OWindow* window, int x, int y, int width, int height);
    OEngine(const OEngine&) = delete;
    OEngine& operator=(const OEngine&) = delete;

    virtual ~OEngine();
    // Ignores a null clip, a clip with neither frames nor sequences, and
    // a clip already on the list.
    virtual void AddClip(OClip* clip);
    virtual void AddControl(OClipControl* control);
    // Motion, animation, removal of dead clips, redraw.
    virtual void Update(int elapsedMs);
    virtual OClipControl* OnMouseMove(int x, int y);
    virtual OClipControl* OnRButtonDown(int x, int y);
    virtual OClipControl* OnRButtonUp(int x, int y);
    virtual OClipControl* OnLButtonDown(int x, int y);
    virtual OClipControl* OnLButtonUp(int x, int y);
    virtual int OnKeyDown(int virtualKey, int modifiers);
    virtual int OnKeyUp(int virtualKey, int modifiers);
    virtual void OnButton(OClipButton* button);
    virtual void OnChar(int ch, int modifiers);
    virtual void OnChildClosed(OEngine* child, int result);
    // A dead clip is about to be destroyed by Update.
    virtual void OnClipRemoved(OClip* clip);
    // A clip reached a waypoint and more remain.
    virtual void OnClipWaypoint(OClip* clip, PointSpeed reached);
    virtual void OnClipPathDone(OClip* clip, PointSpeed reached);
    // Pushes this screen over *current (a fresh back buffer only, when
    // current is null) and draws it.
    virtual void Activate(OEngine** current);
    // Pops this screen: the one below becomes current, is repainted and
    // told which child closed with what result (0 OK, 1 cancel).
    virtual void Close(int result);

    // Empties the control list, deletes the clips when asked, empties the display list.
    void Clear(bool deleteClips);
    // Takes the clip off both lists (a clip not on the display list is
    // left alone) and leaves its area in the dirty list.
    void RemoveClip(OClip* clip, bool deleteIt);
    void RemoveControl(OClipControl* control, bool deleteIt);
    // Drops every clip whose lifetime is 0.
    void RemoveDeadClips(bool deleteThem);
    bool SetRect(int x, int y, int width, int height);
    // Stable, larger z first (further behind is drawn first).
    void SortClips();
    void SetClipVisible(OClip* clip, bool visible);
    // Repaints the screens below this one, the bottom one first.
    void RedrawStack();

    // Repaints everything and records each clip's drawn state, its
    // visibility and look included.
    void RedrawAll();
    void RedrawDirty();
    // Compares the clip's drawn state with its present one and adds the
    // changed areas to the list (merged), then saves the present state.
    void CollectDirtyRects(OClip* clip, std::vector<tagRECT>& list);
    // Leaves the clip's last drawn and present area in the dirty list.
    void InvalidateClip(OClip* clip);

    // The merge rule: g absorbs every stored rectangle it strictly overlaps
    // (growing as it goes, one pass from the front), then is appended
    // unless empty.
    static void AddMergedRect(std::vector<tagRECT>& list, tagRECT g);

private:
    void MoveClip(OClip* clip, double step);
    void EraseClipAt(size_t index);
    void EraseControl(OClip* clip);
    void Dispose(OClip* clip);

    // The update walk: the index of the clip being updated, whether that
    // clip has left the list, and clips removed with deletion during the
    // walk, deleted once it is over.
    bool walking = false;
    size_t walkIndex = 0;
    bool walkClipGone = false;
    std::vector<OClip*> removedDuringWalk;
};
