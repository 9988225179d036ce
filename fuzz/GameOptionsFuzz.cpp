// fuzz_game_options: the options-and-scores file as the game screen reads
// it: the options, the score table and the saved game it resumes. The input
// is the file's plain text, enciphered into the player's "Zorblat2.dat"
// beside a small data set (a main configuration, the clip sets, standard
// and custom levels, one level the map refuses). The game screen loads it
// as the main menu's load button does, plays a few ticks, saves the game and
// loads it back: a saved game resumes only a playable level of its own set,
// anything else starts a new game, what is saved is resumed, and nothing
// ends the program.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/base/GameFiles.h"
#include "engine/base/Random.h"
#include "engine/config/OConfig.h"
#include "engine/datafile/EncryptedFile.h"
#include "engine/datafile/FileKeys.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/SeedWriter.h"
#include "game/BattleField.h"
#include "game/LevelPath.h"
#include "game/MissionControl.h"
#include "tests/support/FlowDataSet.h"
#include "tests/support/ScratchDir.h"

namespace {

// The game's data is found relative to the working directory, which is the
// data set only while an input runs: libFuzzer's own paths stay as given.
class InDataDirectory {
public:
    explicit InDataDirectory(const std::string& dir) : previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(dir);
    }
    ~InDataDirectory() { std::filesystem::current_path(previous); }
    InDataDirectory(const InDataDirectory&) = delete;
    InDataDirectory& operator=(const InDataDirectory&) = delete;

private:
    std::filesystem::path previous;
};

void NoFatalEnd(int)
{
    FUZZ_CHECK(!"the fixture levels never end the program");
}

struct Setting {
    ScratchDir dir;
    MissionControl* game = nullptr;

    Setting()
    {
        GameFiles::SetPlayerDirectory(dir.File("player"));
        std::filesystem::create_directories(dir.File("data"));
        InDataDirectory in(dir.File("data"));
        WriteFlowMainConfig();
        WriteFlowClipSets();
        for (int n = 0; n < 3; ++n)
            WriteFlowLevel("levels", n);
        WriteFlowLevel("levels", 3, FlowRaggedGrid());
        WriteFlowLevel("custom", 0);
        WriteFlowLevel("custom", 1);
        MissionControl::exitProcess = NoFatalEnd;
        game = new MissionControl(nullptr, 0, 0, 800, 600);
        game->Init();
    }
    ~Setting() { delete game; }
    Setting(const Setting&) = delete;
    Setting& operator=(const Setting&) = delete;
};

Setting& TheSetting()
{
    static Setting setting;  // for the whole run
    return setting;
}

void CheckResumed(MissionControl& g)
{
    FUZZ_CHECK(g.editField == nullptr);
    if (!g.battleField) {
        FUZZ_CHECK(NewGameNeeded == 1);
        return;
    }
    FUZZ_CHECK(NewGameNeeded == 0);
    FUZZ_CHECK(g.battleField->IsLoaded());
    FUZZ_CHECK(g.battleField->mode == DemoMode::Off);
    FUZZ_CHECK(IsLevelSetPath(g.levelPath));
    FUZZ_CHECK(g.levelPath.compare(0, g.levelSet.size() + 1, g.levelSet + "/") == 0);
    FUZZ_CHECK(g.customMode == (g.levelSet == "custom" ? 1 : 0));
    FUZZ_CHECK(GameFiles::IsRegularFile(g.levelPath));
    FUZZ_CHECK(g.battleField->score == g.carriedScore);
    FUZZ_CHECK(g.endState == GameEndState::Playing);
}

std::string OptionsText(const std::string& levelName, const std::string& set, bool withTable)
{
    OConfig saved;
    saved.SetInt("score", 120);
    saved.SetString("levelname", levelName);
    saved.SetString("levelsset", set);
    const char* hero[] = {"bulletflytimer", "rocketflytimer", "grenadeflytimer", "explosionrange", "health",
                          "armour",         "lives",          "bullets",         "primweapon",     "secweapon"};
    int value = 1;
    for (const char* key : hero)
        saved.SetInt((std::string("packman.") + key).c_str(), value++);

    OConfig options;
    options.SetInt("Game.Options.Sound", 1);
    options.SetInt("Game.Options.Paused", 0);
    options.SetInt("Game.Options.Score", 640);
    options.SetString("Game.Options.PlayerName", "Ann");
    options.SetInt("Game.Options.NewGameNeeded", 1);
    options.SetInt("Game.Options.WindowMode", 0);
    options.SetInt("Game.Options.CustomMode", set == "custom" ? 1 : 0);
    if (withTable)
        options.SetString("Game.Scores.Table", "2024-01-02\tAnn\tlevels\t640\n2024-01-03\tBo\tcustom\t90\n");
    options.SetString("savedgame", saved.SaveToText());
    return options.SaveToText();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Setting& setting = TheSetting();
    InDataDirectory in(setting.dir.File("data"));
    MissionControl& g = *setting.game;
    Random::SetState(1);
    g.gameOverPending = 0;  // as the game-over sequence of an earlier input would leave it

    const std::string text(reinterpret_cast<const char*>(data), size);
    FUZZ_CHECK(WriteEncryptedFile("Zorblat2.dat", text, optionsFileKey));
    g.LoadOptions(false);
    CheckResumed(g);

    g.paused = 0;  // a file may say paused: the game would not advance
    for (int i = 0; i < 3; ++i)
        g.Update(30);
    FUZZ_CHECK(g.editField == nullptr);
    FUZZ_CHECK(g.battleField && g.battleField->IsLoaded());

    // What the game saves, it resumes: the same level. The file keeps the
    // input's other entries, and some trees have no text form that reads
    // back the same (the configuration tree's own limits, fuzzed by
    // fuzz_config): then only the property above is asked.
    const std::string level = g.levelPath;
    g.SaveOptions();
    std::string written;
    FUZZ_CHECK(ReadEncryptedFile("Zorblat2.dat", written, optionsFileKey));
    OConfig reread;
    reread.LoadFromString(written.c_str());
    const bool savedGameReadsBack = reread.GetString("savedgame", "") == g.options.GetString("savedgame", "");
    g.LoadOptions(false);
    CheckResumed(g);
    if (savedGameReadsBack)
        FUZZ_CHECK(g.battleField && g.levelPath == level);
    return 0;
}

void WriteSeeds(SeedWriter& seeds)
{
    seeds.Add(OptionsText("levels/lev0001.cfg", "levels", true));
    seeds.Add(OptionsText("custom/lev0001.cfg", "custom", true));
    seeds.Add(OptionsText("levels/lev0003.cfg", "levels", false));  // refused by the map
    seeds.Add(OptionsText("levels/lev0007.cfg", "levels", true));   // missing
    seeds.Add(OptionsText("custom/lev0000.cfg", "levels", true));   // another set
    seeds.Add(OptionsText("../zb2.cfg", "levels", true));
    seeds.Add("");
}
