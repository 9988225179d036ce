/*
 * Gets the native display and window from SDL, then queries the X server directly; both outputs
 * stay untouched unless every step succeeds.
 */
#include "platform/X11WindowSize.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)

bool ReadX11WindowSize(SDL_Window* window, int* width, int* height)
{
    SDL_SysWMinfo info;
    // SDL checks this version before filling the struct, and fails without it.
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0) {
        return false;
    }
    *width = attributes.width;
    *height = attributes.height;
    return true;
}

#else

bool ReadX11WindowSize(SDL_Window*, int*, int*) { return false; }

#endif
