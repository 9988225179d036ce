/*
 * Reduces an SDL window-system message to a pointer event, filling in coordinates for motion and
 * for button press or release alone. SDL keeps these messages off by default, so EnableX11Events
 * has to run first.
 */
#include "platform/X11PointerEvent.h"

#include <SDL_syswm.h>

#include <cstring>

#if defined(SDL_VIDEO_DRIVER_X11)

X11PointerEvent ReadX11PointerEvent(const SDL_SysWMmsg* message)
{
    X11PointerEvent out;
    // The message holds a union: its x11 member has meaning only once the subsystem is known to be
    // X11.
    if (message == nullptr || message->subsystem != SDL_SYSWM_X11) {
        return out;
    }
    const XEvent& e = message->msg.x11.event;
    if (e.type == MotionNotify) {
        out.kind = X11PointerEvent::Kind::Motion;
        out.x = e.xmotion.x;
        out.y = e.xmotion.y;
        out.screenX = e.xmotion.x_root;
        out.screenY = e.xmotion.y_root;
    } else if (e.type == ButtonPress || e.type == ButtonRelease) {
        out.kind = X11PointerEvent::Kind::Button;
        out.x = e.xbutton.x;
        out.y = e.xbutton.y;
        out.screenX = e.xbutton.x_root;
        out.screenY = e.xbutton.y_root;
    }
    return out;
}

void EnableX11Events()
{
    // Null until SDL's video is initialised, so an earlier call enables nothing.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::strcmp(driver, "x11") == 0) {
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    }
}

#else

X11PointerEvent ReadX11PointerEvent(const SDL_SysWMmsg*) { return X11PointerEvent{}; }

void EnableX11Events() {}

#endif
