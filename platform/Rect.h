#pragma once

// A rectangle in the platform's convention: left and top inclusive,
// right and bottom exclusive.
struct tagRECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
