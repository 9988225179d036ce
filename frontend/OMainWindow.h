#pragma once

#include <cstdint>

#include "engine/screen/OWindow.h"
#include "frontend/HeldKeys.h"

class OEngine;

// The program's one window: it builds every screen when created and hands
// every tick, paint and input event to the current screen. A button
// release reaches a screen only if that screen also took the press, a key's
// auto-repeat only if the key was pressed on that screen, and a quit
// request closes the window at the next tick.
class OMainWindow : public OWindow {
public:
    OMainWindow();
    ~OMainWindow() override;

    bool OnCreate() override;
    void OnDestroy() override;
    void OnTick(int elapsedMs) override;
    void OnPaint() override;
    void OnMouseMove(int x, int y) override;
    void OnLButtonDown(int x, int y) override;
    void OnRButtonDown(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    void OnRButtonUp(int x, int y) override;
    void OnKeyDown(int virtualKey, int modifiers) override;
    void OnKeyUp(int virtualKey, int modifiers) override;
    void OnChar(int ch, int modifiers) override;
    // Dropped for a key held since before the current screen became
    // current, with the characters it types.
    void OnKeyRepeat(int virtualKey, int modifiers) override;
    void OnCharRepeat(int ch, int modifiers) override;
    // Closes at once, unless the level editor has unsaved edits: then its
    // question comes first, also over another question or dialog, and a yes
    // ends the program at the next tick.
    bool OnCloseRequest() override;

private:
    void ForwardKeyDown(int key, int modifiers);

    HeldKeys heldKeys;
    bool repeatDropped = false;  // the latest key down was a repeat not handed on
};

extern OMainWindow MainWindow;
// The top of the screen stack: the screen that receives ticks, paints and
// input; null until the first screen is activated. Screens write it through
// the slot that OEngine::Activate is given.
extern OEngine* CurrentScreen;
// CurrentScreen right after the last button press was handled.
extern OEngine* ButtonDownScreen;
// Set when the player confirms leaving; never cleared.
extern uint8_t QuitRequested;

// Sets the window up as the program runs it (a tick a game step, 800 x 600 popup
// titled "Zorblat 2"), shows it and runs the loop; returns its exit code,
// or 0 when the window cannot be made.
int RunMainWindow();
