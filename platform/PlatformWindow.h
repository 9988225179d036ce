#pragma once

#include <cstdint>

#include "platform/PlatformMessage.h"

// Top-level windows over SDL's video subsystem. A window belongs to a
// registered class whose procedure receives every message sent or
// dispatched to it. A destroyed window's handle stays valid to pass (every
// call on it does nothing) until the process ends.
struct PlatformWindow;

using WindowProcedure = intptr_t (*)(PlatformWindow* window, unsigned message, uintptr_t wParam,
                                     intptr_t lParam);

// Style bits of PlatformCreateWindow.
constexpr unsigned WindowBorderless = 1;  // no caption
constexpr unsigned WindowFixedFrame = 2;  // no sizing frame

// Starts the video subsystem (once) and records the class. Registering a
// name again replaces its procedure and background. False when no video
// driver can start.
bool PlatformRegisterClass(const char* className, WindowProcedure procedure, int backgroundColour);

// Creates a hidden window of a registered class; width x height is the
// client size (the window manager draws any frame outside it), 0 for a
// default size. Sends WM_CREATE before returning. Null on failure.
PlatformWindow* PlatformCreateWindow(const char* className, const char* title, unsigned style,
                                     int width, int height);

// Sends WM_DESTROY, then removes the window from the screen.
void PlatformDestroyWindow(PlatformWindow* window);
bool PlatformIsWindow(const PlatformWindow* window);

void PlatformSetUserData(PlatformWindow* window, void* data);
void* PlatformGetUserData(const PlatformWindow* window);

// SW_HIDE, SW_SHOW..., SW_MINIMIZE, SW_RESTORE; sends WM_SHOWWINDOW when
// the visibility changes.
void PlatformShowWindow(PlatformWindow* window, int showCommand);
// Sends WM_PAINT now when part of the window waits to be painted.
void PlatformUpdateWindow(PlatformWindow* window);
// Places and shows the window; a size of 0 keeps that dimension. Sends
// WM_SIZE when the client size changes.
void PlatformSetWindowPos(PlatformWindow* window, int x, int y, int width, int height);
// 0 x 0 while minimised.
void PlatformGetClientSize(const PlatformWindow* window, int* width, int* height);
bool PlatformIsMinimised(const PlatformWindow* window);
void PlatformGetDesktopSize(int* width, int* height);

// Calls the window's procedure now and returns its result.
intptr_t PlatformSendMessage(PlatformWindow* window, unsigned message, uintptr_t wParam,
                             intptr_t lParam);
// What a window does with a message its procedure leaves alone: WM_CLOSE
// destroys it, WM_PAINT validates it, Alt+F4 (WM_SYSKEYDOWN) sends the
// close command, WM_SYSCOMMAND closes, minimises, maximises or restores.
intptr_t PlatformDefWindowProc(PlatformWindow* window, unsigned message, uintptr_t wParam,
                               intptr_t lParam);

// The stand-in for the exclusive display mode: a desktop full-screen window
// that shows the client area as a frame, centred and scaled, with mouse
// positions mapped back into that frame. The client size stays. Entering
// again returns the same mode; null on failure.
struct PlatformDisplayMode;
PlatformDisplayMode* PlatformEnterFullScreen(PlatformWindow* window);
void PlatformLeaveFullScreen(PlatformDisplayMode* mode);
