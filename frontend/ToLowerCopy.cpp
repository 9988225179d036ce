/*
 * Lowercases bytes as unsigned char, since tolower is undefined for negative values.
 */
#include "frontend/ToLowerCopy.h"

#include <cctype>

std::string ToLowerCopy(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}
