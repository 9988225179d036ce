#pragma once

#include <array>

#include "tools/art/InterfaceClipIndex.h"

// Where the play field puts its HUD on the 800 x 600 game screen, and the
// sizes our HUD art has there. The right piece ends where the bottom piece
// begins, so the pieces never overlap. The view of 16 x 12 cells of 48 pixels
// covers (4, 19) to (771, 594).
namespace HudLayout {

struct Box {
    int clip;  // InterfaceClipIndex
    int x;
    int y;
    int width;
    int height;
};

inline constexpr int kViewLeft = 4;
inline constexpr int kViewTop = 19;
inline constexpr int kViewWidth = 768;
inline constexpr int kViewHeight = 576;

// The digit clip: every place is this big; places stand kSpacing apart.
inline constexpr int kDigitWidth = 10;
inline constexpr int kDigitHeight = 15;
inline constexpr int kSpacing = 2;

// A number of the top bar: its label and its places.
struct Number {
    const char* label;
    int x;
    int places;
};
inline constexpr int kNumberY = 4;
inline constexpr std::array<Number, 6> kNumbers = {{
    {"LEVEL", 62, 3},
    {"LIVES", 165, 3},
    {"HEALTH", 269, 3},
    {"ARMOUR", 383, 3},
    {"AMMO", 495, 5},
    {"SCORE", 633, 8},
}};
constexpr int RightOf(const Number& number)
{
    return number.x + number.places * (kDigitWidth + kSpacing) - kSpacing;
}

using namespace InterfaceClipIndex;
inline constexpr std::array<Box, 4> kFrames = {{
    {HudTop, 0, 0, 800, 19},
    {HudRight, 773, 19, 27, 576},
    {HudBottom, 5, 595, 795, 5},
    {HudLeft, 0, 20, 4, 580},
}};
inline constexpr std::array<Box, 3> kKeyLamps = {{
    {Key1Lamp, 774, 116, 24, 32},
    {Key2Lamp, 774, 151, 24, 32},
    {Key3Lamp, 774, 187, 24, 32},
}};
inline constexpr int kLampFrames = 30;
inline constexpr Box kPrimaryWeapon = {InterfaceClipIndex::PrimaryWeapon, 775, 254, 23, 40};
inline constexpr Box kSecondaryWeapon = {InterfaceClipIndex::SecondaryWeapon, 775, 299, 23, 40};
inline constexpr Box kEffectLamp = {EffectLamp, 772, 381, 26, 26};
// The back-to-editor button of test play; its look starts kBackButtonInset
// pixels into the clip, right of the score's last place.
inline constexpr Box kBackButton = {BackToEditor, 723, 1, 76, 17};
inline constexpr int kBackButtonInset = 6;

}  // namespace HudLayout
