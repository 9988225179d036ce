/*
 * Runs PlatformDataHome under pairs of XDG_DATA_HOME and HOME values and compares the folder it
 * returns. EnvVar puts each pair in place and restores the surroundings afterwards.
 */
#include "platform/PlatformDataHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace ZORBLAT2_TEST_FILE {

namespace {

// Sets or clears one environment variable for the life of the object.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name(name)
    {
        // Copied into a string, since setenv may invalidate the pointer from getenv.
        if (const char* old = std::getenv(name))
            saved = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvVar()
    {
        if (saved)
            setenv(name, saved->c_str(), 1);
        else
            unsetenv(name);
    }

private:
    const char* name;
    // Empty means the variable was unset, which differs from set to "".
    std::optional<std::string> saved;
};

TEST(PlatformDataHomeTest, FollowsTheXdgDataHomeThenTheHomeFolder)
{
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // A relative path counts as unset: "data" falls back to HOME, and "home/ann" leaves no folder.
    const Case cases[] = {
        {"/data", "/home/ann", "/data/zorblat2"},
        {"", "/home/ann", "/home/ann/.local/share/zorblat2"},
        {nullptr, "/home/ann", "/home/ann/.local/share/zorblat2"},
        {"data", "/home/ann", "/home/ann/.local/share/zorblat2"},
        {"./data", nullptr, ""},
        {nullptr, "home/ann", ""},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EnvVar home("HOME", c.home);
        EXPECT_EQ(PlatformDataHome(), c.expected);
    }
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
