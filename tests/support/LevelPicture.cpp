/*
 * Turns levels drawn as text into cell codes and config entries. StoreLevel flattens the drawing
 * through PictureCodes, which maps each character with CodeOf, while WalledRoom supplies an empty
 * room that a test can draw into first.
 */
#include "tests/support/LevelPicture.h"

#include <string>

#include "engine/config/OConfig.h"
#include "tests/support/TestMap.h"

namespace {

int CodeOf(char cell)
{
    switch (cell) {
    case '#': return TestCode::Wall;
    case 'g': return TestCode::Goodie;
    case 'H': return TestCode::Hero;
    case 'B': return TestCode::Breakable;
    case 'P': return TestCode::Pad;
    case 'D': return TestCode::Door;
    case 'T': return TestCode::Trap;
    case 'b': return TestCode::Bullet;
    case 'M': return TestCode::Monster;
    // '.' lands here together with every unlisted character, so a mistyped cell becomes floor
    // without an error.
    default: return TestCode::Floor;
    }
}

}  // namespace

LevelPicture WalledRoom(int columns, int rows)
{
    LevelPicture picture;
    for (int r = 0; r < rows; ++r) {
        const bool edge = r == 0 || r == rows - 1;
        std::string line(static_cast<size_t>(columns), edge ? '#' : '.');
        // Both ends are written on every row, so columns must be at least 1: an empty string has
        // no front or back.
        line.front() = '#';
        line.back() = '#';
        picture.push_back(line);
    }
    return picture;
}

std::vector<int> PictureCodes(const LevelPicture& picture)
{
    std::vector<int> codes;
    for (const std::string& line : picture) {
        for (char cell : line)
            codes.push_back(CodeOf(cell));
    }
    return codes;
}

void StoreLevel(OConfig& config, const LevelPicture& picture, const char* prefix)
{
    const std::vector<int> codes = PictureCodes(picture);
    const std::string base(prefix);
    config.SetIntList((base + ".map").c_str(), codes.data(), static_cast<int>(codes.size()), ',');
    // The first row alone gives the width, so the rows must be equally long for cell (c, r) to sit
    // at r * width + c.
    config.SetInt((base + ".width").c_str(), picture.empty() ? 0 : static_cast<int>(picture[0].size()));
}
