/*
 * Checks the one accepted form of a level path, a set's directory, "lev", four digits and ".cfg",
 * 18 characters in all, and the conversion between a level number and that path.
 */
#include "game/LevelPath.h"

#include <gtest/gtest.h>

#include <string>

namespace ZORBLAT2_TEST_FILE {

namespace {

TEST(LevelPathTest, OnlyALevelFileOfOneOfTheTwoSetsIsAccepted)
{
    // Several refused paths are also 18 characters long, so length alone cannot decide. The
    // explicit size keeps the null byte that ends one of them.
    const struct {
        std::string path;
        bool accepted;
    } cases[] = {
        {"levels/lev0000.cfg", true},
        {"custom/lev9999.cfg", true},
        {"levels/lev0003.cfg", true},
        {"", false},
        {"levels", false},
        {"levels/lev000.cfg", false},
        {"levels/lev00000.cfg", false},
        {"levels/lev00a0.cfg", false},
        {"levels/lev-001.cfg", false},
        {"levels/lev0000.cfgx", false},
        {"levels/lev0000.txt", false},
        {"LEVELS/lev0000.cfg", false},
        {"demo00/lev0000.cfg", false},
        {"../evs/lev0000.cfg", false},
        {"/levels/ev0000.cfg", false},
        {"custom/lev0000.cf/", false},
        {std::string("levels/lev0000.cf\0", 18), false},
        {"/etc/passwd", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsLevelSetPath(c.path), c.accepted) << c.path;
}

// Both directory names have six letters, so the digits start at index 10 in either set. Failure is
// -1 because 0 is a real level number.
TEST(LevelPathTest, TheNumberStandsAtCharactersTenToThirteen)
{
    EXPECT_EQ(LevelPathOf("levels", 3), "levels/lev0003.cfg");
    EXPECT_EQ(LevelPathOf("custom", 1234), "custom/lev1234.cfg");
    EXPECT_EQ(LevelNumberOf("custom/lev1234.cfg"), 1234);
    EXPECT_EQ(LevelNumberOf("levels/lev0000.cfg"), 0);
    EXPECT_EQ(LevelNumberOf("levels/lev12"), -1);
    EXPECT_EQ(LevelNumberOf("levels/levx123.cfg"), -1);
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
