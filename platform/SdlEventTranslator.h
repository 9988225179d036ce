#pragma once

// Inside the platform layer (and its tests): SDL events -> window messages.

#include <SDL.h>

#include <deque>

#include "platform/DoubleClickRule.h"
#include "platform/PlatformMessage.h"

class SdlEventTranslator {
public:
    // Appends the messages that one SDL event makes for the window (which
    // may be null) to out. A mouse move replaces a move still at the end of
    // out, as Windows keeps at most one pending.
    void Translate(const SDL_Event& event, PlatformWindow* window, std::deque<PlatformMessage>* out);

    // The Windows virtual-key code of a key.
    static int VirtualKey(const SDL_Keysym& key);

private:
    void Key(const SDL_KeyboardEvent& key, PlatformWindow* window, std::deque<PlatformMessage>* out);
    void Text(const char* utf8, PlatformWindow* window, std::deque<PlatformMessage>* out);
    void Button(const SDL_MouseButtonEvent& button, PlatformWindow* window, std::deque<PlatformMessage>* out);
    void WindowEvent(const SDL_WindowEvent& event, PlatformWindow* window, std::deque<PlatformMessage>* out);
    uintptr_t MouseKeys() const;

    // One pair at a time: a press of another button breaks it.
    DoubleClickRule leftClicks;
    DoubleClickRule rightClicks;
    Uint16 mod = 0;         // modifiers of the latest key event
    Uint32 buttons = 0;     // SDL button mask of the latest mouse event
};
