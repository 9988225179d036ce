/*
 * Pins how cell codes split into fixed and moving ones, how monster codes index the difficulty
 * table, and which spelling of a cell key reads back. The tests share no state and call free
 * functions directly.
 */
#include "game/CellCode.h"

#include <gtest/gtest.h>

namespace ZORBLAT2_TEST_FILE {

namespace {

TEST(CellCodeTest, FixedAndMovingCodesSplitTheTableAsTheMapSortsThem)
{
    // Count is included on purpose: it lies one past the table, so both predicates must answer for
    // a code without an entry.
    for (int code = -1; code <= CellCode::Count; ++code) {
        SCOPED_TRACE(code);
        const bool fixed = code == 0 || code == 2 || code == 4 || (code >= 8 && code <= 25) || (code >= 41 && code <= 43);
        EXPECT_EQ(IsFixedCellCode(code), fixed);
        EXPECT_EQ(IsMovingCellCode(code), code != CellCode::Floor && !fixed);
    }
    EXPECT_EQ(CellCodeInfoOf(CellCode::Count), nullptr);
    EXPECT_EQ(CellCodeInfoOf(CellCode::PassageMarker)->kind, CellKind::Marker);
}

TEST(CellCodeTest, MonstersIndexTheDifficultyTableAndTheNestIsLast)
{
    EXPECT_EQ(MonsterTypeIndex(CellCode::Monster1), 0);
    EXPECT_EQ(MonsterTypeIndex(CellCode::Monster8), 7);
    EXPECT_EQ(MonsterTypeIndex(CellCode::MonsterNest), 8);
    EXPECT_EQ(MonsterTypeIndex(CellCode::MonsterBullet), -1);
    EXPECT_EQ(MonsterTypeIndex(CellCode::Hero), -1);
}

TEST(CellCodeTest, CellKeysReadBackOnlyInTheirExactForm)
{
    EXPECT_EQ(CellKey(3, 7), "000003_000007");
    int column = -1, row = -1;
    ASSERT_TRUE(ParseCellKey("000150_000110", column, row));
    EXPECT_EQ(column, 150);
    EXPECT_EQ(row, 110);
    // Six digits, an underscore and six digits are required. "-00003_000007" has the right length,
    // so only a digit check refuses it.
    for (const char* bad : {"3_7", "000003-000007", "00000a_000007", "000003_0000070", "-00003_000007", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParseCellKey(bad, column, row));
    }
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
