#pragma once

#include <cstdint>

// A small generator of its own for the art and the sounds (star fields,
// noise): each picture or sound seeds one, so the data set never depends on
// the order in which its parts are made, nor on the game's random sequence.
class SeededNoise {
public:
    explicit SeededNoise(uint32_t seed) : state(seed ? seed : 1) {}

    uint32_t NextBits()
    {
        // xorshift32
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // Uniform in [0, 1).
    double Unit() { return (NextBits() >> 8) * (1.0 / 16777216.0); }
    // Uniform in [lo, hi).
    double Between(double lo, double hi) { return lo + (hi - lo) * Unit(); }

private:
    uint32_t state;
};
