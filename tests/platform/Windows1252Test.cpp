#include "platform/Windows1252.h"

#include <gtest/gtest.h>

namespace ZORBLAT2_TEST_FILE {

namespace {

struct Case {
    const char* utf8;
    const char* code;
};

TEST(Windows1252Test, FromUtf8)
{
    const Case cases[] = {
        {"plain ASCII", "plain ASCII"},
        {"\xC3\xA9\xC3\xBF\xC2\xA0", "\xE9\xFF\xA0"},      // Latin-1 range as it is
        {"\xE2\x82\xAC\xC5\xB8\xE2\x84\xA2", "\x80\x9F\x99"},  // euro, Y diaeresis, trade mark
        {"\xE6\x97\xA5\xF0\x9F\x98\x80", "??"},             // no code: one '?' per character
        {"\xC2\x81", "?"},                                   // U+0081 is unassigned here
        {"a\xFF" "b\xC3", "a?b?"},                           // stray and truncated bytes
        {"\xC0\xAF", "?"},                                   // overlong form
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Windows1252FromUtf8(c.utf8), c.code) << c.utf8;
    }
}

TEST(Windows1252Test, EveryAssignedCodeRoundTrips)
{
    for (int code = 1; code < 256; ++code) {
        const std::string one(1, static_cast<char>(code));
        const bool unassigned = code == 0x81 || code == 0x8D || code == 0x8F || code == 0x90 || code == 0x9D;
        EXPECT_EQ(Windows1252FromUtf8(Utf8FromWindows1252(one)), unassigned ? "?" : one) << code;
    }
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
