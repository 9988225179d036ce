/*
 * Checks OConfig, which keeps settings as value texts under dotted keys such as "a.b". A load
 * turns nested blocks into the map entries and lists the keys in keyOrder as they occur in the
 * text; the getters read the stored text when asked and report through error whether the key was
 * there. The setters write to entries alone, and saving rebuilds nested text from that map. Many
 * tests fill entries directly, so that a getter is tried without the parser.
 */
#include "engine/config/OConfig.h"

#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/AtomicFile.h"
#include "tests/support/ScratchDir.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

using Entries = std::map<std::string, std::string>;
using Keys = std::vector<std::string>;

// One text with what a load must leave behind. The result is both the return value and the error
// flag, and entries also lists what was read before a fault, since that is kept.
struct ParseCase {
    std::string text;
    int result;
    Entries entries;
    Keys keyOrder;
};

TEST(OConfigParse, Texts)
{
    // In the second text "x" opens a block, so y is stored as "x.y"; "z" opens another inside it,
    // which gives "x.z.w". In the text that begins with "x.y = {", the first brace closes only y,
    // so b becomes "x.b", and the second brace closes x.
    const ParseCase cases[] = {
        {"a = 1\nb = 2\n", 0, {{"a", "1"}, {"b", "2"}}, {"a", "b"}},
        {"x = { y = 1 z = { w = 7 } }\n", 0, {{"x.y", "1"}, {"x.z.w", "7"}}, {"x.y", "x.z.w"}},
        {"a.b = 1\na = {\n\tc=2\n}\n", 0, {{"a.b", "1"}, {"a.c", "2"}}, {"a.b", "a.c"}},
        // The last duplicate wins; every occurrence is listed.
        {"a = 1 a = 2\n", 0, {{"a", "2"}}, {"a", "a"}},
        // Value forms are stored as written.
        {"n = 0x1F\nd = -3.5\nl = [1, 2,\n 3]\ns = \"a b\"\n", 0,
         {{"n", "0x1F"}, {"d", "-3.5"}, {"l", "[1, 2,\n 3]"}, {"s", "\"a b\""}}, {"n", "d", "l", "s"}},
        {"b = { [1 2]  [3 4] }\n", 0, {{"b", "{[1 2][3 4]}"}}, {"b"}},
        {"b = { [1] // ]\n [2]junk[3} ] }\n", 0, {{"b", "{[1][2][3} ]}"}}, {"b"}},
        {"q = \"a\\\"b\\\\\" r = 1\n", 0, {{"q", "\"a\\\"b\\\\\""}, {"r", "1"}}, {"q", "r"}},
        // Comments and blanks.
        {"// note\na = 5 // five\n", 0, {{"a", "5"}}, {"a"}},
        {"", 0, {}, {}},
        {"   \n", 0, {}, {}},
        {"\t// only a comment", 0, {}, {}},
        // The final-newline rule: a key or a "}" may not end the text.
        {"a = 1 b", 1, {{"a", "1"}}, {"a"}},
        {"a = { b = 1 }", 1, {{"a.b", "1"}}, {"a.b"}},
        {"a = { b = 1 }\n", 0, {{"a.b", "1"}}, {"a.b"}},
        {"a = 1", 0, {{"a", "1"}}, {"a"}},
        {"a = { b = 1\n", 0, {{"a.b", "1"}}, {"a.b"}},
        // A bracketed or quoted value cut off by the end still closes.
        {"a = [1,2", 0, {{"a", "[1,2]"}}, {"a"}},
        {"s = \"ab", 0, {{"s", "\"ab\""}}, {"s"}},
        // Faults.
        {"}\n", 1, {}, {}},
        {"a = 1 }\n", 1, {{"a", "1"}}, {"a"}},
        {"a 1\n", 1, {}, {}},
        {"a =", 1, {}, {}},
        // The skip never passes the last character: an empty value before it.
        {"a =\n", 0, {{"a", ""}}, {"a"}},
        {"b = { [1 2] }", 1, {}, {}},
        // «a}» is an ordinary key; a block named «x.y» closes one component.
        {"a} = 1\n", 0, {{"a}", "1"}}, {"a}"}},
        {"x.y = { a = 1 } b = 2 }\n", 0, {{"x.y.a", "1"}, {"x.b", "2"}}, {"x.y.a", "x.b"}},
        {"k = v}\n", 1, {{"k", "v"}}, {"k"}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE("text: " + c.text);
        OConfig config;
        EXPECT_EQ(config.LoadFromText(c.text.c_str()), c.result);
        EXPECT_EQ(config.error, c.result);
        EXPECT_EQ(config.entries, c.entries);
        // Compared separately because entries is sorted and holds a key once, so it can show
        // neither text order nor duplicates.
        EXPECT_EQ(config.keyOrder, c.keyOrder);
    }
}

// A parse accepts blocks left open at the end; a reader of a text that must
// be whole (the options file) asks whether every block was closed.
TEST(OConfigParse, WholeOnlyWhenItSucceedsAndClosesEveryBlock)
{
    // Whole means no fault and no block left open. "a = { b = { c = 1 }" closes one block of two,
    // and "x.y = { a = 1 }" opens two levels and closes one. The last text has no fault in its
    // blocks but ends in a brace without a newline, which is a fault of its own.
    const std::pair<const char*, bool> cases[] = {
        {"a = { b = 1 }\n", true},
        {"a = 1\n", true},
        {"", true},
        {"a = { b = 1\n", false},
        {"a = { b = { c = 1 }\n", false},
        {"x.y = { a = 1 }\n", false},  // closes only «y»
        {"}\n", false},
        {"a = { b = 1 }", false},
    };
    for (const auto& [text, whole] : cases) {
        SCOPED_TRACE(text);
        OConfig config;
        // The result is not looked at, since ParsedWhole has to give the whole answer by itself.
        config.LoadFromText(text);
        EXPECT_EQ(config.ParsedWhole(), whole);
    }
}

TEST(OConfigParse, EndlessNestingFailsInsteadOfFillingMemory)
{
    // A key path may be as long as maxKeyLength, not longer: nesting blocks
    // without end would store the growing path with every leaf.
    const std::string name(OConfig::maxKeyLength - 2, 'k');
    OConfig fits;
    EXPECT_EQ(fits.LoadFromText(("a = { " + name + " = 1 }\n").c_str()), 0);
    EXPECT_EQ(fits.GetInt(("a." + name).c_str(), 0), 1);

    OConfig deep;
    std::string text;
    // Each block adds three characters, "ab.", so without a limit the key at the bottom would have
    // 6001.
    for (int i = 0; i < 2000; ++i)
        text += "ab = {\n";
    text += "x = 1\n";
    EXPECT_EQ(deep.LoadFromText(text.c_str()), 1);
    EXPECT_EQ(deep.error, 1);
    // Whatever was stored before the failure must keep to the limit as well.
    for (const auto& [key, value] : deep.entries)
        EXPECT_LE(key.size(), OConfig::maxKeyLength);
}

TEST(OConfigParse, ParseAddsAndLoadReplaces)
{
    OConfig config;
    ASSERT_EQ(config.LoadFromText("a = 1\n"), 0);
    // Parse works on the text member and adds to what is there, whereas the LoadFrom calls empty
    // the entries and the key order first.
    config.text = "b = 2\n";
    ASSERT_EQ(config.Parse(), 0);
    EXPECT_EQ(config.entries, (Entries{{"a", "1"}, {"b", "2"}}));
    ASSERT_EQ(config.LoadFromString("c = 3\n"), 0);
    EXPECT_EQ(config.entries, (Entries{{"c", "3"}}));
    EXPECT_EQ(config.keyOrder, Keys{"c"});
}

TEST(OConfigGet, Int)
{
    struct IntCase {
        const char* value;
        int expected;
    };
    // A key that exists but has no number, like "abc", gives 0 and not the default. "0x" or "0xZ"
    // gives the default, 99. Decimal values out of range stop at INT_MAX or INT_MIN, while
    // "0xFFFFFFFF" becomes -1. Without the prefix "1F" is read as decimal and ends at the F.
    const IntCase cases[] = {
        {"12", 12}, {"  -7x", -7}, {"+3", 3}, {"abc", 0}, {"", 0},
        {"0x1F", 31}, {"0x1f", 31}, {"1F", 1}, {"0x", 99}, {"0xZ", 99},
        {"0xFFFFFF", 0xFFFFFF}, {"0xFFFFFFFF", -1}, {"0x1FFFFFFFF", -1},
        // After the "0x" the text is read as "%x" reads it: blanks, a sign
        // and one more "0x" may come first.
        {"0x-1", -1}, {"0x+1F", 31}, {"0x-FFFFFFFF", 1}, {"0x 5", 5}, {"0x0x5", 5}, {"0x0X5", 5},
        {"0x0xZ", 0}, {"0x-", 99}, {"0xx5", 99},
        {"2147483647", INT_MAX}, {"2147483648", INT_MAX}, {"99999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN}, {"-99999999999999999999", INT_MIN},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.value);
        OConfig config;
        config.entries["k"] = c.value;
        // Raised beforehand to show that the getter clears it. It stays 0 even where 99 comes
        // back, so the flag tells a missing key and not an unreadable value.
        config.error = 1;
        EXPECT_EQ(config.GetInt("k", 99), c.expected);
        EXPECT_EQ(config.error, 0);
    }
}

TEST(OConfigGet, MissingKeySetsErrorAndGivesDefault)
{
    OConfig config;
    config.LoadFromText("s = \"x\"\n");
    // Starts at 5 so that the 0 written for a missing key can be seen.
    int count = 5;
    EXPECT_EQ(config.GetInt("nope", 7), 7);
    EXPECT_EQ(config.error, 1);
    // The flag speaks of the last getter only: a key that is found clears what the lookup before
    // it had set.
    EXPECT_EQ(config.GetString("s", "d"), "x");
    EXPECT_EQ(config.error, 0);
    EXPECT_EQ(config.GetDouble("nope", 2.5), 2.5);
    EXPECT_EQ(config.error, 1);
    EXPECT_EQ(config.GetString("nope", "d"), "d");
    EXPECT_EQ(config.GetIntList("nope", &count, ','), nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(config.error, 1);
    count = 5;
    EXPECT_EQ(config.GetDoubleList("nope", &count, ' '), nullptr);
    EXPECT_EQ(count, 0);
}

TEST(OConfigGet, Double)
{
    // As with GetInt, a text without a number gives 0 and not the default, and reading stops at
    // the first character that does not fit.
    const std::pair<const char*, double> cases[] = {
        {"3.5", 3.5}, {" -2.25e1", -22.5}, {"7", 7.0}, {"abc", 0.0}, {"1.5x", 1.5}};
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value);
        OConfig config;
        config.entries["k"] = value;
        EXPECT_EQ(config.GetDouble("k", 99.0), expected);
    }
}

TEST(OConfigGet, Lists)
{
    struct ListCase {
        const char* value;
        char sep;
        std::vector<int> expected;
    };
    // Empty items are skipped, so "[,,4,,5,]" holds 4 and 5. A lone "]" is an empty list, the form
    // SetIntList writes for no items. Items are read as decimal only: "0x10" ends at the x and
    // gives 0, where GetInt would give 16.
    const ListCase cases[] = {
        {"[1, 2,3]", ',', {1, 2, 3}},
        {"[]", ',', {}},
        {"]", ',', {}},
        {"[,,4,,5,]", ',', {4, 5}},
        {"[1 2  3]", ' ', {1, 2, 3}},
        {"[-1,x,0x10]", ',', {-1, 0, 0}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.value);
        OConfig config;
        config.entries["k"] = c.value;
        int count = -1;
        // This form returns an array that the caller must free with delete[]; the overload without
        // a count returns a vector.
        int* array = config.GetIntList("k", &count, c.sep);
        EXPECT_EQ(std::vector<int>(array, array + count), c.expected);
        EXPECT_EQ(config.GetIntList("k", c.sep), c.expected);
        delete[] array;
    }

    OConfig config;
    // The two blanks in a row must not produce an extra item between -2 and 1000.
    config.entries["d"] = "[1.5 -2.000000  1e3]";
    int count = 0;
    double* doubles = config.GetDoubleList("d", &count, ' ');
    EXPECT_EQ(std::vector<double>(doubles, doubles + count), (std::vector<double>{1.5, -2.0, 1000.0}));
    delete[] doubles;
}

TEST(OConfigGet, StringUndoesEscapes)
{
    // The first and last characters are dropped whatever they are, so "bare" gives "ar" and a
    // single character gives an empty string. Escapes are undone from left to right, so an escaped
    // backslash followed by n stays a backslash and an n. An unknown escape, or a backslash at the
    // end, is kept. The length 7 is given because the text holds a NUL.
    const std::pair<std::string, std::string> cases[] = {
        {"\"plain\"", "plain"},
        {"\"a\\\"b\\\\\"", "a\"b\\"},
        {"\"t\\tn\\nz\\0!\"", std::string("t\tn\nz\0!", 7)},
        {"\"keep\\q\"", "keep\\q"},
        {"\"end\\\"", "end\\"},
        {"\"\\\\n\"", "\\n"},
        {"x", ""},
        {"bare", "ar"},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value);
        OConfig config;
        config.entries["k"] = value;
        EXPECT_EQ(config.GetString("k", "default"), expected);
    }
}

TEST(OConfigSet, StoredTexts)
{
    OConfig config;
    const int ints[] = {1, -2, 3};
    const double doubles[] = {1.5, 2.0};
    config.SetIntList("list", ints, 3, ',');
    config.SetIntList("blank", ints, 1, ' ');
    // With no items the text is "]" alone, which the list getters read back as empty.
    config.SetIntList("empty", ints, 0, ',');
    config.SetDoubleList("doubles", doubles, 2, ' ');
    // The length 11 takes in the NUL. Quote, backslash, tab, newline and NUL are escaped, and the
    // carriage return is stored raw.
    config.SetString("s", std::string("a\tb\"c\\d\ne\0\r", 11));
    config.SetInt("i", INT_MIN);
    // The third argument asks for lower-case hexadecimal without a prefix; -1 is written as its
    // 32-bit pattern.
    config.SetInt("hex", 255, true);
    config.SetInt("negativeHex", -1, true);
    EXPECT_EQ(config.entries, (Entries{
                                  {"list", "[1,-2,3]"},
                                  {"blank", "[1]"},
                                  {"empty", "]"},
                                  {"doubles", "[1.500000 2.000000]"},
                                  {"s", "\"a\\tb\\\"c\\\\d\\ne\\0\r\""},
                                  {"i", "-2147483648"},
                                  {"hex", "ff"},
                                  {"negativeHex", "ffffffff"},
                              }));
    // The setters do not list their keys, so keyOrder holds only keys that came from a text.
    EXPECT_TRUE(config.keyOrder.empty());
}

TEST(OConfigSet, SettersLeaveTheErrorFlag)
{
    OConfig config;
    // Raises the flag, which the setters below must leave alone even when one of them supplies the
    // missing key.
    config.GetInt("missing", 0);
    config.SetInt("missing", 1);
    config.SetString("other", "x");
    EXPECT_EQ(config.error, 1);
}

TEST(OConfigChildKeys, LeavesBelowAPrefixInTextOrder)
{
    OConfig config;
    ASSERT_EQ(config.LoadFromText("a = 1 a = 2\nb = { d = { e = 2 } c = 1 }\nb.f = 3\n"), 0);
    // Set and not parsed, so "g" does not turn up among the children of "b".
    config.SetInt("b.g", 4);
    // Only leaves directly below the prefix count. At the top that is "a", twice because it occurs
    // twice; "b" is a block and is left out.
    EXPECT_EQ(config.ChildKeys(""), (Keys{"a", "a"}));
    // "c" comes from the nested block and "f" from the dotted key, in text order. The block "d" is
    // skipped, and a dot at the end of the prefix makes no difference.
    EXPECT_EQ(config.ChildKeys("b"), (Keys{"c", "f"}));
    EXPECT_EQ(config.ChildKeys("b."), (Keys{"c", "f"}));
    EXPECT_EQ(config.ChildKeys("b.d"), Keys{"e"});
    EXPECT_EQ(config.ChildKeys("z"), Keys{});
}

TEST(OConfigWrite, NestedText)
{
    // The map is sorted, so keys with a common prefix stand together and their block is opened
    // once. From "a.b.d" to "a.e" only b is closed; from "a.e" to "f.g.h" a is closed and two
    // blocks are opened. Equal leaf names, as in "a.x.y" and "a.z.y", must still get separate
    // blocks.
    const std::pair<Entries, std::string> cases[] = {
        {{{"a.b", "1"}, {"a.c", "2"}, {"d", "[1,2]"}}, "a = {\n\tb=1\n\tc=2\n}\nd=[1,2]\n"},
        {{{"a.b", "1"}, {"c", "2"}}, "a = {\n\tb=1\n}\nc=2\n"},
        {{{"a.b.c", "1"}, {"a.b.d", "2"}, {"a.e", "3"}, {"f.g.h", "4"}},
         "a = {\n\tb = {\n\t\tc=1\n\t\td=2\n\t}\n\te=3\n}\nf = {\n\tg = {\n\t\th=4\n\t}\n}\n"},
        {{{"a.x.y", "1"}, {"a.z.y", "2"}}, "a = {\n\tx = {\n\t\ty=1\n\t}\n\tz = {\n\t\ty=2\n\t}\n}\n"},
        // Ascending byte order: upper case before lower, bytes above 0x7F last.
        {{{"\xc3\xa9", "3"}, {"a", "2"}, {"B", "1"}}, "B=1\na=2\n\xc3\xa9=3\n"},
        {{}, ""},
    };
    for (const auto& [entries, expected] : cases) {
        SCOPED_TRACE(expected);
        OConfig config;
        config.entries = entries;
        // Set beforehand to show that a save that works clears the flag.
        config.error = 1;
        EXPECT_EQ(config.SaveToText(), expected);
        EXPECT_EQ(config.error, 0);
        // The expected text is parsed again, which ties the writer's format to what the parser
        // accepts, the final newline included.
        OConfig back;
        EXPECT_EQ(back.LoadFromText(expected.c_str()), 0);
        EXPECT_EQ(back.entries, entries);
    }
}

TEST(OConfigWrite, TreeRoundTripsThroughTheWriterAndTheParser)
{
    // The saved game is a whole tree stored as one string inside another.
    OConfig inner;
    inner.SetInt("hero.lives", 3);
    inner.SetString("level", "levels/lev0003.cfg");
    const std::string innerText = inner.SaveToText();

    OConfig config;
    const int map[] = {0, 0, 0, 0, 1, 27, 0, 0, 0};
    const double times[] = {0.5, 1234.25, -1.0};
    config.SetIntList("level.map", map, 9, ',');
    config.SetInt("level.width", 3);
    // Braces, brackets, slashes and quotes inside a string must not open blocks, start comments or
    // end the value. The NUL is the 28th of the 31 characters, so the length has to be given.
    config.SetString("level.ownername", std::string("Bob \"the\" \\ {tab}\t[nl]\n// x\0end", 31));
    config.SetDoubleList("demo.times", times, 3, ' ');
    config.SetString("savedgame", innerText);
    config.SetInt("aggressiveness.000003_000007", 2);

    OConfig back;
    // Passing c_str() loses nothing here, because the NUL in the name is stored as an escape and
    // not as a raw byte.
    ASSERT_EQ(back.LoadFromText(config.SaveToText().c_str()), 0);
    EXPECT_EQ(back.entries, config.entries);
    EXPECT_EQ(back.GetIntList("level.map", ','), std::vector<int>(map, map + 9));
    EXPECT_EQ(back.GetString("level.ownername", ""), config.GetString("level.ownername", "x"));
    OConfig savedGame;
    // GetString takes away one level of quoting, which gives back the inner text with its own
    // quotes and newlines, ready to be parsed.
    ASSERT_EQ(savedGame.LoadFromText(back.GetString("savedgame", "").c_str()), 0);
    EXPECT_EQ(savedGame.entries, inner.entries);
}

class OConfigFileTest : public testing::Test {
protected:
    ScratchDir dir;
    // The hook is global, and TearDown runs even after a failed ASSERT, so a hook left in place
    // cannot make the saves of later tests fail.
    void TearDown() override { AtomicFile::SetBeforeRenameHook(nullptr); }
};

TEST_F(OConfigFileTest, LoadReportsMissingFilesAndParseFaults)
{
    OConfig config;
    config.LoadFromText("old = 1\n");
    // The old entries go even though there is no file to replace them.
    EXPECT_EQ(config.LoadFromFile(dir.File("missing").c_str()), 1);
    EXPECT_EQ(config.error, 1);
    EXPECT_TRUE(config.entries.empty());

    dir.Write("bad.cfg", "a = 1\n}\n");
    EXPECT_EQ(config.LoadFromFile(dir.File("bad.cfg").c_str()), 1);
    EXPECT_EQ(config.error, 1);
    // What stood before the stray brace is kept, as with LoadFromText.
    EXPECT_EQ(config.entries, (Entries{{"a", "1"}}));

    // NUL bytes are read and count as blanks.
    dir.Write("nul.cfg", std::string("a = 1\0b = 2\n", 12));
    EXPECT_EQ(config.LoadFromFile(dir.File("nul.cfg").c_str()), 0);
    EXPECT_EQ(config.entries, (Entries{{"a", "1"}, {"b", "2"}}));

    // A directory can be named but not read as a file, and counts as a failure too.
    EXPECT_EQ(config.LoadFromFile(dir.Path().c_str()), 1);
    EXPECT_EQ(config.error, 1);
}

TEST_F(OConfigFileTest, SaveAndLoadRoundTrip)
{
    OConfig config;
    config.SetInt("Game.Options.Sound", 1);
    config.SetString("Game.Options.PlayerName", "Zed");
    ASSERT_EQ(config.SaveToFile(dir.File("o.cfg").c_str()), 0);
    // PlayerName stands before Sound although it was set later, since the order is that of the
    // sorted keys.
    EXPECT_EQ(dir.Read("o.cfg"), "Game = {\n\tOptions = {\n\t\tPlayerName=\"Zed\"\n\t\tSound=1\n\t}\n}\n");
    OConfig back;
    ASSERT_EQ(back.LoadFromFile(dir.File("o.cfg").c_str()), 0);
    EXPECT_EQ(back.entries, config.entries);

    // No entries give an empty file, and an empty file loads without an error.
    OConfig empty;
    ASSERT_EQ(empty.SaveToFile(dir.File("e.cfg").c_str()), 0);
    EXPECT_EQ(dir.Read("e.cfg"), "");
    EXPECT_EQ(back.LoadFromFile(dir.File("e.cfg").c_str()), 0);
    EXPECT_TRUE(back.entries.empty());
}

TEST_F(OConfigFileTest, InterruptedSaveLeavesTheOldFile)
{
    dir.Write("o.cfg", "a=1\n");
    OConfig config;
    config.SetInt("a", 2);
    // Returning false stops the save after the new content is written but before it takes the old
    // file's name, as a crash at that point would.
    AtomicFile::SetBeforeRenameHook([](const char*) { return false; });
    EXPECT_EQ(config.SaveToFile(dir.File("o.cfg").c_str()), 1);
    EXPECT_EQ(config.error, 1);
    AtomicFile::SetBeforeRenameHook(nullptr);
    EXPECT_EQ(dir.Read("o.cfg"), "a=1\n");
    // The old file is the only one in the directory, so the unfinished new one was removed.
    EXPECT_EQ(dir.List(), Keys{"o.cfg"});
    // The directory "no" does not exist, so the new file cannot even be created.
    EXPECT_EQ(config.SaveToFile(dir.File("no/dir.cfg").c_str()), 1);
}

// A locale whose decimal point is a comma, built for the test with
// localedef; the previous numeric locale comes back at the end.
class CommaLocale {
public:
    explicit CommaLocale(const ScratchDir& dir)
    {
        dir.Write("comma.def", "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\ngrouping 3;3\nEND LC_NUMERIC\n");
        std::string command = "localedef -c -f UTF-8 -i '" + dir.File("comma.def") + "' '" +
                              dir.File("comma.UTF-8") + "' >/dev/null 2>&1";
        // The exit status is not looked at: if localedef is missing or fails, setlocale finds no
        // such locale and active stays false.
        std::system(command.c_str());
        // With a null name setlocale only asks for the current locale. Its string may be
        // overwritten by a later call, so it is copied before the locale is changed.
        const char* current = std::setlocale(LC_NUMERIC, nullptr);
        previous = current ? current : "C";
        ::setenv("LOCPATH", dir.Path().c_str(), 1);
        // LOCPATH has to be set by now, because that is where the C library looks for the locale
        // that was just built.
        active = std::setlocale(LC_NUMERIC, "comma.UTF-8") != nullptr;
    }
    // The locale belongs to the whole process, so leaving it changed would affect the number
    // formatting of other tests.
    ~CommaLocale()
    {
        std::setlocale(LC_NUMERIC, previous.c_str());
        ::unsetenv("LOCPATH");
    }
    bool active = false;

private:
    std::string previous;
};

TEST(OConfigLocale, DecimalCommaChangesNoText)
{
    // Declared before the locale object, so it is destroyed after it and the locale files are
    // there for as long as the locale is in use.
    ScratchDir dir;
    CommaLocale comma(dir);
    char probe[16];
    // Makes sure that the C library really prints a comma now; otherwise the checks below would
    // pass without testing anything.
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    if (!comma.active || std::string(probe) != "1,5")
        GTEST_SKIP() << "no decimal-comma locale could be built here";

    OConfig config;
    const double values[] = {1.5, -0.25};
    config.SetDoubleList("d", values, 2, ' ');
    // The stored text keeps the decimal point, so a file saved under one locale can be read under
    // another.
    EXPECT_EQ(config.entries["d"], "[1.500000 -0.250000]");
    EXPECT_EQ(config.GetDoubleList("d", ' '), (std::vector<double>{1.5, -0.25}));
    ASSERT_EQ(config.LoadFromText("x = 2.5\n"), 0);
    // A reader that followed the locale would stop at the point and return 2.
    EXPECT_EQ(config.GetDouble("x", 0.0), 2.5);
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
