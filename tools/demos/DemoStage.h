#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/config/OConfig.h"
#include "engine/screen/OEngine.h"
#include "game/BattleField.h"
#include "game/ClipSets.h"

// Reads a file of the data set by its path; false when the set has none.
// Throws std::runtime_error, with the reason, for a name the game would
// not read from the set: something stands there but does not read.
using DataFileSource = std::function<bool(const std::string& path, std::string& bytes)>;

// The game screen's part in a level, without a window: the main
// configuration and the play field's clip sets of a data set, and a screen
// the field draws on. A field made here starts as attract mode starts one,
// so a demo recorded on it replays in the game.
class DemoStage {
public:
    // Throws std::runtime_error when the set's main configuration does not
    // read or the field could not run it.
    explicit DemoStage(DataFileSource files);
    ~DemoStage();
    DemoStage(const DemoStage&) = delete;
    DemoStage& operator=(const DemoStage&) = delete;

    // A fresh field of the level file at path; throws std::runtime_error
    // when the path names no level file of a set (IsLevelSetPath), the
    // level does not read or the map refuses it. demo is recorded into
    // (Record) or played (Playback) and must outlive the field.
    std::unique_ptr<BattleField> MakeField(const std::string& path, DemoMode mode, OConfig* demo);

    // The level file's tree as the game screen reads it; throws
    // std::runtime_error when the path names no level file of a set or the
    // level does not read.
    void ReadLevel(const std::string& path, OConfig& into);
    OConfig& MainConfig() { return mainConfig; }
    GameTileClips& Tiles() { return tiles; }
    InterfaceClips& Interface() { return interface; }

    // The files of a data set written under dir, read as the game reads
    // its own (GameFiles: a regular file within its kind's size). Something
    // under a name that does not read, and any of the player's names, which
    // no data set holds, throw.
    static DataFileSource FilesUnder(const std::string& dir);

private:
    DataFileSource files;
    OConfig mainConfig;
    OConfig level;
    GameTileClips tiles;
    InterfaceClips interface;
    OEngine screen{nullptr, 0, 0, 800, 600};
};
