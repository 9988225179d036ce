#pragma once

// Inside the platform layer only: what a PlatformWindow is made of.

#include <SDL.h>

#include <vector>

#include "platform/PlatformPresent.h"
#include "platform/PlatformWindow.h"

struct PlatformDC {
    PlatformWindow* window = nullptr;
    int users = 0;
    std::vector<SDL_Rect> dirty;  // client rectangles drawn since the last flush
};

struct PlatformDisplayMode {
    PlatformWindow* window = nullptr;
};

struct PlatformWindow {
    SDL_Window* sdl = nullptr;  // null once destroyed
    WindowProcedure procedure = nullptr;
    void* userData = nullptr;
    int background = 0xFFFFFF;
    // Everything presented, at client size; shown on the window surface as
    // it is, or scaled while full screen.
    SDL_Surface* frame = nullptr;
    int clientWidth = 0;
    int clientHeight = 0;
    // The window's size on the display as last measured: what full screen
    // scales the frame to, whatever SDL believes.
    int shownWidth = 0;
    int shownHeight = 0;
    bool visible = false;
    bool minimised = false;
    bool paintPending = false;
    PlatformDisplayMode displayMode;
    PlatformDisplayMode* fullScreen = nullptr;  // &displayMode while full screen
    PlatformDC dc;
};

namespace platform_detail {

// Starts SDL's video subsystem (with the hints the layer relies on) once;
// it is stopped again when the last window goes.
bool EnsureVideo();
// A video driver that shows nothing anyone can see (by its name).
bool IsHeadlessDriver(const char* name);
bool VideoIsDummy();

// The windows not destroyed, oldest first.
const std::vector<PlatformWindow*>& LiveWindows();
PlatformWindow* WindowFromSdlId(uint32_t id);

// Keeps the client size and the frame in step with a new size.
void SetClientSize(PlatformWindow* window, int width, int height);
// Measures the window's size on the display again (after a switch or a
// size change): the X server's where there is one, SDL's elsewhere.
void MeasureShownSize(PlatformWindow* window);
// Shows the given client rectangles of the frame on the window.
void Flush(PlatformWindow* window, const std::vector<SDL_Rect>& rects);
// Shows the whole frame again (borders too while full screen).
void ShowWholeFrame(PlatformWindow* window);
// A position in window coordinates -> client coordinates.
void ClientFromWindow(const PlatformWindow* window, int* x, int* y);

}  // namespace platform_detail
