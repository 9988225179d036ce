#pragma once

// How the laser beam's clip, which stands at the strike, shows the beam
// back to the hero: one sequence per direction fired, as the rocket's (left,
// right, up, down), and in it one frame per reach in cells from the hero's
// cell to the struck one, frame reach - 1. A longer reach shows the longest
// beam: no room is wider.
namespace LaserBeamLook {

inline constexpr int Sequences = 4;
inline constexpr int MaxReach = 14;

inline int SequenceOf(bool horizontal, bool forward) { return (horizontal ? 0 : 2) + (forward ? 1 : 0); }
inline int FrameOf(int reach) { return (reach < 1 ? 1 : reach > MaxReach ? MaxReach : reach) - 1; }

}  // namespace LaserBeamLook
