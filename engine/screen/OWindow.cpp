/*
 * Connects a platform window to an OWindow object and drives the program's loop. Create stores the
 * object in the window's user data; WindowProc fetches it from there for each message, updates the
 * pointer and focus fields, then calls the matching virtual handler. Run dispatches waiting
 * messages first and considers a tick when none is waiting. Blit draws through paintDC, which is
 * the paint session's context during WM_PAINT and one fetched per call otherwise. Move,
 * LeaveFullScreen and the first usable WM_SIZE after an activation change apply the stored x, y,
 * width and height.
 */
#include "engine/screen/OWindow.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/image/OBitmap.h"
#include "engine/screen/OControl.h"
#include "platform/PlatformClipboard.h"
#include "platform/PlatformClock.h"
#include "platform/PlatformEvents.h"
#include "platform/PlatformMessageBox.h"
#include "platform/PlatformPresent.h"
#include "platform/PlatformWindow.h"

OWindow::OWindow() = default;

OWindow::~OWindow()
{
    for (OControl* control : controls) {
        delete control;
    }
    // A window that outlives its object must not call into it.
    if (directDraw != nullptr) {
        PlatformLeaveFullScreen(directDraw);
        directDraw = nullptr;
    }
    // Detaching before destroying means messages sent during the destruction find no object, so
    // WindowProc's WM_DESTROY case does not run and posts no quit from here.
    if (PlatformGetUserData(hwnd) == this) {
        PlatformSetUserData(hwnd, nullptr);
        PlatformDestroyWindow(hwnd);
    }
}

// A window class has to override this and return true, or Create reports failure.
bool OWindow::OnCreate() { return false; }
void OWindow::OnDestroy() {}
void OWindow::OnActivate() {}
void OWindow::OnTick(int) {}
void OWindow::OnPaint() {}
void OWindow::OnMouseMove(int, int) {}
void OWindow::OnLButtonDown(int, int) {}
void OWindow::OnRButtonDown(int, int) {}
void OWindow::OnLButtonUp(int, int) {}
void OWindow::OnRButtonUp(int, int) {}
void OWindow::OnLButtonDblClk(int, int) {}
void OWindow::OnKeyDown(int, int) {}
void OWindow::OnKeyUp(int, int) {}
void OWindow::OnChar(int, int) {}
void OWindow::OnKeyRepeat(int virtualKey, int modifiers) { OnKeyDown(virtualKey, modifiers); }
void OWindow::OnCharRepeat(int ch, int modifiers) { OnChar(ch, modifiers); }
void OWindow::OnSize() {}
void OWindow::OnCommand(OControl*) {}
bool OWindow::OnCloseRequest() { return true; }

void OWindow::Restore(bool restore) { PlatformShowWindow(hwnd, restore ? SW_RESTORE : SW_MINIMIZE); }

void OWindow::SetTickPeriod(int ms) { tickPeriod = ms; }
int OWindow::GetTickPeriod() const { return tickPeriod; }

bool OWindow::Create(const char* titleText, const char* className, int w, int h, int show)
{
    // A zero argument keeps the size already in the field.
    if (w != 0) {
        width = w;
    }
    if (h != 0) {
        height = h;
    }
    showCommand = show;
    // Swaps red and blue, because the brush is 0x00BBGGRR: 0xFF8000 becomes 0x0080FF.
    brush = ((backgroundColour & 0xFF) << 16) | (backgroundColour & 0xFF00) | ((backgroundColour >> 16) & 0xFF);

    if (!PlatformRegisterClass(className, WindowProc, backgroundColour)) {
        PlatformMessageBox("Can't register window class", "Error", MB_OK);
        return false;
    }
    unsigned style = 0;
    if (borderless) {
        style |= WindowBorderless;
    }
    if (fixedFrame) {
        style |= WindowFixedFrame;
    }
    // One missing dimension drops both: 800 by 0 is requested as 0 by 0.
    const bool defaultSize = width == 0 || height == 0;
    hwnd = PlatformCreateWindow(className, titleText, style, defaultSize ? 0 : width, defaultSize ? 0 : height);
    if (hwnd == nullptr) {
        PlatformMessageBox("Can't create window", "Error", MB_OK);
        return false;
    }
    // Until this runs, WindowProc finds no object and leaves messages to default handling, so the
    // virtual handlers first become reachable here.
    PlatformSetUserData(hwnd, this);
    std::strncpy(title, titleText != nullptr ? titleText : "", sizeof title - 1);
    title[sizeof title - 1] = '\0';
    // Replaces the requested size with the client area obtained, before OnCreate can read it.
    PlatformGetClientSize(hwnd, &width, &height);

    if (OnCreate()) {
        return true;
    }
    // A refused creation still gets its OnDestroy; the platform window itself is left to the
    // destructor.
    OnDestroy();
    return false;
}

// Needs a successful Create first, which stores the handle and the show command.
void OWindow::Show()
{
    PlatformShowWindow(hwnd, showCommand);
    PlatformUpdateWindow(hwnd);
}

int OWindow::Run()
{
    // The platform's timer already has millisecond resolution: no period
    // to raise or restore.
    lastTick = static_cast<int>(PlatformTimeMs());
    PlatformMessage message;
    for (;;) {
        if (PlatformPeekMessage(&message)) {
            if (message.message == WM_QUIT) {
                break;
            }
            PlatformDispatchMessage(message);
            continue;  // no tick in a pass that handled a message
        }
        PlatformWaitForInput(tickPeriod);
        const uint32_t now = PlatformTimeMs();
        // Read as signed across the clock's wrap.
        const auto elapsed = static_cast<int32_t>(now - static_cast<uint32_t>(lastTick));
        // The wait may end before a tick is due, so the clock decides. The unsigned subtraction
        // survives the wrap: from 0xFFFFFFFB to 5 is 10 ms.
        if (elapsed >= tickPeriod) {
            // Missed periods are not made up: with a period of 100, a pass 250 ms after the last
            // tick gives one OnTick(250).
            lastTick = static_cast<int>(now);
            OnTick(elapsed);
        }
    }
    OnDestroy();
    brush = 0;
    return static_cast<int>(message.wParam);
}

// Ignored in full screen, which preserves the stored rectangle for LeaveFullScreen. A zero size
// keeps the old one, while a zero position is taken literally.
void OWindow::Move(int newX, int newY, int newWidth, int newHeight)
{
    if (fullScreen) {
        return;
    }
    x = newX;
    y = newY;
    if (newWidth != 0) {
        width = newWidth;
    }
    if (newHeight != 0) {
        height = newHeight;
    }
    PlatformSetWindowPos(hwnd, x, y, width, height);
}

// WM_CLOSE goes to WindowProc's default case; OnCloseRequest is asked under SC_CLOSE, which this
// bypasses.
void OWindow::Close() { PlatformSendMessage(hwnd, WM_CLOSE, 0, 0); }

void OWindow::GetCursorClientPos(int* cx, int* cy)
{
    *cx = pointerSeen ? pointerX : NoCursor;
    *cy = pointerSeen ? pointerY : NoCursor;
}

// Does not look at pointerSeen: the last place is still given after the pointer has left, and 0, 0
// before any mouse message.
void OWindow::GetCursorScreenPos(int* sx, int* sy)
{
    *sx = pointerScreenX;
    *sy = pointerScreenY;
}

bool OWindow::IsLeftButtonDown() { return pointerSeen && leftButtonDown; }

void OWindow::GetDesktopSize(int* w, int* h) { PlatformGetDesktopSize(w, h); }

int OWindow::GetModifiers() { return PlatformGetModifiers(); }

// Copies up to max bytes, stopping at an embedded NUL, and then adds the terminator, so dst needs
// room for max + 1 bytes. With no text, a null dst or a negative max, dst is untouched.
void OWindow::GetClipboardText(char* dst, int max)
{
    std::string text;
    if (dst == nullptr || max < 0 || !PlatformGetClipboardText(&text)) {
        return;
    }
    const size_t n = strnlen(text.c_str(), std::min(text.size(), static_cast<size_t>(max)));
    std::memcpy(dst, text.data(), n);
    dst[n] = '\0';
}

void OWindow::Blit(const OBitmap* image, int bx, int by, const tagRECT* rect)
{
    if (image == nullptr) {
        return;
    }
    PlatformDC* fetched = nullptr;
    // During WM_PAINT the flag is 0 and paintDC is already set; it must be neither replaced nor
    // released here.
    if (dcPerBlit) {
        paintDC = fetched = PlatformGetDC(hwnd);
    }
    if (paintDC == nullptr) {
        return;
    }
    const OBitmapData* data = image->data;
    const DibSection* surface = data != nullptr ? data->surface : nullptr;
    if (surface != nullptr && surface->bits != nullptr) {
        const BgrImage source{surface->bits, surface->stride, data->x, data->width, data->height};
        // The rectangle picks the source area and also shifts the target, so a part lands where
        // the whole image would have put it: {10, 20, 30, 50} blitted at 100, 100 copies 20 by 30
        // pixels to 110, 120.
        if (rect != nullptr) {
            PlatformPresent(paintDC, source, rect->left, rect->top, std::abs(rect->right - rect->left),
                            std::abs(rect->bottom - rect->top), bx + rect->left, by + rect->top);
        } else {
            PlatformPresent(paintDC, source, 0, 0, data->width, data->height, bx, by);
        }
    }
    if (fetched != nullptr) {
        PlatformReleaseDC(hwnd, fetched);
        paintDC = nullptr;
    }
}

bool OWindow::EnterFullScreen()
{
    if (directDraw != nullptr) {
        return true;
    }
    // Every platform this runs on is new enough: no version to refuse.
    fullScreen = 0;
    directDraw = PlatformEnterFullScreen(hwnd);
    if (directDraw == nullptr) {
        return false;
    }
    // Raised only once a mode is held, so Move still works after a failed switch.
    fullScreen = 1;
    return true;
}

bool OWindow::LeaveFullScreen()
{
    fullScreen = 0;
    if (directDraw != nullptr) {
        PlatformLeaveFullScreen(directDraw);
        directDraw = nullptr;
    }
    // Runs even when no mode was held; the call then just reapplies the stored rectangle.
    PlatformSetWindowPos(hwnd, x, y, width, height);
    return true;
}

intptr_t WindowProc(PlatformWindow* window, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    auto* self = static_cast<OWindow*>(PlatformGetUserData(window));
    if (self == nullptr) {
        return PlatformDefWindowProc(window, message, wParam, lParam);
    }
    // Left of or above the window: negative, for every receiver.
    const int px = PointX(lParam);
    const int py = PointY(lParam);
    // Recorded before the handlers run, so one that asks for the cursor or the left button sees
    // the state of the message it is handling.
    if (message >= WM_MOUSEMOVE && message <= WM_RBUTTONDBLCLK) {
        self->pointerX = px;
        self->pointerY = py;
        PlatformGetMessagePos(&self->pointerScreenX, &self->pointerScreenY);
        self->pointerSeen = 1;
        if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
            self->leftButtonDown = 1;
        } else if (message == WM_LBUTTONUP) {
            self->leftButtonDown = 0;
        } else {
            // Other mouse messages carry the button state in wParam, so a release that went
            // unreported here is picked up by the next move.
            self->leftButtonDown = (wParam & MK_LBUTTON) != 0 ? 1 : 0;
        }
    } else if (message == WM_MOUSELEAVE) {
        self->pointerSeen = 0;
        self->leftButtonDown = 0;
    }
    switch (message) {
    case WM_CREATE:
        return 0;
    case WM_DESTROY:
        PlatformPostQuitMessage(0);
        return 0;
    case WM_SIZE: {
        int cw = 0;
        int ch = 0;
        PlatformGetClientSize(window, &cw, &ch);
        // A client area of zero, as when minimized, leaves the restore pending for a later size
        // message.
        if (self->restorePending && cw > 0 && ch > 0) {
            PlatformSetWindowPos(window, self->x, self->y, self->width, self->height);
            self->restorePending = 0;
        }
        self->OnSize();
        return 0;
    }
    case WM_ACTIVATE:
        self->hasFocus = LowWord(wParam) != WA_INACTIVE ? 1 : 0;
        // Set on losing activation as well as on gaining it.
        self->restorePending = 1;
        self->OnActivate();
        return 0;
    case WM_PAINT:
        // Makes every Blit inside OnPaint share the context from PlatformBeginPaint; the flag
        // returns to 1 once that context is ended.
        self->dcPerBlit = 0;
        self->paintDC = PlatformBeginPaint(window);
        self->OnPaint();
        PlatformEndPaint(window, self->paintDC);
        self->dcPerBlit = 1;
        return 0;
    case WM_SHOWWINDOW:
        // No paint session is open here, so each Blit fetches its own context.
        self->OnPaint();
        return 0;
    case WM_KEYDOWN:
        if (IsKeyRepeat(lParam)) {
            self->OnKeyRepeat(static_cast<int>(wParam), self->GetModifiers());
        } else {
            self->OnKeyDown(static_cast<int>(wParam), self->GetModifiers());
        }
        return 0;
    case WM_KEYUP:
        self->OnKeyUp(static_cast<int>(wParam), self->GetModifiers());
        return 0;
    case WM_CHAR:
        if (IsKeyRepeat(lParam)) {
            // The low byte is sign-extended, so handlers get -128 to 127: 0xE9 arrives as -23.
            self->OnCharRepeat(static_cast<int8_t>(wParam & 0xFF), self->GetModifiers());
        } else {
            self->OnChar(static_cast<int8_t>(wParam & 0xFF), self->GetModifiers());
        }
        return 0;
    case WM_SYSKEYDOWN:
        // Of the system keys only Alt is reported to the handlers; all of them continue to default
        // handling.
        if (wParam == VK_MENU && IsKeyRepeat(lParam)) {
            self->OnKeyRepeat(VK_MENU, self->GetModifiers());
        } else if (wParam == VK_MENU) {
            self->OnKeyDown(VK_MENU, self->GetModifiers());
        }
        return PlatformDefWindowProc(window, message, wParam, lParam);
    case WM_SYSKEYUP:
        if (wParam == VK_MENU) {
            self->OnKeyUp(VK_MENU, self->GetModifiers());
        }
        return PlatformDefWindowProc(window, message, wParam, lParam);
    case WM_COMMAND:
        // Ids are compared by their low 16 bits, so 65537 answers to 1, and every match is
        // notified. Indexing with a reread size lets OnCommand append controls during the walk.
        for (size_t i = 0; i < self->controls.size(); ++i) {
            OControl* control = self->controls[i];
            if (control != nullptr && static_cast<uint16_t>(control->id) == LowWord(wParam)) {
                self->OnCommand(control);
            }
        }
        return 0;
    case WM_SYSCOMMAND:
        // Swallowing SC_KEYMENU keeps the Alt key from opening the window menu.
        if (wParam == SC_MOVE || wParam == SC_MAXIMIZE || wParam == SC_KEYMENU) {
            return 0;
        }
        // The system uses the low four bits of the command itself, so they are masked off before
        // comparing.
        if ((wParam & 0xFFF0) == SC_CLOSE && !self->OnCloseRequest()) {
            return 0;
        }
        return PlatformDefWindowProc(window, message, wParam, lParam);
    case WM_MOUSEMOVE:
        self->OnMouseMove(px, py);
        return PlatformDefWindowProc(window, message, wParam, lParam);
    case WM_LBUTTONDOWN:
        self->OnLButtonDown(px, py);
        return PlatformDefWindowProc(window, message, wParam, lParam);
    case WM_LBUTTONUP:
        self->OnLButtonUp(px, py);
        return PlatformDefWindowProc(window, message, wParam, lParam);
    case WM_LBUTTONDBLCLK:
        // A double click is reported through this handler alone; OnLButtonDown is not called for
        // it.
        self->OnLButtonDblClk(px, py);
        return 0;
    case WM_RBUTTONDOWN:
        self->OnRButtonDown(px, py);
        return 0;
    case WM_RBUTTONUP:
        self->OnRButtonUp(px, py);
        return 0;
    default:
        return PlatformDefWindowProc(window, message, wParam, lParam);
    }
}
