#include "frontend/AHelpPageWnd.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/controls/OClipButton.h"
#include "frontend/AFileView.h"
#include "frontend/AScrollText.h"
#include "platform/VirtualKeys.h"
#include "tests/frontend/FrontEndScreenFixture.h"

namespace {

class AHelpPageWndTest : public FrontEndScreenTest {
protected:
    void SetUp() override
    {
        FrontEndScreenTest::SetUp();
        help = std::make_unique<AHelpPageWnd>(&window, 0, 0, 800, 600, nullptr);
        help->Init();
        HelpScreen = help.get();
        GameIsCurrent();
    }
    void TearDown() override
    {
        HelpScreen = nullptr;
        help.reset();
        FrontEndScreenTest::TearDown();
    }
    int OkPlace() const
    {
        for (size_t i = 0; i < help->controls.size(); ++i) {
            if (help->controls[i] == help->okButton)
                return static_cast<int>(i);
        }
        return -1;
    }

    std::unique_ptr<AHelpPageWnd> help;
};

TEST_F(AHelpPageWndTest, ShowsTheHelpTextInPixelStepsOf15WithOkLast)
{
    const AFileView& view = *help->fileView;
    EXPECT_EQ(view.fileName, "help.dat");
    EXPECT_NE(view.text->fullText, "Invalid file");
    EXPECT_EQ(view.pixelMode, 1);
    EXPECT_EQ(view.step, 15);
    EXPECT_EQ(view.x, 70);
    EXPECT_EQ(view.width, 800 - 140);
    ASSERT_EQ(help->controls.size(), 4u);
    EXPECT_EQ(OkPlace(), 3);
    EXPECT_EQ(help->okButton->y, 600 - help->okButton->height - 30);
    EXPECT_EQ(help->title->y, 20);
}

TEST_F(AHelpPageWndTest, EscGoesToTheTextViewAndPageDownScrolls)
{
    OpenHelp();
    ASSERT_EQ(CurrentScreen, help.get());
    EXPECT_EQ(help->dim, 1);  // straight over the game screen
    EXPECT_EQ(help->selected, OkPlace());

    help->OnKeyDown(VK_ESCAPE, 0);
    EXPECT_EQ(CurrentScreen, help.get());
    help->OnKeyDown(VK_NEXT, 0);
    EXPECT_EQ(help->fileView->position, help->fileView->text->height);

    // The arrows move the dialog's selection, not the text.
    help->OnKeyDown(VK_UP, 0);
    EXPECT_EQ(help->selected, OkPlace() - 1);
    EXPECT_EQ(help->fileView->position, help->fileView->text->height);
    help->OnKeyUp(VK_UP, 0);

    help->OnKeyDown(VK_DOWN, 0);
    help->OnKeyDown(VK_RETURN, 0);  // OK
    EXPECT_EQ(CurrentScreen, game.get());
}

TEST_F(AHelpPageWndTest, EnterOnTheDownButtonScrollsOneStep)
{
    OpenHelp();
    help->selected = OkPlace() - 2;  // after up: down, then the thumb
    ASSERT_EQ(help->controls[static_cast<size_t>(help->selected)], help->fileView->downButton);
    help->OnKeyDown(VK_RETURN, 0);
    EXPECT_EQ(help->fileView->position, 15);
    help->Update(30);
    EXPECT_EQ(help->fileView->position, 15);  // no repeat after the click
}

TEST_F(AHelpPageWndTest, EveryOpeningStartsAtTheTopWithOkSelected)
{
    OpenHelp();
    help->OnKeyDown(VK_NEXT, 0);
    help->OnKeyDown(VK_UP, 0);
    help->OnOk();
    ASSERT_EQ(CurrentScreen, game.get());

    OEngine menu(&window, 0, 0, 800, 600);
    menu.Activate(&CurrentScreen);
    OpenHelp();
    EXPECT_EQ(help->dim, 0);  // over the main menu, which already darkened the game
    EXPECT_EQ(help->fileView->position, 0);
    EXPECT_EQ(help->selected, OkPlace());
    help->Close(0);
    menu.Close(1);
}

TEST_F(AHelpPageWndTest, TicksKeepTheGameShownBeneath)
{
    OpenHelp();
    game->present = 0;
    help->Update(30);
    EXPECT_EQ(game->present, 1);
}

}  // namespace
