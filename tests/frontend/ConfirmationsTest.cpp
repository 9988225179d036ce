/*
 * Checks the yes/no confirmation boxes on two levels. The parameterised tests build a box
 * directly, inspect its layout, then close it over a Beneath screen, whose log receives the result
 * (0 for yes, 1 for no) along with NewGameNeeded at that moment. The opener tests go through the
 * global screen pointers and the installed openers instead, with a game screen at the bottom of
 * the stack. Both share the clip tables loaded in SetUp, so the boxes can be initialised and
 * compared by pixel address, and both have to reset the globals they touch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/clip/OClip.h"
#include "engine/controls/OClipButton.h"
#include "engine/image/OBitmap.h"
#include "frontend/AClearTop10Wnd.h"
#include "frontend/ADiscardEditsWnd.h"
#include "frontend/AExitWnd.h"
#include "frontend/ARestartWnd.h"
#include "frontend/OMainWindow.h"
#include "frontend/ScreenOpeners.h"
#include "uikit/BackgroundClipIndex.h"
#include "uikit/BackgroundClips.h"
#include "uikit/ButtonClipIndex.h"
#include "uikit/ButtonClips.h"
#include "uikit/Screens.h"
#include "game/AGameWnd.h"
#include "platform/VirtualKeys.h"
#include "tests/frontend/GameDataDir.h"
#include "tests/support/ClipFixtures.h"
#include "tests/support/ScriptedEventSource.h"
#include "tests/support/TestWindow.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// The screen beneath: notes each result and what NewGameNeeded was then.
struct Beneath : OEngine {
    Beneath(OWindow* window, EventLog* log) : OEngine(window, 0, 0, 800, 600), log(log) {}
    void OnChildClosed(OEngine*, int result) override
    {
        // Taking NewGameNeeded at the time of the call, not after it, lets a test tell whether a
        // box changed the flag before or after closing.
        log->push_back(std::to_string(result) + " new game " + std::to_string(NewGameNeeded));
    }
    EventLog* log;
};

// Copies share their source's pixels: the entry a copy was made from.
const uint8_t* FirstPixels(const OClip* clip)
{
    // A clip may nest others as sequences, so this follows the first one down to the clip that
    // holds frames; null, or a clip without frames, gives nullptr.
    while (clip && !clip->sequences.empty())
        clip = clip->sequences[0];
    return clip && !clip->frames.empty() ? clip->frames[0]->Pixels() : nullptr;
}

bool CopiedFrom(const OClip* copy, const OClip* entry)
{
    // The null check comes first because two clips without pixels would otherwise compare equal
    // and pass as copies.
    return FirstPixels(copy) != nullptr && FirstPixels(copy) == FirstPixels(entry);
}

// The shared tables as the data builder draws them.
class ConfirmationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.Open(800, 600, 0));
        // The tables come from files in the working directory, which the data member has already
        // switched to the copied data set.
        LoadBackgroundClips();
        LoadButtonClips();
        beneath.Activate(&current);
        NewGameNeeded = 0;
    }
    void TearDown() override
    {
        FreeButtonClips();
        FreeBackgroundClips();
        // The flag is a global and would otherwise carry a request into the next test.
        NewGameNeeded = 0;
    }

    // Members are built in this order and destroyed in reverse: the data directory outlives
    // everything else, input refers to clock, and beneath points at window and log.
    GameDataDir data;
    ScriptedClock clock{1000};
    ScriptedEventSource input{clock};
    TestWindow window;
    EventLog log;
    OEngine* current = nullptr;
    Beneath beneath{&window, &log};
};

struct BoxCase {
    const char* name;
    // A plain function pointer suffices because the lambdas in the table capture nothing; the
    // caller owns the box returned.
    AFramedWnd* (*make)(OWindow* window);
    int width;
    int titleIndex;
};

// Googletest finds this by argument-dependent lookup and prints the case name in failures instead
// of raw bytes.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

const BoxCase boxCases[] = {
    {"ClearTop10", [](OWindow* w) -> AFramedWnd* { return new AClearTop10Wnd(w, 0, 0, 290, 170); }, 290,
     BackgroundClipIndex::ClearTop10Title},
    {"Exit", [](OWindow* w) -> AFramedWnd* { return new AExitWnd(w, 0, 0, 290, 170); }, 290,
     BackgroundClipIndex::ExitTitle},
    {"Restart", [](OWindow* w) -> AFramedWnd* { return new ARestartWnd(w, 0, 0, 310, 170); }, 310,
     BackgroundClipIndex::RestartTitle},
    {"DiscardEdits", [](OWindow* w) -> AFramedWnd* { return new ADiscardEditsWnd(w, 0, 0, 290, 170); }, 290,
     BackgroundClipIndex::DiscardEditsTitle},
};

class ConfirmationBoxTest : public ConfirmationTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(ConfirmationBoxTest, TitleFrameAndTheButtonsInTheBottomCorners)
{
    const BoxCase& c = GetParam();
    std::unique_ptr<AFramedWnd> box(c.make(&window));
    ASSERT_TRUE(box->Init());

    const OClip* title = box->title;
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(CopiedFrom(title, BackgroundClips[c.titleIndex]));
    // Centred in the box: a title 200 wide in a box of 290 starts at x 45.
    EXPECT_EQ(title->x, (c.width - title->width) / 2);
    EXPECT_EQ(title->y, 20);
    const OClip* frame = box->clips.back();
    EXPECT_TRUE(CopiedFrom(frame, BackgroundClips[BackgroundClipIndex::TitleFrame]));
    // The frame starts 10 below the title, so a title 30 high puts it at y 60.
    EXPECT_EQ(frame->y, 20 + title->height + 10);

    ASSERT_EQ(box->controls.size(), 2u);
    OClipButton* yes = box->okButton;
    OClipButton* no = box->cancelButton;
    EXPECT_EQ(box->controls[0], yes);
    EXPECT_EQ(box->controls[1], no);
    EXPECT_TRUE(CopiedFrom(yes, ButtonClips[ButtonClipIndex::Yes]));
    EXPECT_TRUE(CopiedFrom(no, ButtonClips[ButtonClipIndex::No]));
    EXPECT_EQ(yes->x, 10);
    // Measured up from the box height of 170, shared by the four cases: a button 40 high starts at
    // y 110.
    EXPECT_EQ(yes->y, 170 - yes->height - 20);
    EXPECT_EQ(no->x, c.width - no->width - 10);
    EXPECT_EQ(no->y, 170 - no->height - 20);
    EXPECT_EQ(yes->z, -4.0);
    EXPECT_EQ(yes->pixelExact, 1);
    EXPECT_EQ(no->pixelExact, 1);
}

TEST_P(ConfirmationBoxTest, YesClosesWithZeroAndNoWithOne)
{
    std::unique_ptr<AFramedWnd> box(GetParam().make(&window));
    box->Init();
    box->Activate(&current);
    box->OnKeyDown(VK_RETURN, 0);  // the first control, yes, is selected
    EXPECT_EQ(current, &beneath);
    // The first close made beneath current again, so the same box can be opened a second time.
    box->Activate(&current);
    box->OnKeyDown(VK_ESCAPE, 0);
    EXPECT_EQ(current, &beneath);
    ASSERT_EQ(log.size(), 2u);
    // Just the result digit is compared; the new game part of the entry has its own test below.
    EXPECT_EQ(log[0].substr(0, 1), "0");
    EXPECT_EQ(log[1].substr(0, 1), "1");
}

// The case name becomes the test's suffix, so names in the table must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ConfirmationBoxTest, ::testing::ValuesIn(boxCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The new game of a yes is the main menu's to ask for: over another screen
// the yes asks for none. A no cancels one asked for before, ahead of the
// close.
TEST_F(ConfirmationTest, RestartYesLeavesTheNewGameToTheScreenBeneathAndNoCancelsARequest)
{
    ARestartWnd box(&window, 0, 0, 310, 170);
    box.Init();
    box.Activate(&current);
    box.OnButton(box.yesButton);
    EXPECT_EQ(NewGameNeeded, 0);
    // Stands for a request made earlier, which the no has to clear.
    NewGameNeeded = 1;
    box.Activate(&current);
    box.OnButton(box.noButton);
    EXPECT_EQ(NewGameNeeded, 0);
    // The second entry proves the order: had the flag been cleared after the close, it would read
    // "1 new game 1".
    EXPECT_EQ(log, (EventLog{"0 new game 0", "1 new game 0"}));
}

// --- openers -----------------------------------------------------------------

class OpenerTest : public ConfirmationTest {
protected:
    void SetUp() override
    {
        // The base loads the clip tables first, since the boxes' Init below takes its titles and
        // buttons from them.
        ConfirmationTest::SetUp();
        exitBox.Init();
        restartBox.Init();
        clearBox.Init();
        ExitScreen = &exitBox;
        RestartScreen = &restartBox;
        ClearTop10Screen = &clearBox;
        InstallScreenOpeners(FrontEndOpeners());
        CurrentScreen = nullptr;
        game = std::make_unique<AGameWnd>(&window, 0, 0, 800, 600);
        GameScreen = game.get();
        // The qualified call runs OEngine's own Activate, bypassing any override in AGameWnd, and
        // puts the game screen at the bottom of the empty stack.
        game->OEngine::Activate(&CurrentScreen);
    }
    void TearDown() override
    {
        InstallScreenOpeners(ScreenOpeners{});
        // These globals point at members of the fixture, so they must be cleared before it is
        // destroyed.
        ExitScreen = RestartScreen = ClearTop10Screen = nullptr;
        GameScreen = nullptr;
        CurrentScreen = nullptr;
        ConfirmationTest::TearDown();
    }

    AExitWnd exitBox{&window, 0, 0, 290, 170};
    ARestartWnd restartBox{&window, 0, 0, 310, 170};
    AClearTop10Wnd clearBox{&window, 0, 0, 290, 170};
    std::unique_ptr<AGameWnd> game;
};

TEST_F(OpenerTest, ExitAndRestartOpenCentredAndNeverDarkened)
{
    OpenExit();
    EXPECT_EQ(CurrentScreen, &exitBox);
    // Centred in 800 x 600: (800 - 290) / 2 = 255 and (600 - 170) / 2 = 215; the wider restart box
    // starts at (800 - 310) / 2 = 245.
    EXPECT_EQ(exitBox.originX, 255);
    EXPECT_EQ(exitBox.originY, 215);
    EXPECT_EQ(exitBox.dim, 0);
    exitBox.Close(1);

    OpenRestart();
    EXPECT_EQ(CurrentScreen, &restartBox);
    EXPECT_EQ(restartBox.originX, 245);
    EXPECT_EQ(restartBox.originY, 215);
    EXPECT_EQ(restartBox.dim, 0);
    restartBox.Close(1);
}

TEST_F(OpenerTest, ClearBoxOverTheGameScreenIsTheEditorsDarkenedAreYouSure)
{
    const OClip* sure = BackgroundClips[BackgroundClipIndex::AreYouSureTitle];
    const OClip* clear = BackgroundClips[BackgroundClipIndex::ClearTop10Title];

    OpenClearTop10();
    EXPECT_EQ(CurrentScreen, &clearBox);
    EXPECT_EQ(clearBox.dim, 1);
    EXPECT_TRUE(CopiedFrom(clearBox.title, sure));
    EXPECT_EQ(clearBox.title->x, (290 - sure->width) / 2);
    EXPECT_EQ(clearBox.title->y, 20);
    clearBox.Close(1);

    // The same box is opened again over a screen that is not the game screen, so both its title
    // and its darkening must switch back.
    OEngine top10(&window, 0, 0, 800, 600);  // the top-10 dialog asks
    top10.Activate(&CurrentScreen);
    OpenClearTop10();
    EXPECT_EQ(clearBox.dim, 0);
    EXPECT_TRUE(CopiedFrom(clearBox.title, clear));
    EXPECT_EQ(clearBox.clips.size(), 5u);  // buttons, frame, title, backdrop: the old title is gone
    clearBox.Close(1);
    // Closed after the box above it and before leaving scope, so that CurrentScreen does not keep
    // pointing at a destroyed local.
    top10.Close(1);
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
