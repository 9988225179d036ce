/*
 * Exercises how screens stack on one window: activating a screen pushes it through a shared slot
 * pointer, and closing it hands the slot back to the screen below. The fixture lays a green B over
 * the whole 64 x 48 window and a smaller blue A at (10, 10). Both write to one event log, so a
 * test can check the order of hover refreshes and child reports as well as the resulting pixels.
 * The pointer is parked at (30, 20) before a screen is activated, which is where the "move 30,20"
 * lines come from.
 */
#include "engine/screen/OEngine.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/image/OBitmap.h"
#include "engine/clip/OClip.h"
#include "tests/support/ClipFixtures.h"
#include "tests/support/PixelAccess.h"
#include "tests/support/ScriptedEventSource.h"
#include "tests/support/TestWindow.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

constexpr int Blue = 0x0000FF;
constexpr int Green = 0x00FF00;

// A screen that logs its hover refreshes and its children's reports, and
// notes whether it had been repainted when a report arrived.
struct StackScreen : OEngine {
    StackScreen(TestWindow* window, EventLog* log, std::string name, int x, int y, int w, int h, int background)
        : OEngine(window, x, y, w, h), log(log), name(std::move(name)), testWindow(window)
    {
        backgroundColour = background;
    }
    OClipControl* OnMouseMove(int x, int y) override
    {
        log->push_back(name + " move " + std::to_string(x) + "," + std::to_string(y));
        return OEngine::OnMouseMove(x, y);
    }
    void OnChildClosed(OEngine* child, int result) override
    {
        const bool painted = testWindow->Pixel(originX + 1, originY + 1) == backgroundColour;
        // The cast holds because the screens these tests stack are all StackScreens.
        log->push_back(name + " child " + static_cast<StackScreen*>(child)->name + " " + std::to_string(result) +
                       (painted ? " after repaint" : " before repaint"));
    }

    EventLog* log;
    std::string name;
    TestWindow* testWindow;
};

class OEngineStackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.Open(64, 48));
        // The window has to know a pointer position before the first Activate, since activation
        // replays that position to the new screen.
        input.PostMouse(window.hwnd, WM_MOUSEMOVE, 30, 20);
        input.DeliverWaiting();
    }

    ScriptedClock clock{1000};
    ScriptedEventSource input{clock};
    TestWindow window;
    EventLog log;
    // The slot that Activate receives. It starts null, so the first screen activated finds nothing
    // below it.
    OEngine* current = nullptr;
    // The screens keep the addresses of window and log, so they are declared after both and
    // destroyed before them.
    StackScreen b{&window, &log, "B", 0, 0, 64, 48, Green};
    StackScreen a{&window, &log, "A", 10, 10, 20, 20, Blue};
};

TEST_F(OEngineStackTest, ActivatingWithoutASlotOnlyMakesTheBackBuffer)
{
    a.Activate(nullptr);
    ASSERT_NE(a.backBuffer, nullptr);
    EXPECT_EQ(a.backBuffer->data->width, 20);
    EXPECT_EQ(a.currentSlot, nullptr);
    EXPECT_EQ(window.Pixel(15, 15), 0xFFFFFF);  // nothing drawn
    EXPECT_TRUE(log.empty());
}

TEST_F(OEngineStackTest, ActivatePushesDrawsAndRefreshesTheHover)
{
    b.Activate(&current);
    EXPECT_EQ(current, &b);
    EXPECT_EQ(b.below, nullptr);
    a.Activate(&current);

    EXPECT_EQ(current, &a);
    EXPECT_EQ(a.below, &b);
    EXPECT_EQ(a.currentSlot, &current);
    // Covering B sets its flag, so that B's first Update after it is uncovered passes without
    // drawing.
    EXPECT_EQ(b.skipRedraw, 1);
    EXPECT_EQ(window.Pixel(15, 15), Blue);
    EXPECT_EQ(window.Pixel(5, 5), Green);
    // Handlers get window coordinates, not ones relative to the screen: A starts at (10, 10) yet
    // is told 30,20, a point just past its right edge.
    EXPECT_EQ(log, (EventLog{"B move 30,20", "A move 30,20"}));
}

TEST_F(OEngineStackTest, ActivateSortsTheDisplayList)
{
    // Added in the opposite order to the one expected, so the check fails unless Activate sorts: z
    // 100 must come before z -4.
    auto* front = new OClip();
    AddSolidFrame(*front, 2, 2, 0);
    front->z = -4;
    auto* back = new OClip();
    AddSolidFrame(*back, 2, 2, 0);
    back->z = 100;
    a.AddClip(front);
    a.AddClip(back);
    a.Activate(&current);
    EXPECT_EQ(a.clips, (std::vector<OClip*>{back, front}));
}

TEST_F(OEngineStackTest, CloseMakesTheScreenBelowCurrentRepaintedAndTold)
{
    // B has no clips, so the final Update needs Full mode to paint the background over the pixel
    // planted below.
    b.renderMode = RenderMode::Full;
    b.Activate(&current);
    a.Activate(&current);
    log.clear();

    a.Close(1);

    EXPECT_EQ(current, &b);
    EXPECT_EQ(window.Pixel(15, 15), Green);
    // The order matters to a parent: by the time it hears the result it is current again and its
    // hover is refreshed, so its handler can act on an up-to-date screen.
    EXPECT_EQ(log, (EventLog{"B move 30,20", "B child A 1 after repaint"}));
    EXPECT_EQ(a.backBuffer, nullptr);
    EXPECT_EQ(a.below, nullptr);
    EXPECT_EQ(a.currentSlot, nullptr);
    EXPECT_EQ(a.skipRedraw, 1);
    ASSERT_NE(b.backBuffer, nullptr);  // kept while the child was open

    // B's first update after the close draws nothing, the next one draws.
    SetPixel(*b.backBuffer, 0, 0, Blue);
    b.Update(30);
    EXPECT_EQ(PixelAt(*b.backBuffer, 0, 0), Blue);
    EXPECT_EQ(b.skipRedraw, 0);
    b.Update(30);
    EXPECT_EQ(PixelAt(*b.backBuffer, 0, 0), Green);
}

TEST_F(OEngineStackTest, ClosingAScreenThatWasNeverActivatedOnlyDropsItsBackBuffer)
{
    b.Activate(&current);
    a.Activate(nullptr);
    log.clear();
    a.Close(0);
    EXPECT_EQ(a.backBuffer, nullptr);
    EXPECT_EQ(current, &b);
    // A close that pops the stack leaves 1 here. Without a slot, Close frees the buffer and
    // touches neither the flag nor the current screen.
    EXPECT_EQ(a.skipRedraw, 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(OEngineStackTest, ActivatingTheCurrentScreenAgainKeepsTheStack)
{
    b.Activate(&current);
    a.Activate(&current);
    // The slot already holds A, so storing the slot's value as the screen below would link A to
    // itself.
    a.Activate(&current);
    EXPECT_EQ(a.below, &b);
    EXPECT_EQ(current, &a);
    a.RedrawStack();  // would never end with a screen below itself
}

TEST_F(OEngineStackTest, SetRectRemakesOnlyABackBufferThatExists)
{
    EXPECT_TRUE(a.SetRect(3, 4, 16, 8));
    EXPECT_EQ(a.backBuffer, nullptr);  // off the stack: none is made
    EXPECT_EQ(a.originX, 3);
    EXPECT_EQ(a.originY, 4);

    // Activation makes the buffer at 16 x 8, so the 12 x 10 checked next can only come from
    // SetRect making a new one.
    a.Activate(&current);
    EXPECT_TRUE(a.SetRect(5, 6, 12, 10));
    ASSERT_NE(a.backBuffer, nullptr);
    EXPECT_EQ(a.backBuffer->data->width, 12);
    EXPECT_EQ(a.backBuffer->data->height, 10);
    EXPECT_EQ(a.width, 12);
    EXPECT_EQ(a.height, 10);
}

TEST_F(OEngineStackTest, RedrawStackPaintsTheScreensBelowBottomFirst)
{
    // C covers pixels 12 to 15 both ways, inside A. So (2, 2) belongs to B alone, (11, 11) to A
    // and B, and (13, 13) to all three.
    StackScreen c{&window, &log, "C", 12, 12, 4, 4, 0xFF0000};
    b.Activate(&current);
    a.Activate(&current);
    c.Activate(&current);
    // The colours change after activation, so a new colour on the window proves that RedrawStack
    // painted that screen, and in which order.
    b.backgroundColour = 0x111111;
    a.backgroundColour = 0x222222;
    c.backgroundColour = 0x333333;

    c.RedrawStack();

    EXPECT_EQ(window.Pixel(2, 2), 0x111111);
    EXPECT_EQ(window.Pixel(11, 11), 0x222222);  // A over B
    EXPECT_EQ(window.Pixel(13, 13), 0x222222);  // C itself is not redrawn over it
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
