/*
 * Converts characters and whole strings between Windows-1252 and Unicode. Codes 0x80..0x9F go
 * through one table, indexed in one direction and searched in the other; all other codes equal
 * their code points. The string converters put '?' where a character has no counterpart, so a
 * caller gets no error from them.
 */
#include "platform/Windows1252.h"

#include <array>

namespace {

// Code points of 0x80..0x9F; 0 where the code page assigns nothing.
constexpr std::array<uint16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Three bytes are enough for the table's largest entry, 0x2122; a code point from 0x10000 up would
// come out wrong. 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string* out, uint32_t cp)
{
    if (cp < 0x80) {
        out->push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

int Windows1252FromCodePoint(uint32_t codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        return static_cast<int>(codePoint);
    }
    // Code points 0x80..0x9F are not in the table, so 0x81 ends at -1, while 0x20AC is entry 0 and
    // gives 0x80.
    for (size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] != 0 && kHighControls[i] == codePoint) {
            return static_cast<int>(0x80 + i);
        }
    }
    return -1;
}

uint32_t CodePointFromWindows1252(uint8_t code)
{
    if (code >= 0x80 && code < 0xA0) {
        return kHighControls[code - 0x80];
    }
    return code;
}

std::string Windows1252FromUtf8(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<uint8_t>(utf8[i]);
        int extra = 0;
        uint32_t cp = 0;
        // The smallest value that needs this length: C0 80 decodes to 0, below 0x80, and is
        // refused.
        uint32_t minimum = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, cp = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, cp = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, cp = lead & 0x07, minimum = 0x10000;
        } else {
            out.push_back('?');
            ++i;
            continue;
        }
        int taken = 0;
        // Stops at the first byte that is no continuation, which then starts the next character:
        // E2 82 41 gives '?' and 'A'.
        while (taken < extra && i + 1 + taken < utf8.size() &&
               (static_cast<uint8_t>(utf8[i + 1 + taken]) & 0xC0) == 0x80) {
            cp = (cp << 6) | (static_cast<uint8_t>(utf8[i + 1 + taken]) & 0x3F);
            ++taken;
        }
        i += 1 + taken;
        if (taken < extra || cp < minimum) {
            out.push_back('?');  // truncated or overlong sequence
            continue;
        }
        const int code = Windows1252FromCodePoint(cp);
        out.push_back(code < 0 ? '?' : static_cast<char>(code));
    }
    return out;
}

std::string Utf8FromWindows1252(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const uint32_t cp = CodePointFromWindows1252(static_cast<uint8_t>(c));
        // A zero from a nonzero byte marks an unassigned code, so 0x81 turns into '?' while a real
        // NUL stays NUL.
        AppendUtf8(&out, cp == 0 && c != 0 ? '?' : cp);
    }
    return out;
}
