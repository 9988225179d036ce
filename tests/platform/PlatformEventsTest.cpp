#include "platform/PlatformEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/PlatformWindow.h"
#include "platform/PlatformWindowState.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

std::vector<std::string> received;
std::vector<std::string> screenPlaces;  // of the mouse messages, in order

intptr_t RecordingProc(PlatformWindow* window, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    if (message == WM_ACTIVATE) {
        received.push_back("activate " + std::to_string(wParam));
    }
    if (message >= WM_MOUSEMOVE && message <= WM_RBUTTONDBLCLK) {
        received.push_back(std::to_string(message) + " " + std::to_string(PointX(lParam)) + "," +
                           std::to_string(PointY(lParam)));
        int x = 0;
        int y = 0;
        PlatformGetMessagePos(&x, &y);
        screenPlaces.push_back(std::to_string(x) + "," + std::to_string(y));
    }
    if (message == WM_MOUSELEAVE) {
        received.push_back("leave");
    }
    // Noted and kept: the window stays for the test.
    if (message == WM_SYSCOMMAND) {
        received.push_back("system command " + std::to_string(wParam));
        return 0;
    }
    if (message == WM_CLOSE) {
        received.push_back("close");
        return 0;
    }
    return PlatformDefWindowProc(window, message, wParam, lParam);
}

// A real window under the dummy driver, fed through SDL's own queue.
class SdlQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        received.clear();
        ASSERT_TRUE(PlatformRegisterClass("SdlQueueTest", RecordingProc, 0));
        window = PlatformCreateWindow("SdlQueueTest", "t", 0, 64, 48);
        ASSERT_NE(window, nullptr);
        Pump();
        received.clear();
        screenPlaces.clear();
    }
    void TearDown() override { PlatformDestroyWindow(window); }

    void Motion(int x, int y, Uint32 buttonsHeld = 0)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(window->sdl);
        e.motion.state = buttonsHeld;
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
    }
    void Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT)
    {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(window->sdl);
        e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    void WindowEvent(Uint8 event, int data1 = 0, int data2 = 0)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window->sdl);
        e.window.event = event;
        e.window.data1 = data1;
        e.window.data2 = data2;
        SDL_PushEvent(&e);
    }
    void Pump()
    {
        PlatformMessage m;
        for (int i = 0; i < 1000 && PlatformPeekMessage(&m); ++i) {
            PlatformDispatchMessage(m);
        }
    }

    PlatformWindow* window = nullptr;
};

std::string M(unsigned message, int x, int y)
{
    return std::to_string(message) + " " + std::to_string(x) + "," + std::to_string(y);
}

// A run of moves arrives as its last, but every place of a stroke (a
// button held) arrives, also when the moves come in one burst.
TEST_F(SdlQueueTest, ConsecutiveMovesArriveAsOneUnlessAButtonIsHeld)
{
    Motion(1, 1);
    Motion(2, 2);
    Motion(3, 3);
    Button(SDL_MOUSEBUTTONDOWN, 3, 3);
    Motion(9, 3, SDL_BUTTON_LMASK);
    Motion(9, 8, SDL_BUTTON_LMASK);
    Button(SDL_MOUSEBUTTONUP, 9, 8);
    Button(SDL_MOUSEBUTTONDOWN, 9, 8, SDL_BUTTON_RIGHT);
    Motion(4, 8, SDL_BUTTON_RMASK);
    Motion(4, 4, SDL_BUTTON_RMASK);
    Button(SDL_MOUSEBUTTONUP, 4, 4, SDL_BUTTON_RIGHT);
    Motion(5, 5);
    Motion(6, 6);
    Pump();
    EXPECT_EQ(received, (std::vector<std::string>{M(WM_MOUSEMOVE, 3, 3), M(WM_LBUTTONDOWN, 3, 3),
                                                  M(WM_MOUSEMOVE, 9, 3), M(WM_MOUSEMOVE, 9, 8),
                                                  M(WM_LBUTTONUP, 9, 8), M(WM_RBUTTONDOWN, 9, 8),
                                                  M(WM_MOUSEMOVE, 4, 8), M(WM_MOUSEMOVE, 4, 4),
                                                  M(WM_RBUTTONUP, 4, 4), M(WM_MOUSEMOVE, 6, 6)}));
}

TEST_F(SdlQueueTest, QuickSecondPressArrivesAsDoubleClick)
{
    Button(SDL_MOUSEBUTTONDOWN, 7, 7);
    Button(SDL_MOUSEBUTTONUP, 7, 7);
    Button(SDL_MOUSEBUTTONDOWN, 7, 7);
    Button(SDL_MOUSEBUTTONUP, 7, 7);
    Pump();
    EXPECT_EQ(received, (std::vector<std::string>{M(WM_LBUTTONDOWN, 7, 7), M(WM_LBUTTONUP, 7, 7),
                                                  M(WM_LBUTTONDBLCLK, 7, 7), M(WM_LBUTTONUP, 7, 7)}));
}

TEST_F(SdlQueueTest, QuickSecondRightPressArrivesAsDoubleClickAndAnotherButtonBreaksThePair)
{
    const Uint32 down = SDL_MOUSEBUTTONDOWN;
    const Uint32 up = SDL_MOUSEBUTTONUP;
    Button(down, 7, 7, SDL_BUTTON_RIGHT);
    Button(up, 7, 7, SDL_BUTTON_RIGHT);
    Button(down, 7, 7, SDL_BUTTON_RIGHT);
    Button(up, 7, 7, SDL_BUTTON_RIGHT);
    Button(down, 7, 7, SDL_BUTTON_LEFT);
    Button(down, 7, 7, SDL_BUTTON_RIGHT);
    Button(down, 7, 7, SDL_BUTTON_MIDDLE);
    Button(down, 7, 7, SDL_BUTTON_LEFT);
    Pump();
    EXPECT_EQ(received, (std::vector<std::string>{M(WM_RBUTTONDOWN, 7, 7), M(WM_RBUTTONUP, 7, 7),
                                                  M(WM_RBUTTONDBLCLK, 7, 7), M(WM_RBUTTONUP, 7, 7),
                                                  M(WM_LBUTTONDOWN, 7, 7), M(WM_RBUTTONDOWN, 7, 7),
                                                  M(WM_LBUTTONDOWN, 7, 7)}));
}

TEST_F(SdlQueueTest, FocusEventsArriveAsActivateMessages)
{
    for (Uint8 event : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED})
        WindowEvent(event);
    Pump();
    EXPECT_EQ(received, (std::vector<std::string>{"activate " + std::to_string(WA_INACTIVE),
                                                  "activate " + std::to_string(WA_ACTIVE)}));
}

// SDL takes a full-screen request as done and tells of the desktop's size
// even where nothing answered it: a size event makes the window measured
// again, and the client follows only a size the display shows.
TEST_F(SdlQueueTest, SizeEventsCountOnlyWhatTheDisplayShows)
{
    SDL_SetWindowSize(window->sdl, 80, 60);  // as a window manager resizes it
    Pump();
    int w = 0;
    int h = 0;
    PlatformGetClientSize(window, &w, &h);
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(80, 60));
    WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1024, 768);
    Pump();
    PlatformGetClientSize(window, &w, &h);
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(80, 60));

    PlatformShowWindow(window, SW_SHOW);
    ASSERT_NE(PlatformEnterFullScreen(window), nullptr);
    int desktopW = 0;
    int desktopH = 0;
    SDL_GetWindowSize(window->sdl, &desktopW, &desktopH);
    ASSERT_NE(desktopW, 80);
    // The window manager grows the window after the switch was measured.
    for (Uint8 event : {SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_EXPOSED}) {
        window->shownWidth = 80;
        window->shownHeight = 60;
        WindowEvent(event, 1, 1);
        Pump();
        EXPECT_EQ(std::make_pair(window->shownWidth, window->shownHeight), std::make_pair(desktopW, desktopH))
            << int{event};
        PlatformGetClientSize(window, &w, &h);
        EXPECT_EQ(std::make_pair(w, h), std::make_pair(80, 60)) << int{event};
    }
}

// The window manager's close is the player's and may be refused; a quit
// signal closes every window outright.
TEST_F(SdlQueueTest, TheWindowManagersCloseArrivesAsTheCloseCommandAQuitSignalAsClose)
{
    WindowEvent(SDL_WINDOWEVENT_CLOSE);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    Pump();
    EXPECT_EQ(received, (std::vector<std::string>{"system command " + std::to_string(SC_CLOSE), "close"}));
}

// SDL places the pointer in the window only; the screen place is the
// window's position added. The window system tells of no motion when the
// window moves under a pointer at rest: the move is made up then, to where
// the pointer now is in the window, while it is inside or a button holds it.
TEST_F(SdlQueueTest, MouseMessagesCarryTheScreenPlaceAndFollowTheWindowMovingUnderThePointer)
{
    PlatformSetWindowPos(window, 100, 50, 0, 0);
    Pump();
    Motion(10, 20);
    Pump();
    PlatformSetWindowPos(window, 95, 40, 0, 0);
    Pump();
    Pump();  // once only
    PlatformSetWindowPos(window, 300, 40, 0, 0);  // away from the pointer: left to the window system
    Pump();
    EXPECT_EQ(received, (std::vector<std::string>{M(WM_MOUSEMOVE, 10, 20), M(WM_MOUSEMOVE, 15, 30)}));
    EXPECT_EQ(screenPlaces, (std::vector<std::string>{"110,70", "110,70"}));

    received.clear();
    screenPlaces.clear();
    Motion(30, 5);
    Button(SDL_MOUSEBUTTONDOWN, 30, 5);
    Pump();
    PlatformSetWindowPos(window, 400, 40, 0, 0);  // a held button keeps the pointer, outside too
    Pump();
    EXPECT_EQ(received, (std::vector<std::string>{M(WM_MOUSEMOVE, 30, 5), M(WM_LBUTTONDOWN, 30, 5),
                                                  M(WM_MOUSEMOVE, -70, 5)}));
    EXPECT_EQ(screenPlaces, (std::vector<std::string>{"330,45", "330,45", "330,45"}));
    Button(SDL_MOUSEBUTTONUP, -70, 5);
    Pump();
}

TEST_F(SdlQueueTest, ThePointerLeavingTheWindowArrivesAsMouseLeaveAndIsNoLongerFollowed)
{
    Motion(10, 20);
    WindowEvent(SDL_WINDOWEVENT_LEAVE);
    Pump();
    PlatformSetWindowPos(window, 3, 3, 0, 0);
    Pump();
    EXPECT_EQ(received, (std::vector<std::string>{M(WM_MOUSEMOVE, 10, 20), "leave"}));
}

TEST_F(SdlQueueTest, WithoutADisplayTheWindowCountsAsFocused)
{
    EXPECT_EQ(PlatformGetForegroundWindow(), window);
}

TEST_F(SdlQueueTest, QuitMessageComesBackWithItsCode)
{
    PlatformPostQuitMessage(3);
    PlatformMessage m;
    ASSERT_TRUE(PlatformPeekMessage(&m));
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 3u);
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
