#include "platform/PlatformMessageBox.h"

#include <gtest/gtest.h>

namespace {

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

}  // namespace
