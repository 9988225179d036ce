#pragma once

// Where words and pictures sit inside a line taller than they are; set by a
// picture reference for the rest of its paragraph.
enum class PictureAlign : int {
    Up = 0,
    Down = 1,
    Center = 2,
};
