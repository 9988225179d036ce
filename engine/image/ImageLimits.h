#pragma once

#include <cstdint>

// The largest side of a picture the engine decodes or reads from a clip
// file. Sizes come from outside files; this keeps every size product far
// from overflow and every allocation bounded.
inline constexpr int maxImageSide = 4096;

// The most pixels all the images of one clip file may hold together. A JPEG
// image of a few hundred bytes can ask for a whole 4096 x 4096 picture, so
// the file's size alone does not bound what it costs.
inline constexpr int64_t maxClipFilePixels = int64_t{4} * maxImageSide * maxImageSide;
