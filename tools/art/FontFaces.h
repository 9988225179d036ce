#pragma once

#include <cairo.h>

// The typefaces the art is lettered in: Liberation Sans, looked up through
// fontconfig by family and style and loaded from its file, so a desktop's
// font substitutions or rendering preferences never change the output.
// Faces are loaded once per process and live until it ends.
class FontFaces {
public:
    enum class Style { Regular, Bold };

    // Throws std::runtime_error when the font is not installed.
    static cairo_font_face_t* Get(Style style);

    // The rendering settings every drawing uses: grey antialiasing, no
    // hinting, so glyph shapes depend on the font file alone.
    static void Apply(cairo_t* cr, Style style, double pixelSize);
};
