#pragma once

#include <string>

#include "tools/art/Raster.h"

// Baseline JPEG encoding of a raster's colours (its mask is not part of a
// JPEG image). Deterministic for a given picture and quality.
class JpegEncoder {
public:
    // Throws std::runtime_error when libjpeg refuses the picture.
    static std::string Encode(const Raster& image, int quality);
};
