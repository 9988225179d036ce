#pragma once

#include <string>
#include <vector>

#include "tools/art/Raster.h"

// The keys of the help's key table drawn as key caps on a transparent strip
// of one width, so that the words after them start in one column. A cap is
// labelled with its text, except "left", "right", "up" and "down" (arrows)
// and "mouse" (a mouse with its right button lit); "+" stands between caps.
class KeyCaps {
public:
    static constexpr int kWidth = 190;
    static constexpr int kHeight = 30;

    // Masked, keyed with the interface key colour.
    static Raster Row(const std::vector<std::string>& caps);
};
