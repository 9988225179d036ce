#pragma once

#include <string>
#include <string_view>

// A copy with every byte passed through the C library's tolower: A to Z
// become a to z, other bytes stay.
std::string ToLowerCopy(std::string_view text);
