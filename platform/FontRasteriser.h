#pragma once

#include <cstddef>
#include <cstdint>

// A font as the rasteriser needs it. The face is resolved by name in any
// letter case ("Arial" is served by the metric-compatible Liberation Sans);
// bold and italic pick the family's own faces.
struct FontSpec {
    const char* faceName = "";
    int pointSize = 10;      // at 96 pixels per inch
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// A window of 24-bit blue-green-red pixels: pixel (c, r), r counted from the
// top, lies at topRow + r * rowStep + 3c. rowStep is negative for rows that
// are stored bottom-up.
struct PixelTarget {
    uint8_t* topRow = nullptr;
    ptrdiff_t rowStep = 0;
    int width = 0;
    int height = 0;
};

// Single-line text without kerning. The text's box is the sum of the glyphs'
// integer advances wide and the font's cell (ascender + descender) tall.
// Bytes are read as Windows-1252 characters. Fonts are opened once and kept,
// the most recently used few of them.
class FontRasteriser {
public:
    // Width and height of the text's box; false when no font can be opened
    // (the outputs are then left alone).
    static bool Measure(const FontSpec& font, const char* text, int* width, int* height);

    // Fills the box with the background colour at (x, y) (its top-left
    // corner), then blends the antialiased glyphs in the text colour over it
    // (colours 0xRRGGBB), clipped to the target. Underlined text gets the
    // font's underline across the box.
    static bool Draw(const FontSpec& font, const char* text, int x, int y,
        int textColour, int backgroundColour, const PixelTarget& target);

    // The pixel size of a point size: MulDiv(pointSize, 96, 72).
    static int PixelSize(int pointSize);

    // Fonts held open now (bounded whatever sizes a text asks for).
    static size_t OpenFonts();
};
