#include "platform/PlatformMessageBox.h"

#include <gtest/gtest.h>

#include <string>

namespace ZORBLAT2_TEST_FILE {

namespace {

struct ShownBox {
    std::string caption;
    std::string text;
    bool error = false;
    int count = 0;
};
ShownBox shown;

void RecordBox(const char* caption, const char* text, bool error)
{
    shown = {caption, text, error, shown.count + 1};
}

TEST(PlatformMessageBoxTest, TextGoesToStandardErrorFirst)
{
    struct Case {
        const char* text;
        const char* caption;
        const char* stderrText;
    } cases[] = {
        {"Can't create window", "Error", "Error: Can't create window\n"},
        {"Standard levels not found.\nPlease reinstall!", "", "Standard levels not found.\nPlease reinstall!\n"},
        {"caf\xE9", "", "caf\xC3\xA9\n"},  // 8-bit text reaches the terminal as UTF-8
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(PlatformMessageBox(c.text, c.caption, MB_OK), IDOK);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.stderrText);
    }
}

// The desktop does not wrap the box: a line of 72 characters stays whole,
// one of 73 breaks between words, counted in the text's own characters.
TEST(PlatformMessageBoxTest, TheBoxShowsTheTextInLinesOfAtMost72Characters)
{
    const std::string seventy = std::string(69, 'a') + "\xE9";  // e acute: one character, two bytes in the box
    const std::string seventyOne(71, 'b');
    SetMessageBoxShow(RecordBox);
    shown = {};
    ::testing::internal::CaptureStderr();
    PlatformMessageBox((seventy + " c " + seventyOne + " d").c_str(), "Error", MB_ICONERROR);
    ::testing::internal::GetCapturedStderr();
    SetMessageBoxShow(nullptr);

    EXPECT_EQ(shown.count, 1);
    EXPECT_EQ(shown.text, std::string(69, 'a') + "\xC3\xA9 c\n" + seventyOne + "\nd");
    EXPECT_EQ(shown.caption, "Error");
    EXPECT_TRUE(shown.error);
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
