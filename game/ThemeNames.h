#pragma once

#include <array>

// The themes a level may name in "level.theme": the one list that the play
// field, the level editor's theme list and the data builder (the main
// configuration's clip lists, the theme tiles and thumbnails, the standard
// levels' check) all go by, in the order of the editor's list.
class ThemeNames {
public:
    static constexpr std::array<const char*, 5> All = {"cboard", "badcboard", "newboard", "u1", "u2"};
    // A level whose theme the main configuration has no clip list for is
    // drawn as this one, the first of the editor's list.
    static constexpr const char* Fallback = All[0];
};
