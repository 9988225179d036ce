/*
 * Flips checked on a release inside the box or on a key, and picks the look from checked and the
 * mouse. With fewer than six sequences the mouse handlers use just the two plain looks.
 */
#include "engine/controls/OClipCheckBox.h"

#include "engine/image/OBitmap.h"

OClipCheckBox::OClipCheckBox()
{
    Init();
}

OClipCheckBox::~OClipCheckBox()
{
    delete captionImage;
}

void OClipCheckBox::Init()
{
    checked = 0;
    captionText.clear();
    if (!captionImage)
        captionImage = new OBitmap();
    drawList.push_back(captionImage);
}

bool OClipCheckBox::Hit(int px, int py) const
{
    // No visibility test: the screen only routes to visible controls.
    return InBox(px, py) && !(pixelExact && IsTransparentAt(px, py));
}

bool OClipCheckBox::OnMouseMove(int px, int py, bool buttonHeld)
{
    if (!Hit(px, py)) {
        SetFrame(0, StateLook());
        return false;
    }
    // With the button held and all looks present nothing is set, so the pressed look from
    // OnMouseDown stays.
    if (!HasAllLooks())
        SetFrame(0, StateLook());
    else if (!buttonHeld)
        SetFrame(0, HoverLook());
    return true;
}

bool OClipCheckBox::OnMouseDown(int px, int py)
{
    if (!Hit(px, py)) {
        SetFrame(0, StateLook());
        return false;
    }
    SetFrame(0, HasAllLooks() ? PressedLook() : StateLook());
    return true;
}

bool OClipCheckBox::OnMouseUp(int px, int py)
{
    if (!Hit(px, py)) {
        SetFrame(0, StateLook());
        return false;
    }
    // Flipped before the look is chosen: releasing on an unchecked box shows PressedChecked, and
    // the next move without the button shows HoverChecked.
    checked = checked ? 0 : 1;
    SetFrame(0, HasAllLooks() ? PressedLook() : StateLook());
    return true;
}

int OClipCheckBox::OnKeyDown(int, int)
{
    if (checked)
        Uncheck();
    else
        Check();
    return 0;
}

void OClipCheckBox::Check()
{
    checked = 1;
    SetFrame(0, CheckBoxState::Checked);
}

void OClipCheckBox::Uncheck()
{
    checked = 0;
    SetFrame(0, CheckBoxState::Unchecked);
}
