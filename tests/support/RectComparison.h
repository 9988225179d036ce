#pragma once

#include <ostream>

#include "platform/Rect.h"

// Rectangles compared and printed by the tests that hold lists of them: in
// the rectangle's own namespace, where the standard algorithms and the test
// macros find them.
inline bool operator==(const tagRECT& a, const tagRECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline void PrintTo(const tagRECT& r, std::ostream* os)
{
    *os << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}
