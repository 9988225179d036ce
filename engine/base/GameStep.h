#pragma once

// The game advances in fixed steps of this many milliseconds, whatever time
// passed: the rules run once a step, every game timer drops by it, and a
// demo's ticks are steps of it.
inline constexpr int GameStepMs = 30;
