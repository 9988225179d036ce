/*
 * Checks which main configurations count as playable: the difficulty lists need at least nine
 * entries, and the speeds of hero and monsters are bounded in both directions. The cases start
 * from the fixture's playable configuration and change a single key, so a refusal can only come
 * from that key.
 */
#include "game/MainConfigCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/config/OConfig.h"
#include "game/DifficultyTable.h"
#include "tests/support/PlayFieldFixture.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

void SetDoubles(OConfig& config, const char* key, std::vector<double> values)
{
    config.SetDoubleList(key, values.data(), static_cast<int>(values.size()), ' ');
}

TEST(MainConfigCheckTest, NeedsEveryDifficultyListWhole)
{
    OConfig whole;
    FillPlayMainConfig(whole);
    EXPECT_TRUE(IsPlayableMainConfig(whole));

    for (const DifficultyTable::List& list : DifficultyTable::Lists) {
        SCOPED_TRACE(list.key);
        OConfig missing;
        FillPlayMainConfig(missing);
        missing.entries.erase(list.key);
        EXPECT_FALSE(IsPlayableMainConfig(missing));

        OConfig shortList;
        FillPlayMainConfig(shortList);
        // Monster type indices run from 0 to 8, so eight entries leave the last type, the nest,
        // without a value.
        const std::vector<int> eight = {1, 1, 1, 1, 1, 1, 1, 1};
        shortList.SetIntList(list.key, eight.data(), 8, ' ');
        EXPECT_FALSE(IsPlayableMainConfig(shortList));

        OConfig longList;
        FillPlayMainConfig(longList);
        // A surplus entry is no reason to refuse: only the first nine are needed.
        const std::vector<int> ten = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
        longList.SetIntList(list.key, ten.data(), 10, ' ');
        EXPECT_TRUE(IsPlayableMainConfig(longList));
    }
}

// No mover may pass more than half a cell in one step, or it could skip
// the centre where it must turn or stop.
TEST(MainConfigCheckTest, RefusesSpeedsBeyondHalfACellPerStep)
{
    struct Case {
        const char* name;
        std::function<void(OConfig&)> change;
        bool playable;
    };
    // The limits are inclusive: 8 passes for the hero and 24 for a monster. The sign does not
    // matter, so -9 and -30 are refused too. "8.5" goes straight into the entries because SetInt
    // takes whole numbers, and a check that cut it down to 8 would wrongly accept it. The tenth
    // value, 99, belongs to no monster type and must be ignored.
    const Case cases[] = {
        {"HeroAtEight", [](OConfig& c) { c.SetInt("pmspd", 8); }, true},
        {"HeroAboveEight", [](OConfig& c) { c.entries["pmspd"] = "8.5"; }, false},
        {"HeroBackwardsTooFast", [](OConfig& c) { c.entries["pmspd"] = "-9"; }, false},
        {"MonsterAtTwentyFour", [](OConfig& c) { SetDoubles(c, "basespeedmax", {4, 3, 3, 3, 3.5, 3.5, 4, 24, 0}); },
         true},
        {"FastestMonsterTooFast",
         [](OConfig& c) { SetDoubles(c, "basespeedmax", {4, 3, 3, 3, 3.5, 3.5, 4, 24.5, 0}); }, false},
        {"SlowestMonsterTooFastBackwards",
         [](OConfig& c) { SetDoubles(c, "basespeedmin", {1, 1, 1, -30, 1.5, 1.5, 2, 1.5, 0}); }, false},
        {"OnlyTheNineEntriesCount",
         [](OConfig& c) { SetDoubles(c, "basespeedmin", {1, 1, 1, 1, 1.5, 1.5, 2, 1.5, 0, 99}); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OConfig config;
        FillPlayMainConfig(config);
        c.change(config);
        EXPECT_EQ(IsPlayableMainConfig(config), c.playable);
    }
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
