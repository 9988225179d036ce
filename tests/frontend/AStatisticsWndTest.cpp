/*
 * Checks the statistics screen: the figures it shows, the order of its rows and the result it
 * closes with. The fixture makes a small logging screen current first, so that OpenStatistics lays
 * the statistics over it and closing reports back to it. The parameterised tests then read that
 * log to see which result arrived and how often.
 */
#include "frontend/AStatisticsWnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "frontend/AScrollText.h"
#include "platform/VirtualKeys.h"
#include "tests/frontend/FrontEndScreenFixture.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// The beneath screen of the statistics: notes each result.
struct Flow : OEngine {
    Flow(OWindow* window, EventLog* log) : OEngine(window, 0, 0, 800, 600), log(log) {}
    void OnChildClosed(OEngine*, int result) override { log->push_back("closed " + std::to_string(result)); }
    EventLog* log;
};

class AStatisticsWndTest : public FrontEndScreenTest {
protected:
    void SetUp() override
    {
        FrontEndScreenTest::SetUp();
        statistics = std::make_unique<AStatisticsWnd>(&window, 0, 0, 800, 600);
        statistics->Init();
        StatisticsScreen = statistics.get();
        // The flow has to be current before a test opens the statistics, because the screen
        // beneath is the one that becomes current again and receives the result.
        flow.Activate(&CurrentScreen);
    }
    void TearDown() override
    {
        // The global pointer is cleared before its object is destroyed, so it does not dangle
        // during the base teardown.
        StatisticsScreen = nullptr;
        statistics.reset();
        FrontEndScreenTest::TearDown();
    }

    EventLog closed;
    Flow flow{&window, &closed};
    std::unique_ptr<AStatisticsWnd> statistics;
};

TEST_F(AStatisticsWndTest, ShowsTheValuesOfTheFinishedLevelAndTheTotalScore)
{
    // The total comes from the game's running score; the five arguments of OpenStatistics do not
    // contain it.
    game->score = 9000;
    window.Move(0, 0, 1000, 700);  // centred in the window, not in 800 x 600
    // 4505999 ms is 75 minutes, 5 seconds and 999 ms: the minutes run past 59 without turning into
    // hours, and the rest below a second is dropped, giving 75:05.
    OpenStatistics(75 * 60000 + 5 * 1000 + 999, 12, 3, 450, 120);
    ASSERT_EQ(CurrentScreen, statistics.get());
    EXPECT_EQ(statistics->dim, 1);
    EXPECT_EQ(statistics->originX, 100);
    EXPECT_EQ(statistics->originY, 50);

    const AStatisticsWnd& s = *statistics;
    EXPECT_EQ(s.timeValue->fullText, "75:05");
    EXPECT_EQ(s.bulletsValue->fullText, "12");
    EXPECT_EQ(s.monstersValue->fullText, "3");
    EXPECT_EQ(s.levelScoreValue->fullText, "450");
    EXPECT_EQ(s.timeBonusValue->fullText, "120");
    EXPECT_EQ(s.totalScoreValue->fullText, "9000");
    statistics->Close(0);

    OpenStatistics(59 * 1000, 0, 0, 0, 0);
    EXPECT_EQ(s.timeValue->fullText, "00:59");
    EXPECT_EQ(s.bulletsValue->fullText, "0");
}

TEST_F(AStatisticsWndTest, RowsReadTimeBulletsMonstersLevelScoreTimeBonusTotalDownTheScreen)
{
    const AStatisticsWnd& s = *statistics;
    const AScrollText* rows[][2] = {
        {s.timeLabel, s.timeValue},           {s.bulletsLabel, s.bulletsValue},
        {s.monstersLabel, s.monstersValue},   {s.levelScoreLabel, s.levelScoreValue},
        {s.timeBonusLabel, s.timeBonusValue}, {s.totalScoreLabel, s.totalScoreValue},
    };
    const char* labels[] = {"Time:", "Bullets fired:", "Monsters killed:", "Level score:", "Time bonus:",
                            "Total score:"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(rows[i][0]->fullText, labels[i]);
        EXPECT_EQ(rows[i][0]->y, 150 + 50 * i);
        EXPECT_EQ(rows[i][1]->y, 150 + 50 * i);
        EXPECT_LT(rows[i][0]->x, rows[i][1]->x);
    }
}

struct CloseCase {
    const char* name;
    // A plain function pointer suffices because the lambdas capture nothing; the table exists
    // before any fixture, so the screen comes in as an argument.
    void (*event)(AStatisticsWnd& s);
    const char* expected;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

const CloseCase closeCases[] = {
    {"AnyKey", [](AStatisticsWnd& s) { s.OnKeyDown('X', 0); }, "closed 0"},
    {"Enter", [](AStatisticsWnd& s) { s.OnKeyDown(VK_RETURN, 0); }, "closed 0"},
    {"Esc", [](AStatisticsWnd& s) { s.OnKeyDown(VK_ESCAPE, 0); }, "closed 1"},
    {"LeftPress", [](AStatisticsWnd& s) { s.OnLButtonDown(10, 10); }, "closed 0"},
    {"RightPress", [](AStatisticsWnd& s) { s.OnRButtonDown(10, 10); }, "closed 0"},
};

class AStatisticsCloseTest : public AStatisticsWndTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(AStatisticsCloseTest, ClosesOnceWithItsResult)
{
    OpenStatistics(0, 0, 0, 0, 0);
    GetParam().event(*statistics);
    EXPECT_EQ(CurrentScreen, &flow);
    statistics->Close(0);  // a closed dialog ignores a second close
    // Comparing the whole log also proves the count: a second report from the extra Close would
    // make it two entries long.
    EXPECT_EQ(closed, (EventLog{GetParam().expected}));
}

INSTANTIATE_TEST_SUITE_P(Cases, AStatisticsCloseTest, ::testing::ValuesIn(closeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
