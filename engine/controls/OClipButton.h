#pragma once

#include <cstdint>

#include "engine/controls/OClipControl.h"

// The look sequences of a button.
struct ButtonState {
    enum : int {
        Normal = 0,
        Pressed = 1,
        Hover = 2,
    };
};

// A push button: Normal when idle, Pressed while the mouse is down on it,
// Hover under the mouse. The click itself is the screen's to decide (a
// release on a pressed button).
class OClipButton : public OClipControl {
public:
    uint8_t highlighted = 0;

    OClipButton();
    ~OClipButton() override;

    bool OnMouseMove(int x, int y, bool buttonHeld) override;
    bool OnMouseDown(int x, int y) override;
    bool OnMouseUp(int x, int y) override;
    // Highlights (Hover look) or lets go (Normal look); never takes focus.
    void SetFocus(bool on) override;

protected:
    bool Hit(int x, int y) const;
    // Switches to the look unless it is already shown.
    void ShowLook(int look);
};
