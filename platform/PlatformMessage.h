#pragma once

#include <cstdint>

struct PlatformWindow;

// One message of a window's queue, in the Windows message set that the
// engine's window procedure handles.
struct PlatformMessage {
    PlatformWindow* window = nullptr;  // null for WM_QUIT
    unsigned message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
    // The pointer on the screen when the message was made (a mouse
    // message's client point is relative to the window as it stood then).
    int ptX = 0;
    int ptY = 0;
};

constexpr unsigned WM_CREATE = 0x0001;
constexpr unsigned WM_DESTROY = 0x0002;
constexpr unsigned WM_SIZE = 0x0005;
constexpr unsigned WM_ACTIVATE = 0x0006;
constexpr unsigned WM_PAINT = 0x000F;
constexpr unsigned WM_CLOSE = 0x0010;
constexpr unsigned WM_QUIT = 0x0012;
constexpr unsigned WM_SHOWWINDOW = 0x0018;
constexpr unsigned WM_KEYDOWN = 0x0100;
constexpr unsigned WM_KEYUP = 0x0101;
constexpr unsigned WM_CHAR = 0x0102;
constexpr unsigned WM_SYSKEYDOWN = 0x0104;
constexpr unsigned WM_SYSKEYUP = 0x0105;
constexpr unsigned WM_COMMAND = 0x0111;
constexpr unsigned WM_SYSCOMMAND = 0x0112;
constexpr unsigned WM_MOUSEMOVE = 0x0200;
constexpr unsigned WM_LBUTTONDOWN = 0x0201;
constexpr unsigned WM_LBUTTONUP = 0x0202;
constexpr unsigned WM_LBUTTONDBLCLK = 0x0203;
constexpr unsigned WM_RBUTTONDOWN = 0x0204;
constexpr unsigned WM_RBUTTONUP = 0x0205;
constexpr unsigned WM_RBUTTONDBLCLK = 0x0206;  // no handler takes it
constexpr unsigned WM_MOUSELEAVE = 0x02A3;     // the pointer left the window

// Key message lParam: the context code, set while Alt is down.
constexpr intptr_t KeyAltDown = intptr_t{1} << 29;
// Key message lParam: the previous key state. On a key down and on the
// characters it types, the key was down already: an auto-repeat.
constexpr intptr_t KeyWasDown = intptr_t{1} << 30;
constexpr bool IsKeyRepeat(intptr_t lParam) { return (lParam & KeyWasDown) != 0; }

// WM_ACTIVATE wParam
constexpr uintptr_t WA_INACTIVE = 0;
constexpr uintptr_t WA_ACTIVE = 1;

// WM_SIZE wParam
constexpr uintptr_t SIZE_RESTORED = 0;
constexpr uintptr_t SIZE_MINIMIZED = 1;
constexpr uintptr_t SIZE_MAXIMIZED = 2;

// WM_SYSCOMMAND wParam
constexpr uintptr_t SC_MINIMIZE = 0xF020;
constexpr uintptr_t SC_MOVE = 0xF010;
constexpr uintptr_t SC_MAXIMIZE = 0xF030;
constexpr uintptr_t SC_CLOSE = 0xF060;
constexpr uintptr_t SC_KEYMENU = 0xF100;
constexpr uintptr_t SC_RESTORE = 0xF120;

// Mouse message wParam: buttons and keys held.
constexpr uintptr_t MK_LBUTTON = 0x0001;
constexpr uintptr_t MK_RBUTTON = 0x0002;
constexpr uintptr_t MK_SHIFT = 0x0004;
constexpr uintptr_t MK_CONTROL = 0x0008;

// Show commands
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_RESTORE = 9;

// A point packed as mouse messages carry it: x in the low word, y in the
// high word, each as a 16-bit value.
constexpr intptr_t MakePointParam(int x, int y)
{
    return static_cast<intptr_t>((static_cast<uint32_t>(x) & 0xFFFFu) |
                                 ((static_cast<uint32_t>(y) & 0xFFFFu) << 16));
}
constexpr int LowWord(uintptr_t value) { return static_cast<int>(value & 0xFFFFu); }
constexpr int HighWord(uintptr_t value) { return static_cast<int>((value >> 16) & 0xFFFFu); }
// The point of a mouse message, read as signed: a pointer left of or above
// the window (or of the frame in full screen's bars) is negative there.
constexpr int PointX(intptr_t lParam) { return static_cast<int16_t>(LowWord(static_cast<uintptr_t>(lParam))); }
constexpr int PointY(intptr_t lParam) { return static_cast<int16_t>(HighWord(static_cast<uintptr_t>(lParam))); }
