// The options-and-scores file: configuration-tree text in the enciphered
// container under the options key.
#include <cstdio>
#include <string>

#include "engine/base/GameFiles.h"
#include "engine/datafile/EncryptedFile.h"
#include "engine/datafile/FileKeys.h"
#include "uikit/UiSounds.h"
#include "game/AGameWnd.h"

namespace {

// Enough for every copy a player could plausibly have set aside.
constexpr int MaxSetAsideNames = 1000;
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

std::string SetAsideName(const std::string& file, int n)
{
    return n == 0 ? file + ".bad" : file + ".bad." + std::to_string(n);
}

}  // namespace

void AGameWnd::LoadOptions(bool)
{
    if (attractMode)
        LeaveAttractMode(true);

    std::string text;
    OptionsLoadFailed = ReadEncryptedFile(optionsFileName.c_str(), text, optionsFileKey) ? 0 : 1;
    if (OptionsLoadFailed) {
        SetAsideUnreadableFile();
    } else {
        options.LoadFromString(text.c_str());
        soundOn = options.GetInt("Game.Options.Sound", 0) != 0;
        paused = options.GetInt("Game.Options.Paused", 0) != 0;
        score = options.GetInt("Game.Options.Score", 0);
        windowMode = options.GetInt("Game.Options.WindowMode", 1) != 0;
        customMode = options.GetInt("Game.Options.CustomMode", 0) != 0;
        playerName = PrintableName(options.GetString("Game.Options.PlayerName", ""));
        scores.Clear();
        scores.LoadFromText(options.GetString("Game.Scores.Table", ""));
    }
    // The error flag tells of the last getter: no score table means no
    // usable options either.
    if (OptionsLoadFailed || options.error)
        ApplyDefaults();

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

void AGameWnd::SetAsideUnreadableFile()
{
    if (!GameFiles::IsRegularFile(optionsFileName))
        return;  // missing: nothing to keep
    for (int n = 0; n < MaxSetAsideNames; ++n) {
        const std::string aside = SetAsideName(optionsFileName, n);
        if (GameFiles::IsRegularFile(aside))
            continue;
        if (GameFiles::Rename(optionsFileName, aside)) {
            std::fprintf(stderr, "%s could not be read: kept as %s, the options start from their defaults\n",
                         GameFiles::PathOf(optionsFileName).c_str(), GameFiles::PathOf(aside).c_str());
            return;
        }
    }
    std::fprintf(stderr, "%s could not be read, nor set aside\n", GameFiles::PathOf(optionsFileName).c_str());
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
    // The writer keeps the old file whole when it fails; the options stay in
    // memory and the next save tries again.
    if (!WriteEncryptedFile(optionsFileName.c_str(), options.SaveToText(), optionsFileKey))
        std::fprintf(stderr, "%s could not be written; the options are kept until the next save\n",
                     GameFiles::PathOf(optionsFileName).c_str());
}
