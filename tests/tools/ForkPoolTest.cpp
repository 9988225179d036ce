/*
 * Runs the same small jobs through ForkPool::Map and directly in the test, and compares the two.
 * One test covers order, worker counts, the untouched parent generator and an empty job list; the
 * other covers the error text a throwing job leaves.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/base/Random.h"
#include "tools/demos/ForkPool.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

struct Draws {
    int job;
    int first;
    int second;
};

// Each job draws from the one generator after seeding it: its result is the
// same however many children share the jobs, and the parent's generator is
// left alone.
TEST(ForkPoolTest, EachJobsResultInItsPlaceWhateverTheWorkers)
{
    auto work = [](int job) {
        Random::Seed(static_cast<uint32_t>(job));
        const int first = Random::Next();
        return Draws{job, first, Random::Next()};
    };
    // These direct calls run in the parent and move its generator, so it is seeded again before
    // its state is noted.
    std::vector<Draws> expected;
    for (int job = 0; job < 7; ++job)
        expected.push_back(work(job));
    Random::Seed(99);
    const uint32_t parentState = Random::State();
    // One worker, fewer workers than the 7 jobs, and more workers than jobs.
    for (int workers : {1, 3, 20}) {
        SCOPED_TRACE(workers);
        const std::vector<Draws> results = ForkPool::Map<Draws>(7, workers, work);
        // Must stop here on a mismatch, since the loop indexes both vectors by k.
        ASSERT_EQ(results.size(), expected.size());
        for (size_t k = 0; k < results.size(); ++k) {
            EXPECT_EQ(results[k].job, expected[k].job);
            EXPECT_EQ(results[k].first, expected[k].first);
            EXPECT_EQ(results[k].second, expected[k].second);
        }
        EXPECT_EQ(Random::State(), parentState);
    }
    EXPECT_TRUE(ForkPool::Map<Draws>(0, 4, work).empty());
}

TEST(ForkPoolTest, AJobThatThrowsFailsTheWhole)
{
    auto work = [](int job) {
        if (job == 5)
            throw std::runtime_error("no");
        return job;
    };
    try {
        ForkPool::Map<int>(8, 3, work);
        ADD_FAILURE() << "no throw";
    } catch (const std::runtime_error& fault) {
        EXPECT_STREQ(fault.what(), "job 5 failed: no");
    }
    EXPECT_GE(ForkPool::Cores(), 1);
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
