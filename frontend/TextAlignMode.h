#pragma once

// How the lines of a text view are broken and placed; the values are the
// ones the alignment tags select.
enum class TextAlignMode : int {
    Left = 0,       // wraps; drawn from the left edge, gaps stretched as in Justify
    Justify = 1,    // wraps; gaps of every line but a paragraph's last fill the box
    Center = 2,     // wraps; each line centred
    LeftClip = 3,   // one line per paragraph, cut at the canvas edge
    Right = 4,      // wraps; each line pushed against the right edge
    RightClip = 5,  // one line per paragraph, pushed right; a wider line starts at 0
};
