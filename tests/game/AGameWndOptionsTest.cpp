#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/AtomicFile.h"
#include "engine/base/GameFiles.h"
#include "engine/base/SetAside.h"
#include "engine/base/Random.h"
#include "platform/PlatformClock.h"
#include "tests/game/GameWndFixture.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

using AGameWndOptionsTest = GameWndTest;

constexpr char AnnsRow[] = "2024-01-02\tAnn\t0\t500\n";

void ExpectDefaults(const AGameWnd& s)
{
    EXPECT_EQ(s.soundOn, 1);
    EXPECT_EQ(s.windowMode, 1);
    EXPECT_EQ(s.score, 0);
    EXPECT_EQ(s.paused, 0);
    EXPECT_EQ(s.customMode, 0);
    EXPECT_EQ(s.editMode, 0);
    EXPECT_EQ(s.playerName, "");
    EXPECT_TRUE(s.scores.records.empty());
}

TEST_F(AGameWndOptionsTest, EveryKeySurvivesASaveAndTheNextStart)
{
    WriteOptions({{"savedgame", "level 3"}, {"Game.Scores.Table", ""}}, {});
    AGameWnd& first = MakeScreen();
    first.soundOn = 0;
    first.paused = 1;
    first.score = 4321;
    first.playerName = "Zoe \"the\" Brave";
    first.windowMode = 0;
    first.customMode = 1;
    first.scores.AddRecord(AnnsRow);
    NewGameNeeded = 0;
    first.SaveOptions();

    const OConfig written = ReadOptions();
    ASSERT_EQ(written.error, 0);
    EXPECT_EQ(written.entries.at("Game.Options.NewGameNeeded"), "0");
    EXPECT_EQ(written.entries.at("savedgame"), "\"level 3\"");  // kept although this class never sets it

    AGameWnd next(&window, 0, 0, 800, 600);
    EXPECT_EQ(next.soundOn, 0);
    EXPECT_EQ(next.paused, 1);
    EXPECT_EQ(next.score, 4321);
    EXPECT_EQ(next.playerName, "Zoe \"the\" Brave");
    EXPECT_EQ(next.windowMode, 0);
    EXPECT_EQ(next.customMode, 1);
    EXPECT_EQ(next.scores.SaveToText(), AnnsRow);
    EXPECT_EQ(UiSounds.enabled, 0);  // the sound option reaches the bank
    EXPECT_EQ(NewGameNeeded, 1);     // whatever the file says
    // A game saved paused starts paused, without the pictures.
    EXPECT_EQ(next.pauseOverlay, nullptr);
}

TEST_F(AGameWndOptionsTest, MissingFileGivesTheDefaultsAndIsWrittenAtOnceIntoThePlayersDirectory)
{
    AGameWnd& s = MakeScreen();
    ExpectDefaults(s);
    EXPECT_EQ(OptionsLoadFailed, 1);
    EXPECT_EQ(GameFiles::PathOf("Zorblat2.dat"), player.Path() + "/zorblat2/Zorblat2.dat");
    EXPECT_TRUE(std::filesystem::is_regular_file(player.Path() + "/zorblat2/Zorblat2.dat"));
    EXPECT_FALSE(std::filesystem::exists("Zorblat2.dat"));  // nothing in the working directory
    const OConfig written = ReadOptions();
    ASSERT_EQ(written.error, 0);
    EXPECT_EQ(written.entries.at("Game.Options.Sound"), "1");
    EXPECT_EQ(written.entries.at("Game.Options.WindowMode"), "1");
}

// What stands under the options name: a regular file's bytes, a link's
// target, or the kind of a special file.
std::string Entry(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return "(nothing)";
    if (S_ISLNK(st.st_mode))
        return "link to " + std::filesystem::read_symlink(path).string();
    if (S_ISFIFO(st.st_mode))
        return "FIFO";
    if (S_ISDIR(st.st_mode))
        return "folder";
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Enciphered(const std::string& text, const char* key = optionsFileKey)
{
    ScratchDir dir;
    const std::string path = dir.File("f");
    EXPECT_TRUE(WriteEncryptedFile(path.c_str(), text, key));
    return dir.Read("f");
}

// A file the game wrote: a name, a top-10 row and a saved game.
std::string GoodText()
{
    OConfig tree;
    tree.SetString("Game.Options.PlayerName", "Ann");
    tree.SetString("Game.Scores.Table", AnnsRow);
    tree.SetString("savedgame", "levelname=\"custom/lev0002.cfg\"\n");
    return tree.SaveToText();
}

std::string WithoutTheNamesClosingQuote()
{
    std::string text = GoodText();
    text.erase(text.find("Ann\"") + 3, 1);
    return text;
}

std::string WithANulInTheName()
{
    std::string text = GoodText();
    text[text.find("Ann")] = '\0';
    return text;
}

// Cut inside the score block, the container made whole again.
std::string CutInsideABlock()
{
    const std::string text = GoodText();
    return text.substr(0, text.find("Scores = {") + 11);
}

// Every option away from its default, and no score table: a tree the game
// never writes.
std::string WithoutTheScoreTable()
{
    OConfig tree;
    tree.SetString("Game.Options.PlayerName", "Ann");
    tree.SetInt("Game.Options.Sound", 0);
    tree.SetInt("Game.Options.Paused", 1);
    tree.SetInt("Game.Options.Score", 500);
    tree.SetInt("Game.Options.WindowMode", 0);
    tree.SetInt("Game.Options.CustomMode", 1);
    return tree.SaveToText();
}

// "Table = { x=1 }" where the table's text should stand.
std::string WithABlockForTheScoreTable()
{
    OConfig tree;
    tree.SetString("Game.Options.PlayerName", "Ann");
    tree.SetInt("Game.Scores.Table.x", 1);
    return tree.SaveToText();
}

struct UnreadableCase {
    const char* name;
    void (*make)(const std::string& path);
};

void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

const UnreadableCase unreadableCases[] = {
    {"Damaged", [](const std::string& p) { WriteBytes(p, "not a container at all, just bytes"); }},
    {"WrongKey", [](const std::string& p) { WriteBytes(p, Enciphered(GoodText(), helpFileKey)); }},
    {"CutShort", [](const std::string& p) { WriteBytes(p, Enciphered(GoodText()).substr(0, 13)); }},
    {"UnparsableText", [](const std::string& p) { WriteBytes(p, Enciphered(WithoutTheNamesClosingQuote())); }},
    {"NulInTheText", [](const std::string& p) { WriteBytes(p, Enciphered(WithANulInTheName())); }},
    {"TextCutInsideABlock", [](const std::string& p) { WriteBytes(p, Enciphered(CutInsideABlock())); }},
    {"NoScoreTable", [](const std::string& p) { WriteBytes(p, Enciphered(WithoutTheScoreTable())); }},
    {"ABlockForTheScoreTable", [](const std::string& p) { WriteBytes(p, Enciphered(WithABlockForTheScoreTable())); }},
    {"ReadOnlyAndUnparsable",
     [](const std::string& p) {
         WriteBytes(p, Enciphered(WithoutTheNamesClosingQuote()));
         ::chmod(p.c_str(), 0444);
     }},
    {"Fifo", [](const std::string& p) { ::mkfifo(p.c_str(), 0666); }},
    {"Folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
    {"LinkToADevice", [](const std::string& p) { ::symlink("/dev/zero", p.c_str()); }},
};

class AGameWndUnreadableTest : public GameWndTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(AGameWndUnreadableTest, WhatIsThereIsSetAsideBesideEarlierCopiesAndTheDefaultsWritten)
{
    ScratchDir& home = player;
    std::filesystem::create_directories(home.File("zorblat2"));
    const std::string path = home.File("zorblat2/Zorblat2.dat");
    GetParam().make(path);
    const std::string before = Entry(path);
    home.Write("zorblat2/Zorblat2.dat.bad", "an earlier copy");

    testing::internal::CaptureStderr();
    AGameWnd& s = MakeScreen();
    const std::string err = testing::internal::GetCapturedStderr();

    ExpectDefaults(s);
    EXPECT_EQ(OptionsLoadFailed, 1);
    EXPECT_EQ(home.Read("zorblat2/Zorblat2.dat.bad"), "an earlier copy");
    EXPECT_EQ(Entry(path + ".bad.1"), before);
    EXPECT_EQ(ReadOptions().error, 0);  // the defaults, readable
    EXPECT_NE(err.find("Zorblat2.dat.bad.1"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

INSTANTIATE_TEST_SUITE_P(Cases, AGameWndUnreadableTest, ::testing::ValuesIn(unreadableCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AGameWndOptionsTest, WithEverySetAsideNameTakenTheFileIsNeverWrittenThisRun)
{
    std::filesystem::create_directories(player.File("zorblat2"));
    const std::string damaged = Enciphered(WithoutTheNamesClosingQuote());
    player.Write("zorblat2/Zorblat2.dat", damaged);
    for (int n = 0; n < SetAside::NameCount; ++n)
        player.Write("zorblat2/" + SetAside::NameFor("Zorblat2.dat", n), "taken");

    testing::internal::CaptureStderr();
    AGameWnd& s = MakeScreen();
    s.ResetOptions();
    s.score = 70;
    s.SaveOptions();
    s.scores.AddRecord(AnnsRow);
    s.SaveScores();
    s.LoadOptions(false);
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(s.playerName, "");  // the defaults, in memory
    EXPECT_EQ(player.Read("zorblat2/Zorblat2.dat"), damaged);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("not written this run"), std::string::npos) << err;
}

// The file damaged while the game runs: Load game, or the next save, sets
// it aside and the name and the top 10 of this run stay, to be written again.
TEST_F(AGameWndOptionsTest, AFileDamagedDuringTheRunCostsNothingHeldInMemory)
{
    for (const bool byLoadGame : {true, false}) {
        SCOPED_TRACE(byLoadGame ? "Load game" : "a save");
        GameFiles::Remove("Zorblat2.dat.bad");
        WriteOptions({{"Game.Options.PlayerName", "Ann"}, {"Game.Scores.Table", AnnsRow}},
                     {{"Game.Options.Score", 70}});
        AGameWnd& s = MakeScreen();
        ASSERT_EQ(s.playerName, "Ann");
        const std::string damaged = Enciphered(WithoutTheNamesClosingQuote());
        player.Write("zorblat2/Zorblat2.dat", damaged);

        testing::internal::CaptureStderr();
        if (byLoadGame)
            s.LoadOptions(false);
        else
            s.SaveScores();
        const std::string err = testing::internal::GetCapturedStderr();

        EXPECT_EQ(player.Read("zorblat2/Zorblat2.dat.bad"), damaged);
        EXPECT_NE(err.find("kept as"), std::string::npos) << err;
        EXPECT_NE(err.find("the options of this run are kept"), std::string::npos) << err;
        EXPECT_EQ(s.playerName, "Ann");
        EXPECT_EQ(s.score, 70);
        EXPECT_EQ(s.scores.SaveToText(), AnnsRow);
        s.SaveOptions();
        EXPECT_EQ(ReadOptions().GetString("Game.Scores.Table", ""), AnnsRow);
        EXPECT_EQ(ReadOptions().GetString("Game.Options.PlayerName", ""), "Ann");
    }
}

TEST_F(AGameWndOptionsTest, WithoutAPlayerDirectoryNothingIsWrittenAndThatIsSaidOnce)
{
    GameFiles::SetPlayerDirectory("");
    testing::internal::CaptureStderr();
    AGameWnd& s = MakeScreen();
    s.ResetOptions();
    s.SaveOptions();
    const std::string err = testing::internal::GetCapturedStderr();

    ExpectDefaults(s);
    EXPECT_FALSE(std::filesystem::exists("Zorblat2.dat"));  // never into the data directory
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("not kept"), std::string::npos) << err;
}

// Only a missing score table makes a readable file damaged: any other key
// missing, or a block in its place, takes its getter's default.
TEST_F(AGameWndOptionsTest, OtherKeysMissingTakeTheirGetterDefaultsAndTheFileStays)
{
    WriteOptions({{"Game.Scores.Table", AnnsRow}, {"Game.Options.PlayerName.first", "Ann"}},
                 {{"Game.Options.Score", 70}});
    AGameWnd& s = MakeScreen();
    EXPECT_EQ(OptionsLoadFailed, 0);
    EXPECT_EQ(s.soundOn, 0);
    EXPECT_EQ(UiSounds.enabled, 0);
    EXPECT_EQ(s.score, 70);
    EXPECT_EQ(s.windowMode, 1);  // its own getter default
    EXPECT_EQ(s.playerName, "");
    EXPECT_EQ(s.scores.records.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(player.File("zorblat2/Zorblat2.dat.bad")));
}

bool FailRename(const char*) { return false; }

TEST_F(AGameWndOptionsTest, FailedWriteKeepsTheOldFileWholeAndIsReported)
{
    AGameWnd& s = MakeScreen();
    const std::string before = player.Read("zorblat2/Zorblat2.dat");
    s.score = 999;
    AtomicFile::SetBeforeRenameHook(FailRename);
    testing::internal::CaptureStderr();
    s.SaveOptions();
    const std::string err = testing::internal::GetCapturedStderr();
    AtomicFile::SetBeforeRenameHook(nullptr);

    EXPECT_EQ(player.Read("zorblat2/Zorblat2.dat"), before);
    EXPECT_NE(err.find("could not be written"), std::string::npos) << err;
    EXPECT_EQ(s.score, 999);
    EXPECT_EQ(s.options.entries.at("Game.Options.Score"), "999");  // kept in memory for the next save
}

// A full or read-only disk fails every save: the note comes once, and again
// only after a save got through in between.
TEST_F(AGameWndOptionsTest, AWriteThatKeepsFailingIsToldOnceUntilOneSucceeds)
{
    AGameWnd& s = MakeScreen();
    const auto notes = [](const std::string& err) { return std::count(err.begin(), err.end(), '\n'); };

    AtomicFile::SetBeforeRenameHook(FailRename);
    testing::internal::CaptureStderr();
    s.SaveOptions();
    s.SaveOptions();
    s.SaveOptions();
    EXPECT_EQ(notes(testing::internal::GetCapturedStderr()), 1);

    AtomicFile::SetBeforeRenameHook(nullptr);
    s.SaveOptions();
    AtomicFile::SetBeforeRenameHook(FailRename);
    testing::internal::CaptureStderr();
    s.SaveOptions();
    s.SaveOptions();
    const std::string err = testing::internal::GetCapturedStderr();
    AtomicFile::SetBeforeRenameHook(nullptr);
    EXPECT_EQ(notes(err), 1) << err;
    EXPECT_NE(err.find("could not be written; the options are kept until the next save"), std::string::npos) << err;
}

// A new top-10 row goes into the file at once, and only the table and the
// name with it: the menu's unconfirmed choices and the score of the game
// just ended stay out, so Load game and the next start give what they gave
// before, plus the row.
TEST_F(AGameWndOptionsTest, TheTopTenWriteChangesOnlyTheTableAndTheNameInTheFile)
{
    AGameWnd& s = MakeScreen();
    // Another window saved; Load game took its file over.
    WriteOptions({{"savedgame", "level 3"}, {"Game.Options.PlayerName", "Zoe"}, {"Game.Scores.Table", AnnsRow}},
                 {{"Game.Options.Sound", 0}, {"Game.Options.Paused", 1}, {"Game.Options.Score", 70},
                  {"Game.Options.WindowMode", 0}, {"Game.Options.CustomMode", 1}});
    s.LoadOptions(false);
    // The sound and the window mode changed in a menu left with Esc; the
    // game just ended.
    s.soundOn = 1;
    s.windowMode = 1;
    s.customMode = 0;
    s.paused = 0;
    s.score = 900;
    s.playerName = "Bob";
    s.scores.AddRecord("3-4-124\tBob\t0\t900");
    s.SaveScores();

    OConfig written = ReadOptions();
    ASSERT_EQ(written.error, 0);
    EXPECT_EQ(written.GetString("Game.Scores.Table", ""), "3-4-124\tBob\t0\t900\n" + std::string(AnnsRow));
    EXPECT_EQ(written.GetString("Game.Options.PlayerName", ""), "Bob");
    EXPECT_EQ(written.GetString("savedgame", ""), "level 3");
    for (const auto& [key, value] : {std::pair{"Game.Options.Sound", 0}, {"Game.Options.Paused", 1},
                                     {"Game.Options.Score", 70}, {"Game.Options.WindowMode", 0},
                                     {"Game.Options.CustomMode", 1}})
        EXPECT_EQ(written.GetInt(key, -1), value) << key;

    // Load game, and a start after a kill, find the row and the name.
    s.LoadOptions(false);
    AGameWnd next(&window, 0, 0, 800, 600);
    for (const AGameWnd* w : {&s, &next}) {
        ASSERT_EQ(w->scores.records.size(), 2u);
        EXPECT_EQ(w->scores.records.rbegin()->second.name, "Bob");
        EXPECT_EQ(w->playerName, "Bob");
        EXPECT_EQ(w->score, 70);
        EXPECT_EQ(w->soundOn, 0);
    }
}

// A Save game the disk refused is written by the next write, the top 10's
// too, whether the run had read or written the file before or not.
TEST_F(AGameWndOptionsTest, ASaveTheDiskRefusedGoesWithTheNextTopTenWrite)
{
    for (const bool fileRead : {true, false}) {
        SCOPED_TRACE(fileRead ? "after a read" : "nothing read nor written yet");
        GameFiles::Remove("Zorblat2.dat");
        if (fileRead)
            WriteOptions({{"savedgame", "level 3"}, {"Game.Scores.Table", AnnsRow}}, {});
        else
            AtomicFile::SetBeforeRenameHook(FailRename);
        testing::internal::CaptureStderr();
        AGameWnd& s = MakeScreen();
        AtomicFile::SetBeforeRenameHook(FailRename);
        s.options.SetString("savedgame", "level 9");
        s.SaveOptions();
        AtomicFile::SetBeforeRenameHook(nullptr);
        testing::internal::GetCapturedStderr();
        ASSERT_EQ(ReadOptions().GetString("savedgame", ""), fileRead ? "level 3" : "");

        s.scores.AddRecord("3-4-124\tBob\t0\t900");
        s.SaveScores();
        OConfig written = ReadOptions();
        EXPECT_EQ(written.GetString("savedgame", ""), "level 9");
        EXPECT_EQ(written.GetString("Game.Scores.Table", ""),
                  "3-4-124\tBob\t0\t900\n" + std::string(fileRead ? AnnsRow : ""));
    }
}

// A disk that refuses every write from the start: the row stays in memory
// and is said once; once the disk is back the file gets the defaults the
// start meant to write, with the row.
TEST_F(AGameWndOptionsTest, AFailedTopTenWriteIsToldOnceAndLosesNothingInMemory)
{
    AtomicFile::SetBeforeRenameHook(FailRename);
    testing::internal::CaptureStderr();
    AGameWnd& s = MakeScreen();
    s.playerName = "Bob";
    s.scores.AddRecord("3-4-124\tBob\t0\t900");
    s.SaveScores();
    s.scores.Clear();
    s.SaveScores();
    s.scores.AddRecord("3-4-124\tBob\t0\t900");
    s.SaveScores();
    const std::string err = testing::internal::GetCapturedStderr();
    AtomicFile::SetBeforeRenameHook(nullptr);

    EXPECT_FALSE(std::filesystem::exists(player.File("zorblat2/Zorblat2.dat")));
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("could not be written"), std::string::npos) << err;
    EXPECT_EQ(s.playerName, "Bob");
    EXPECT_EQ(s.scores.SaveToText(), "3-4-124\tBob\t0\t900\n");

    s.SaveScores();
    OConfig written = ReadOptions();
    EXPECT_EQ(written.GetString("Game.Scores.Table", ""), "3-4-124\tBob\t0\t900\n");
    EXPECT_EQ(written.GetInt("Game.Options.Sound", 0), 1);
    EXPECT_EQ(written.GetInt("Game.Options.WindowMode", 0), 1);
}

bool RefuseRename(const char*, const char*) { return false; }

// Moving the file aside fails, and not for a taken name (as in a folder that
// cannot be changed): the search stops there, the reason is told, and nothing
// is written over the file.
TEST_F(AGameWndOptionsTest, AFileThatCannotBeMovedAsideIsNotWrittenAndTheReasonIsTold)
{
    std::filesystem::create_directories(player.File("zorblat2"));
    const std::string damaged = Enciphered(WithoutTheNamesClosingQuote());
    player.Write("zorblat2/Zorblat2.dat", damaged);
    GameFiles::SetBeforeRenameHook(RefuseRename);
    testing::internal::CaptureStderr();
    AGameWnd& s = MakeScreen();
    s.SaveOptions();
    const std::string err = testing::internal::GetCapturedStderr();
    GameFiles::SetBeforeRenameHook(nullptr);

    ExpectDefaults(s);
    EXPECT_EQ(player.Read("zorblat2/Zorblat2.dat"), damaged);
    EXPECT_FALSE(std::filesystem::exists(player.File("zorblat2/Zorblat2.dat.bad")));
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("nor set aside (" + player.File("zorblat2/Zorblat2.dat.bad") + ": Permission denied)"),
              std::string::npos)
        << err;
}

TEST_F(AGameWndOptionsTest, LaterLoadOfAMissingFileKeepsTheSavedGameOfTheEarlierTree)
{
    WriteOptions({{"savedgame", "level 3"}, {"Game.Scores.Table", AnnsRow}}, {{"Game.Options.Sound", 0}});
    AGameWnd& s = MakeScreen();
    ASSERT_TRUE(GameFiles::Remove("Zorblat2.dat"));
    s.LoadOptions(false);
    ExpectDefaults(s);
    EXPECT_EQ(s.options.entries.at("savedgame"), "\"level 3\"");
}

TEST_F(AGameWndOptionsTest, ResetOptionsSeedsTheGeneratorFromTheWallClock)
{
    AGameWnd& s = MakeScreen();
    const uint32_t before = PlatformWallClockMs();
    s.ResetOptions();
    const uint32_t state = Random::State();
    const uint32_t after = PlatformWallClockMs();
    bool found = false;
    for (uint32_t t = before; t != after + 1 && !found; ++t) {
        Random::Seed(t);
        found = Random::State() == state;
    }
    EXPECT_TRUE(found) << "not seeded from a wall-clock time between " << before << " and " << after;
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
