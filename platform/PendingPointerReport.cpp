/*
 * Keeps at most one X11 pointer report, stored by Hold with its window, until Take compares it
 * with the next SDL mouse event.
 */
#include "platform/PendingPointerReport.h"

bool PendingPointerReport::Hold(const X11PointerEvent& held, PlatformWindow* to)
{
    report = to != nullptr ? held : X11PointerEvent{};
    window = to;
    return report.kind != X11PointerEvent::Kind::None;
}

std::optional<X11PointerEvent> PendingPointerReport::Take(const SDL_Event& event, PlatformWindow* to)
{
    // Copied out and cleared before any test, so that a report that does not match is dropped and
    // cannot be paired with a later event.
    const X11PointerEvent held = report;
    const bool sameWindow = window == to;
    report = X11PointerEvent{};
    window = nullptr;
    if (!sameWindow) {
        return std::nullopt;
    }
    switch (event.type) {
    case SDL_MOUSEMOTION:
        if (held.kind == X11PointerEvent::Kind::Motion && held.x == event.motion.x && held.y == event.motion.y) {
            return held;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (held.kind == X11PointerEvent::Kind::Button) {
            return held;
        }
        break;
    default:
        break;
    }
    return std::nullopt;
}
