#pragma once

#include <cstdint>
#include <string>

#include "frontend/TextAlignMode.h"

class AScrollText;
class OClip;
class OClipButton;
class OEngine;
struct OTextStyle;

// The direction a text box repeats on every update while an arrow is held.
enum class ScrollState : int {
    None = 0,
    Up = 1,
    Down = 2,
};

// A scrollable text panel on a screen: a mark-up text view with a scroll
// bar at its right edge (a track, an up and a down button and a draggable
// thumb) and an optional frame. It scrolls by whole lines or by pixels,
// answers the arrow and page keys, the buttons, clicks in the track and
// drags of the thumb. It is neither a screen nor a control: its parts live
// in the owner's display list, and the owner hands it its updates, keys and
// left-button presses and releases. The owner must outlive the box.
class ATextBox {
public:
    uint8_t dragging = 0;       // the thumb is being dragged
    int position = 0;           // shown at the top: a line index, or a pixel offset in pixel mode
    OEngine* owner;
    ScrollState scrollState = ScrollState::None;
    int x;
    int y;
    int z;
    int width;                  // scroll bar included
    int height;                 // the track picture's height
    int marginTop;
    int marginLeft;
    int marginBottom;
    int marginRight;
    uint8_t pixelMode = 0;
    int step = 5;               // positions moved per update while an arrow is held
    OClipButton* upButton = nullptr;
    OClipButton* downButton = nullptr;
    OClipButton* thumb = nullptr;
    OClip* frame = nullptr;     // null: none
    OClip* track = nullptr;
    AScrollText* text = nullptr;

    // The clips are templates the box copies; they stay the caller's.
    ATextBox(OEngine* owner, int x, int y, int z, int width, const OClip* upClip, const OClip* downClip,
             const OClip* thumbClip, const OClip* trackClip, const OClip* frameClip, std::string text,
             const OTextStyle* style, TextAlignMode mode, bool shadow, int shadowColour, int marginTop,
             int marginLeft, int marginBottom, int marginRight);
    ATextBox(const ATextBox&) = delete;
    ATextBox& operator=(const ATextBox&) = delete;
    // Takes the parts off the owner's lists and deletes them.
    virtual ~ATextBox();

    // Thumb tracking while dragging, then the held arrow's step.
    virtual void Update();
    virtual void OnKeyDown(int virtualKey);
    virtual void OnKeyUp();
    // A left-button press, with the control the owner reported under it (or null).
    virtual void OnPress(OClip* part);
    virtual void OnRelease();
    virtual void Spare();

    void SetText(std::string text, TextAlignMode mode, const OTextStyle* style, bool shadow, int shadowColour);
    // Clamps, moves the thumb, redraws the text and the owner.
    void ScrollTo(int position);

private:
    int TrackTop() const;
    // How far the thumb travels; 0 or less when the buttons and the thumb fill the bar.
    int TrackLength() const;
    int Range() const;
    int Page() const;
    void PlaceThumb(int p, int range);
    // Where the thumb sits in its track, 0 at the top to 1 at the bottom;
    // 0 without travel.
    double ThumbRatio() const;
    void CursorInOwner(int* cx, int* cy) const;
    void Redraw();
};
