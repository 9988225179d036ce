// The options-and-scores file: configuration-tree text in the enciphered
// container under the options key.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/base/FolderHold.h"
#include "engine/base/GameFiles.h"
#include "engine/base/SetAside.h"
#include "engine/datafile/EncryptedFile.h"
#include "engine/datafile/FileKeys.h"
#include "engine/screen/ShowMessage.h"
#include "uikit/UiSounds.h"
#include "game/AGameWnd.h"
#include "game/OptionsFileMerge.h"

namespace {

// Another window holds it for a read and a write of a few kilobytes.
int optionsHoldWaitMs = 2000;

constexpr const char* TableKey = OptionsFileMerge::TableKey;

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
    tree.GetString(TableKey, "");
    return tree.error == 0;
}

}  // namespace

ReadOutcome AGameWnd::ReadOptionsFile(OConfig& tree)
{
    std::string text;
    ReadOutcome outcome = ReadEncryptedFileOutcome(optionsFileName.c_str(), text, optionsFileKey);
    if (outcome == ReadOutcome::Read && !(ParseWhole(text, tree) && HasScoreTable(tree)))
        outcome = ReadOutcome::Damaged;
    // A link to nothing: something stands there all the same.
    if (outcome == ReadOutcome::Missing && GameFiles::Exists(optionsFileName))
        outcome = ReadOutcome::NotAFile;
    if (outcome != ReadOutcome::DiskFailed)
        optionsReadFailed = 0;
    return outcome;
}

void AGameWnd::SayReadFailed(int error, const char* outcome)
{
    // The player is told: the options and the top 10 he sees are not the
    // file's until it reads.
    if (!optionsReadFailed)
        ShowMessage("%s could not be read (%s): it stays as it is, %s; the next save reads it again.",
                    GameFiles::PathOf(optionsFileName).c_str(), std::strerror(error), outcome);
    optionsReadFailed = 1;
}

void AGameWnd::LoadOptions(bool)
{
    if (attractMode)
        LeaveAttractMode(true);

    if (!GameFiles::PlayerFilesKept() && !optionsFileHeld) {
        optionsFileHeld = 1;
        std::fprintf(stderr, "No player directory ($XDG_DATA_HOME or $HOME): the options, the top 10 and the "
                             "custom levels are not kept this run\n");
    }
    OConfig read;
    const ReadOutcome outcome = ReadOptionsFile(read);
    const int error = errno;
    OptionsLoadFailed = outcome == ReadOutcome::Read ? 0 : 1;
    // Once loaded, what this run holds stays when the file cannot be taken.
    const bool keepMemory = optionsLoaded && outcome != ReadOutcome::Missing;
    if (outcome == ReadOutcome::Read) {
        fileOptions = read;
        options = std::move(read);
        clearedModes.clear();
        soundOn = options.GetInt("Game.Options.Sound", 0) != 0;
        paused = options.GetInt("Game.Options.Paused", 0) != 0;
        score = options.GetInt("Game.Options.Score", 0);
        windowMode = options.GetInt("Game.Options.WindowMode", 1) != 0;
        customMode = options.GetInt("Game.Options.CustomMode", 0) != 0;
        playerName = PrintableName(options.GetString("Game.Options.PlayerName", ""));
        scores.Clear();
        scores.LoadFromSavedText(options.GetString(TableKey, ""));
    } else if (outcome == ReadOutcome::DiskFailed) {
        // Nothing is known of the file: it is neither set aside nor written over.
        SayReadFailed(error, keepMemory ? "the options of this run are kept" : "the options start from their defaults");
    } else if (ReadOutcomeIsTheFiles(outcome)) {
        // Something is there that cannot be read: it is kept, and what this
        // run already holds stays too.
        SetAsideUnreadableFile(keepMemory);
    }
    if (!keepMemory && OptionsLoadFailed) {
        ApplyDefaults();
        // What this run holds is all it knows of the file, and none of it a
        // change: a missing file gets it whole, one that is there keeps its own.
        StoreOptionKeys();
        options.SetString(TableKey, scores.SaveToText());
        fileOptions = options;
        clearedModes.clear();
    }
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

void AGameWnd::StoreOptionKeys()
{
    options.SetInt("Game.Options.Sound", soundOn);
    options.SetInt("Game.Options.Paused", paused);
    options.SetInt("Game.Options.Score", score);
    options.SetString("Game.Options.PlayerName", playerName);
    options.SetInt("Game.Options.NewGameNeeded", NewGameNeeded);
    options.SetInt("Game.Options.WindowMode", windowMode);
    options.SetInt("Game.Options.CustomMode", customMode);
}

void AGameWnd::SaveOptions()
{
    StoreOptionKeys();
    WriteOptionsFile();
}

void AGameWnd::SaveScores()
{
    options.SetString("Game.Options.PlayerName", playerName);
    WriteOptionsFile();
}

void AGameWnd::ClearScores(const std::string& mode)
{
    scores.RemoveMode(mode);
    clearedModes.insert(mode);
}

int AGameWnd::SetOptionsHoldWait(int ms)
{
    const int was = optionsHoldWaitMs;
    optionsHoldWaitMs = ms;
    return was;
}

void AGameWnd::SayWriteFailed(const char* why)
{
    // A full or read-only disk fails every save: said once, and again only
    // after a save got through.
    if (!optionsWriteFailed)
        std::fprintf(stderr, "%s could not be written%s%s; the options are kept until the next save\n",
                     GameFiles::PathOf(optionsFileName).c_str(), why ? ": " : "", why ? why : "");
    optionsWriteFailed = 1;
}

void AGameWnd::WriteOptionsFile()
{
    if (optionsFileHeld)
        return;  // said once, at the load
    // Another window's write between this one's read and its write would be
    // lost. Where no lock can be had at all (no lock file can be made, no
    // locks on this file system) the write goes on without it: a write
    // refused for good would cost more.
    FolderHold hold("", OptionsHoldName);
    if (hold.TakeAlone(optionsHoldWaitMs) == FolderHold::Outcome::Busy) {
        SayWriteFailed("another window of the game keeps it busy");
        return;
    }
    OConfig onDisk;
    const ReadOutcome outcome = ReadOptionsFile(onDisk);
    const int error = errno;
    switch (outcome) {
    case ReadOutcome::Read:
        break;
    case ReadOutcome::DiskFailed:
        SayReadFailed(error, "this run's changes are kept");
        return;
    case ReadOutcome::NotAFile:
    case ReadOutcome::Damaged:
        SetAsideUnreadableFile(true);
        if (optionsFileHeld)
            return;
        [[fallthrough]];
    case ReadOutcome::Missing:
        onDisk = fileOptions;  // nothing stands there: this window's records go whole
        break;
    }

    OptionsFileMerge::MergeKeys(onDisk, fileOptions, options);
    TScoresTable rows;
    rows.LoadFromSavedText(onDisk.GetString(TableKey, ""));
    TScoresTable base;
    base.LoadFromSavedText(fileOptions.GetString(TableKey, ""));
    OptionsFileMerge::MergeRows(rows, base, scores, clearedModes);
    const std::string table = rows.SaveToText();
    onDisk.SetString(TableKey, table);
    // The writer keeps the old file whole when it fails; the changes stay
    // for the next save.
    if (!WriteEncryptedFile(optionsFileName.c_str(), onDisk.SaveToText(), optionsFileKey)) {
        SayWriteFailed(nullptr);
        return;
    }
    optionsWriteFailed = 0;
    options.SetString(TableKey, table);
    fileOptions = options;
    clearedModes.clear();
    // The rows of both windows, with those of this one that the text form
    // leaves out (more than ten of a name).
    scores = std::move(rows);
}
