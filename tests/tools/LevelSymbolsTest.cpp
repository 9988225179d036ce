#include <gtest/gtest.h>

#include <set>

#include "game/CellCode.h"
#include "tools/levels/LevelSymbols.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// Every code a level file may hold has its own character in the text
// sources, and no other code has one.
TEST(LevelSymbolsTest, OneCharacterForEachCodeALevelHolds)
{
    std::set<char> used;
    for (int code = 0; code < CellCode::Count; ++code) {
        SCOPED_TRACE(CellCodeInfoOf(code)->name);
        const char symbol = LevelSymbols::SymbolOf(code);
        if (!CellCodeInfoOf(code)->inLevelFile) {
            EXPECT_EQ(symbol, '?');
            continue;
        }
        EXPECT_NE(symbol, '?');
        EXPECT_TRUE(used.insert(symbol).second) << "'" << symbol << "' twice";
        EXPECT_EQ(LevelSymbols::CodeOf(symbol), code);
    }
    for (char c : {'?', ' ', 'Z', '\t', '\0'})
        EXPECT_EQ(LevelSymbols::CodeOf(c), -1) << int(c);
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
