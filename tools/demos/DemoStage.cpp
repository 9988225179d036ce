/*
 * Builds play fields from a data set's files, all fetched through one DataFileSource. The
 * constructor decrypts and checks the main configuration and loads the clips; MakeField then reads
 * a level and hands the field pointers to the stage's own configuration, level, screen and clips.
 * The stage must therefore outlive its fields, and each call to MakeField overwrites the one level
 * tree that earlier fields were given.
 */
#include "tools/demos/DemoStage.h"

#include <cstdio>
#include <stdexcept>

#include "engine/base/GameFiles.h"
#include "engine/clip/ClipLoader.h"
#include "engine/clip/OClip.h"
#include "engine/datafile/EncryptedFile.h"
#include "engine/datafile/FileKeys.h"
#include "game/LevelPath.h"
#include "game/MainConfigCheck.h"
#include "tools/core/GameFileRead.h"

namespace {

// The sets as the game screen loads them: an entry whose file is missing
// or does not load stays an empty clip.
void LoadClipSet(const DataFileSource& files, std::vector<OClip*>& set, const char* pattern, int count)
{
    for (int i = 0; i < count; ++i) {
        char path[64];
        std::snprintf(path, sizeof path, pattern, i);
        auto* clip = new OClip();
        // Added before the file is read, so that a missing file leaves an empty clip in its place
        // and a clip's index stays the number in its file name: index 7 of the tiles is
        // clp007.clp.
        set.push_back(clip);
        std::string bytes;
        try {
            if (!files(path, bytes))
                continue;
        } catch (const std::runtime_error&) {
            continue;  // the game's OClip::Load refuses it the same
        }
        ClipLoader::LoadFromMemory(clip, bytes.data(), bytes.size());
    }
}

// Numbering starts at 0, so the last tile file is clp062.clp.
constexpr int GameTileCount = 63;
constexpr int InterfaceCount = 44;

}  // namespace

DemoStage::DemoStage(DataFileSource source) : files(std::move(source))
{
    std::string bytes;
    std::string text;
    if (!files("zb2.cfg", bytes) || !ReadEncryptedBuffer(bytes.data(), bytes.size(), text, mainConfigKey))
        throw std::runtime_error("the data set's main configuration zb2.cfg does not read");
    mainConfig.LoadFromString(text.c_str());
    // Both refusals come before any clip is allocated, since the destructor does not run when the
    // constructor throws.
    if (!IsPlayableMainConfig(mainConfig))
        throw std::runtime_error("the play field cannot run the data set's zb2.cfg");
    LoadClipSet(files, tiles, "clp/set02/clp%03d.clp", GameTileCount);
    LoadClipSet(files, interface, "clp/set03/sclp%03d.clp", InterfaceCount);
}

// The sets hold plain pointers that the stage owns, which is why copying a stage is forbidden.
DemoStage::~DemoStage()
{
    for (OClip* clip : tiles)
        delete clip;
    for (OClip* clip : interface)
        delete clip;
}

void DemoStage::ReadLevel(const std::string& path, OConfig& into)
{
    // A level name comes from outside input (a demo): only what the game
    // would open for it.
    if (!IsLevelSetPath(path))
        throw std::runtime_error("the level name " + path +
                                 " names no level file of a set (levels/levNNNN.cfg or custom/levNNNN.cfg)");
    std::string bytes;
    std::string text;
    if (!files(path, bytes) || !ReadEncryptedBuffer(bytes.data(), bytes.size(), text, levelFileKey))
        throw std::runtime_error("the level " + path + " does not read");
    // Starts from an empty tree so that no entry of the previous level lingers; a level refused
    // above leaves the caller's tree untouched.
    into = OConfig();
    into.LoadFromText(text.c_str());
}

std::unique_ptr<BattleField> DemoStage::MakeField(const std::string& path, DemoMode mode, OConfig* demo)
{
    ReadLevel(path, level);
    auto field = std::make_unique<BattleField>(&mainConfig, &level, &screen, &tiles, &interface, mode, demo);
    if (!field->IsLoaded())
        throw std::runtime_error("the map refuses the level " + path);
    // What the game screen does to a demo's field before its first step.
    field->score = 0;
    // Called after the score is set, so that the display shows the zero.
    field->ShowScore();
    return field;
}

DataFileSource DemoStage::FilesUnder(const std::string& dir)
{
    // The directory is captured by copy, because the returned source may outlive the argument.
    return [dir](const std::string& name, std::string& bytes) {
        if (GameFiles::IsPlayerName(name))
            throw std::runtime_error(name + " is one of the player's files, which no data set holds");
        return ReadAsGameFile(dir + "/" + name, GameFiles::KindOf(name), bytes);
    };
}
