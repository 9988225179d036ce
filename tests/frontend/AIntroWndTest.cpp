/*
 * Runs the intro screen with ticks, a key and a mouse release, and checks that each way of ending
 * leaves the game screen current. The fixture opens the intro in a 400 x 400 window, so a
 * hand-over that forgot to resize and centre it would fail. Timed and input endings share the same
 * final checks. The missing-picture test does without the fixture, because there the constructor
 * itself must end the process.
 */
#include "frontend/AIntroWnd.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "frontend/AScrollText.h"
#include "platform/VirtualKeys.h"
#include "tests/frontend/FrontEndScreenFixture.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

class AIntroWndTest : public FrontEndScreenTest {
protected:
    void SetUp() override
    {
        FrontEndScreenTest::SetUp();
        intro = std::make_unique<AIntroWnd>(&window, 0, 0, 600, 600);
        intro->Init();
        window.Move(10, 10, 400, 400);
        intro->Activate(&CurrentScreen);
    }
    void TearDown() override
    {
        // The intro was given the address of the fixture's window, so it goes before the base is
        // torn down.
        intro.reset();
        FrontEndScreenTest::TearDown();
    }
    // Handed over: the game screen is the bottom of the stack, with the main
    // menu asked for once, and the window is the game's size, centred.
    void ExpectHandedOverOnce()
    {
        EXPECT_EQ(CurrentScreen, game.get());
        EXPECT_EQ(game->below, nullptr);
        EXPECT_EQ(intro->backBuffer, nullptr);
        // The whole log is compared, so a menu asked for twice fails too.
        EXPECT_EQ(Opened(), (EventLog{"options"}));
        int w = 0;
        int h = 0;
        window.GetDesktopSize(&w, &h);
        EXPECT_EQ(window.x, (w - 800) / 2);
        EXPECT_EQ(window.y, (h - 600) / 2);
        EXPECT_EQ(window.width, 800);
        EXPECT_EQ(window.height, 600);
    }

    std::unique_ptr<AIntroWnd> intro;
};

TEST_F(AIntroWndTest, ShowsThePictureAndTheVersion)
{
    ASSERT_EQ(intro->clips.size(), 2u);
    EXPECT_EQ(intro->clips[0], intro->picture);
    auto* version = dynamic_cast<AScrollText*>(intro->clips[1]);
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->fullText, "Version 2.1 \n");
    EXPECT_EQ(version->x, 13);
    EXPECT_EQ(version->y, 362);
    EXPECT_EQ(version->width, 600 - 33);
    EXPECT_EQ(CurrentScreen, intro.get());
}

TEST_F(AIntroWndTest, EndsAtTheFirstTickPastSevenSeconds)
{
    intro->Update(3500);
    intro->Update(3500);
    EXPECT_EQ(CurrentScreen, intro.get());  // exactly 7000 is not past
    // 3500 + 3500 makes exactly 7000, which still shows the intro; the next 30 pass the limit and
    // the count returns to 0.
    EXPECT_EQ(intro->elapsed, 7000u);
    intro->Update(30);
    ExpectHandedOverOnce();
    EXPECT_EQ(intro->elapsed, 0u);
}

struct EndCase {
    const char* name;
    void (*event)(AIntroWnd& intro);
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

const EndCase endCases[] = {
    {"Key", [](AIntroWnd& i) { i.OnKeyDown(VK_SPACE, 0); }},
    {"LeftRelease", [](AIntroWnd& i) { EXPECT_EQ(i.OnLButtonUp(5, 5), nullptr); }},
};

class AIntroWndEndTest : public AIntroWndTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(AIntroWndEndTest, EndsAtOnce)
{
    intro->Update(1000);
    GetParam().event(*intro);
    ExpectHandedOverOnce();
}

INSTANTIATE_TEST_SUITE_P(Cases, AIntroWndEndTest, ::testing::ValuesIn(endCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AIntroWndTest, ReactivatedIntroCountsAfresh)
{
    intro->Update(6000);
    intro->Close(0);
    Opened().clear();
    CurrentScreen = nullptr;
    intro->Activate(&CurrentScreen);
    EXPECT_EQ(intro->elapsed, 0u);
    // Had the first run's time been kept, 6000 + 6000 would be past 7000 and end the intro here.
    intro->Update(6000);
    EXPECT_EQ(CurrentScreen, intro.get());
}

TEST(AIntroWndMissing, MissingPictureEndsTheProgramWithItsMessage)
{
    ScratchDir empty;
    const auto previous = std::filesystem::current_path();
    // An empty working directory makes the picture missing. The exit happens in the death test's
    // child process, so this one lives on and must restore the directory.
    std::filesystem::current_path(empty.Path());
    EXPECT_EXIT(AIntroWnd(nullptr, 0, 0, 600, 600), ::testing::ExitedWithCode(255), "File i1.clp not found!!!");
    std::filesystem::current_path(previous);
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
