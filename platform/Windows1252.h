#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The game's texts are 8-bit Windows-1252; SDL and the desktop speak UTF-8.

// The 8-bit code of a Unicode code point, or -1 when it has none.
int Windows1252FromCodePoint(uint32_t codePoint);
// The code point of an 8-bit code (0 for the five unassigned codes).
uint32_t CodePointFromWindows1252(uint8_t code);

// UTF-8 to 8-bit codes; '?' for each character (or malformed byte) without one.
std::string Windows1252FromUtf8(std::string_view utf8);
std::string Utf8FromWindows1252(std::string_view text);
