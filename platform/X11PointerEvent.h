#pragma once

// Inside the platform layer: the pointer as X11 reports it with its own
// events, which SDL hands on as window-system events. SDL's mouse events
// give only the place in the window (a press: the place of SDL's last
// motion), and SDL drops a motion that leaves the pointer where it was in
// the window, as when the window is dragged along with it. X11's give the
// place in the window and on the screen at the moment of the event.

#include <SDL.h>

struct X11PointerEvent {
    enum class Kind { None, Motion, Button };
    Kind kind = Kind::None;
    int x = 0;  // in the window
    int y = 0;
    int screenX = 0;
    int screenY = 0;
};

// Kind None for every other event and without X11.
X11PointerEvent ReadX11PointerEvent(const SDL_SysWMmsg* message);

// Asks SDL for X11's own events (nothing under another video driver).
void EnableX11Events();
