#pragma once

// The entries of the interface clip set "clp/set03/sclp000.clp" ..
// "sclp043.clp": what the play field's HUD and the level editor's screen
// copy each entry for.
namespace InterfaceClipIndex {
enum : int {
    PalettePrevious = 0,   // the palettes' scroll buttons
    PaletteNext = 1,
    PaletteMarker = 2,     // frame over the selected thumbnail
    Zoom2Box = 3,          // check boxes
    Zoom4Box = 4,
    DrawBox = 5,
    SaveButton = 6,
    NewButton = 7,
    FirstButton = 8,
    PreviousButton = 9,
    NextButton = 10,
    LastButton = 11,
    DeleteButton = 12,
    Digits = 13,           // sequences 0 .. 9: the digits of every HUD and editor number
    NameBox = 14,          // the author's name (an edit field)
    Segment = 15,          // one check-box segment of the editor's two bars
    EditorBackground = 16,
    ThemePrevious = 17,
    ThemeNext = 18,
    EraseBox = 19,
    GrowTop = 20,
    GrowRight = 21,
    GrowBottom = 22,
    GrowLeft = 23,
    PrimaryWeapon = 24,    // sequences: bullets, rockets, grenades, laser
    SecondaryWeapon = 25,  // sequences: bombs, remote mines, seeker mines
    SaveAndTestButton = 26,
    BackToEditor = 27,
    ShrinkTop = 28,
    ShrinkRight = 29,
    ShrinkBottom = 30,
    ShrinkLeft = 31,
    HudTop = 32,           // the four frame pieces around the play view
    Key1Lamp = 33,         // sequences: off, lit
    Key2Lamp = 34,
    Key3Lamp = 35,
    HudRight = 36,
    HudBottom = 37,
    HudLeft = 38,
    EffectLamp = 39,       // sequences: off, running, last second
    ScrollDown = 40,
    ScrollLeft = 41,
    ScrollRight = 42,
    ScrollUp = 43,
};
inline constexpr int Count = 44;
}  // namespace InterfaceClipIndex
