/*
 * Checks that BreakIntoLines wraps text at a given width without losing words. The first test
 * compares exact results on short texts, the second checks the general rules on a long generated
 * one.
 */
#include "platform/MessageLines.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace ZORBLAT2_TEST_FILE {

namespace {

TEST(MessageLines, BreakBetweenWordsAndKeepEveryWord)
{
    // Line breaks in the text stay, even doubled or at the end, while the spaces at a new break
    // go. A word longer than the width is cut every 10 characters, and its rest shares a line with
    // the next word, as in "d here".
    struct Case {
        const char* text;
        const char* lines;  // at 10 characters a line
    } cases[] = {
        {"", ""},
        {"Short one.", "Short one."},
        {"The level could not be saved.", "The level\ncould not\nbe saved."},
        {"one two three four", "one two\nthree four"},
        {"Two lines\nstay two", "Two lines\nstay two"},
        {"A broken\n\nparagraph of text", "A broken\n\nparagraph\nof text"},
        {"Spaces     between    words", "Spaces\nbetween\nwords"},
        {"averyveryverylongword here", "averyveryv\nerylongwor\nd here"},
        {"0123456789 exactly ten", "0123456789\nexactly\nten"},
        {"ends in a break\n", "ends in a\nbreak\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BreakIntoLines(c.text, 10), c.lines) << c.text;
}

// A message of any length: no line longer than asked, the words in order.
TEST(MessageLines, NoLineIsLongerThanAsked)
{
    std::string text;
    // Words are 1 to 13 letters long, so none has to be cut at 72; every seventh is followed by
    // two spaces.
    for (int i = 0; i < 300; ++i)
        text += std::string(static_cast<size_t>(1 + i % 13), static_cast<char>('a' + i % 26)) + (i % 7 ? " " : "  ");
    const std::string broken = BreakIntoLines(text, 72);
    std::istringstream lines(broken);
    std::string line;
    // Both sides are rebuilt with single spaces, so spaces lost at the breaks make no difference.
    std::string words;
    while (std::getline(lines, line)) {
        EXPECT_LE(line.size(), 72u);
        EXPECT_FALSE(line.empty());
        std::istringstream inLine(line);
        std::string word;
        while (inLine >> word)
            words += word + " ";
    }
    std::istringstream original(text);
    std::string expected;
    std::string word;
    while (original >> word)
        expected += word + " ";
    EXPECT_EQ(words, expected);
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
