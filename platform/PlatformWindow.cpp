/*
 * Keeps the registered window classes and the windows made from them, and gives them Windows-like
 * behaviour on top of SDL. Creating, showing, resizing and destroying a window update its state
 * first and then call its procedure directly, so a handler sees the new state and may itself call
 * back in, even to destroy the window. A destroyed window's record is kept with its SDL window set
 * to null, which is how each later call recognises a dead handle. SDL's video part starts on first
 * need and stops when the last window is destroyed.
 */
#include "platform/PlatformWindow.h"

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/PlatformWindowState.h"
#include "platform/VirtualKeys.h"
#include "platform/Windows1252.h"
#include "platform/X11PointerEvent.h"
#include "platform/X11WindowSize.h"

namespace {

// Copied into a window when it is created, so registering the same name again affects only windows
// made later.
struct WindowClass {
    WindowProcedure procedure = nullptr;
    int background = 0xFFFFFF;
};

// Lives until the process ends: handles must stay valid to pass after the
// window (or anything else) is gone.
struct Registry {
    std::map<std::string, WindowClass> classes;
    // Owns every window record ever made, destroyed ones included; nothing is removed from it.
    std::vector<std::unique_ptr<PlatformWindow>> windows;
    std::vector<PlatformWindow*> live;  // those not destroyed, oldest first
    // True only after a successful start, so that each start is matched by exactly one
    // SDL_QuitSubSystem.
    bool videoStarted = false;
};

Registry& TheRegistry()
{
    static Registry* registry = new Registry;
    return *registry;
}

constexpr int DefaultWidth = 640;
constexpr int DefaultHeight = 480;

// Must run after the window has left the live list, or the last window would keep video running. A
// later EnsureVideo starts it again.
void StopVideoIfUnused()
{
    Registry& r = TheRegistry();
    if (r.videoStarted && platform_detail::LiveWindows().empty()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        r.videoStarted = false;
    }
}

}  // namespace

namespace platform_detail {

bool EnsureVideo()
{
    Registry& r = TheRegistry();
    if (r.videoStarted) {
        return true;
    }
    // A plain framebuffer: no GL needed, the same on every X server.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The game closes itself; closing a window must not end the SDL session.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // Losing the focus pauses the game; it must not also hide the window.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // A click that focuses the window is still a click.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The hints come before this call so that they already hold when the video driver starts.
    // After a failure videoStarted stays false, and the next call tries again.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    // Typed characters reach SDL's event queue only while text input is on.
    SDL_StartTextInput();
    // Where the pointer is on the screen comes with X11's own events.
    EnableX11Events();
    r.videoStarted = true;
    return true;
}

// A null name counts as not headless, which covers both an unset environment variable and video
// that has not started.
bool IsHeadlessDriver(const char* name)
{
    return name != nullptr && (std::strcmp(name, "dummy") == 0 || std::strcmp(name, "offscreen") == 0);
}

// True for the "offscreen" driver as well as for "dummy".
bool VideoIsDummy() { return IsHeadlessDriver(SDL_GetCurrentVideoDriver()); }

const std::vector<PlatformWindow*>& LiveWindows() { return TheRegistry().live; }

// Null for an id that belongs to no live window, such as one in an event left over from a
// destroyed window.
PlatformWindow* WindowFromSdlId(uint32_t id)
{
    for (PlatformWindow* w : TheRegistry().live) {
        if (SDL_GetWindowID(w->sdl) == id) {
            return w;
        }
    }
    return nullptr;
}

// Gives the window a frame of the new size, without resizing the SDL window or sending WM_SIZE;
// that is left to the caller. If the new frame cannot be made, the old frame and the old size both
// stay, so the two keep matching.
void SetClientSize(PlatformWindow* window, int width, int height)
{
    if (width == window->clientWidth && height == window->clientHeight && window->frame != nullptr) {
        return;
    }
    // A surface needs at least one pixel each way, so a client size of zero still gets a 1 x 1
    // frame.
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, width > 0 ? width : 1, height > 0 ? height : 1,
                                                        32, SDL_PIXELFORMAT_RGB888);
    if (frame == nullptr) {
        return;
    }
    SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
    const int bg = window->background;
    // The background shows only where the old picture does not reach: growing from 640 x 480 to
    // 800 x 600 leaves 160 columns on the right and 120 rows below in this colour.
    SDL_FillRect(frame, nullptr, SDL_MapRGB(frame->format, (bg >> 16) & 0xFF, (bg >> 8) & 0xFF, bg & 0xFF));
    if (window->frame != nullptr) {
        SDL_BlitSurface(window->frame, nullptr, frame, nullptr);  // keep what was shown, top-left
        SDL_FreeSurface(window->frame);
    }
    window->frame = frame;
    window->clientWidth = width;
    window->clientHeight = height;
}

// The size is asked of X11 first and of SDL only when that fails. Full-screen scaling and pointer
// mapping rest on the result, so it is measured again after each change of mode.
void MeasureShownSize(PlatformWindow* window)
{
    if (!ReadX11WindowSize(window->sdl, &window->shownWidth, &window->shownHeight)) {
        SDL_GetWindowSize(window->sdl, &window->shownWidth, &window->shownHeight);
    }
}

}  // namespace platform_detail

using namespace platform_detail;

bool PlatformRegisterClass(const char* className, WindowProcedure procedure, int backgroundColour)
{
    if (className == nullptr || procedure == nullptr || !EnsureVideo()) {
        return false;
    }
    TheRegistry().classes[className] = WindowClass{procedure, backgroundColour};
    return true;
}

PlatformWindow* PlatformCreateWindow(const char* className, const char* title, unsigned style, int width,
                                     int height)
{
    Registry& r = TheRegistry();
    auto found = className != nullptr ? r.classes.find(className) : r.classes.end();
    if (found == r.classes.end() || !EnsureVideo()) {
        return nullptr;
    }
    // One bad dimension replaces both: 300 x 0 becomes 640 x 480, not 300 x 480.
    if (width <= 0 || height <= 0) {
        width = DefaultWidth;
        height = DefaultHeight;
    }
    // Starts hidden; PlatformShowWindow brings it up, which also marks it for its first paint.
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (style & WindowBorderless) {
        flags |= SDL_WINDOW_BORDERLESS;
    }
    if (!(style & WindowFixedFrame)) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    const std::string utf8 = Utf8FromWindows1252(title != nullptr ? title : "");
    SDL_Window* sdl = SDL_CreateWindow(utf8.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                       height, flags);
    if (sdl == nullptr) {
        // Undoes the start of video when no other window needs it.
        StopVideoIfUnused();
        return nullptr;
    }
    auto window = std::make_unique<PlatformWindow>();
    window->sdl = sdl;
    window->procedure = found->second.procedure;
    window->background = found->second.background;
    window->dc.window = window.get();
    SetClientSize(window.get(), width, height);
    MeasureShownSize(window.get());
    PlatformWindow* handle = window.get();
    r.windows.push_back(std::move(window));
    r.live.push_back(handle);
    // Sent last, when the window has its frame and is on the live list, so the handler can already
    // use the handle like that of any other window.
    PlatformSendMessage(handle, WM_CREATE, 0, 0);
    return handle;
}

void PlatformDestroyWindow(PlatformWindow* window)
{
    if (!PlatformIsWindow(window)) {
        return;
    }
    // Sent while the window is still whole, so the handler can read its user data and size.
    PlatformSendMessage(window, WM_DESTROY, 0, 0);
    if (window->sdl == nullptr) {
        return;  // destroyed again from inside WM_DESTROY
    }
    SDL_Window* sdl = window->sdl;
    // From here on PlatformIsWindow is false. The live list and the remaining state are cleared
    // before SDL's window goes, so nothing can find the window half destroyed. A drawing context
    // still held may be released later: the flush stops at the null SDL window.
    window->sdl = nullptr;
    std::erase(TheRegistry().live, window);
    window->procedure = nullptr;
    window->userData = nullptr;
    window->paintPending = false;
    window->fullScreen = nullptr;
    window->dc.dirty.clear();
    SDL_DestroyWindow(sdl);
    SDL_FreeSurface(window->frame);
    window->frame = nullptr;
    StopVideoIfUnused();
}

bool PlatformIsWindow(const PlatformWindow* window) { return window != nullptr && window->sdl != nullptr; }

void PlatformSetUserData(PlatformWindow* window, void* data)
{
    if (PlatformIsWindow(window)) {
        window->userData = data;
    }
}

void* PlatformGetUserData(const PlatformWindow* window)
{
    return PlatformIsWindow(window) ? window->userData : nullptr;
}

namespace {

void SetVisible(PlatformWindow* window, bool visible)
{
    // WM_SHOWWINDOW goes out only on a real change. The flag is set before the message, so a
    // handler that shows the window again ends up here and does not recurse.
    if (window->visible == visible) {
        return;
    }
    window->visible = visible;
    if (visible) {
        SDL_ShowWindow(window->sdl);
        window->paintPending = true;
    } else {
        SDL_HideWindow(window->sdl);
    }
    PlatformSendMessage(window, WM_SHOWWINDOW, visible ? 1 : 0, 0);
}

void SetMinimised(PlatformWindow* window, bool minimised)
{
    if (window->minimised == minimised) {
        return;
    }
    window->minimised = minimised;
    if (minimised) {
        SDL_MinimizeWindow(window->sdl);
        // The stored client size is kept while minimised and sent again on restoring; the message
        // itself carries a size of zero.
        PlatformSendMessage(window, WM_SIZE, SIZE_MINIMIZED, 0);
    } else {
        SDL_RestoreWindow(window->sdl);
        window->paintPending = true;
        // Width goes in the low word and height in the high word: 800 x 600 is sent as 0x02580320.
        PlatformSendMessage(window, WM_SIZE, SIZE_RESTORED,
                            MakePointParam(window->clientWidth, window->clientHeight));
    }
}

}  // namespace

void PlatformShowWindow(PlatformWindow* window, int showCommand)
{
    if (!PlatformIsWindow(window)) {
        return;
    }
    switch (showCommand) {
    case SW_HIDE:
        SetVisible(window, false);
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
        SetVisible(window, true);
        // The WM_SHOWWINDOW handler may have destroyed the window, so the handle is tested again
        // before SDL is given its window.
        if (PlatformIsWindow(window)) {
            SetMinimised(window, true);
        }
        break;
    case SW_SHOWMAXIMIZED:
        SetVisible(window, true);
        if (PlatformIsWindow(window)) {
            SetMinimised(window, false);
            SDL_MaximizeWindow(window->sdl);
        }
        break;
    case SW_SHOW:  // as it is: a minimised window stays minimised
        SetVisible(window, true);
        break;
    default:  // SW_SHOWNORMAL, SW_RESTORE and the rest
        SetVisible(window, true);
        if (PlatformIsWindow(window)) {
            SetMinimised(window, false);
        }
        break;
    }
}

// Paints at once by calling the procedure, ahead of any message still queued. Nothing happens
// unless a paint is pending.
void PlatformUpdateWindow(PlatformWindow* window)
{
    if (PlatformIsWindow(window) && window->paintPending && window->visible) {
        PlatformSendMessage(window, WM_PAINT, 0, 0);
    }
}

void PlatformSetWindowPos(PlatformWindow* window, int x, int y, int width, int height)
{
    if (!PlatformIsWindow(window)) {
        return;
    }
    // In full screen the position and size are ignored and the window is only shown.
    if (window->fullScreen == nullptr) {
        SDL_SetWindowPosition(window->sdl, x, y);
        // Zero or less keeps the current dimension: width 0 on a 640-wide window stays 640.
        const int w = width > 0 ? width : window->clientWidth;
        const int h = height > 0 ? height : window->clientHeight;
        if (w != window->clientWidth || h != window->clientHeight) {
            SDL_SetWindowSize(window->sdl, w, h);
            // The frame is resized before WM_SIZE goes out, so a handler that asks for the client
            // size or draws already gets the new one.
            SetClientSize(window, w, h);
            window->paintPending = true;
            PlatformSendMessage(window, WM_SIZE, SIZE_RESTORED, MakePointParam(w, h));
        }
    }
    PlatformShowWindow(window, SW_SHOW);
}

void PlatformGetClientSize(const PlatformWindow* window, int* width, int* height)
{
    // A minimised window reports 0 x 0, as on Windows, though its real size is still stored.
    const bool shown = PlatformIsWindow(window) && !window->minimised;
    *width = shown ? window->clientWidth : 0;
    *height = shown ? window->clientHeight : 0;
}

bool PlatformIsMinimised(const PlatformWindow* window) { return PlatformIsWindow(window) && window->minimised; }

void PlatformGetDesktopSize(int* width, int* height)
{
    SDL_DisplayMode mode{};
    if (EnsureVideo() && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        *width = mode.w;
        *height = mode.h;
    } else {
        *width = 0;
        *height = 0;
    }
}

// Calls the procedure directly and returns its answer, without passing through the queue. A
// destroyed window answers 0.
intptr_t PlatformSendMessage(PlatformWindow* window, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    if (!PlatformIsWindow(window) || window->procedure == nullptr) {
        return 0;
    }
    return window->procedure(window, message, wParam, lParam);
}

// What happens to messages a procedure does not handle itself. Alt+F4 goes step by step, from
// WM_SYSKEYDOWN to SC_CLOSE to WM_CLOSE to destruction, and each step is sent back through the
// window's procedure, which can stop it there.
intptr_t PlatformDefWindowProc(PlatformWindow* window, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    if (!PlatformIsWindow(window)) {
        return 0;
    }
    switch (message) {
    case WM_CLOSE:
        PlatformDestroyWindow(window);
        break;
    case WM_PAINT:
        // Counts as painted although nothing is drawn; otherwise the queue would produce WM_PAINT
        // for this window without end.
        window->paintPending = false;
        break;
    case WM_SYSKEYDOWN:
        if (wParam == VK_F4 && (lParam & KeyAltDown) != 0) {  // Alt+F4 closes the window
            PlatformSendMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        break;
    case WM_SYSCOMMAND:
        // Windows uses the low four bits of the command internally, so they are masked off: 0xF063
        // is still SC_CLOSE.
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            PlatformSendMessage(window, WM_CLOSE, 0, 0);
            break;
        case SC_MINIMIZE:
            PlatformShowWindow(window, SW_MINIMIZE);
            break;
        case SC_MAXIMIZE:
            PlatformShowWindow(window, SW_SHOWMAXIMIZED);
            break;
        case SC_RESTORE:
            PlatformShowWindow(window, SW_RESTORE);
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return 0;
}

PlatformDisplayMode* PlatformEnterFullScreen(PlatformWindow* window)
{
    if (!PlatformIsWindow(window)) {
        return nullptr;
    }
    // A second call returns the mode already in force. The mode is part of the window record, so
    // the caller has nothing to free.
    if (window->fullScreen != nullptr) {
        return window->fullScreen;
    }
    if (SDL_SetWindowFullscreen(window->sdl, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        return nullptr;
    }
    window->displayMode.window = window;
    // Set before the frame is shown, because this pointer is what selects scaled drawing. The
    // client size does not change and no WM_SIZE is sent.
    window->fullScreen = &window->displayMode;
    // Where no window manager answers the request, the window keeps its
    // size: the frame is then shown as it is, clicks exact.
    MeasureShownSize(window);
    ShowWholeFrame(window);
    return window->fullScreen;
}

void PlatformLeaveFullScreen(PlatformDisplayMode* mode)
{
    PlatformWindow* window = mode != nullptr ? mode->window : nullptr;
    // A mode that was already left, or whose window is destroyed, is ignored. Reading its window
    // is possible even then, since window records are kept.
    if (PlatformIsWindow(window) && window->fullScreen == mode) {
        // Cleared before the redraw, so that the frame is copied one to one again.
        window->fullScreen = nullptr;
        SDL_SetWindowFullscreen(window->sdl, 0);
        MeasureShownSize(window);
        ShowWholeFrame(window);
    }
}
