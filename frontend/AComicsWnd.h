#pragma once

#include <cstdint>

#include "frontend/AFramedWnd.h"

// The slide show: the pictures "clp/sld%d.clp" from 0, each sliding in from
// a random edge to the centre, one every ten seconds after the last one
// arrived, until a slide is missing (or does not load), a key is pressed or
// the mouse is clicked. It always closes with 0.
class AComicsWnd : public AFramedWnd {
public:
    int32_t timer = -1;               // ms since the current slide arrived; -1 before the first
    int32_t slideNumber = 0;          // the next slide file
    OClip* previousSlide = nullptr;   // until the new one has covered it
    OClip* currentSlide = nullptr;    // moving in or shown
    uint8_t moving = 0;               // the current slide is on its way to the centre

    AComicsWnd(OWindow* window, int x, int y, int width, int height);
    ~AComicsWnd() override;

    void Update(int elapsedMs) override;
    OClipControl* OnRButtonDown(int x, int y) override;
    OClipControl* OnLButtonUp(int x, int y) override;
    int OnKeyDown(int virtualKey, int modifiers) override;
    void OnClipPathDone(OClip* clip, PointSpeed reached) override;
    // Starts again from slide 0.
    void Activate(OEngine** current) override;
    void Close(int result) override;
    bool Init() override;
    void OnOk() override;
    void OnCancel() override;

private:
    // False when the show ended instead.
    bool BringNextSlide();
};
