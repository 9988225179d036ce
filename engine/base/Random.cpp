/*
 * Runs a linear congruential generator on one shared 32-bit state.
 */
#include "engine/base/Random.h"

namespace {
uint32_t state = 1;
}

namespace Random {

int Next()
{
    // Unsigned overflow wraps; from state 1 the first draw is 346.
    state = state * 22695477u + 1u;
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

void Seed(uint32_t seed)
{
    state = seed;
    Next();
}

uint32_t State()
{
    return state;
}

void SetState(uint32_t newState)
{
    state = newState;
}

}  // namespace Random
