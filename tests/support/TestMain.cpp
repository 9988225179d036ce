#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// Every test binary starts here: tests never reach a real display, a sound
// card, a message box that would wait for a click or the developer's own
// player files. A test that needs a real display or another audio driver sets
// it itself.
int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ZORBLAT2_NO_MESSAGE_BOX", "1", 1);
    setenv("ZORBLAT2_SOURCE_DIR", ZORBLAT2_SOURCE_DIR, 0);
    setenv("ZORBLAT2_BINARY_DIR", ZORBLAT2_BINARY_DIR, 0);
    // The player's data directory of this run, removed at the end.
    char home[] = "/tmp/zorblat2-test-home-XXXXXX";
    const bool ownHome = mkdtemp(home) != nullptr;
    if (ownHome)
        setenv("XDG_DATA_HOME", home, 1);
    testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    if (ownHome) {
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
    }
    return result;
}
