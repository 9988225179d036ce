#include "engine/base/GameFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/AtomicFile.h"
#include "tests/support/ScratchDir.h"

namespace {

// Runs each test in a scratch working directory with a scratch player
// directory, and puts both back afterwards.
class GameFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        oldDirectory = GameFiles::PlayerDirectory();
        char* cwd = getcwd(nullptr, 0);
        oldCwd = cwd;
        std::free(cwd);
        ASSERT_EQ(chdir(work.Path().c_str()), 0);
        GameFiles::SetPlayerDirectory(player.Path() + "/zorblat2");
    }
    void TearDown() override
    {
        GameFiles::SetPlayerDirectory(oldDirectory);
        ASSERT_EQ(chdir(oldCwd.c_str()), 0);
    }

    ScratchDir work;
    ScratchDir player;
    std::string oldDirectory;
    std::string oldCwd;
};

TEST_F(GameFilesTest, OnlyThePlayersOwnNamesMoveIntoThePlayerDirectory)
{
    struct Case {
        const char* name;
        bool player;
    };
    const Case cases[] = {
        {"Zorblat2.dat", true},
        {"Zorblat2.dat.bad", true},
        {"Zorblat2.dat.bad.2", true},
        {"custom", true},
        {"custom/lev0000.cfg", true},
        {"custom/lev0000.cfg.bad", true},
        {"Zorblat2.datx", false},
        {"customs/lev0000.cfg", false},
        {"levels/lev0000.cfg", false},
        {"zb2.cfg", false},
        {"/tmp/custom/lev0000.cfg", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GameFiles::IsPlayerName(c.name), c.player);
        EXPECT_EQ(GameFiles::PathOf(c.name), c.player ? player.Path() + "/zorblat2/" + c.name : std::string(c.name));
    }
}

TEST_F(GameFilesTest, TheFirstWriteCreatesThePlayerDirectory)
{
    EXPECT_FALSE(GameFiles::IsDirectory("custom"));
    ASSERT_TRUE(AtomicFile::Write("Zorblat2.dat", "options"));
    EXPECT_EQ(player.Read("zorblat2/Zorblat2.dat"), "options");
    EXPECT_TRUE(work.List().empty());

    ASSERT_TRUE(GameFiles::MakeDirectory("custom"));
    std::FILE* file = GameFiles::Open("custom/lev0000.cfg", "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("level", file);
    std::fclose(file);
    EXPECT_TRUE(GameFiles::IsRegularFile("custom/lev0000.cfg"));
    EXPECT_EQ(player.Read("zorblat2/custom/lev0000.cfg"), "level");
}

TEST_F(GameFilesTest, AFolderNamedLikeALevelIsNoFile)
{
    ASSERT_TRUE(GameFiles::MakeDirectory("custom"));
    ASSERT_TRUE(GameFiles::MakeDirectory("custom/lev0000.cfg"));
    EXPECT_FALSE(GameFiles::IsRegularFile("custom/lev0000.cfg"));
    EXPECT_FALSE(GameFiles::IsRegularFile("custom/lev0001.cfg"));
}

TEST_F(GameFilesTest, RenameNeverReplacesAnotherFile)
{
    ASSERT_TRUE(GameFiles::MakeDirectory("custom"));
    ASSERT_TRUE(AtomicFile::Write("custom/lev0001.cfg", "one"));
    ASSERT_TRUE(AtomicFile::Write("custom/lev0002.cfg", "two"));

    EXPECT_FALSE(GameFiles::Rename("custom/lev0002.cfg", "custom/lev0001.cfg"));
    EXPECT_EQ(player.Read("zorblat2/custom/lev0001.cfg"), "one");
    EXPECT_EQ(player.Read("zorblat2/custom/lev0002.cfg"), "two");

    EXPECT_TRUE(GameFiles::Rename("custom/lev0002.cfg", "custom/lev0000.cfg"));
    EXPECT_EQ(player.Read("zorblat2/custom/lev0000.cfg"), "two");
    EXPECT_FALSE(GameFiles::IsRegularFile("custom/lev0002.cfg"));
    EXPECT_FALSE(GameFiles::Rename("custom/lev0009.cfg", "custom/lev0008.cfg"));

    EXPECT_TRUE(GameFiles::Remove("custom/lev0000.cfg"));
    EXPECT_FALSE(GameFiles::IsRegularFile("custom/lev0000.cfg"));
}

TEST_F(GameFilesTest, WithoutAHomeThePlayersFilesStayInTheWorkingDirectory)
{
    GameFiles::SetPlayerDirectory("");
    EXPECT_EQ(GameFiles::PathOf("Zorblat2.dat"), "Zorblat2.dat");
    ASSERT_TRUE(AtomicFile::Write("Zorblat2.dat", "x"));
    EXPECT_EQ(work.Read("Zorblat2.dat"), "x");
}

}  // namespace
