/*
 * Checks how score lines are read, ordered, cut down and written back. Text of four tab-separated
 * fields goes in through the load calls or AddRecord, lands in records, which is sorted by score
 * from the lowest up, and comes out of SaveToText best first. The limit for each name and mode
 * takes effect in the saved text and not in records, so some tests save, load the result into a
 * second table and compare.
 */
#include "game/TScoresTable.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace ZORBLAT2_TEST_FILE {

namespace {

struct Row {
    int score;
    std::string name;
    std::string mode;
};

// The records from the best down, as the dialogs walk them.
std::vector<Row> BestFirst(const TScoresTable& table)
{
    std::vector<Row> rows;
    // records runs from the lowest score up, so walking it backwards gives the best first; of
    // equal scores the one added last comes first.
    for (auto it = table.records.rbegin(); it != table.records.rend(); ++it) {
        rows.push_back({it->first, it->second.name, it->second.mode});
    }
    return rows;
}

// Has the form SaveToText writes, line end included, so it serves both as input and as expected
// output.
std::string Line(const std::string& date, const std::string& name, const std::string& mode, int score)
{
    return date + "\t" + name + "\t" + mode + "\t" + std::to_string(score) + "\n";
}

TEST(TScoresTable, TwoLinesLastWithoutNewline)
{
    TScoresTable table;
    table.LoadFromText("d1\tAnn\t0\t500\nd2\tBob\t0\t900");
    ASSERT_EQ(table.records.size(), 2u);
    EXPECT_EQ(table.SaveToText(), Line("d2", "Bob", "0", 900) + Line("d1", "Ann", "0", 500));
}

struct LoadCase {
    const char* what;
    std::string text;
    std::vector<int> scores;  // best first
};

TEST(TScoresTable, LoadFromTextLines)
{
    // A line with two or four tabs is skipped whole, and reading goes on with the next. Scores
    // outside int stop at its limits: -99999999999 becomes INT_MIN instead of wrapping.
    const LoadCase cases[] = {
        {"empty text", "", {}},
        {"two tabs skipped, next intact", "a\tb\t7\nd\tAnn\t0\t5\n", {5}},
        {"four tabs skipped, next intact", "a\tb\tc\td\t7\nd\tAnn\t0\t5\n", {5}},
        {"CR LF line ends", "d\tAnn\t0\t12\r\nd\tBob\t0\t30\r\n", {30, 12}},
        {"sign and blanks", "d\tA\t0\t  -42\n", {-42}},
        {"no digits gives 0", "d\tA\t0\tabc\n", {0}},
        {"score clamped high", "d\tA\t0\t99999999999999999999\n", {INT_MAX}},
        {"score clamped low", "d\tA\t0\t-99999999999\n", {INT_MIN}},
    };
    for (const LoadCase& c : cases) {
        TScoresTable table;
        table.LoadFromText(c.text);
        std::vector<int> got;
        for (const Row& r : BestFirst(table)) {
            got.push_back(r.score);
        }
        EXPECT_EQ(got, c.scores) << c.what;
    }
}

TEST(TScoresTable, CarriageReturnDroppedFromFields)
{
    TScoresTable table;
    table.LoadFromText("d\tAn\rn\t0\t1\n");
    ASSERT_EQ(table.records.size(), 1u);
    EXPECT_EQ(table.records.begin()->second.name, "Ann");
}

TEST(TScoresTable, AtMostTenLinesPerNameAndMode)
{
    TScoresTable table;
    // LoadFromText adds to what is there, so eleven calls leave eleven records of mode 0; the save
    // then drops the lowest, score 1.
    for (int score = 1; score <= 11; ++score) {
        table.LoadFromText(Line("d", "Ann", "0", score));
    }
    table.LoadFromText(Line("d", "Ann", "1", 3));  // another mode counts apart
    const std::string text = table.SaveToText();
    TScoresTable reloaded;
    reloaded.LoadFromText(text);
    std::vector<int> mode0;
    int mode1 = 0;
    for (const Row& r : BestFirst(reloaded)) {
        if (r.mode == "0") {
            mode0.push_back(r.score);
        } else {
            ++mode1;
        }
    }
    EXPECT_EQ(mode0, (std::vector<int>{11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    EXPECT_EQ(mode1, 1);
    // The table in memory keeps all of them until it is reloaded.
    EXPECT_EQ(table.records.size(), 12u);
    // A second save counts afresh.
    EXPECT_EQ(table.SaveToText(), text);
}

TEST(TScoresTable, EqualScoresReverseAfterReload)
{
    // Second was added later, so it is saved first; loading that text adds First last, and the
    // next save puts First on top again.
    TScoresTable table;
    table.AddRecord("d\tFirst\t0\t100");
    table.AddRecord("d\tSecond\t0\t100");
    const std::string once = table.SaveToText();
    EXPECT_EQ(once, Line("d", "Second", "0", 100) + Line("d", "First", "0", 100));

    TScoresTable reloaded;
    reloaded.LoadFromText(once);
    EXPECT_EQ(reloaded.SaveToText(), Line("d", "First", "0", 100) + Line("d", "Second", "0", 100));

    // Loaded as the text it is, it keeps its order, the last line without
    // its line end too.
    TScoresTable kept;
    kept.LoadFromSavedText(once + "d\tLow\t0\t5");
    EXPECT_EQ(kept.SaveToText(), once + Line("d", "Low", "0", 5));
}

TEST(TScoresTable, RemoveModeIsExact)
{
    TScoresTable table;
    table.AddRecord("d\tA\t0\t1");
    table.AddRecord("d\tB\t00\t2");
    table.AddRecord("d\tC\t1\t3");
    table.AddRecord("d\tD\t0\t4");
    // Modes are compared as whole text, not as numbers: "0" takes out A and D but leaves B, whose
    // mode is "00".
    table.RemoveMode("0");
    const std::vector<Row> rows = BestFirst(table);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "C");
    EXPECT_EQ(rows[1].name, "B");
    EXPECT_EQ(rows[1].mode, "00");
}

TEST(TScoresTable, AddRecordWhateverTheTabs)
{
    TScoresTable table;
    // Unlike a load, AddRecord keeps a line with too few tabs: the part after the single tab does
    // not become the name, and the score is 0.
    table.AddRecord("a\tb");
    ASSERT_EQ(table.records.size(), 1u);
    const auto& [score, rec] = *table.records.begin();
    EXPECT_EQ(score, 0);
    EXPECT_EQ(rec.date, "a");
    EXPECT_EQ(rec.name, "");
    EXPECT_EQ(rec.mode, "");

    table.AddRecord("d\tZed\t0\t250");
    EXPECT_EQ(table.records.rbegin()->first, 250);
    EXPECT_EQ(table.records.rbegin()->second.name, "Zed");
}

TEST(TScoresTable, ClearEmptiesRecordsAndCounts)
{
    TScoresTable table;
    table.AddRecord("d\tA\t0\t1");
    // The save comes first so that whatever it leaves in counts is there for Clear to empty.
    table.SaveToText();
    table.Clear();
    EXPECT_TRUE(table.records.empty());
    EXPECT_TRUE(table.counts.empty());
    EXPECT_EQ(table.SaveToText(), "");
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
