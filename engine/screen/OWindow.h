#pragma once

#include <cstdint>
#include <vector>

#include "platform/PlatformMessage.h"
#include "platform/Rect.h"
#include "platform/VirtualKeys.h"

class OBitmap;
class OControl;
struct PlatformDC;
struct PlatformDisplayMode;
struct PlatformWindow;

// The application window: message dispatch to virtual handlers, the
// program's one loop with its fixed-period tick, blits of finished images
// to the window and the full-screen switch.
class OWindow {
public:
    // Client coordinates of no place over the window or near it.
    static constexpr int NoCursor = -32768;

    int width = 0;  // asked of Create; then the client size; kept by Move
    int height = 0;
    int x = 0;  // the stored position, applied by Move, restore and LeaveFullScreen
    int y = 0;
    char title[1024] = {};
    std::vector<OControl*> controls;
    int backgroundColour = 0xFFFFFF;
    uint8_t borderless = 0;
    uint8_t fixedFrame = 0;
    PlatformWindow* hwnd = nullptr;
    int tickPeriod = 100;  // ms
    PlatformDC* paintDC = nullptr;
    int showCommand = 0;
    int lastTick = 0;  // the ms clock at the last tick
    uint8_t dcPerBlit = 1;
    int brush = 0;  // the class background, 0x00BBGGRR
    PlatformDisplayMode* directDraw = nullptr;  // the full-screen mode, while on
    uint8_t fullScreen = 0;
    uint8_t restorePending = 0;
    // Follows the focus events (WM_ACTIVATE); a new window is taken to be in
    // front until told otherwise.
    uint8_t hasFocus = 1;
    // The pointer as the last mouse message had it, in client and in
    // screen coordinates; forgotten when it leaves the window.
    int pointerX = 0;
    int pointerY = 0;
    int pointerScreenX = 0;
    int pointerScreenY = 0;
    uint8_t pointerSeen = 0;
    uint8_t leftButtonDown = 0;

    OWindow();
    OWindow(const OWindow&) = delete;
    OWindow& operator=(const OWindow&) = delete;
    virtual ~OWindow();

    virtual bool OnCreate();
    virtual void OnDestroy();
    virtual void OnActivate();
    virtual void OnTick(int elapsedMs);
    virtual void OnPaint();
    virtual void OnMouseMove(int x, int y);
    virtual void OnLButtonDown(int x, int y);
    virtual void OnRButtonDown(int x, int y);
    virtual void OnLButtonUp(int x, int y);
    virtual void OnRButtonUp(int x, int y);
    virtual void OnLButtonDblClk(int x, int y);
    virtual void OnKeyDown(int virtualKey, int modifiers);
    virtual void OnKeyUp(int virtualKey, int modifiers);
    virtual void OnChar(int ch, int modifiers);
    // The auto-repeat of a key held down, and the characters it types; by
    // default they arrive as a key down and a character.
    virtual void OnKeyRepeat(int virtualKey, int modifiers);
    virtual void OnCharRepeat(int ch, int modifiers);
    virtual void OnSize();
    virtual void OnCommand(OControl* control);
    virtual void Restore(bool restore);
    // The player asks to close the window (the window manager's close,
    // Alt+F4); false keeps it open. Close and a quit signal do not ask.
    virtual bool OnCloseRequest();

    void SetTickPeriod(int ms);
    int GetTickPeriod() const;
    bool Create(const char* title, const char* className, int width, int height, int showCommand);
    void Show();
    int Run();
    void Move(int x, int y, int width, int height);
    void Close();
    // The cursor where the last mouse message put it, the place clicks use
    // (the desktop, asked now, may lag behind the messages: injected
    // input); outside the window while a held button drags it there, and
    // NoCursor when the pointer is not over the window.
    void GetCursorClientPos(int* x, int* y);
    // The place of the last mouse message on the screen.
    void GetCursorScreenPos(int* x, int* y);
    // The left mouse button as the last mouse message had it (released
    // when the pointer leaves the window).
    bool IsLeftButtonDown();
    void GetDesktopSize(int* width, int* height);
    int GetModifiers();
    void GetClipboardText(char* dst, int max);
    void Blit(const OBitmap* image, int x, int y, const tagRECT* rect);
    bool EnterFullScreen();
    bool LeaveFullScreen();
};

// The procedure of every OWindow's class: turns each message into one
// virtual handler of the window attached to it.
intptr_t WindowProc(PlatformWindow* window, unsigned message, uintptr_t wParam, intptr_t lParam);
