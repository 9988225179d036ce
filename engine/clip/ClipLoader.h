#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/image/ImageLimits.h"

class ClipFileReader;
class OClip;

// Reads a clip file (engine/clip/ClipFileFormat.h) into a clip: the clip is
// cleared and reset, its images become OBitmaps (on one shared strip when
// the file asks for it) and its frames or sequences are built. On any
// failure the clip keeps the frames and sequences built so far, images not
// yet placed are deleted, and the result is false.
//
// Sizes in the file are outside input: images must be 1 .. 4096 on each
// side and hold at most 4 x 4096 x 4096 pixels together, a strip at most
// 4096 high and 4096 x 4096 pixels in all, every image must fit the strip,
// and no length may run past the end of the file.
//
// After the load the clip's sharedSurface (and its children's) is the strip
// when an image of the file lies on it, otherwise null. The strip belongs
// to its images and goes with the last of them.
//
// pixelBudget bounds the pixels a file costs: its strip's, or without a
// strip those of all its images together. Callers that load many files in a
// row (a fuzzer) may want it smaller.
class ClipLoader {
public:
    static bool Load(OClip* clip, ClipFileReader& in, int64_t pixelBudget = maxClipFilePixels);
    // The same from a block of memory (for callers that hold the bytes).
    static bool LoadFromMemory(OClip* clip, const void* data, size_t size, int64_t pixelBudget = maxClipFilePixels);
};
