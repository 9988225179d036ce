#pragma once

#include <cstdint>

#include "engine/screen/OEngine.h"

class AScrollText;
class OClip;
class OWindow;

// The first screen of the program: the intro picture with the version text.
// It ends after seven seconds, at the first key or at a left-button release,
// and hands the window over to the game screen, once.
class AIntroWnd : public OEngine {
public:
    OClip* picture = nullptr;     // "clp/i1.clp"; in the display list
    uint32_t elapsed = 0;         // ms summed since the intro was activated

    // A missing picture is fatal: its message, then exit code 255.
    AIntroWnd(OWindow* window, int x, int y, int width, int height);
    ~AIntroWnd() override;

    void Update(int elapsedMs) override;
    OClipControl* OnLButtonUp(int x, int y) override;
    int OnKeyDown(int virtualKey, int modifiers) override;
    void Activate(OEngine** current) override;
    // The hand-over: the window grows to the game screen's size, centred on
    // the desktop, and the game screen becomes the bottom of the stack.
    void Close(int result) override;

    bool Init();
};
