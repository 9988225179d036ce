#include "platform/PlatformClock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>

#include "tests/support/ScriptedClock.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

TEST(PlatformWallClock, ReadsTheTimeOfDayEvenUnderAScriptedClock)
{
    ScriptedClock scripted{5};
    const auto before = static_cast<uint32_t>(static_cast<uint64_t>(std::time(nullptr)) * 1000u);
    const uint32_t wall = PlatformWallClockMs();
    // Within two seconds after the second it was read in (unsigned: wraps).
    EXPECT_LT(wall - before, 2000u);
    EXPECT_EQ(PlatformTimeMs(), 5u);
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
