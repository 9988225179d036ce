#include "tools/demos/DemoStage.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/clip/ClipLoader.h"
#include "engine/clip/OClip.h"
#include "engine/datafile/EncryptedFile.h"
#include "engine/datafile/FileKeys.h"
#include "game/MainConfigCheck.h"

namespace {

// The sets as the game screen loads them: an entry whose file is missing
// or does not load stays an empty clip.
void LoadClipSet(const DataFileSource& files, std::vector<OClip*>& set, const char* pattern, int count)
{
    for (int i = 0; i < count; ++i) {
        char path[64];
        std::snprintf(path, sizeof path, pattern, i);
        auto* clip = new OClip();
        std::string bytes;
        if (files(path, bytes))
            ClipLoader::LoadFromMemory(clip, bytes.data(), bytes.size());
        set.push_back(clip);
    }
}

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
    if (!IsPlayableMainConfig(mainConfig))
        throw std::runtime_error("the play field cannot run the data set's zb2.cfg");
    LoadClipSet(files, tiles, "clp/set02/clp%03d.clp", GameTileCount);
    LoadClipSet(files, interface, "clp/set03/sclp%03d.clp", InterfaceCount);
}

DemoStage::~DemoStage()
{
    for (OClip* clip : tiles)
        delete clip;
    for (OClip* clip : interface)
        delete clip;
}

void DemoStage::ReadLevel(const std::string& path, OConfig& into)
{
    std::string bytes;
    std::string text;
    if (!files(path, bytes) || !ReadEncryptedBuffer(bytes.data(), bytes.size(), text, levelFileKey))
        throw std::runtime_error("the level " + path + " does not read");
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
    field->ShowScore();
    return field;
}

DataFileSource DemoStage::FilesUnder(const std::string& dir)
{
    return [dir](const std::string& path, std::string& bytes) {
        std::ifstream in(dir + "/" + path, std::ios::binary);
        if (!in)
            return false;
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return true;
    };
}
