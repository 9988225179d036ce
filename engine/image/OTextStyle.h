#pragma once

// Style bits of a text style (OTextStyle::bits is their OR).
struct TextStyleBits {
    enum : int {
        Bold = 1,
        Italic = 2,
        Underline = 4,
    };
};

// The platform's "default" character-set number.
constexpr int DEFAULT_CHARSET = 1;

// A text style: colours 0xRRGGBB, style bits, character set, size, face.
struct OTextStyle {
    int textColour = 0x000000;
    int backgroundColour = 0xFFFFFF;
    int bits = 0;
    int charset = DEFAULT_CHARSET;
    int pointSize = 10;
    char faceName[32] = "Arial";
};

// The one style through which all text is drawn and measured; callers copy
// their own style into it first.
extern OTextStyle CurrentTextStyle;
