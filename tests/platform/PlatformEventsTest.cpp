#include "platform/PlatformEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/PlatformWindow.h"
#include "platform/PlatformWindowState.h"

namespace {

std::vector<std::string> received;

intptr_t RecordingProc(PlatformWindow* window, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    if (message == WM_ACTIVATE) {
        received.push_back("activate " + std::to_string(wParam));
    }
    if (message >= WM_MOUSEMOVE && message <= WM_RBUTTONDBLCLK) {
        received.push_back(std::to_string(message) + " " + std::to_string(LowWord(lParam)) + "," +
                           std::to_string(HighWord(lParam)));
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
    }
    void TearDown() override { PlatformDestroyWindow(window); }

    void Motion(int x, int y)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(window->sdl);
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

TEST_F(SdlQueueTest, ConsecutiveMovesArriveAsOne)
{
    Motion(1, 1);
    Motion(2, 2);
    Motion(3, 3);
    Button(SDL_MOUSEBUTTONDOWN, 3, 3);
    Motion(4, 4);
    Motion(5, 5);
    Pump();
    EXPECT_EQ(received, (std::vector<std::string>{M(WM_MOUSEMOVE, 3, 3), M(WM_LBUTTONDOWN, 3, 3),
                                                  M(WM_MOUSEMOVE, 5, 5)}));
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
    for (Uint8 event : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window->sdl);
        e.window.event = event;
        SDL_PushEvent(&e);
    }
    Pump();
    EXPECT_EQ(received, (std::vector<std::string>{"activate " + std::to_string(WA_INACTIVE),
                                                  "activate " + std::to_string(WA_ACTIVE)}));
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
