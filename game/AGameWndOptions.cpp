// The options-and-scores file: configuration-tree text in the enciphered
// container under the options key.
#include <cstdio>
#include <string>

#include "engine/base/GameFiles.h"
#include "engine/base/SetAside.h"
#include "engine/datafile/EncryptedFile.h"
#include "engine/datafile/FileKeys.h"
#include "uikit/UiSounds.h"
#include "game/AGameWnd.h"

namespace {

// As long as the game-over dialog's name box.
constexpr size_t PlayerNameLength = 50;

// The name comes from a file: a TAB or a line break in it would break a
// score-table row.
std::string PrintableName(const std::string& name)
{
    std::string kept;
    for (const char c : name) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= ' ' && b != 0x7F)
            kept += c;
    }
    return kept.substr(0, PlayerNameLength);
}

// The whole text as a tree. The game writes no NUL (the tree would end
// there) and never a text that does not parse: either is a damaged file,
// whatever its container says.
bool ParseWhole(const std::string& text, OConfig& tree)
{
    return text.find('\0') == std::string::npos && tree.LoadFromString(text.c_str()) == 0 && tree.ParsedWhole();
}

// The game always writes the score table, even an empty one. A tree without
// it (the key missing, or a block in its place) would load as the default
// set, and the next save would write that over the name and the options:
// such a file is damaged too.
bool HasScoreTable(OConfig& tree)
{
    tree.GetString("Game.Scores.Table", "");
    return tree.error == 0;
}

}  // namespace

void AGameWnd::LoadOptions(bool)
{
    if (attractMode)
        LeaveAttractMode(true);

    if (!GameFiles::PlayerFilesKept() && !optionsFileHeld) {
        optionsFileHeld = 1;
        std::fprintf(stderr, "No player directory ($XDG_DATA_HOME or $HOME): the options, the top 10 and the "
                             "custom levels are not kept this run\n");
    }
    std::string text;
    OConfig read;
    const bool readable = ReadEncryptedFile(optionsFileName.c_str(), text, optionsFileKey) && ParseWhole(text, read) &&
                          HasScoreTable(read);
    OptionsLoadFailed = readable ? 0 : 1;
    bool keepMemory = false;
    if (!readable) {
        // Something is there that cannot be read: it is kept, and what this
        // run already holds stays too.
        if (GameFiles::Exists(optionsFileName)) {
            keepMemory = optionsLoaded;
            SetAsideUnreadableFile(keepMemory);
        }
    } else {
        fileOptions = read;
        options = std::move(read);
        soundOn = options.GetInt("Game.Options.Sound", 0) != 0;
        paused = options.GetInt("Game.Options.Paused", 0) != 0;
        score = options.GetInt("Game.Options.Score", 0);
        windowMode = options.GetInt("Game.Options.WindowMode", 1) != 0;
        customMode = options.GetInt("Game.Options.CustomMode", 0) != 0;
        playerName = PrintableName(options.GetString("Game.Options.PlayerName", ""));
        scores.Clear();
        scores.LoadFromText(options.GetString("Game.Scores.Table", ""));
    }
    if (!keepMemory && OptionsLoadFailed)
        ApplyDefaults();
    optionsLoaded = 1;

    NewGameNeeded = 1;
    UiSounds.enabled = soundOn;
    editMode = 0;
}

void AGameWnd::ApplyDefaults()
{
    soundOn = 1;
    score = 0;
    paused = 0;
    attractMode = 0;
    snapshot = OConfig();
    snapshotValid = 0;
    playerName.clear();
    scores.Clear();
    windowMode = 1;
    editMode = 0;
    customMode = 0;
}

void AGameWnd::SetAsideUnreadableFile(bool keepingMemory)
{
    if (optionsFileHeld)
        return;  // said already; the file stays as it is
    const char* outcome = keepingMemory ? "the options of this run are kept" : "the options start from their defaults";
    std::string why;
    const std::string aside = SetAside::Move(optionsFileName, &why);
    if (!aside.empty()) {
        std::fprintf(stderr, "%s could not be read: kept as %s, %s\n", GameFiles::PathOf(optionsFileName).c_str(),
                     GameFiles::PathOf(aside).c_str(), outcome);
        return;
    }
    // Writing now would destroy the only copy.
    optionsFileHeld = 1;
    std::fprintf(stderr, "%s could not be read, nor set aside (%s): %s and are not written this run\n",
                 GameFiles::PathOf(optionsFileName).c_str(), why.c_str(), outcome);
}

void AGameWnd::SaveOptions()
{
    options.SetInt("Game.Options.Sound", soundOn);
    options.SetInt("Game.Options.Paused", paused);
    options.SetInt("Game.Options.Score", score);
    options.SetString("Game.Options.PlayerName", playerName);
    options.SetInt("Game.Options.NewGameNeeded", NewGameNeeded);
    options.SetInt("Game.Options.WindowMode", windowMode);
    options.SetInt("Game.Options.CustomMode", customMode);
    options.SetString("Game.Scores.Table", scores.SaveToText());
    WriteOptionsFile(options);
}

void AGameWnd::SaveScores()
{
    // Nothing read or written yet this run: the tree the last save meant to write.
    OConfig tree = fileOptions.entries.empty() ? options : fileOptions;
    for (OConfig* t : {&options, &tree}) {
        t->SetString("Game.Options.PlayerName", playerName);
        t->SetString("Game.Scores.Table", scores.SaveToText());
    }
    WriteOptionsFile(tree);
}

void AGameWnd::WriteOptionsFile(OConfig& tree)
{
    if (optionsFileHeld)
        return;  // said once, at the load
    // The writer keeps the old file whole when it fails; the options stay in
    // memory and the next save tries again. A full or read-only disk fails
    // every save: said once, and again only after a save got through.
    if (WriteEncryptedFile(optionsFileName.c_str(), tree.SaveToText(), optionsFileKey)) {
        fileOptions = tree;
        optionsWriteFailed = 0;
        return;
    }
    if (!optionsWriteFailed)
        std::fprintf(stderr, "%s could not be written; the options are kept until the next save\n",
                     GameFiles::PathOf(optionsFileName).c_str());
    optionsWriteFailed = 1;
}
