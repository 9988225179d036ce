#pragma once

#include <string>
#include <vector>

#include "tools/art/Raster.h"

// One frame of a sprite: its picture, where it sits and what the clip does
// when the frame's time is up (FrameAction: Advance 0, Stop 1, Expire 2).
struct SpriteFrame {
    Raster image;
    int frameAction = 0;
    int xOffset = 0;
    int yOffset = 0;
};
using SpriteSequence = std::vector<SpriteFrame>;

// Writes sprites as clip files: one sequence is the clip itself, more make
// a container with one child per sequence. Masked frames are keyed with the
// interface key colour (their clear pixels carry it), opaque frames carry
// no key. A picture used by several frames is stored once.
class SpriteClip {
public:
    static std::string Bytes(const std::vector<SpriteSequence>& sequences, bool sharedSurface = true);
    // The same, stored as enciphered JPEG pictures with their masks (large
    // pictures, whose raw pixels would weigh too much).
    static std::string JpegBytes(const std::vector<SpriteSequence>& sequences, int quality,
                                 bool sharedSurface = true);
    // A frame clip of two pictures of the given size on surfaces of their
    // own: the frame centred on black, then on white (the editor's tiles,
    // from which it makes its masked zoom tiles).
    static std::string BlackAndWhitePair(const Raster& frame, int width, int height);
    // The frame centred on a backdrop colour, without a mask.
    static Raster OnBackdrop(const Raster& frame, int width, int height, int backdrop);
};
