#pragma once

#include <cstdint>
#include <string>

#include "engine/image/OTextStyle.h"

// One laid-out word of a text view, or an inline picture. The styles and
// the shadow flag are the view's at the moment the word was laid out.
class AScrollWord {
public:
    uint8_t isPicture = 0;
    // What is drawn: the word ("\t" for a tab word, "" for an empty word),
    // or the picture's name.
    std::string text;
    OTextStyle style;
    OTextStyle shadowStyle;
    int width = 0;  // as measured by the layout
    uint8_t shadow = 0;
};
