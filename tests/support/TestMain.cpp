#include <gtest/gtest.h>

#include <cstdlib>

// Every test binary starts here: tests never reach a real display, a sound
// card or a message box that would wait for a click. A test that needs a
// real display or another audio driver sets it itself.
int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ZORBLAT2_NO_MESSAGE_BOX", "1", 1);
    setenv("ZORBLAT2_SOURCE_DIR", ZORBLAT2_SOURCE_DIR, 0);
    setenv("ZORBLAT2_BINARY_DIR", ZORBLAT2_BINARY_DIR, 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
