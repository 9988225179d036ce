/*
 * Tests the top 10 screen together with its question box for clearing the table. Opening the
 * screen fills up the score table, lists the best rows and decides from them which buttons exist;
 * closing or clearing makes that decision fall again. The fixture wires both screens to the
 * globals that the opening functions use, and swaps the web page opener for one that records
 * addresses, so reporting a score starts no browser. Records are put straight into the game's
 * table, mostly before the screen opens, because the rows are read at opening.
 */
#include "frontend/ATop10Wnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/controls/OClipButton.h"
#include "frontend/AClearTop10Wnd.h"
#include "frontend/AScrollText.h"
#include "frontend/ScoreReport.h"
#include "frontend/WebAddresses.h"
#include "uikit/BackgroundClipIndex.h"
#include "uikit/ButtonClipIndex.h"
#include "platform/VirtualKeys.h"
#include "tests/frontend/FrontEndScreenFixture.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

constexpr char ReportPage[] = "https://scores.example.org/cgi-bin/gameres.pl?g=zrb&e=";

// The opener is a plain function pointer and cannot carry the fixture with it, so the addresses go
// into a static list. That list outlives a test, which is why SetUp empties it.
std::vector<std::string>& OpenedPages()
{
    static std::vector<std::string> pages;
    return pages;
}

class ATop10WndTest : public FrontEndScreenTest {
protected:
    void SetUp() override
    {
        FrontEndScreenTest::SetUp();
        top10 = std::make_unique<ATop10Wnd>(&window, 0, 0, 800, 600);
        top10->Init();
        clearBox = std::make_unique<AClearTop10Wnd>(&window, 0, 0, 290, 170);
        clearBox->Init();
        Top10Screen = top10.get();
        ClearTop10Screen = clearBox.get();
        OpenedPages().clear();
        // Kept so that TearDown can put the real opener back for tests that run later in the same
        // process.
        oldOpener = WebPageOpener;
        WebPageOpener = [](const char* address) { OpenedPages().push_back(address); };
        ScoreReportAddress = ReportPage;
        GameIsCurrent();
    }
    void TearDown() override
    {
        ScoreReportAddress.clear();
        WebPageOpener = oldOpener;
        // The current screen may be one of the two about to be destroyed, so the pointer is
        // cleared first.
        CurrentScreen = nullptr;
        top10.reset();
        clearBox.reset();
        FrontEndScreenTest::TearDown();
    }

    void Add(const std::string& name, const std::string& mode, int score)
    {
        // A record is one line of four fields parted by tabs: date, name, mode and score, in this
        // order.
        game->scores.AddRecord("3-4-124\t" + name + "\t" + mode + "\t" + std::to_string(score));
    }
    int CountOfMode(const std::string& mode) const
    {
        int n = 0;
        for (const auto& [score, row] : game->scores.records)
            n += row.mode == mode;
        return n;
    }
    // The middle between the report button's right edge and the clear
    // button's left edge, where the report button is or would be.
    int OkBetweenTheButtons() const
    {
        // The width comes from the clip because the report button itself may be null. The clear
        // button must exist, as its x is read directly.
        const int reportRight = 60 + ButtonClips[ButtonClipIndex::SendReport]->width;
        const int clearLeft = static_cast<int>(top10->clearButton->x);
        return (reportRight + clearLeft) / 2 - top10->okControl->width / 2;
    }

    std::unique_ptr<ATop10Wnd> top10;
    std::unique_ptr<AClearTop10Wnd> clearBox;
    void (*oldOpener)(const char*) = nullptr;
};

TEST_F(ATop10WndTest, FirstOpeningOnAnEmptyTableListsTenNobodiesWithOnlyACentredOk)
{
    OpenTop10();
    ASSERT_EQ(CurrentScreen, top10.get());
    EXPECT_EQ(top10->dim, 1);
    for (int i = 0; i < ATop10Wnd::Rows; ++i) {
        EXPECT_EQ(top10->nameRows[i]->fullText, "NOBODY \n ") << i;
        // Scores are padded on the left to eight characters, here seven spaces and the 0, so that
        // the digits line up at their right end.
        EXPECT_EQ(top10->scoreRows[i]->fullText, "       0 \n ") << i;
        EXPECT_EQ(top10->nameRows[i]->y, 118 + 40 * i);
        EXPECT_EQ(top10->scoreRows[i]->x, 540);
    }
    EXPECT_EQ(top10->clearButton, nullptr);
    EXPECT_EQ(top10->reportButton, nullptr);
    ASSERT_EQ(top10->controls.size(), 1u);
    const OClipButton* ok = top10->okControl;
    EXPECT_EQ(ok->x, (800 - ok->width) / 2);
    EXPECT_EQ(ok->y, 600 - ok->height - 30);
    EXPECT_EQ(CountOfMode("0"), 11);  // the fillers of this opening
}

TEST_F(ATop10WndTest, ListsTheBestTenRowsOfModeZeroBestFirst)
{
    // Twelve rows of mode 0 score 10 to 120, and Late takes the first place, so row i from 1 on
    // shows P(13 - i). Row 9 is therefore P4 with 40, and P1 to P3 drop out. The 5000 of mode 1
    // must not appear although it is the highest score.
    for (int i = 1; i <= 12; ++i)
        Add("P" + std::to_string(i), "0", i * 10);
    Add("Other", "1", 5000);
    Add("Late", "0", 120);  // equal to P12, added last: listed first
    OpenTop10();
    EXPECT_EQ(top10->nameRows[0]->fullText, "Late \n ");
    EXPECT_EQ(top10->scoreRows[0]->fullText, "     120 \n ");
    EXPECT_EQ(top10->nameRows[1]->fullText, "P12 \n ");
    EXPECT_EQ(top10->nameRows[9]->fullText, "P4 \n ");
    EXPECT_EQ(top10->scoreRows[9]->fullText, "      40 \n ");
}

TEST_F(ATop10WndTest, APositiveScoreBringsClearAndReportWithOkCentredBetweenThem)
{
    Add("Ann", "0", 1234);
    OpenTop10();
    ASSERT_NE(top10->clearButton, nullptr);
    ASSERT_NE(top10->reportButton, nullptr);
    ASSERT_EQ(top10->controls.size(), 3u);
    // OK is created first and keeps index 0; clear and report follow in this order.
    EXPECT_EQ(top10->controls[1], top10->clearButton);
    EXPECT_EQ(top10->controls[2], top10->reportButton);
    const int y = 600 - top10->okControl->height - 30;
    EXPECT_EQ(top10->reportButton->x, 60);
    EXPECT_EQ(top10->clearButton->x, 800 - top10->clearButton->width - 60);
    EXPECT_EQ(top10->reportButton->y, y);
    EXPECT_EQ(top10->clearButton->y, y);
    EXPECT_EQ(top10->okControl->x, OkBetweenTheButtons());
    EXPECT_EQ(top10->okControl->y, y);
}

TEST_F(ATop10WndTest, WithoutAWebAddressForTheReportOnlyTheClearButtonIsOffered)
{
    Add("Ann", "0", 1234);
    // None of these starts as a web address: one is empty, one has another scheme and one has no
    // scheme. OK still keeps the place it would have between two buttons.
    for (const char* address : {"", "ftp://scores.example.org/", "scores.example.org/?e="}) {
        ScoreReportAddress = address;
        OpenTop10();
        EXPECT_EQ(top10->reportButton, nullptr) << address;
        ASSERT_NE(top10->clearButton, nullptr);
        EXPECT_EQ(top10->controls.size(), 2u);
        EXPECT_EQ(top10->okControl->x, OkBetweenTheButtons());
        // Closing after each address matters, because the buttons are decided at the next opening.
        top10->OnKeyDown(VK_ESCAPE, 0);
        EXPECT_EQ(CurrentScreen, game.get());
    }
    EXPECT_TRUE(OpenedPages().empty());
}

TEST_F(ATop10WndTest, ReportOpensThePageWithTheBestRowEncodedAndCloses)
{
    Add("Bob", "0", 90);
    Add("Ann", "0", 1234);
    OpenTop10();
    Click(*top10, top10->reportButton);

    // The whole list is compared, so exactly one page may open. It carries the 1234 of Ann and not
    // the earlier added 90 of Bob, appended in encoded form to the configured address.
    EXPECT_EQ(OpenedPages(),
              (std::vector<std::string>{ReportPage + EncodeScoreReport("1234\t0\tAnn\tzrb\texe")}));
    EXPECT_EQ(CurrentScreen, game.get());
}

TEST_F(ATop10WndTest, ReportWithoutARowOfModeZeroOpensNothingAndStillCloses)
{
    Add("Ann", "0", 1234);
    OpenTop10();
    // The table is emptied after the buttons were made, so SendReport finds no row to send. It
    // looks at the records when it is called and not at what the screen listed.
    game->scores.Clear();
    top10->SendReport();
    EXPECT_TRUE(OpenedPages().empty());
    EXPECT_EQ(CurrentScreen, game.get());
}

TEST_F(ATop10WndTest, ClearingAfterYesLeavesElevenUsdFillersAndNoButtons)
{
    Add("Ann", "0", 1234);
    Add("Other", "1", 700);
    OpenTop10();
    Click(*top10, top10->clearButton);
    ASSERT_EQ(CurrentScreen, clearBox.get());
    EXPECT_EQ(clearBox->dim, 0);  // the top 10 already darkened the game
    EXPECT_EQ(clearBox->TitleIndex(), BackgroundClipIndex::ClearTop10Title);
    EXPECT_EQ(top10->okControl->visible, 0);  // hidden under the question

    // Enter answers yes; the box closes, and the top 10 beneath becomes current again with its
    // rows and buttons rebuilt from the cleared table.
    clearBox->OnKeyDown(VK_RETURN, 0);  // yes
    ASSERT_EQ(CurrentScreen, top10.get());
    EXPECT_EQ(CountOfMode("0"), 11);
    // The date tells new fillers from old rows: those of mode 0 must all carry USD, while the row
    // of mode 1 keeps its own date and so was not touched.
    for (const auto& [score, row] : game->scores.records)
        EXPECT_EQ(row.date, row.mode == "0" ? "USD" : "3-4-124");
    EXPECT_EQ(CountOfMode("1"), 1);
    EXPECT_EQ(top10->nameRows[0]->fullText, "NOBODY \n ");
    EXPECT_EQ(top10->clearButton, nullptr);
    EXPECT_EQ(top10->reportButton, nullptr);
    EXPECT_EQ(top10->controls.size(), 1u);
    EXPECT_EQ(top10->okControl->visible, 1);
    EXPECT_EQ(top10->okControl->x, (800 - top10->okControl->width) / 2);
}

// Also of the rows another window of the game added since this one read them.
TEST_F(ATop10WndTest, AClearedTableStaysClearAfterLoadGame)
{
    Add("Ann", "0", 1234);
    game->SaveOptions();
    AGameWnd other(&window, 0, 0, 800, 600);
    // Bob is added through a second game object after this one has saved, so this game's table in
    // memory does not know him when the clearing starts.
    other.scores.AddRecord("3-4-124\tBob\t0\t900");
    other.SaveScores();
    OpenTop10();
    Click(*top10, top10->clearButton);
    clearBox->OnKeyDown(VK_RETURN, 0);  // yes
    top10->OnOk();

    // Loading again shows whether the clearing reached the saved scores too; had it emptied just
    // the table in memory, a saved row could come back here.
    game->LoadOptions(false);
    OpenTop10();
    EXPECT_EQ(top10->nameRows[0]->fullText, "NOBODY \n ");
    EXPECT_EQ(top10->clearButton, nullptr);
    for (const auto& [score, row] : game->scores.records)
        EXPECT_EQ(row.name, "NOBODY");
}

TEST_F(ATop10WndTest, ClearingAnsweredNoKeepsTheTableAndTheButtons)
{
    Add("Ann", "0", 1234);
    OpenTop10();
    // Counted after the opening, because the opening itself may add filler rows.
    const size_t rows = game->scores.records.size();
    Click(*top10, top10->clearButton);
    clearBox->OnKeyDown(VK_ESCAPE, 0);
    ASSERT_EQ(CurrentScreen, top10.get());
    EXPECT_EQ(game->scores.records.size(), rows);
    EXPECT_NE(top10->clearButton, nullptr);
    EXPECT_EQ(top10->clearButton->visible, 1);
}

TEST_F(ATop10WndTest, EveryOpeningDecidesTheButtonsAnew)
{
    Add("Ann", "0", 1234);
    OpenTop10();
    top10->OnKeyDown(VK_RETURN, 0);  // OK
    // Closing already drops the button, so a pointer to it must not be kept from one opening to
    // the next.
    EXPECT_EQ(top10->clearButton, nullptr);
    // Without the rows of mode 0 the next opening finds no positive score, and OK stays the sole
    // control.
    game->scores.RemoveMode("0");
    OpenTop10();
    EXPECT_EQ(top10->clearButton, nullptr);
    EXPECT_EQ(top10->controls.size(), 1u);
}

TEST_F(ATop10WndTest, OpenedFromTheMainMenuItDoesNotDarkenAgain)
{
    OEngine menu(&window, 0, 0, 800, 600);
    // Puts a plain screen in the game's place as the current one; the top 10 darkens the game
    // beneath it but leaves this one as it is.
    menu.Activate(&CurrentScreen);
    OpenTop10();
    EXPECT_EQ(top10->dim, 0);
    EXPECT_EQ(top10->originX, 0);
    EXPECT_EQ(top10->originY, 0);
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
