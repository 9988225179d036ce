#include "tools/InspectCommand.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "engine/base/GameFiles.h"
#include "engine/clip/ClipFileFormat.h"
#include "engine/clip/ClipLoader.h"
#include "engine/clip/OClip.h"
#include "engine/config/OConfig.h"
#include "engine/datafile/EncryptedFile.h"
#include "engine/datafile/FileKeys.h"
#include "engine/image/DibSection.h"
#include "engine/image/OBitmap.h"
#include "tools/core/GameFileRead.h"
#include "tools/demos/DemoInspect.h"
#include "tools/demos/DemoPlayback.h"
#include "tools/demos/DemoStage.h"
#include "tools/demos/KeyBurst.h"
#include "tools/demos/StandardDemos.h"
#include "tools/levels/LevelInspect.h"

namespace {

void ListFrames(const OClip& clip, int sequence, std::ostream& out)
{
    out << "sequence " << sequence << " frames=" << clip.frames.size() << '\n';
    for (size_t f = 0; f < clip.frames.size(); ++f) {
        const OBitmap& frame = *clip.frames[f];
        out << "frame " << sequence << ' ' << f << " width=" << frame.data->width << " height=" << frame.data->height
            << " offset=" << frame.offsetX << ',' << frame.offsetY << " key=" << frame.colourKey
            << " action=" << frame.frameAction << " args=" << frame.actionArg1 << ',' << frame.actionArg2
            << " mask=" << (frame.data->mask ? 1 : 0) << '\n';
    }
}

int InspectClip(const std::string& path, const std::string& bytes, std::ostream& out, std::ostream& err)
{
    OClip clip(static_cast<DibSection*>(nullptr));  // no shared surface
    if (!ClipLoader::LoadFromMemory(&clip, bytes.data(), bytes.size())) {
        err << "error: " << path << " is not a valid clip file\n";
        return 1;
    }
    out << "clip sequences=" << clip.sequenceCount << " frames=" << clip.frameCount << " width=" << clip.width
        << " height=" << clip.height << '\n';
    if (clip.sequences.empty()) {
        ListFrames(clip, 0, out);
    } else {
        for (size_t s = 0; s < clip.sequences.size(); ++s)
            ListFrames(*clip.sequences[s], static_cast<int>(s), out);
    }
    return 0;
}

// The path a level file is checked against: its own, when it lies in a set
// folder under its number's name, else the one its tree names.
std::string LevelPathOf(const std::string& path, OConfig& level)
{
    const std::filesystem::path file(path);
    const std::string folder = file.parent_path().filename().string();
    const std::string name = file.filename().string();
    if ((folder == "levels" || folder == "custom") && name.size() == 11 && name.rfind("lev", 0) == 0)
        return folder + "/" + name;
    char named[64];
    std::snprintf(named, sizeof named, "%s/lev%04d.cfg", level.GetString("editor.set", "").c_str(),
                  level.GetInt("editor.num", 0));
    return named;
}

// Replays a demo on the data set it lies in (DIR/demo/demoNN.cfg: DIR holds
// the set). A demo outside a data set is not at fault for it: false only
// when its set lacks or refuses the level it names.
bool ReplayDemo(const std::string& path, OConfig& demo, std::ostream& out, std::ostream& err)
{
    std::error_code error;
    const std::filesystem::path file = std::filesystem::absolute(path, error).lexically_normal();
    const std::string dir = file.parent_path().parent_path().string();
    if (!GameFiles::PathExists(dir + "/zb2.cfg")) {
        err << "note: the demo is not replayed: " << dir << " holds no data set (no zb2.cfg)\n";
        return true;
    }
    if (demo.GetString("LevelName", "").empty()) {
        err << "error: the demo could not be replayed: it names no level\n";
        return false;
    }
    try {
        DemoStage stage(DemoStage::FilesUnder(dir));
        const DemoPlayback::Result replay = DemoPlayback::Play(stage, demo, DemoTickLimit);
        out << "replay ticks=" << replay.ticks << " exit=" << (replay.finished ? 1 : 0) << '\n';
        out << "still ticks=" << replay.stillTicks << " seconds=" << DemoSeconds(replay.stillTicks) << '\n';
        out << "room ticks=" << replay.roomTicks << " seconds=" << DemoSeconds(replay.roomTicks) << '\n';
        out << "hero kills=" << replay.kills << " lives-lost=" << replay.deaths << " score=" << replay.score
            << " own-flames-harm=" << replay.ownFlameHarm << '\n';
        out << "keys most=" << replay.keyBurst << " within " << KeyBurst::ThirdOfASecond << " ticks\n";
        return true;
    } catch (const std::runtime_error& e) {
        err << "error: the demo could not be replayed on the data set in " << dir << ": " << e.what() << '\n';
        return false;
    }
}

// False, with the error line, for a file larger than the game reads of its kind.
bool WithinLimit(const std::string& path, size_t size, GameFiles::Kind kind, const char* what, std::ostream& err)
{
    if (static_cast<long long>(size) <= GameFiles::SizeLimit(kind))
        return true;
    err << "error: " << path << " is " << what << " of more than " << SizeLimitText(kind)
        << ", which the game does not read\n";
    return false;
}

// What the file is read as: its content tells a clip, a level and a demo
// apart, so a regular file is read as any file of the data set; anything
// else is refused with the limit of what the game takes under that name
// ("demo/demo00.cfg" a demo, "levels/lev0000.cfg" a level).
GameFiles::Kind KindToRead(const std::string& path)
{
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error))
        return GameFiles::Kind::Data;
    const std::filesystem::path file(path);
    return GameFiles::KindOf(file.parent_path().filename().string() + "/" + file.filename().string());
}

}  // namespace

int RunInspect(const std::string& path, std::ostream& out, std::ostream& err)
{
    std::string bytes;
    try {
        if (!ReadAsGameFile(path, KindToRead(path), bytes)) {
            err << "error: cannot open " << path << '\n';
            return 1;
        }
    } catch (const std::runtime_error& e) {
        err << "error: " << e.what() << '\n';
        return 1;
    }
    if (bytes.size() >= ClipFile::signatureSize && std::memcmp(bytes.data(), ClipFile::signature, ClipFile::signatureSize) == 0)
        return InspectClip(path, bytes, out, err);
    std::string text;
    if (ReadEncryptedBuffer(bytes.data(), bytes.size(), text, levelFileKey)) {
        if (!WithinLimit(path, bytes.size(), GameFiles::Kind::Level, "a level file", err))
            return 1;
        OConfig level;
        if (level.LoadFromText(text.c_str()) != 0) {
            err << "error: " << path << " is a level file whose text does not parse\n";
            return 1;
        }
        InspectLevel(level, LevelPathOf(path, level), out);
        return 0;
    }
    OConfig demo;
    if (bytes.find('\0') == std::string::npos && demo.LoadFromText(bytes.c_str()) == 0 && LooksLikeDemo(demo)) {
        if (!WithinLimit(path, bytes.size(), GameFiles::Kind::Demo, "a demo", err))
            return 1;
        const bool sound = InspectDemo(demo, out, err);
        return ReplayDemo(path, demo, out, err) && sound ? 0 : 1;
    }
    err << "error: " << path << " is not a valid clip, level or demo file\n";
    return 1;
}
