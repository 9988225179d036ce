#include "platform/SdlEventTranslator.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/PlatformWindowState.h"

#include <SDL_syswm.h>  // last: X11's macros

namespace ZORBLAT2_TEST_FILE {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// X11's own report of a pointer event, as SDL hands it on before its own
// event of the same report.
class X11PointerTranslationTest : public ::testing::Test {
protected:
    void Report(int type, int x, int y, int screenX, int screenY)
    {
        SDL_SysWMmsg msg{};
        SDL_VERSION(&msg.version);
        msg.subsystem = SDL_SYSWM_X11;
        XEvent& x11 = msg.msg.x11.event;
        x11.type = type;
        // A motion and a press keep the places in fields of the same names.
        const auto place = [&](auto& report) {
            report.x = x;
            report.y = y;
            report.x_root = screenX;
            report.y_root = screenY;
        };
        if (type == MotionNotify)
            place(x11.xmotion);
        else
            place(x11.xbutton);
        SDL_Event e{};
        e.type = SDL_SYSWMEVENT;
        e.syswm.msg = &msg;
        translator.Translate(e, &window, &out);
    }
    // SDL's own event of the same report: a motion, or a press of the left button.
    void Sdl(uint32_t type, int x, int y)
    {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = SDL_PRESSED;
            e.button.x = x;
            e.button.y = y;
        }
        translator.Translate(e, &window, &out);
    }
    void SdlMotion(int x, int y) { Sdl(SDL_MOUSEMOTION, x, y); }
    void SdlPress(int x, int y) { Sdl(SDL_MOUSEBUTTONDOWN, x, y); }
    // Every message as "message x,y screenX,screenY"; the queue emptied.
    std::vector<std::string> Taken()
    {
        std::vector<std::string> taken;
        for (const PlatformMessage& m : out) {
            taken.push_back(std::to_string(m.message) + " " +
                            std::to_string(PointX(m.lParam)) + "," + std::to_string(PointY(m.lParam)) + " " +
                            std::to_string(m.ptX) + "," + std::to_string(m.ptY));
        }
        out.clear();
        return taken;
    }
    static std::string M(unsigned message, const char* place) { return std::to_string(message) + " " + place; }

    PlatformWindow window;  // no SDL window behind it: at 0, 0 for SDL
    SdlEventTranslator translator;
    std::deque<PlatformMessage> out;
};

TEST_F(X11PointerTranslationTest, X11sMotionMakesTheMoveAndSdlsOwnOfTheSameReportAddsNone)
{
    Report(MotionNotify, 50, 60, 150, 160);
    SdlMotion(50, 60);
    EXPECT_EQ(Taken(), (std::vector<std::string>{M(WM_MOUSEMOVE, "50,60 150,160")}));
    // The window moved with the pointer: SDL drops the motion of a report
    // that leaves the pointer where it was in the window.
    Report(MotionNotify, 50, 60, 150, 170);
    EXPECT_EQ(Taken(), (std::vector<std::string>{M(WM_MOUSEMOVE, "50,60 150,170")}));
    SdlMotion(50, 62);  // one of SDL's own, with no report of its place
    EXPECT_EQ(Taken(), (std::vector<std::string>{M(WM_MOUSEMOVE, "50,62 50,62")}));
}

TEST_F(X11PointerTranslationTest, APressTakesX11sPlaceOverSdlsLastMotion)
{
    Report(MotionNotify, 50, 60, 150, 160);
    SdlMotion(50, 60);
    Report(ButtonPress, 50, 40, 150, 160);  // the window moved down 20 under the pointer
    SdlPress(50, 60);
    EXPECT_EQ(Taken(), (std::vector<std::string>{M(WM_MOUSEMOVE, "50,60 150,160"),
                                                 M(WM_LBUTTONDOWN, "50,40 150,160")}));
}

TEST_F(X11PointerTranslationTest, MotionsSdlMakesUpItselfStand)
{
    Report(MotionNotify, 50, 60, 150, 160);
    Taken();
    Report(EnterNotify, 0, 0, 0, 0);  // no pointer report: SDL's motion of the crossing stands
    SdlMotion(7, 8);
    SdlPress(7, 8);
    EXPECT_EQ(Taken(), (std::vector<std::string>{M(WM_MOUSEMOVE, "7,8 7,8"), M(WM_LBUTTONDOWN, "7,8 7,8")}));
}

}  // namespace

#endif

}  // namespace ZORBLAT2_TEST_FILE
