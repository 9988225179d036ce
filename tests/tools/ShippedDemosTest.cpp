// The demos that ship, checked on the data set the build wrote (build/game):
// each is the field's own recording of its keys and replays to the end it
// was recorded with. Those ends live in ShippedDemoEnds.txt beside this
// file. After a change of the levels, the monsters or the scripted player,
// rebuild and write it anew:
//   ZORBLAT2_REGENERATE_DEMO_ENDS=1 build/tests/tools/tools_tests --gtest_filter='ShippedDemos.*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/AtomicFile.h"
#include "engine/config/OConfig.h"
#include "tests/support/DemoReplay.h"
#include "tools/demos/DemoStage.h"
#include "tools/demos/HeroKeys.h"
#include "tools/demos/StandardDemos.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

struct Expectation {
    uint32_t seed = 0;
    DemoEndState end;
};
using Expectations = std::map<std::string, Expectation>;  // by demo path

std::string GameDir() { return std::string(std::getenv("ZORBLAT2_BINARY_DIR")) + "/game"; }
std::string EndsFile() { return std::string(std::getenv("ZORBLAT2_SOURCE_DIR")) + "/tests/tools/ShippedDemoEnds.txt"; }

std::string ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// "demo PATH seed N", then the end state's lines, up to the next demo.
Expectations ParseEnds(const std::string& text)
{
    Expectations ends;
    std::istringstream in(text);
    std::string line, path, block;
    uint32_t seed = 0;
    auto close = [&] {
        if (path.empty())
            return;
        Expectation e{seed, {}};
        EXPECT_TRUE(e.end.FromText(block)) << "unreadable end of " << path << " in ShippedDemoEnds.txt";
        ends[path] = e;
    };
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        if (line.rfind("demo ", 0) == 0) {
            close();
            std::istringstream header(line.substr(5));
            std::string word;
            header >> path >> word >> seed;
            block.clear();
        } else {
            block += line + "\n";
        }
    }
    close();
    return ends;
}

std::vector<std::string> ShippedDemoPaths()
{
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(GameDir() + "/demo"))
        paths.push_back("demo/" + entry.path().filename().string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::vector<ScriptedKey> KeysOf(const std::string& demoText)
{
    OConfig demo;
    demo.LoadFromString(demoText.c_str());
    const std::vector<int> keys = demo.GetIntList("keys", ' ');
    const std::vector<int> ticks = demo.GetIntList("keyticks", ' ');
    std::vector<ScriptedKey> scripted;
    for (size_t i = 0; i < keys.size() && i < ticks.size(); ++i)
        scripted.push_back({ticks[i], keys[i]});
    return scripted;
}

std::string LevelOf(const std::string& demoText)
{
    OConfig demo;
    demo.LoadFromString(demoText.c_str());
    return demo.GetString("LevelName", "");
}

class ShippedDemos : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        stage = new DemoStage(DemoStage::FilesUnder(GameDir()));
        if (std::getenv("ZORBLAT2_REGENERATE_DEMO_ENDS"))
            Regenerate();
    }
    static void TearDownTestSuite()
    {
        delete stage;
        stage = nullptr;
    }

    static DemoClips Clips() { return {&stage->Tiles(), &stage->Interface()}; }

    // Records every demo anew as the builder does and keeps its seed and the
    // field's end.
    static void Regenerate()
    {
        std::ostringstream out;
        out << "# The end of every shipped demo as its recording left the field.\n"
               "# Written by ShippedDemosTest.cpp with ZORBLAT2_REGENERATE_DEMO_ENDS=1.\n";
        for (const StandardDemo& demo : StandardDemos()) {
            const StandardDemoTake take = RecordStandardDemo(*stage, demo);
            OConfig level;
            stage->ReadLevel(LevelOf(take.file), level);
            const DemoRecording again = RecordDemo(stage->MainConfig(), level, KeysOf(take.file), DemoTickLimit,
                                                   take.seed, LevelOf(take.file), Clips());
            out << "\ndemo " << StandardDemoPath(demo.number) << " seed " << take.seed << '\n' << again.end.Text();
        }
        ASSERT_TRUE(AtomicFile::Write(EndsFile().c_str(), out.str()));
    }

    static DemoStage* stage;
};

DemoStage* ShippedDemos::stage = nullptr;

TEST_F(ShippedDemos, EveryOneHasItsEndAndShowsALevelPlayedThrough)
{
    const Expectations ends = ParseEnds(ReadWhole(EndsFile()));
    std::vector<std::string> expected;
    for (const auto& [path, e] : ends)
        expected.push_back(path);
    EXPECT_EQ(ShippedDemoPaths(), expected);
    std::vector<std::string> levels;
    for (const auto& [path, e] : ends) {
        EXPECT_TRUE(e.end.finished) << path;
        EXPECT_GE(e.end.ticks, DemoMinimumTicks) << path;
        levels.push_back(LevelOf(ReadWhole(GameDir() + "/" + path)));
    }
    std::sort(levels.begin(), levels.end());
    EXPECT_EQ(std::adjacent_find(levels.begin(), levels.end()), levels.end()) << "two demos play one level";
}

// The hero of the demos fights: together they show three kinds of weapon
// or laying at least (a key that chooses one, or Alt).
TEST_F(ShippedDemos, TogetherTheyPressThreeWeaponKeysOrMore)
{
    const std::set<int> weaponKeys = {HeroKeys::Bullets,     HeroKeys::Rockets,     HeroKeys::Grenades,
                                      HeroKeys::Laser,       HeroKeys::Bombs,       HeroKeys::RemoteMines,
                                      HeroKeys::SeekerMines, HeroKeys::Alt};
    std::set<int> pressed;
    for (const std::string& path : ShippedDemoPaths())
        for (const ScriptedKey& key : KeysOf(ReadWhole(GameDir() + "/" + path)))
            if (weaponKeys.count(key.key))
                pressed.insert(key.key);
    EXPECT_GE(pressed.size(), 3u);
}

// The seed does not come into the playback, as in attract mode.
TEST_F(ShippedDemos, PlayedBackEachEndsAsItsRecordingDid)
{
    for (const auto& [path, e] : ParseEnds(ReadWhole(EndsFile()))) {
        const std::string text = ReadWhole(GameDir() + "/" + path);
        OConfig level;
        stage->ReadLevel(LevelOf(text), level);
        const DemoEndState end =
            PlayDemoText(stage->MainConfig(), level, text, DemoTickLimit, e.seed * 7919u + 1u, Clips());
        EXPECT_EQ(end.Text(), e.end.Text()) << path;
    }
}

// What ships is what the field records from the demo's keys with its seed.
TEST_F(ShippedDemos, EachIsTheFieldsOwnRecordingOfItsKeys)
{
    for (const auto& [path, e] : ParseEnds(ReadWhole(EndsFile()))) {
        const std::string text = ReadWhole(GameDir() + "/" + path);
        OConfig level;
        stage->ReadLevel(LevelOf(text), level);
        const DemoRecording again =
            RecordDemo(stage->MainConfig(), level, KeysOf(text), DemoTickLimit, e.seed, LevelOf(text), Clips());
        EXPECT_TRUE(again.demoText == text) << path << " is not the recording of its keys";
        EXPECT_EQ(again.end.Text(), e.end.Text()) << path;
    }
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
