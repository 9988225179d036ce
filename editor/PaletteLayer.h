#pragma once

#include <cstdint>

// The editor's three palettes; the active one's selected code is painted.
enum class PaletteLayer : uint8_t {
    Landscape = 0,
    Goodies = 1,
    Enemies = 2,
};
