/*
 * Gives the widgets event handlers that do nothing and report no hit, plus the two tests their own
 * handlers combine: the box first, then the pixel under the mouse.
 */
#include "engine/controls/OClipControl.h"

#include <cstddef>

#include "engine/image/OBitmap.h"

OClipControl* LastHoveredControl = nullptr;

OClipControl::OClipControl()
    : OClip()
{
    ResetFlags();
}

OClipControl::~OClipControl()
{
    if (LastHoveredControl == this)
        LastHoveredControl = nullptr;
}

bool OClipControl::OnMouseMove(int, int, bool) { return false; }
bool OClipControl::OnMouseDown(int, int) { return false; }
bool OClipControl::OnMouseUp(int, int) { return false; }
int OClipControl::OnKeyDown(int, int) { return 0; }
void OClipControl::OnChar(int, int) {}
void OClipControl::SetFocus(bool) {}

void OClipControl::ResetFlags()
{
    pressed = 0;
    focused = 0;
    pixelExact = 0;
}

bool OClipControl::InBox(int px, int py) const
{
    return px >= x && px <= x + width && py >= y && py <= y + height;
}

bool OClipControl::IsTransparentAt(int px, int py) const
{
    // The first image alone is tested; later ones in drawList do not count. Without pixels there
    // the point is transparent, so a pixelExact control cannot be hit.
    const OBitmap* image = drawList.empty() ? nullptr : drawList[0];
    if (!image || !image->HasPixels())
        return true;
    const OBitmapData* d = image->data;
    const double u = px - x - image->offsetX;
    const double v = py - y - image->offsetY;
    if (!(u >= 0 && u < d->width && v >= 0 && v < d->height))
        return true;
    const int column = static_cast<int>(u);
    const int row = static_cast<int>(v);
    // Rows are stored bottom up, three bytes to a pixel: in an image 10 high, row 0 is stored row
    // 9.
    const uint8_t* p = image->Pixels() + static_cast<ptrdiff_t>(d->height - 1 - row) * d->surface->stride + 3 * column;
    const int colour = p[0] | (p[1] << 8) | (p[2] << 16);
    return colour == image->colourKey;
}
