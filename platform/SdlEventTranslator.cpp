#include "platform/SdlEventTranslator.h"

#include <string>

#include "platform/PlatformWindowState.h"
#include "platform/VirtualKeys.h"
#include "platform/Windows1252.h"

using namespace platform_detail;

namespace {

bool ButtonHeld(const PlatformMessage& m) { return (m.wParam & (MK_LBUTTON | MK_RBUTTON)) != 0; }

void Append(std::deque<PlatformMessage>* out, const PlatformMessage& m)
{
    if (m.message == WM_MOUSEMOVE && !out->empty() && out->back().message == WM_MOUSEMOVE &&
        out->back().window == m.window && !ButtonHeld(out->back()) && !ButtonHeld(m)) {
        out->back() = m;
        return;
    }
    out->push_back(m);
}

int KeypadKey(SDL_Scancode sc, bool numLock)
{
    // With NumLock off the digit keys are the navigation keys they show.
    static const int navigation[10] = {VK_INSERT, VK_END,   VK_DOWN, VK_NEXT, VK_LEFT,
                                       VK_CLEAR,  VK_RIGHT, VK_HOME, VK_UP,   VK_PRIOR};
    int digit = -1;
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) {
        digit = sc - SDL_SCANCODE_KP_1 + 1;
    } else if (sc == SDL_SCANCODE_KP_0) {
        digit = 0;
    }
    if (digit >= 0) {
        return numLock ? VK_NUMPAD0 + digit : navigation[digit];
    }
    switch (sc) {
    case SDL_SCANCODE_KP_PERIOD:
        return numLock ? VK_DECIMAL : VK_DELETE;
    case SDL_SCANCODE_KP_ENTER:
        return VK_RETURN;
    case SDL_SCANCODE_KP_PLUS:
        return VK_ADD;
    case SDL_SCANCODE_KP_MINUS:
        return VK_SUBTRACT;
    case SDL_SCANCODE_KP_MULTIPLY:
        return VK_MULTIPLY;
    case SDL_SCANCODE_KP_DIVIDE:
        return VK_DIVIDE;
    default:
        return 0;
    }
}

int PunctuationKey(SDL_Scancode sc)
{
    switch (sc) {
    case SDL_SCANCODE_SEMICOLON: return VK_OEM_1;
    case SDL_SCANCODE_EQUALS: return VK_OEM_PLUS;
    case SDL_SCANCODE_COMMA: return VK_OEM_COMMA;
    case SDL_SCANCODE_MINUS: return VK_OEM_MINUS;
    case SDL_SCANCODE_PERIOD: return VK_OEM_PERIOD;
    case SDL_SCANCODE_SLASH: return VK_OEM_2;
    case SDL_SCANCODE_GRAVE: return VK_OEM_3;
    case SDL_SCANCODE_LEFTBRACKET: return VK_OEM_4;
    case SDL_SCANCODE_BACKSLASH: return VK_OEM_5;
    case SDL_SCANCODE_RIGHTBRACKET: return VK_OEM_6;
    case SDL_SCANCODE_APOSTROPHE: return VK_OEM_7;
    case SDL_SCANCODE_NONUSBACKSLASH: return VK_OEM_102;
    default: return 0;
    }
}

// The control codes a key types, as the keyboard's control columns give
// them: plain (and shifted), with Control, with Control and Shift; -1 for
// none.
int ControlCharacter(int vk, bool shift, bool ctrl)
{
    if (!ctrl) {
        switch (vk) {
        case VK_BACK: return 0x08;
        case VK_TAB: return 0x09;
        case VK_RETURN: return 0x0D;
        case VK_ESCAPE: return 0x1B;
        default: return -1;
        }
    }
    if (vk >= 'A' && vk <= 'Z') {
        return vk - 'A' + 1;
    }
    if (shift) {
        switch (vk) {
        case '2': return 0x00;
        case '6': return 0x1E;
        case VK_OEM_MINUS: return 0x1F;
        default: return -1;
        }
    }
    switch (vk) {
    case VK_BACK: return 0x7F;
    case VK_RETURN: return 0x0A;
    case VK_ESCAPE: return 0x1B;
    case VK_SPACE: return 0x20;
    case VK_OEM_4: return 0x1B;
    case VK_OEM_5:
    case VK_OEM_102: return 0x1C;
    case VK_OEM_6: return 0x1D;
    default: return -1;
    }
}

}  // namespace

int SdlEventTranslator::VirtualKey(const SDL_Keysym& key)
{
    const SDL_Keycode sym = key.sym;
    const SDL_Scancode sc = key.scancode;
    if (sym >= SDLK_a && sym <= SDLK_z) {
        return 'A' + (sym - SDLK_a);
    }
    // Letters of other alphabets by their place on the keyboard.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z && !(sym >= 0x20 && sym < 0x80)) {
        return 'A' + (sc - SDL_SCANCODE_A);
    }
    // The top row is '1'..'9', '0' whatever the layout prints on it.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) {
        return '1' + (sc - SDL_SCANCODE_1);
    }
    if (sc == SDL_SCANCODE_0) {
        return '0';
    }
    if (const int kp = KeypadKey(sc, (key.mod & KMOD_NUM) != 0)) {
        return kp;
    }
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) {
        return VK_F1 + (sc - SDL_SCANCODE_F1);
    }
    if (sc >= SDL_SCANCODE_F13 && sc <= SDL_SCANCODE_F24) {
        return VK_F1 + 12 + (sc - SDL_SCANCODE_F13);
    }
    switch (sc) {
    case SDL_SCANCODE_BACKSPACE: return VK_BACK;
    case SDL_SCANCODE_TAB: return VK_TAB;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2: return VK_RETURN;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return VK_SHIFT;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: return VK_CONTROL;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT: return VK_MENU;
    case SDL_SCANCODE_PAUSE: return VK_PAUSE;
    case SDL_SCANCODE_CAPSLOCK: return VK_CAPITAL;
    case SDL_SCANCODE_ESCAPE: return VK_ESCAPE;
    case SDL_SCANCODE_SPACE: return VK_SPACE;
    case SDL_SCANCODE_PAGEUP: return VK_PRIOR;
    case SDL_SCANCODE_PAGEDOWN: return VK_NEXT;
    case SDL_SCANCODE_END: return VK_END;
    case SDL_SCANCODE_HOME: return VK_HOME;
    case SDL_SCANCODE_LEFT: return VK_LEFT;
    case SDL_SCANCODE_UP: return VK_UP;
    case SDL_SCANCODE_RIGHT: return VK_RIGHT;
    case SDL_SCANCODE_DOWN: return VK_DOWN;
    case SDL_SCANCODE_PRINTSCREEN: return VK_SNAPSHOT;
    case SDL_SCANCODE_INSERT: return VK_INSERT;
    case SDL_SCANCODE_DELETE: return VK_DELETE;
    case SDL_SCANCODE_LGUI: return VK_LWIN;
    case SDL_SCANCODE_RGUI: return VK_RWIN;
    case SDL_SCANCODE_APPLICATION: return VK_APPS;
    case SDL_SCANCODE_NUMLOCKCLEAR: return VK_NUMLOCK;
    case SDL_SCANCODE_SCROLLLOCK: return VK_SCROLL;
    default: break;
    }
    if (const int p = PunctuationKey(sc)) {
        return p;
    }
    return VK_UNKNOWN;
}

void SdlEventTranslator::Translate(const SDL_Event& event, PlatformWindow* window,
                                   std::deque<PlatformMessage>* out)
{
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        Key(event.key, window, out);
        break;
    case SDL_TEXTINPUT:
        Text(event.text.text, window, out);
        break;
    case SDL_SYSWMEVENT: {
        // Comes before SDL's own events of the same window-system event,
        // which drops a motion that leaves the pointer where it was in the
        // window: the move is made of the report at once.
        const X11PointerEvent report = ReadX11PointerEvent(event.syswm.msg);
        if (x11.Hold(report, window) && report.kind == X11PointerEvent::Kind::Motion) {
            Append(out, PointerMessage(window, WM_MOUSEMOVE, report.x, report.y, report.screenX, report.screenY));
        }
        break;
    }
    case SDL_MOUSEMOTION:
        Motion(event.motion, x11.Take(event, window), window, out);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        Button(event.button, x11.Take(event, window), window, out);
        break;
    case SDL_WINDOWEVENT:
        WindowEvent(event.window, window, out);
        break;
    default:
        break;
    }
}

void SdlEventTranslator::Key(const SDL_KeyboardEvent& key, PlatformWindow* window, std::deque<PlatformMessage>* out)
{
    mod = key.keysym.mod;
    // SDL's own flag: the text that follows a repeat is typed by it too.
    repeating = key.type == SDL_KEYDOWN && key.repeat != 0;
    const int vk = VirtualKey(key.keysym);
    const bool alt = (mod & KMOD_ALT) != 0;
    const bool ctrl = (mod & KMOD_CTRL) != 0;
    // Keys pressed with Alt (and Alt itself, and F10) are system keys.
    const bool sys = !ctrl && (alt || vk == VK_MENU || vk == VK_F10);
    // Repeat count 1, the scan code, the context code (Alt down) and, for a
    // repeat or a release, the previous state.
    const intptr_t scan = (static_cast<intptr_t>(key.keysym.scancode & 0xFF) << 16) | (alt ? KeyAltDown : 0);
    if (key.type == SDL_KEYUP) {
        out->push_back(PlatformMessage{window, sys ? WM_SYSKEYUP : WM_KEYUP, static_cast<uintptr_t>(vk),
                                       static_cast<intptr_t>(0xC0000001u) | scan});
        return;
    }
    const intptr_t lParam = 1 | scan | (repeating ? KeyWasDown : 0);
    out->push_back(PlatformMessage{window, sys ? WM_SYSKEYDOWN : WM_KEYDOWN, static_cast<uintptr_t>(vk), lParam});

    // The characters Windows makes that SDL sends no text for; with Alt
    // (and with Control and Alt, which only types what SDL sends) none.
    const int ch = alt ? -1 : ControlCharacter(vk, (mod & KMOD_SHIFT) != 0, ctrl);
    if (ch >= 0) {
        out->push_back(PlatformMessage{window, WM_CHAR, static_cast<uintptr_t>(ch), lParam});
    }
}

void SdlEventTranslator::Text(const char* utf8, PlatformWindow* window, std::deque<PlatformMessage>* out)
{
    const bool alt = (mod & KMOD_ALT) != 0;
    const bool ctrl = (mod & KMOD_CTRL) != 0;
    // Alt alone makes menu keys, Control alone control codes (sent with the
    // key); Control with Alt is AltGr, which types.
    if (alt != ctrl) {
        return;
    }
    const intptr_t lParam = 1 | (repeating ? KeyWasDown : 0);
    for (char c : Windows1252FromUtf8(utf8)) {
        out->push_back(PlatformMessage{window, WM_CHAR, static_cast<uint8_t>(c), lParam});
    }
}

uintptr_t SdlEventTranslator::MouseKeys() const
{
    uintptr_t keys = 0;
    if (buttons & SDL_BUTTON_LMASK) {
        keys |= MK_LBUTTON;
    }
    if (buttons & SDL_BUTTON_RMASK) {
        keys |= MK_RBUTTON;
    }
    if (mod & KMOD_SHIFT) {
        keys |= MK_SHIFT;
    }
    if (mod & KMOD_CTRL) {
        keys |= MK_CONTROL;
    }
    return keys;
}

void SdlEventTranslator::ScreenPoint(PlatformWindow* window, int x, int y, int* screenX, int* screenY)
{
    int wx = 0;
    int wy = 0;
    if (window != nullptr && window->sdl != nullptr) {
        SDL_GetWindowPosition(window->sdl, &wx, &wy);
    }
    *screenX = wx + x;
    *screenY = wy + y;
}

PlatformMessage SdlEventTranslator::PointerMessage(PlatformWindow* window, unsigned message, int x, int y,
                                                   int screenX, int screenY)
{
    pointer.window = window;
    pointer.x = x;
    pointer.y = y;
    pointer.screenX = screenX;
    pointer.screenY = screenY;
    pointer.windowX = 0;
    pointer.windowY = 0;
    if (window != nullptr && window->sdl != nullptr) {
        SDL_GetWindowPosition(window->sdl, &pointer.windowX, &pointer.windowY);
    }
    ClientFromWindow(window, &x, &y);
    return PlatformMessage{window, message, MouseKeys(), MakePointParam(x, y), screenX, screenY};
}

void SdlEventTranslator::Motion(const SDL_MouseMotionEvent& motion, const std::optional<X11PointerEvent>& report,
                                PlatformWindow* window, std::deque<PlatformMessage>* out)
{
    buttons = motion.state;
    if (report) {
        return;  // made from X11's report already
    }
    // One SDL makes up itself (entering, leaving the window).
    int sx = 0;
    int sy = 0;
    ScreenPoint(window, motion.x, motion.y, &sx, &sy);
    Append(out, PointerMessage(window, WM_MOUSEMOVE, motion.x, motion.y, sx, sy));
}

void SdlEventTranslator::FollowWindowMove(std::deque<PlatformMessage>* out)
{
    PlatformWindow* window = pointer.window;
    if (window == nullptr || window->sdl == nullptr || window->minimised) {
        return;
    }
    int wx = 0;
    int wy = 0;
    SDL_GetWindowPosition(window->sdl, &wx, &wy);
    if (wx == pointer.windowX && wy == pointer.windowY) {
        return;
    }
    // Moved by SDL's own count, so that an offset SDL may have against the
    // window system cancels out.
    const int x = pointer.x - (wx - pointer.windowX);
    const int y = pointer.y - (wy - pointer.windowY);
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window->sdl, &w, &h);
    const bool inside = x >= 0 && y >= 0 && x < w && y < h;
    const bool held = (buttons & (SDL_BUTTON_LMASK | SDL_BUTTON_RMASK)) != 0;
    if (!inside && !held) {
        pointer.windowX = wx;  // the window system tells of the leave
        pointer.windowY = wy;
        return;
    }
    Append(out, PointerMessage(window, WM_MOUSEMOVE, x, y, pointer.screenX, pointer.screenY));
}

void SdlEventTranslator::Button(const SDL_MouseButtonEvent& button, const std::optional<X11PointerEvent>& report,
                                PlatformWindow* window, std::deque<PlatformMessage>* out)
{
    const bool down = button.type == SDL_MOUSEBUTTONDOWN;
    const Uint32 mask = SDL_BUTTON(button.button);
    buttons = down ? (buttons | mask) : (buttons & ~mask);
    // SDL gives the place of its last motion; X11 the place of the press,
    // also when the window has moved since.
    int wx = button.x;
    int wy = button.y;
    int sx = 0;
    int sy = 0;
    if (report) {
        wx = report->x;
        wy = report->y;
        sx = report->screenX;
        sy = report->screenY;
    } else {
        ScreenPoint(window, wx, wy, &sx, &sy);
    }
    int x = wx;
    int y = wy;
    ClientFromWindow(window, &x, &y);
    // The window class asks for double clicks: the second quick press of
    // either button arrives as its double-click message.
    unsigned message = 0;
    if (button.button == SDL_BUTTON_LEFT) {
        if (down) {
            rightClicks.Reset();
            message = leftClicks.Press(button.timestamp, x, y) ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
        } else {
            message = WM_LBUTTONUP;
        }
    } else if (button.button == SDL_BUTTON_RIGHT) {
        if (down) {
            leftClicks.Reset();
            message = rightClicks.Press(button.timestamp, x, y) ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
        } else {
            message = WM_RBUTTONUP;
        }
    } else if (down) {
        leftClicks.Reset();
        rightClicks.Reset();
    }
    if (message != 0) {
        out->push_back(PointerMessage(window, message, wx, wy, sx, sy));
    }
}

void SdlEventTranslator::WindowEvent(const SDL_WindowEvent& event, PlatformWindow* window,
                                     std::deque<PlatformMessage>* out)
{
    if (window == nullptr || window->sdl == nullptr) {
        return;
    }
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // The event tells of the size SDL believes in, which a full-screen
        // request that no window manager answered (or a resize it has not
        // made yet) makes wrong: the client follows only a size the display
        // shows too. Full screen keeps the client size; the new output only
        // needs the frame shown again.
        MeasureShownSize(window);
        if (window->fullScreen == nullptr && event.data1 == window->shownWidth &&
            event.data2 == window->shownHeight &&
            (event.data1 != window->clientWidth || event.data2 != window->clientHeight)) {
            SetClientSize(window, event.data1, event.data2);
            window->paintPending = true;
            out->push_back(PlatformMessage{window, WM_SIZE, SIZE_RESTORED, MakePointParam(event.data1, event.data2)});
        }
        ShowWholeFrame(window);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        if (!window->minimised) {
            window->minimised = true;
            out->push_back(PlatformMessage{window, WM_SIZE, SIZE_MINIMIZED, 0});
        }
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        if (window->minimised) {
            window->minimised = false;
            window->paintPending = true;
            out->push_back(PlatformMessage{window, WM_SIZE,
                                           event.event == SDL_WINDOWEVENT_MAXIMIZED ? SIZE_MAXIMIZED : SIZE_RESTORED,
                                           MakePointParam(window->clientWidth, window->clientHeight)});
        }
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        // Also the sign of a window manager that grows the window later
        // than SDL expected.
        MeasureShownSize(window);
        ShowWholeFrame(window);
        window->paintPending = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        out->push_back(PlatformMessage{window, WM_ACTIVATE, WA_ACTIVE, 0});
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        out->push_back(PlatformMessage{window, WM_ACTIVATE, WA_INACTIVE, 0});
        break;
    case SDL_WINDOWEVENT_CLOSE:
        // The window manager's close is the player's, as a caption's close
        // button is: the system command, which the window may refuse.
        out->push_back(PlatformMessage{window, WM_SYSCOMMAND, SC_CLOSE, 0});
        break;
    case SDL_WINDOWEVENT_LEAVE:
        // SDL holds it back while a button is held: the window keeps the
        // pointer then.
        if (pointer.window == window) {
            pointer.window = nullptr;
        }
        out->push_back(PlatformMessage{window, WM_MOUSELEAVE, 0, 0, pointer.screenX, pointer.screenY});
        break;
    case SDL_WINDOWEVENT_SHOWN:
        window->visible = true;
        break;
    case SDL_WINDOWEVENT_HIDDEN:
        window->visible = false;
        break;
    default:
        break;
    }
}
