#pragma once

#include <cstdint>

#include "engine/clip/OClip.h"

// The base of the input widgets built from clips: the clip's child
// sequences are its looks, and its screen hands it mouse, key, character
// and focus events. Mouse coordinates are relative to the screen's origin,
// in the same space as the clip's x and y.
class OClipControl;

// The control that the last dialog mouse move reported as hovered, shared by
// every dialog. It is forgotten when that control leaves its screen's lists
// or is destroyed, so a new control at the same address is hovered anew.
extern OClipControl* LastHoveredControl;

class OClipControl : public OClip {
public:
    uint8_t pressed = 0;     // the mouse went down on it; the screen's release walk clears it
    uint8_t focused = 0;     // it receives keys, characters and pastes
    uint8_t pixelExact = 0;  // a hit also needs an opaque pixel

    OClipControl();
    ~OClipControl() override;

    virtual bool OnMouseMove(int x, int y, bool buttonHeld);
    virtual bool OnMouseDown(int x, int y);
    virtual bool OnMouseUp(int x, int y);
    virtual int OnKeyDown(int virtualKey, int modifiers);
    virtual void OnChar(int ch, int modifiers);
    virtual void SetFocus(bool on);

    void ResetFlags();
    // True beside the shown image or on a pixel of its colour key.
    bool IsTransparentAt(int x, int y) const;

protected:
    // The point lies in the clip's box, right and bottom edges included.
    bool InBox(int x, int y) const;
};
