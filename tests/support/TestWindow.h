#pragma once

#include "engine/screen/OWindow.h"

// A real window (under the test's video driver) that accepts its
// creation and draws nothing itself; created at w x h and showing its
// class background, white unless asked otherwise.
class TestWindow : public OWindow {
public:
    bool OnCreate() override { return true; }
    bool Open(int w, int h, int background = 0xFFFFFF);
    // The colour shown at client pixel (x, y); -1 outside the window.
    int Pixel(int x, int y);
};
