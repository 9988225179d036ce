#pragma once

#include <array>

#include "tools/art/InterfaceClipIndex.h"

// Where the level editor puts its controls on the 800 x 600 game screen,
// and the sizes our control art has there. The board's view covers (4, 19)
// to (627, 594); the controls fill the panel to its right.
namespace EditorLayout {

enum class Kind { Button, CheckBox, Edit, Picture };

struct Control {
    int clip;  // InterfaceClipIndex
    Kind kind;
    int x;
    int y;
    int width;
    int height;
    bool pixelExact;
};

inline constexpr int kViewLeft = 4;
inline constexpr int kViewTop = 19;
inline constexpr int kViewWidth = 624;
inline constexpr int kViewHeight = 576;

using namespace InterfaceClipIndex;
using K = Kind;
// Every control at the place the editor puts it (the palettes' scroll
// buttons at the goodies palette's, which is the one shown).
inline constexpr std::array<Control, 32> kControls = {{
    {PalettePrevious, K::Button, 756, 136, 28, 28, false},
    {PaletteNext, K::Button, 756, 198, 28, 28, false},
    {Zoom2Box, K::CheckBox, 711, 385, 42, 30, false},
    {Zoom4Box, K::CheckBox, 756, 385, 42, 30, false},
    {DrawBox, K::CheckBox, 711, 420, 42, 30, false},
    {EraseBox, K::CheckBox, 756, 420, 42, 30, false},
    {SaveButton, K::Button, 635, 562, 38, 34, true},
    {NewButton, K::Button, 675, 562, 38, 34, true},
    {DeleteButton, K::Button, 715, 562, 38, 34, true},
    {SaveAndTestButton, K::Button, 755, 562, 38, 34, true},
    {FirstButton, K::Button, 647, 540, 33, 20, false},
    {PreviousButton, K::Button, 681, 540, 33, 20, false},
    {NextButton, K::Button, 716, 540, 33, 20, false},
    {LastButton, K::Button, 751, 540, 33, 20, false},
    {GrowTop, K::Button, 660, 380, 10, 17, true},
    {GrowRight, K::Button, 687, 407, 17, 11, true},
    {GrowBottom, K::Button, 660, 435, 10, 17, true},
    {GrowLeft, K::Button, 633, 407, 17, 11, true},
    {ShrinkTop, K::Button, 660, 397, 10, 10, true},
    {ShrinkRight, K::Button, 670, 407, 10, 11, true},
    {ShrinkBottom, K::Button, 660, 418, 10, 10, true},
    {ShrinkLeft, K::Button, 650, 407, 10, 11, true},
    {NameBox, K::Edit, 650, 457, 146, 22, false},
    {ThemePrevious, K::Button, 636, 13, 28, 26, false},
    {ThemeNext, K::Button, 767, 13, 28, 26, false},
    {ScrollUp, K::Button, 660, 480, 20, 20, true},
    {ScrollDown, K::Button, 660, 520, 20, 20, true},
    {ScrollLeft, K::Button, 640, 500, 20, 20, true},
    {ScrollRight, K::Button, 680, 500, 20, 20, true},
    {Segment, K::CheckBox, 651, 337, 15, 14, false},
    {PaletteMarker, K::Picture, 0, 0, 32, 32, false},
    {EditorBackground, K::Picture, 0, 0, 800, 600, false},
}};

// The grids the editor lays out: three palettes of 3 x 3 cells of 30
// pixels, the theme selector's one cell, and the two bars.
struct Grid {
    int x;
    int y;
    int width;
    int height;
};
inline constexpr std::array<Grid, 3> kPalettes = {{{664, 44, 90, 90}, {664, 138, 90, 90}, {664, 233, 90, 90}}};
inline constexpr Grid kThemeList = {667, 16, 100, 20};
struct Bar {
    int x;
    int y;
    int segments;
    int gap;
};
inline constexpr Bar kAggressivenessBar = {638, 337, 5, 13};
inline constexpr Bar kIntellectBar = {635, 361, 10, 1};
// The level number: 4 places of the digit clip, 5 apart.
inline constexpr int kLevelNumberX = 725;
inline constexpr int kLevelNumberY = 502;
inline constexpr int kLevelNumberPlaces = 4;
inline constexpr int kLevelNumberSpacing = 5;
// Where the name box's text is drawn, inside the box.
inline constexpr int kNameMarginX = 5;
inline constexpr int kNameMarginY = 3;

// The entry of a clip, or null.
constexpr const Control* ControlOf(int clip)
{
    for (const Control& control : kControls)
        if (control.clip == clip)
            return &control;
    return nullptr;
}

}  // namespace EditorLayout
