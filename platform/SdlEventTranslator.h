#pragma once

// Inside the platform layer (and its tests): SDL events -> window messages.

#include <SDL.h>

#include <deque>
#include <optional>

#include "platform/DoubleClickRule.h"
#include "platform/PendingPointerReport.h"
#include "platform/PlatformMessage.h"
#include "platform/X11PointerEvent.h"

class SdlEventTranslator {
public:
    // Appends the messages that one SDL event makes for the window (which
    // may be null) to out. A mouse move replaces a move still at the end of
    // out, as Windows keeps at most one pending; not while a button is held,
    // when each place is part of the path (a stroke on the editor's board).
    void Translate(const SDL_Event& event, PlatformWindow* window, std::deque<PlatformMessage>* out);
    // After the events at hand: when the window that holds the pointer has
    // moved since the last mouse message, a mouse move to where the resting
    // pointer now is in it (the window system tells of none), if that is
    // inside it or a button is held.
    void FollowWindowMove(std::deque<PlatformMessage>* out);

    // The Windows virtual-key code of a key.
    static int VirtualKey(const SDL_Keysym& key);

private:
    void Key(const SDL_KeyboardEvent& key, PlatformWindow* window, std::deque<PlatformMessage>* out);
    void Text(const char* utf8, PlatformWindow* window, std::deque<PlatformMessage>* out);
    // report: X11's report of the same event, when it came before.
    void Motion(const SDL_MouseMotionEvent& motion, const std::optional<X11PointerEvent>& report,
                PlatformWindow* window, std::deque<PlatformMessage>* out);
    void Button(const SDL_MouseButtonEvent& button, const std::optional<X11PointerEvent>& report,
                PlatformWindow* window, std::deque<PlatformMessage>* out);
    void WindowEvent(const SDL_WindowEvent& event, PlatformWindow* window, std::deque<PlatformMessage>* out);
    uintptr_t MouseKeys() const;
    // A mouse message at (x, y) in the window, the pointer at (screenX,
    // screenY) on the screen; records where the pointer is.
    PlatformMessage PointerMessage(PlatformWindow* window, unsigned message, int x, int y, int screenX,
                                   int screenY);
    // The screen place of a point of the window, by where SDL has it now.
    static void ScreenPoint(PlatformWindow* window, int x, int y, int* screenX, int* screenY);

    // The pointer as the last mouse message placed it.
    struct PointerPlace {
        PlatformWindow* window = nullptr;  // null: in no window of ours
        int x = 0;                         // in the window
        int y = 0;
        int screenX = 0;
        int screenY = 0;
        int windowX = 0;  // where SDL had the window then
        int windowY = 0;
    };
    PointerPlace pointer;
    PendingPointerReport x11;

    // One pair at a time: a press of another button breaks it.
    DoubleClickRule leftClicks;
    DoubleClickRule rightClicks;
    Uint16 mod = 0;         // modifiers of the latest key event
    bool repeating = false; // the latest key event is an auto-repeat
    Uint32 buttons = 0;     // SDL button mask of the latest mouse event
};
