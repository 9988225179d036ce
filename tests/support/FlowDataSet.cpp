/*
 * Writes a small set of game files to disk: main configuration, clip sets, levels and demos. Paths
 * go through GameFiles or the encrypted writer, and a failed write throws, so a test stops there
 * and not later on missing data. Clip widths encode the set and entry, which lets a test recognise
 * a loaded clip by its size. Level pictures become configurations through LoadPlayLevel before
 * they are saved.
 */
#include "tests/support/FlowDataSet.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "engine/base/GameFiles.h"
#include "engine/config/OConfig.h"
#include "engine/datafile/EncryptedFile.h"
#include "engine/datafile/FileKeys.h"
#include "tests/support/ClipFileWriter.h"
#include "tests/support/PlayFieldFixture.h"

namespace {

constexpr int ClipHeight = 4;

// Looks of an interface entry: sequences x frames (1 x 1 is a plain frame
// clip). Few frames: every play field copies them, and the fuzzer builds many.
struct Looks {
    int sequences;
    int frames;
    int height;
};

// Only entries that need several sequences, several frames or another height are listed; the rest
// get one plain frame.
Looks InterfaceLooks(int entry)
{
    switch (entry) {
    case 13: return {10, 1, ClipHeight};  // digits
    case 24:
    case 25: return {4, 1, ClipHeight};   // weapon indicators
    case 27: return {3, 1, 12};           // back-to-editor button: normal, pressed, hover
    case 33:
    case 34:
    case 35: return {2, 2, ClipHeight};   // key lamps
    case 39: return {3, 1, ClipHeight};   // effect lamp
    default: return {1, 1, ClipHeight};
    }
}

// Stores one image however many sequences and frames there are, which keeps the files small. The
// colour follows the width as well: width 200 gives 0x204128.
std::string ClipBytes(int width, Looks looks)
{
    ClipFileWriter file;
    file.images.push_back(ClipImageEntry::Raw(width, looks.height, 0x204060 + width));
    for (int s = 0; s < looks.sequences; ++s)
        file.sequences.push_back(std::vector<ClipFrameEntry>(static_cast<size_t>(looks.frames), ClipFrameEntry{}));
    return file.Bytes();
}

// Writes the bytes as they are, without encryption, and creates the folders on the way. A short
// write throws just like a failed open.
void WriteWhole(const std::string& name, const std::string& bytes)
{
    const std::string path = GameFiles::PathOf(name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
        throw std::runtime_error("cannot write " + path);
    std::fclose(file);
}

void WriteSet(int set, const char* pattern, int count)
{
    char name[64];
    for (int i = 0; i < count; ++i) {
        std::snprintf(name, sizeof name, pattern, i);
        // Only set 3 has entries with special looks.
        const Looks looks = set == 3 ? InterfaceLooks(i) : Looks{1, 1, ClipHeight};
        WriteWhole(name, ClipBytes(FlowClipWidth(set, i), looks));
    }
}

}  // namespace

// Starts from the play-field fixture's settings, so only the demo mode differs from what those
// tests use.
void WriteFlowMainConfig(int demoMode)
{
    OConfig config;
    FillPlayMainConfig(config);
    config.SetInt("demo", demoMode);
    if (!WriteEncryptedFile("zb2.cfg", config.SaveToText(), mainConfigKey))
        throw std::runtime_error("cannot write zb2.cfg");
}

int FlowClipWidth(int set, int entry)
{
    switch (set) {
    case 2: return PlayTileWidth(entry);
    case 3: return PlayInterfaceWidth(entry);
    // Set 1 gives 200 + entry and set 4 gives 500 + entry, so entry 7 of set 4 is 507 wide.
    default: return 100 * set + 100 + entry;  // 200 + i, 500 + i: apart from the other two
    }
}

void WriteFlowClipSets()
{
    // The counts fix which entries exist: set 2 runs from clp000 to clp062, set 4 from tclp00 to
    // tclp04.
    WriteSet(2, "clp/set02/clp%03d.clp", 63);
    WriteSet(1, "clp/set01/clp%03d.clp", 62);
    WriteSet(3, "clp/set03/sclp%03d.clp", 44);
    WriteSet(4, "clp/set04/tclp%02d.clp", 5);
}

LevelPicture FlowRoom()
{
    return {
        "################",
        "#..............#",
        "#..............#",
        "#...H..........#",
        "#..............#",
        "#.........g....#",
        "#..............#",
        "#..............#",
        "#..............#",
        "#..............#",
        "#..............#",
        "################",
    };
}

LevelPicture FlowRaggedGrid()
{
    // 5 x 3 cells, against the 16 x 12 of a room.
    return {"#####", "#.H.#", "#####"};
}

void WriteFlowLevel(const std::string& set, int number, const LevelPicture& picture)
{
    char name[64];
    // Number 7 in set "custom" becomes "custom/lev0007.cfg".
    std::snprintf(name, sizeof name, "%s/lev%04d.cfg", set.c_str(), number);
    WriteFlowLevelAs(name, set, number, picture);
}

void WriteFlowLevelAs(const std::string& path, const std::string& editorSet, int editorNumber,
                      const LevelPicture& picture)
{
    OConfig level;
    LoadPlayLevel(level, picture);
    // The editor keys are set after the picture is loaded and need not agree with the path, so a
    // caller can store a level under one name that claims another set and number.
    level.SetString("editor.set", editorSet);
    level.SetInt("editor.num", editorNumber);
    std::filesystem::create_directories(std::filesystem::path(GameFiles::PathOf(path)).parent_path());
    if (!WriteEncryptedFile(path.c_str(), level.SaveToText(), levelFileKey))
        throw std::runtime_error("cannot write " + path);
}

// The demo holds nothing but its level name, with no recorded input.
void WriteFlowDemo(int number, const std::string& levelName)
{
    OConfig demo;
    demo.SetString("LevelName", levelName);
    char name[32];
    std::snprintf(name, sizeof name, "demo/demo%02d.cfg", number);
    WriteWhole(name, demo.SaveToText());
}
