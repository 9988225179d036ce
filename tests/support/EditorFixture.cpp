/*
 * Builds in memory the clips and main configuration an editor needs, with colours that let a test
 * tell which clip was drawn. The constructor fills three clip lists and then writes the theme and
 * palette lists into mainConfig; the destructor frees the clips. ClipCentreColour reads back the
 * colour a clip shows, to be compared with TileColour or LookColour.
 */
#include "tests/support/EditorFixture.h"

#include "engine/clip/OClip.h"
#include "engine/image/OBitmap.h"
#include "tests/support/ClipFixtures.h"
#include "tests/support/PixelAccess.h"

namespace {

constexpr int InterfaceCount = 44;
constexpr int ThemeCount = 5;
constexpr int CodeCount = 47;

// A fixed value of 0 or more is used for every code; a negative one selects the shifted cycle,
// where code 10 with shift 1 gets tile 11 % 8 = 3.
void SetThemeList(OConfig& config, const char* key, int shift, int fixed)
{
    std::vector<int> tiles;
    for (int code = 0; code < CodeCount; ++code)
        tiles.push_back(fixed >= 0 ? fixed : (code + shift) % EditorClipSets::TileCount);
    config.SetIntList(key, tiles.data(), static_cast<int>(tiles.size()), ' ');
}

void SetList(OConfig& config, const char* key, const std::vector<int>& codes)
{
    config.SetIntList(key, codes.data(), static_cast<int>(codes.size()), ' ');
}

}  // namespace

int EditorClipSets::TileColour(int tile)
{
    // Red stays 0x20 while green and blue rise together: tile 0 is 0x201F1F and tile 7 is
    // 0x20F8F8.
    return 0x200000 + 0x1F1F * (tile + 1);
}

const std::vector<int>& EditorClipSets::LandscapeCodes()
{
    static const std::vector<int> codes = {0, 3, 4, 14, 18, 22, 25};
    return codes;
}

const std::vector<int>& EditorClipSets::GoodiesCodes()
{
    static const std::vector<int> codes = {2, 8, 9, 10, 11, 12, 13, 15, 16, 19, 20, 21, 41, 42, 43};
    return codes;
}

const std::vector<int>& EditorClipSets::EnemiesCodes()
{
    static const std::vector<int> codes = {27, 28, 29, 30, 31, 32, 33, 34, 46};
    return codes;
}

EditorClipSets::EditorClipSets()
{
    for (int i = 0; i < TileCount; ++i) {
        // The cast picks the constructor that takes a DibSection pointer, as a bare nullptr could
        // match others.
        auto* tile = new OClip(static_cast<DibSection*>(nullptr));
        AddSolidFrame(*tile, 48, 48, TileColour(i));
        AddSolidFrame(*tile, 48, 48, TileColour(i));
        editorTiles.push_back(tile);
    }
    for (int i = 0; i < InterfaceCount; ++i) {
        auto* look = new OClip(static_cast<DibSection*>(nullptr));
        AddLooks(*look, 10, 20, 20);
        interfaceLooks.push_back(look);
    }
    for (int i = 0; i < ThemeCount; ++i) {
        auto* thumb = new OClip(static_cast<DibSection*>(nullptr));
        // Greys from 0x101010 for the first thumbnail to 0x505050 for the fifth.
        AddSolidFrame(*thumb, 100, 20, 0x101010 * (i + 1));
        themeThumbs.push_back(thumb);
    }
    SetThemeList(mainConfig, "cboard.clips", 0, -1);
    SetThemeList(mainConfig, "u1.clips", 1, -1);
    SetThemeList(mainConfig, "odd.clips", 0, OddThemeTile);
    SetList(mainConfig, "landscape", LandscapeCodes());
    SetList(mainConfig, "goodies", GoodiesCodes());
    SetList(mainConfig, "enemies", EnemiesCodes());
}

EditorClipSets::~EditorClipSets()
{
    for (std::vector<OClip*>* set : {&editorTiles, &interfaceLooks, &themeThumbs}) {
        for (OClip* clip : *set)
            delete clip;
    }
}

int ClipCentreColour(const OClip* clip)
{
    // Each step is checked before the next one relies on it, so a null clip, an empty draw list
    // and an image without pixels all give -1.
    if (!clip || clip->drawList.empty() || !clip->drawList[0] || !clip->drawList[0]->HasPixels())
        return -1;
    const OBitmap& image = *clip->drawList[0];
    return PixelAt(image, image.data->width / 2, image.data->height / 2);
}
