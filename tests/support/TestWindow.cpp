/*
 * Opens a window with a chosen background and reads back single pixels of what it shows.
 */
#include "tests/support/TestWindow.h"

#include "platform/PlatformPresent.h"

bool TestWindow::Open(int w, int h, int background)
{
    backgroundColour = background;
    if (!Create("Test", "TestWindow", w, h, SW_SHOWNORMAL))
        return false;
    PlatformEndPaint(hwnd, PlatformBeginPaint(hwnd));  // shows the background
    return true;
}

int TestWindow::Pixel(int px, int py)
{
    int colour = -1;
    // -1 lies outside 0xRRGGBB, so a failed read cannot pass for a colour.
    if (!PlatformReadWindowPixel(hwnd, px, py, &colour))
        return -1;
    return colour;
}
