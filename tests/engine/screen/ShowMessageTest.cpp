/*
 * Checks the text ShowMessage builds from a printf-style format by reading it back from stderr,
 * where it arrives with a newline added.
 */
#include "engine/screen/ShowMessage.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/PlatformMessageBox.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

TEST(ShowMessageTest, FormatsIntoTheBox)
{
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ShowMessage("Error: file %s not found!", "clp/but3.clp"), IDOK);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Error: file clp/but3.clp not found!\n");
}

TEST(ShowMessageTest, TextLongerThanTheBufferIsCut)
{
    const std::string tooLong(2000, 'x');
    ::testing::internal::CaptureStderr();
    ShowMessage("%s", tooLong.c_str());
    // The cut leaves 1023 of the 2000 characters, and the newline still follows.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), std::string(1023, 'x') + "\n");
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
