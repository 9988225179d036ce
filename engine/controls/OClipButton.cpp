/*
 * Turns mouse events into one of three looks. A press inside sets pressed, which lets later moves
 * show Pressed while the button is held; a release is handled as a move without the button and so
 * ends in Hover or Normal. Nothing here clears pressed.
 */
#include "engine/controls/OClipButton.h"

OClipButton::OClipButton() = default;
OClipButton::~OClipButton() = default;

bool OClipButton::Hit(int px, int py) const
{
    return InBox(px, py) && visible == 1 && !(pixelExact && IsTransparentAt(px, py));
}

void OClipButton::ShowLook(int look)
{
    if (sequence != look)
        SetFrame(0, look);
}

bool OClipButton::OnMouseMove(int px, int py, bool buttonHeld)
{
    if (!Hit(px, py)) {
        // The qualified call bypasses virtual dispatch, so an override of SetFocus does not run on
        // a miss.
        OClipButton::SetFocus(false);
        return false;
    }
    ShowLook(pressed && buttonHeld ? ButtonState::Pressed : ButtonState::Hover);
    return true;
}

bool OClipButton::OnMouseDown(int px, int py)
{
    if (!Hit(px, py)) {
        SetFrame(0, -1);
        return false;
    }
    if (sequenceCount < 2)
        SetFrame(0, -1);
    else
        SetFrame(0, ButtonState::Pressed);
    pressed = 1;
    return true;
}

bool OClipButton::OnMouseUp(int px, int py)
{
    return OnMouseMove(px, py, false);
}

void OClipButton::SetFocus(bool on)
{
    if (on) {
        if (focused)
            return;
        ShowLook(ButtonState::Hover);
        highlighted = 1;
    } else {
        ShowLook(ButtonState::Normal);
        highlighted = 0;
    }
}
