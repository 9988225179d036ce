/*
 * Builds what a play field test starts from: a main configuration, clip sets and level
 * configurations. Each clip carries its index in its width, which TileOf and InterfaceEntryOf turn
 * back into the index. A drawn level goes through PlayCodes to LoadPlayLevelCodes, which fills a
 * temporary config, saves it as text and has the caller's config parse that text.
 */
#include "tests/support/PlayFieldFixture.h"

#include <cstdio>

#include "engine/clip/OClip.h"
#include "engine/config/OConfig.h"
#include "engine/image/OBitmap.h"
#include "tests/support/ClipFixtures.h"

namespace {

// Tile widths run from 8 to 70 and interface widths from 100 to 139, so the ranges do not meet and
// a width names one entry of one set. More tiles or other bases must keep them apart.
constexpr int TileBaseWidth = 8;
constexpr int InterfaceBaseWidth = 100;

const char* const kLists[] = {"monsterhealth", "bulletperiodmin", "bulletperiodmax", "bulletrangemin",
                              "bulletrangemax", "bombperiodmin",  "bombperiodmax",   "bombrangemin",
                              "bombrangemax",  "bornperiodmin",   "bornperiodmax",   "baserangemin",
                              "baserangemax"};
// Runs parallel to kLists: number i is the base of list i, so both arrays need the same order and
// length. Each min base is below its max partner, which keeps min + k below max + k for every k.
const int kListBase[] = {20, 1000, 4000, 300, 600, 5000, 9000, 1, 4, 10000, 22000, 2, 5};

// A container of `sequences` sequences of `frames` frames, every frame a
// copy of one image of the width.
OClip* MakeClip(int width, int sequences, int frames)
{
    auto* clip = new OClip();
    OBitmap* image = SolidImage(width, 12, 0x204060 + width);
    // Without sequences the clip takes the image itself as its frame, so this path must not delete
    // it.
    if (sequences == 0) {
        clip->AddFrame(image);
        return clip;
    }
    for (int s = 0; s < sequences; ++s) {
        OClip* sequence = clip->AddSequence();
        // Every frame is a separate copy, which is why the original can be deleted after the
        // loops.
        for (int f = 0; f < frames; ++f)
            sequence->AddFrame(new OBitmap(*image));
    }
    delete image;
    clip->SetFrame(0, 0);
    return clip;
}

int CodeOf(char cell)
{
    switch (cell) {
    case '#': return 0;
    case 'g': return 2;
    case 'H': return 3;
    case 'B': return 4;
    case 'm': return 7;
    case 'l': return 8;
    case 'R': return 14;
    case 'P': return 17;
    case 'E': return 18;
    case 'k': return 19;
    case 'D': return 22;
    case 'T': return 25;
    case 'N': return 46;
    default:
        // '1' to '8' give 27 to 34, so '3' is 27 + 2 = 29. Any other character not listed above,
        // '.' included, is floor.
        if (cell >= '1' && cell <= '8')
            return 27 + (cell - '1');
        return 1;
    }
}

}  // namespace

void FillPlayMainConfig(OConfig& config)
{
    config.SetInt("enemiesattime", 12);
    config.SetInt("pmspd", 4);
    config.SetInt("pmgodperiod", 5000);
    for (size_t i = 0; i < sizeof kLists / sizeof kLists[0]; ++i) {
        // For monsterhealth, with base 20, the nine entries are 20 to 28.
        int values[9];
        for (int k = 0; k < 9; ++k)
            values[k] = kListBase[i] + k;
        config.SetIntList(kLists[i], values, 9, ' ');
    }
    // Entry by entry slow is at most fast, and the ninth pair is 0 in both lists.
    const double slow[9] = {1.0, 1.0, 1.0, 1.0, 1.5, 1.5, 2.0, 1.5, 0.0};
    const double fast[9] = {4.0, 3.0, 3.0, 3.0, 3.5, 3.5, 4.0, 3.0, 0.0};
    config.SetDoubleList("basespeedmin", slow, 9, ' ');
    config.SetDoubleList("basespeedmax", fast, 9, ' ');
    // The 47 entries cover codes 0 to 46; 46 is the nest's code and the highest that CodeOf
    // returns.
    int clips[47];
    for (int code = 0; code < 47; ++code)
        clips[code] = code;
    config.SetIntList("cboard.clips", clips, 47, ' ');
}

PlayFieldClips::PlayFieldClips()
{
    for (int i = 0; i < TileCount; ++i)
        tiles.push_back(MakeClip(PlayTileWidth(i), 16, 2));
    for (int i = 0; i < InterfaceCount; ++i) {
        // Entries not singled out below keep zero sequences, which makes MakeClip return a clip
        // holding just one frame.
        int sequences = 0;
        int frames = 1;
        if (i == 13) {
            sequences = 10;
            frames = 3;
        } else if (i == 24 || i == 25) {
            sequences = 4;
        } else if (i >= 33 && i <= 35) {
            sequences = 2;
            frames = 30;
        } else if (i == 39) {
            sequences = 3;
        }
        interface.push_back(MakeClip(PlayInterfaceWidth(i), sequences, frames));
    }
}

PlayFieldClips::~PlayFieldClips()
{
    for (OClip* clip : tiles)
        delete clip;
    for (OClip* clip : interface)
        delete clip;
}

int PlayTileWidth(int tile) { return TileBaseWidth + tile; }
int PlayInterfaceWidth(int entry) { return InterfaceBaseWidth + entry; }

int TileOf(const OClip* clip)
{
    if (!clip)
        return -1;
    // The range check rejects widths of the other set: an interface clip 113 wide gives 105, past
    // the last tile 62, and so -1.
    const int tile = clip->width - TileBaseWidth;
    return tile >= 0 && tile < PlayFieldClips::TileCount ? tile : -1;
}

int InterfaceEntryOf(const OClip* clip)
{
    if (!clip)
        return -1;
    // Even the widest tile clip, at 70 pixels, gives -30 here and is rejected.
    const int entry = clip->width - InterfaceBaseWidth;
    return entry >= 0 && entry < PlayFieldClips::InterfaceCount ? entry : -1;
}

std::vector<int> PlayCodes(const LevelPicture& picture)
{
    std::vector<int> codes;
    for (const std::string& line : picture) {
        for (char cell : line)
            codes.push_back(CodeOf(cell));
    }
    return codes;
}

void LoadPlayLevel(OConfig& config, const LevelPicture& picture, const std::string& theme,
                   const std::vector<MonsterSettings>& settings)
{
    // An empty picture has no first row to measure, so its width is 0. Otherwise the first row's
    // length stands for all rows.
    LoadPlayLevelCodes(config, PlayCodes(picture), picture.empty() ? 0 : static_cast<int>(picture[0].size()), theme,
                       settings);
}

void LoadPlayLevelCodes(OConfig& config, const std::vector<int>& codes, int width, const std::string& theme,
                        const std::vector<MonsterSettings>& settings)
{
    OConfig file;
    file.SetIntList("level.map", codes.data(), static_cast<int>(codes.size()), ',');
    file.SetInt("level.width", width);
    file.SetString("level.theme", theme);
    char key[64];
    for (const MonsterSettings& s : settings) {
        // The column comes before the row, each padded with zeros to six digits: column 3, row 12
        // gives "aggressiveness.000003_000012".
        std::snprintf(key, sizeof key, "aggressiveness.%06d_%06d", s.column, s.row);
        file.SetInt(key, s.aggressiveness);
        std::snprintf(key, sizeof key, "intellect.%06d_%06d", s.column, s.row);
        file.SetInt(key, s.intellect);
    }
    config.LoadFromString(file.SaveToText().c_str());
}
