#pragma once

#include <cstdint>

struct PlatformWindow;

// Drawing onto a window goes through a context; what was drawn reaches the
// screen when the context is released (or the paint ends).
struct PlatformDC;

PlatformDC* PlatformGetDC(PlatformWindow* window);  // null when the window cannot be drawn on
void PlatformReleaseDC(PlatformWindow* window, PlatformDC* dc);
// The context of a WM_PAINT; the whole client area is shown again at the end.
PlatformDC* PlatformBeginPaint(PlatformWindow* window);
void PlatformEndPaint(PlatformWindow* window, PlatformDC* dc);

// A 24-bit image: blue, green, red bytes, rows bottom-up in a buffer of
// `stride` bytes per row. Image pixel (c, r), r counted from the top, lies at
// bits + (height - 1 - r) * stride + 3 * (x + c).
struct BgrImage {
    const uint8_t* bits = nullptr;
    int stride = 0;
    int x = 0;  // the image's first column in the buffer
    int width = 0;
    int height = 0;
};

// Copies the w x h rectangle at (sourceX, sourceY) of the image so that its
// pixel (u, v) lands on client pixel (destX + u - sourceX, destY + v - sourceY);
// the rectangle is clipped to the image and to the client area.
void PlatformPresent(PlatformDC* dc, const BgrImage& image, int sourceX, int sourceY, int w, int h,
                     int destX, int destY);

// The colour (0xRRGGBB) of a pixel of the window as shown (window surface
// coordinates); false outside it.
bool PlatformReadWindowPixel(PlatformWindow* window, int x, int y, int* colour);
