#include "engine/base/Random.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace ZORBLAT2_TEST_FILE {

namespace {

TEST(Random, SequenceFromStateOne)
{
    Random::SetState(1);
    const int expected[] = {346, 130, 10982, 1090, 11656, 7117};
    for (int value : expected)
        EXPECT_EQ(Random::Next(), value);
}

TEST(Random, DrawIsBits16To30OfTheNewState)
{
    // The next state is 0xFEA5B1CC: bit 31 is set and must not show.
    Random::SetState(0xFFFFFFFFu);
    EXPECT_EQ(Random::Next(), 32421);
    EXPECT_EQ(Random::State(), 0xFEA5B1CCu);
}

TEST(Random, SeedDiscardsOneDraw)
{
    Random::Seed(1);
    EXPECT_EQ(Random::State(), 22695478u);
    EXPECT_EQ(Random::Next(), 130);
}

TEST(Random, StateRestoresTheSequence)
{
    Random::Seed(12345);
    uint32_t saved = Random::State();
    int first = Random::Next();
    int second = Random::Next();
    Random::SetState(saved);
    EXPECT_EQ(Random::Next(), first);
    EXPECT_EQ(Random::Next(), second);
}

TEST(RandomDeathTest, StartsAtOneInAFreshProcess)
{
    // The child re-runs the binary, so nothing else has drawn before.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(Random::State() == 1 && Random::Next() == 346 ? 0 : 1),
                testing::ExitedWithCode(0), "");
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
