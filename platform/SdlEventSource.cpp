#include "platform/SdlEventSource.h"

#include <algorithm>

#include "platform/PlatformWindowState.h"
#include "platform/VirtualKeys.h"

using namespace platform_detail;

namespace {

// Bounds one drain, so that a flood of events cannot hold the loop.
constexpr int MaxEventsPerDrain = 1024;
// The longest an event waits for the loop while it sleeps.
constexpr Uint32 WaitSliceMs = 4;

Uint32 EventWindowId(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return e.key.windowID;
    case SDL_TEXTINPUT:
        return e.text.windowID;
    case SDL_MOUSEMOTION:
        return e.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return e.button.windowID;
    case SDL_WINDOWEVENT:
        return e.window.windowID;
    default:
        return 0;
    }
}

}  // namespace

void SdlEventSource::Drain()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return;
    }
    SDL_Event e;
    for (int n = 0; n < MaxEventsPerDrain && SDL_PollEvent(&e); ++n) {
        if (e.type == SDL_QUIT) {  // SIGINT, SIGTERM: close every window
            for (PlatformWindow* w : LiveWindows()) {
                queue.push_back(PlatformMessage{w, WM_CLOSE, 0, 0});
            }
            continue;
        }
        PlatformWindow* window = WindowFromSdlId(EventWindowId(e));
        if (e.type == SDL_SYSWMEVENT) {
            // The window system's pointer events go to the window that has
            // the pointer (the one holding it while a button is held).
            SDL_Window* focus = SDL_GetMouseFocus();
            window = focus != nullptr ? WindowFromSdlId(SDL_GetWindowID(focus)) : nullptr;
        } else if (window == nullptr && e.type != SDL_WINDOWEVENT) {
            window = Foreground();  // input SDL could not place
        }
        translator.Translate(e, window, &queue);
    }
    translator.FollowWindowMove(&queue);
}

bool SdlEventSource::Take(PlatformMessage* message)
{
    Drain();
    if (queue.empty()) {
        return false;
    }
    *message = queue.front();
    queue.pop_front();
    return true;
}

void SdlEventSource::Wait(int timeoutMs)
{
    if (!queue.empty()) {
        return;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        SDL_Delay(timeoutMs > 0 ? static_cast<Uint32>(timeoutMs) : 0);
        return;
    }
    // Polls in short sleeps rather than SDL_WaitEventTimeout: while that
    // waits, an event pushed by another of SDL's threads makes SDL send a
    // wake-up message to a window over a second X connection, and a window
    // closed meanwhile turns it into an X error that ends the process.
    const Uint32 wait = static_cast<Uint32>(timeoutMs > 0 ? timeoutMs : 0);
    const Uint32 start = SDL_GetTicks();
    for (;;) {
        SDL_PumpEvents();
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
            return;
        }
        const Uint32 waited = SDL_GetTicks() - start;
        if (waited >= wait) {
            return;
        }
        SDL_Delay(std::min(wait - waited, WaitSliceMs));
    }
}

int SdlEventSource::Modifiers()
{
    const SDL_Keymod m = SDL_GetModState();
    int mask = 0;
    if (m & KMOD_SHIFT) {
        mask |= KeyModifiers::Shift;
    }
    if (m & KMOD_CTRL) {
        mask |= KeyModifiers::Control;
    }
    if (m & KMOD_ALT) {
        mask |= KeyModifiers::Alt;
    }
    return mask;
}

PlatformWindow* SdlEventSource::Foreground()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return nullptr;
    }
    if (SDL_Window* focus = SDL_GetKeyboardFocus()) {
        return WindowFromSdlId(SDL_GetWindowID(focus));
    }
    // Nothing has the focus without a display: the window counts as focused.
    if (VideoIsDummy()) {
        const auto& live = LiveWindows();
        return live.empty() ? nullptr : live.front();
    }
    return nullptr;
}
