/*
 * Feeds presses with a time and a place to the rule and checks which of them complete a double
 * click. The rule remembers earlier presses, so each case starts with a new one and its presses
 * must go in order.
 */
#include "platform/DoubleClickRule.h"

#include <gtest/gtest.h>

#include <vector>

namespace ZORBLAT2_TEST_FILE {

namespace {

struct Press {
    uint32_t time;
    int x;
    int y;
};

struct Case {
    const char* name;
    std::vector<Press> presses;
    std::vector<bool> doubles;
};

TEST(DoubleClickRuleTest, SecondPressInTimeAndBoxIsADoubleClick)
{
    // The second press counts up to and including 500 ms, from two pixels left of or above the
    // first to one pixel right or below. A double click uses up its pair, so a third press starts
    // anew. Across the clock wrap, 0x00000010 - 0xFFFFFF00 is 0x110, or 272 ms.
    const Case cases[] = {
        {"QuickSecondPress", {{1000, 10, 10}, {1200, 10, 10}}, {false, true}},
        {"AtTheTimeLimit", {{1000, 10, 10}, {1500, 10, 10}}, {false, true}},
        {"PastTheTimeLimit", {{1000, 10, 10}, {1501, 10, 10}}, {false, false}},
        {"ThirdPressIsOrdinary", {{0, 5, 5}, {100, 5, 5}, {200, 5, 5}, {300, 5, 5}}, {false, true, false, true}},
        {"BoxIsFourPixelsLeftAndUp", {{0, 10, 10}, {100, 8, 8}}, {false, true}},
        {"BoxEndsTwoPixelsRight", {{0, 10, 10}, {100, 12, 10}}, {false, false}},
        {"BoxEndsTwoPixelsDown", {{0, 10, 10}, {100, 10, 12}}, {false, false}},
        {"InsideTheBoxRight", {{0, 10, 10}, {100, 11, 11}}, {false, true}},
        {"AcrossTheClockWrap", {{0xFFFFFF00u, 1, 1}, {0x00000010u, 1, 1}}, {false, true}},
        {"SlowPressStartsANewPair", {{0, 1, 1}, {600, 1, 1}, {700, 1, 1}}, {false, false, true}},
    };
    for (const Case& c : cases) {
        DoubleClickRule rule;
        std::vector<bool> got;
        for (const Press& p : c.presses) {
            got.push_back(rule.Press(p.time, p.x, p.y));
        }
        EXPECT_EQ(got, c.doubles) << c.name;
    }
}

TEST(DoubleClickRuleTest, AnotherButtonBetweenBreaksThePair)
{
    DoubleClickRule rule;
    EXPECT_FALSE(rule.Press(0, 1, 1));
    // Without this the press 100 ms later at the same place would complete the pair.
    rule.Reset();
    EXPECT_FALSE(rule.Press(100, 1, 1));
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
