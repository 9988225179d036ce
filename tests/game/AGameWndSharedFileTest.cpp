#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/FolderHold.h"
#include "engine/base/GameFiles.h"
#include "tests/game/GameWndFixture.h"
#include "tests/support/HoldingProcess.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

constexpr char AnnAt500[] = "1-2-124\tAnn\t0\t500\n";
constexpr char BobAt500[] = "1-2-124\tBob\t0\t500\n";
constexpr char BobAt900[] = "1-2-124\tBob\t0\t900\n";

// The options file fails every open and read, as a failing disk would.
bool DiskFailsTheOptionsFile(const char* path, GameFiles::ReadStep)
{
    const std::string p = path;
    return p.size() < 13 || p.compare(p.size() - 13, 13, "/Zorblat2.dat") != 0;
}

size_t LinesOf(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

// Windows of the game on one player folder: the fixture's screen and others
// made beside it.
class SharedOptionsFileTest : public GameWndTest {
protected:
    void TearDown() override
    {
        GameFiles::SetBeforeReadHook(nullptr);
        GameWndTest::TearDown();
    }

    std::unique_ptr<AGameWnd> AnotherWindow() { return std::make_unique<AGameWnd>(&window, 0, 0, 800, 600); }
    static std::string FileTable() { return ReadOptions().GetString("Game.Scores.Table", "?"); }
    static std::string FileSavedGame() { return ReadOptions().GetString("savedgame", "?"); }
    bool SetAside() const { return std::filesystem::exists(player.File("zorblat2/Zorblat2.dat.bad")); }
    std::string FileBytes() const { return player.Read("zorblat2/Zorblat2.dat"); }
};

TEST_F(SharedOptionsFileTest, ASavedGameOfOneWindowOutlivesTheOthersMenuOkAndExit)
{
    AGameWnd& a = MakeScreen();
    auto b = AnotherWindow();  // started before the save: it holds none
    a.options.SetString("savedgame", "level 2");  // Save game, as the game flow stores it
    a.SaveOptions();
    b->soundOn = 0;
    b->SaveOptions();  // the menu's OK
    EXPECT_EQ(FileSavedGame(), "level 2");
    b->SaveOptions();  // its exit
    a.SaveOptions();   // and A's
    AGameWnd third(&window, 0, 0, 800, 600);
    EXPECT_EQ(third.options.GetString("savedgame", ""), "level 2");
    EXPECT_EQ(third.soundOn, 0);  // B's option stayed through A's exit

    // What A wrote is no change of A's any more: a later save elsewhere wins.
    third.options.SetString("savedgame", "level 5");
    third.SaveOptions();
    a.SaveOptions();
    EXPECT_EQ(FileSavedGame(), "level 5");
}

TEST_F(SharedOptionsFileTest, BothWindowsTopTenRowsAndTheLastNameStay)
{
    AGameWnd& a = MakeScreen();
    auto b = AnotherWindow();
    a.playerName = "Ann";
    a.scores.AddRecord(AnnAt500);
    a.SaveScores();
    b->playerName = "Bob";
    b->scores.AddRecord(BobAt500);
    b->scores.AddRecord(BobAt900);
    b->SaveScores();
    a.SaveOptions();  // A's exit

    // Best first; of equal scores the later row first, write after write.
    const std::string both = std::string(BobAt900) + BobAt500 + AnnAt500;
    EXPECT_EQ(FileTable(), both);
    EXPECT_EQ(a.scores.SaveToText(), both);  // each window shows the rows of both
    EXPECT_EQ(b->scores.SaveToText(), both);
    EXPECT_EQ(ReadOptions().GetString("Game.Options.PlayerName", ""), "Bob");
    b->SaveOptions();
    EXPECT_EQ(FileTable(), both);
}

TEST_F(SharedOptionsFileTest, AClearedTableInOneWindowClearsTheRowsTheOtherAdded)
{
    AGameWnd& a = MakeScreen();
    a.scores.AddRecord(AnnAt500);
    a.scores.AddRecord("1-2-124\tAnn\t1\t70");
    a.SaveScores();
    auto b = AnotherWindow();
    b->scores.AddRecord(BobAt900);
    b->SaveScores();

    a.ClearScores("0");  // answered Yes in A's top 10, which never showed Bob's row
    a.SaveScores();
    const std::string otherMode = "1-2-124\tAnn\t1\t70\n";
    EXPECT_EQ(FileTable(), otherMode);
    b->SaveOptions();  // B's exit, its rows as it last wrote them
    EXPECT_EQ(FileTable(), otherMode);
    EXPECT_EQ(b->scores.SaveToText(), otherMode);
}

// A failing disk says nothing of the file: it is neither set aside nor
// written over, once said; the next write on a sound disk merges.
TEST_F(SharedOptionsFileTest, AReadTheDiskFailsAtStartCostsTheFileNothing)
{
    WriteOptions({{"Game.Options.PlayerName", "Ann"}, {"Game.Scores.Table", AnnAt500}, {"savedgame", "level 3"}},
                 {{"Game.Options.Sound", 0}});
    const std::string before = FileBytes();
    GameFiles::SetBeforeReadHook(DiskFailsTheOptionsFile);
    testing::internal::CaptureStderr();
    AGameWnd& s = MakeScreen();
    s.ResetOptions();  // the second read at start
    s.playerName = "Bob";
    s.scores.AddRecord(BobAt900);
    s.SaveScores();
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(s.soundOn, 1);  // the defaults, in memory
    EXPECT_EQ(FileBytes(), before);
    EXPECT_FALSE(SetAside());
    EXPECT_EQ(LinesOf(err), 1u) << err;
    EXPECT_NE(err.find(GameFiles::PathOf("Zorblat2.dat") + " could not be read (Input/output error)"),
              std::string::npos)
        << err;

    GameFiles::SetBeforeReadHook(nullptr);
    s.SaveOptions();
    OConfig written = ReadOptions();
    EXPECT_EQ(written.GetString("Game.Scores.Table", ""), std::string(BobAt900) + AnnAt500);
    EXPECT_EQ(written.GetString("Game.Options.PlayerName", ""), "Bob");
    EXPECT_EQ(written.GetString("savedgame", ""), "level 3");
    EXPECT_EQ(written.GetInt("Game.Options.Sound", -1), 0);  // no default of this run over it
}

TEST_F(SharedOptionsFileTest, AReadTheDiskFailsAtLoadGameAndAtAWriteKeepsTheChangeForTheNextWrite)
{
    WriteOptions({{"Game.Options.PlayerName", "Ann"}, {"Game.Scores.Table", AnnAt500}, {"savedgame", "level 3"}}, {});
    AGameWnd& a = MakeScreen();
    auto b = AnotherWindow();
    GameFiles::SetBeforeReadHook(DiskFailsTheOptionsFile);
    testing::internal::CaptureStderr();
    a.options.SetString("savedgame", "level 4");
    a.SaveOptions();      // Save game
    a.LoadOptions(false);  // Load game: this run keeps what it holds
    a.SaveOptions();
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(OptionsLoadFailed, 1);
    EXPECT_EQ(a.playerName, "Ann");
    EXPECT_EQ(a.scores.SaveToText(), AnnAt500);
    EXPECT_EQ(a.options.GetString("savedgame", ""), "level 4");
    EXPECT_FALSE(SetAside());
    EXPECT_EQ(LinesOf(err), 1u) << err;

    GameFiles::SetBeforeReadHook(nullptr);
    EXPECT_EQ(FileSavedGame(), "level 3");
    b->scores.AddRecord(BobAt900);  // meanwhile the other window writes
    b->SaveScores();
    a.SaveOptions();
    EXPECT_EQ(FileSavedGame(), "level 4");
    EXPECT_EQ(FileTable(), std::string(BobAt900) + AnnAt500);
}

// Another window keeps the write hold far longer than a write takes (a
// stopped process): nothing is written, the change waits for the next write.
TEST_F(SharedOptionsFileTest, AWriteHoldKeptTooLongElsewhereWritesNothingThisTime)
{
    AGameWnd& s = MakeScreen();
    const int wait = AGameWnd::SetOptionsHoldWait(5);
    const std::string before = FileBytes();
    std::string err;
    {
        HoldingProcess other([] {
            auto* hold = new FolderHold("", AGameWnd::OptionsHoldName);  // kept until the process is killed
            return hold->TakeAlone(0) == FolderHold::Outcome::Held;
        });
        ASSERT_TRUE(other.held);
        s.options.SetString("savedgame", "level 2");
        testing::internal::CaptureStderr();
        s.SaveOptions();
        err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(FileBytes(), before);
    }
    s.SaveOptions();
    AGameWnd::SetOptionsHoldWait(wait);
    EXPECT_NE(err.find("could not be written: another window of the game keeps it busy"), std::string::npos) << err;
    EXPECT_EQ(FileSavedGame(), "level 2");
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
