/*
 * Checks the main configuration that the producer builds, read back the way a stored file is. For
 * each test the fixture produces the data, writes zb2.cfg to a scratch folder, deciphers it and
 * parses the text into the config that most tests then query. The tests cover the key, the value
 * ranges, the rounding of speeds, the theme tile lists and the palettes. List lengths are asserted
 * before any indexing, since the list helpers report a missing key but still return.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/datafile/EncryptedFile.h"
#include "engine/datafile/FileKeys.h"
#include "engine/config/OConfig.h"
#include "tests/support/ScratchDir.h"
#include "tools/core/DataSet.h"
#include "tools/core/Producers.h"
#include "tools/core/TileSetLayout.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

class MainConfigTest : public testing::Test {
protected:
    // A fatal assertion here keeps the test body from running, so no test queries a config that
    // failed to decipher or parse.
    void SetUp() override
    {
        DataSet set;
        ProduceMainConfig(set);
        dir.Write("zb2.cfg", set.Files().at("zb2.cfg"));
        std::string text;
        ASSERT_TRUE(ReadEncryptedFile(dir.File("zb2.cfg").c_str(), text, mainConfigKey));
        ASSERT_EQ(config.LoadFromString(text.c_str()), 0);
    }

    // Reads a space-separated list. The check is non-fatal because gtest's ASSERT macros need a
    // void function, so callers must check the size themselves.
    std::vector<int> Ints(const char* key)
    {
        std::vector<int> values = config.GetIntList(key, ' ');
        EXPECT_EQ(config.error, 0) << key << " is missing";
        return values;
    }
    std::vector<double> Doubles(const char* key)
    {
        std::vector<double> values = config.GetDoubleList(key, ' ');
        EXPECT_EQ(config.error, 0) << key << " is missing";
        return values;
    }

    ScratchDir dir;
    OConfig config;
};

// A wrong key must be reported as a failure and must leave the caller's string as it was, hence
// the preset text.
TEST_F(MainConfigTest, OnlyTheMainKeyDeciphersIt)
{
    for (const char* key : {levelFileKey, optionsFileKey, helpFileKey, clipFrameKey}) {
        std::string text = "unchanged";
        EXPECT_FALSE(ReadEncryptedFile(dir.File("zb2.cfg").c_str(), text, key)) << key;
        EXPECT_EQ(text, "unchanged");
    }
}

TEST_F(MainConfigTest, HoldsEveryKeyTheGameReads)
{
    // The second arguments are values that the checks reject, so a missing key falling back to
    // them fails.
    EXPECT_EQ(config.GetInt("demo", -1), 0);
    EXPECT_GT(config.GetInt("enemiesattime", 0), 0);
    EXPECT_GT(config.GetInt("pmgodperiod", 0), 0);
    const double heroSpeed = config.GetDouble("pmspd", 0);
    EXPECT_GT(heroSpeed, 0);
    // With a limit of 24 for the tripled speed, the plain speed can be at most 8.
    EXPECT_LE(3 * heroSpeed, 24) << "a speed-up must stay within half a cell per step";

    // Minimum and maximum of each pair, per monster type.
    const char* pairs[][2] = {{"bulletperiodmin", "bulletperiodmax"}, {"bulletrangemin", "bulletrangemax"},
                              {"bombperiodmin", "bombperiodmax"},     {"bombrangemin", "bombrangemax"},
                              {"bornperiodmin", "bornperiodmax"},     {"baserangemin", "baserangemax"}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair[0]);
        const std::vector<int> low = Ints(pair[0]);
        const std::vector<int> high = Ints(pair[1]);
        ASSERT_EQ(low.size(), 9u);
        ASSERT_EQ(high.size(), 9u);
        for (int k = 0; k < 9; ++k) {
            // A positive minimum that is no greater than its maximum makes the maximum positive
            // too.
            EXPECT_GT(low[k], 0) << "type " << k;
            EXPECT_LE(low[k], high[k]) << "type " << k;
        }
    }
    EXPECT_EQ(Ints("monsterhealth").size(), 9u);

    const std::vector<double> slow = Doubles("basespeedmin");
    const std::vector<double> fast = Doubles("basespeedmax");
    ASSERT_EQ(slow.size(), 9u);
    ASSERT_EQ(fast.size(), 9u);
    // Stops before type 8, whose speeds must be listed but are not held to the walking limits.
    for (int k = 0; k < 8; ++k) {
        EXPECT_GT(slow[k], 0) << "walking type " << k;
        EXPECT_LT(slow[k], heroSpeed) << "type " << k << " is not slower than the hero when calm";
        EXPECT_LE(slow[k], fast[k]) << "type " << k;
        EXPECT_LE(fast[k], heroSpeed) << "type " << k << " outruns the hero";
        EXPECT_LE(fast[k], 24) << "type " << k;
    }
}

// A monster's speed is min + (A - 1) x (1/3) x (max - min) for its
// aggressiveness A; a demo file keeps speeds with six decimals, so each one
// reached must read back exactly from them.
TEST_F(MainConfigTest, MonsterSpeedsSurviveSixDecimals)
{
    const std::vector<double> slow = Doubles("basespeedmin");
    const std::vector<double> fast = Doubles("basespeedmax");
    ASSERT_EQ(slow.size(), fast.size());
    for (size_t k = 0; k < slow.size(); ++k) {
        for (int aggressiveness = 1; aggressiveness <= 4; ++aggressiveness) {
            // For example, speeds 3 to 6 give 3, 4, 5 and 6, which survive "%f"; 3 to 4 would give
            // 3.333..., which does not.
            const double speed = slow[k] + (aggressiveness - 1) * (1.0 / 3) * (fast[k] - slow[k]);
            char written[64];
            std::snprintf(written, sizeof written, "%f", speed);
            EXPECT_EQ(std::strtod(written, nullptr), speed) << "type " << k << ", aggressiveness " << aggressiveness;
        }
    }
}

// Every list entry names a tile of both sets; the walls and the floor are
// each theme's own, everything else the code's own tile.
TEST_F(MainConfigTest, ThemeListsPointIntoBothTileSets)
{
    // Declared outside the theme loop, so a tile used for code 0, 1 or 4 in one theme cannot serve
    // for any of them in another.
    std::set<int> themed;
    for (const char* theme : TileSetLayout::kThemeNames) {
        SCOPED_TRACE(theme);
        const std::vector<int> clips = Ints((std::string(theme) + ".clips").c_str());
        ASSERT_EQ(clips.size(), 47u);
        for (int code = 0; code < 47; ++code) {
            EXPECT_GE(clips[code], 0);
            EXPECT_LT(clips[code], TileSetLayout::kEditorTiles);
            if (code == 0 || code == 1 || code == 4) {
                EXPECT_TRUE(themed.insert(clips[code]).second) << "code " << code << " shares tile " << clips[code];
            } else {
                EXPECT_EQ(clips[code], code);
            }
        }
    }
}

TEST_F(MainConfigTest, PalettesHoldCellCodesOfTheirKind)
{
    struct Palette {
        const char* key;
        // The largest number of entries allowed; a repeated code counts each time.
        size_t most;
        bool monsters;
    } palettes[] = {{"landscape", 9, false}, {"goodies", 47, false}, {"enemies", 9, true}};
    for (const Palette& palette : palettes) {
        SCOPED_TRACE(palette.key);
        const std::vector<int> codes = Ints(palette.key);
        EXPECT_FALSE(codes.empty());
        EXPECT_LE(codes.size(), palette.most);
        for (int code : codes) {
            // Codes 27 to 34 are eight monsters and 46 is the ninth, matching the nine entries of
            // the per-type lists.
            const bool monster = (code >= 27 && code <= 34) || code == 46;
            EXPECT_GE(code, 0);
            EXPECT_LT(code, 47);
            EXPECT_EQ(monster, palette.monsters) << code;
        }
    }
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
