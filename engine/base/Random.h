#pragma once

#include <cstdint>

// The one process-wide random sequence. Everything that needs chance draws
// from here, so that seeding it makes a run (a demo, a saved game) repeat.
namespace Random {

// Advances the state (x 22695477 + 1) and returns its bits 16..30: 0..32767.
int Next();

// Sets the state and throws away one draw.
void Seed(uint32_t seed);

// The raw state, to save and restore the sequence exactly. It starts at 1.
uint32_t State();
void SetState(uint32_t state);

}  // namespace Random
