#pragma once

// Inside the platform layer: X11's report of a pointer event, held from the
// window-system event that brings it until SDL's own mouse event, which SDL
// makes of the same report right after it.

#include <SDL.h>

#include <optional>

#include "platform/X11PointerEvent.h"

struct PlatformWindow;

class PendingPointerReport {
public:
    // Holds the report that came to the window in place of any held before.
    // One to no window of ours is not held (SDL's event stands); false then,
    // and for every event that is no pointer report.
    bool Hold(const X11PointerEvent& report, PlatformWindow* window);
    // The held report when SDL's mouse event in the window is its own: a
    // motion to the report's place (SDL makes up others, entering or
    // leaving, with no report), or a press or release of a button report
    // (SDL gives the place of its last motion). The report is let go either
    // way: it belongs to the next mouse event only.
    std::optional<X11PointerEvent> Take(const SDL_Event& event, PlatformWindow* window);

private:
    X11PointerEvent report;
    PlatformWindow* window = nullptr;
};
