// Shared by every fuzz target: the environment of the tests and the seed
// mode that the build uses to write each target's corpus.
#include <cstdio>
#include <cstdlib>

#include "fuzz/SeedWriter.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // As under CTest: no display, no sound card, no blocking message box.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ZORBLAT2_NO_MESSAGE_BOX", "1", 0);

    if (const char* directory = std::getenv("ZORBLAT2_FUZZ_SEEDS")) {
        const char* data = std::getenv("ZORBLAT2_FUZZ_DATA");
        SeedWriter seeds(directory, data ? data : "");
        WriteSeeds(seeds);
        std::printf("%d seeds in %s\n", seeds.Count(), directory);
        std::exit(seeds.Failed() ? 1 : 0);
    }
    return 0;
}
