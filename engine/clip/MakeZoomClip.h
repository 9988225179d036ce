#pragma once

class OClip;

// A clip with one masked frame per size s = fromSize, fromSize + step, ...
// up to toSize, for the level editor's zoomed tiles. pair->frames[0] is the
// picture drawn on black, pair->frames[1] the same picture drawn on white
// (their fillColour is set to black and white). Each frame is the picture
// scaled to max(s, 8) with a one-pixel border, masked from the pair and
// centred in a toSize square by its offsets; all frames share one strip.
// A step below 1 gives the one size fromSize; no size at all (fromSize
// above toSize, or toSize above the largest picture) gives an empty clip.
// Null for a pair without two frames. The clip is the caller's.
OClip* MakeZoomClip(const OClip* pair, int fromSize, int toSize, int step);
