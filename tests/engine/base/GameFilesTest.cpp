/*
 * Checks how names turn into paths, and how opening, reading, listing, renaming and removing
 * behave on real files in two scratch directories. The fixture makes one the working directory and
 * puts the player directory inside the other, so a file that lands on the wrong side shows up in
 * the wrong tree. Most tests lay out files through the scratch directories, call GameFiles or
 * AtomicFile by name, then look at the bytes left behind. The player directory, the working
 * directory and the read hook outlive a test, so TearDown resets them.
 */
#include "engine/base/GameFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/AtomicFile.h"
#include "engine/base/ReadOutcome.h"
#include "tests/support/ScratchDir.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// Runs each test in a scratch working directory with a scratch player
// directory, and puts both back afterwards.
class GameFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Taken before SetPlayerDirectory below replaces it, or TearDown would have nothing to put
        // back.
        oldDirectory = GameFiles::PlayerDirectory();
        // With a null buffer getcwd allocates one of the right size, which is freed here once the
        // string has its copy.
        char* cwd = getcwd(nullptr, 0);
        oldCwd = cwd;
        std::free(cwd);
        // A failed ASSERT leaves SetUp at once and the test body is not run, so no test writes
        // relative names into the directory the run was started from.
        ASSERT_EQ(chdir(work.Path().c_str()), 0);
        // The zorblat2 folder itself is not made here: the tests rely on it being absent until a
        // write or MakeDirectory creates it.
        GameFiles::SetPlayerDirectory(player.Path() + "/zorblat2");
    }
    void TearDown() override
    {
        // Cleared here as well as in the tests, because an ASSERT that fails midway skips the
        // test's own reset and the hook would go on into the next test.
        GameFiles::SetBeforeReadHook(nullptr);
        GameFiles::SetPlayerDirectory(oldDirectory);
        // The fixture's members are destroyed after TearDown, so the process has left the work
        // directory before its ScratchDir goes.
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
    // The near misses matter most: "Zorblat2.datx" and "customs/" begin like a player's name but
    // go on with a further letter, so a bare prefix comparison would fail here. The absolute path
    // has custom in it, but not at its start.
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
        // For example "custom" becomes zorblat2/custom under the player scratch directory, while
        // "zb2.cfg" comes back unchanged and so stays relative to the working directory.
        EXPECT_EQ(GameFiles::PathOf(c.name), c.player ? player.Path() + "/zorblat2/" + c.name : std::string(c.name));
    }
}

TEST_F(GameFilesTest, TheFirstWriteCreatesThePlayerDirectory)
{
    EXPECT_FALSE(GameFiles::IsDirectory("custom"));
    ASSERT_TRUE(AtomicFile::Write("Zorblat2.dat", "options"));
    EXPECT_EQ(player.Read("zorblat2/Zorblat2.dat"), "options");
    // The bytes went to the player directory alone; a name used without its mapping would have
    // left a file here.
    EXPECT_TRUE(work.List().empty());

    ASSERT_TRUE(GameFiles::MakeDirectory("custom"));
    // Opening for writing maps the name as AtomicFile does, so both ways of writing end up in the
    // same tree.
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
    // Something exists under this name but is a folder; the next check has nothing there at all.
    // Both get the same answer.
    EXPECT_FALSE(GameFiles::IsRegularFile("custom/lev0000.cfg"));
    EXPECT_FALSE(GameFiles::IsRegularFile("custom/lev0001.cfg"));
}

TEST_F(GameFilesTest, RenameNeverReplacesAnotherFile)
{
    ASSERT_TRUE(GameFiles::MakeDirectory("custom"));
    ASSERT_TRUE(AtomicFile::Write("custom/lev0001.cfg", "one"));
    ASSERT_TRUE(AtomicFile::Write("custom/lev0002.cfg", "two"));

    // A plain POSIX rename would silently replace the target. Here the call fails, and both files
    // must still hold their own bytes.
    EXPECT_FALSE(GameFiles::Rename("custom/lev0002.cfg", "custom/lev0001.cfg"));
    EXPECT_EQ(player.Read("zorblat2/custom/lev0001.cfg"), "one");
    EXPECT_EQ(player.Read("zorblat2/custom/lev0002.cfg"), "two");

    EXPECT_TRUE(GameFiles::Rename("custom/lev0002.cfg", "custom/lev0000.cfg"));
    EXPECT_EQ(player.Read("zorblat2/custom/lev0000.cfg"), "two");
    EXPECT_FALSE(GameFiles::IsRegularFile("custom/lev0002.cfg"));
    // A source that does not exist is a failure too, even with the target name free.
    EXPECT_FALSE(GameFiles::Rename("custom/lev0009.cfg", "custom/lev0008.cfg"));

    EXPECT_TRUE(GameFiles::Remove("custom/lev0000.cfg"));
    EXPECT_FALSE(GameFiles::IsRegularFile("custom/lev0000.cfg"));

    // A folder moves as itself, with what it holds, and as little over a file.
    ASSERT_TRUE(GameFiles::MakeDirectory("custom/lev0003.cfg"));
    // Written inside the folder so that the later read through the new name proves the contents
    // moved along.
    player.Write("zorblat2/custom/lev0003.cfg/inside", "kept");
    EXPECT_FALSE(GameFiles::Rename("custom/lev0003.cfg", "custom/lev0001.cfg"));
    EXPECT_TRUE(GameFiles::Rename("custom/lev0003.cfg", "custom/lev0004.cfg"));
    EXPECT_EQ(player.Read("zorblat2/custom/lev0004.cfg/inside"), "kept");
    EXPECT_FALSE(GameFiles::Exists("custom/lev0003.cfg"));
    EXPECT_EQ(player.Read("zorblat2/custom/lev0001.cfg"), "one");
}

TEST_F(GameFilesTest, WithoutAPlayerDirectoryThePlayersFilesAreNotKept)
{
    GameFiles::SetPlayerDirectory("");
    // Planted under a player's name where a fallback to the working directory would find it: each
    // call below would then succeed on this file instead of failing.
    work.Write("Zorblat2.dat", "a stray copy in the data directory");
    EXPECT_FALSE(GameFiles::PlayerFilesKept());
    EXPECT_FALSE(AtomicFile::Write("Zorblat2.dat", "x"));
    EXPECT_FALSE(GameFiles::MakeDirectory("custom"));
    EXPECT_EQ(GameFiles::Open("Zorblat2.dat", "rb"), nullptr);
    EXPECT_FALSE(GameFiles::IsRegularFile("Zorblat2.dat"));
    EXPECT_FALSE(GameFiles::Rename("Zorblat2.dat", "Zorblat2.dat.bad"));
    EXPECT_FALSE(GameFiles::Remove("Zorblat2.dat"));
    EXPECT_EQ(work.Read("Zorblat2.dat"), "a stray copy in the data directory");
    // The stray file is still the only entry, so the refused calls made neither a custom folder
    // nor a renamed copy.
    EXPECT_EQ(work.List(), std::vector<std::string>{"Zorblat2.dat"});
    // The data set is read as ever.
    work.Write("zb2.cfg", "data");
    std::FILE* file = GameFiles::Open("zb2.cfg", "rb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
}

// What Open finds under a name decides whether it reads: only a regular
// file (a link followed) within its kind's limit; nothing else may block or
// flood the game, and a refusal takes no time.
TEST_F(GameFilesTest, OnlyARegularFileWithinItsKindsLimitIsOpenedForReading)
{
    // Makes the player directory on the way, which the raw fopen, mkfifo and symlink calls below
    // need since they create no parents.
    ASSERT_TRUE(GameFiles::MakeDirectory("custom"));
    const std::string options = player.File("zorblat2/Zorblat2.dat");
    const std::string level = player.File("zorblat2/custom/lev0000.cfg");
    // Stretching an empty file with truncate gives it any size without writing the bytes. An
    // ASSERT in a lambda returns from the lambda only, not from the test.
    auto sparse = [](const std::string& path, long long size) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
        ASSERT_EQ(::truncate(path.c_str(), size), 0);
    };
    struct Case {
        const char* what;
        const char* name;
        std::function<void()> make;
        bool opens;
        // Apart from opens because it speaks of the file's type alone: a file one byte beyond its
        // limit is regular and still does not open.
        bool regular;
        ReadOutcome read;
    };
    const long long optionsLimit = GameFiles::SizeLimit(GameFiles::Kind::Options);
    // The pair at optionsLimit and optionsLimit + 1 pins the limit as inclusive. A dangling link
    // counts as Missing, like no entry at all, whereas a link to itself is NotAFile.
    const Case cases[] = {
        {"a regular file", "Zorblat2.dat", [&] { player.Write("zorblat2/Zorblat2.dat", "bytes"); }, true, true,
         ReadOutcome::Read},
        {"a read-only file", "Zorblat2.dat",
         [&] {
             player.Write("zorblat2/Zorblat2.dat", "bytes");
             ::chmod(options.c_str(), 0444);
         },
         true, true, ReadOutcome::Read},
        {"a link to a regular file", "Zorblat2.dat",
         [&] {
             player.Write("elsewhere", "bytes");
             ::symlink(player.File("elsewhere").c_str(), options.c_str());
         },
         true, true, ReadOutcome::Read},
        {"a FIFO", "Zorblat2.dat", [&] { ::mkfifo(options.c_str(), 0666); }, false, false, ReadOutcome::NotAFile},
        {"a FIFO as a level", "custom/lev0000.cfg", [&] { ::mkfifo(level.c_str(), 0666); }, false, false,
         ReadOutcome::NotAFile},
        {"a link to a device", "Zorblat2.dat", [&] { ::symlink("/dev/zero", options.c_str()); }, false, false,
         ReadOutcome::NotAFile},
        {"a link to itself", "Zorblat2.dat", [&] { ::symlink(options.c_str(), options.c_str()); }, false, false,
         ReadOutcome::NotAFile},
        {"a dangling link", "Zorblat2.dat", [&] { ::symlink(player.File("nowhere").c_str(), options.c_str()); },
         false, false, ReadOutcome::Missing},
        {"nothing", "Zorblat2.dat", [] {}, false, false, ReadOutcome::Missing},
        {"a folder", "custom/lev0000.cfg", [&] { ::mkdir(level.c_str(), 0777); }, false, false,
         ReadOutcome::NotAFile},
        {"options at their limit", "Zorblat2.dat", [&] { sparse(options, optionsLimit); }, true, true,
         ReadOutcome::Read},
        {"options beyond their limit", "Zorblat2.dat", [&] { sparse(options, optionsLimit + 1); }, false, true,
         ReadOutcome::NotAFile},
        {"a level beyond its limit", "custom/lev0000.cfg",
         [&] { sparse(level, GameFiles::SizeLimit(GameFiles::Kind::Level) + 1); }, false, true,
         ReadOutcome::NotAFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share these two names, so each starts from nothing. remove_all deletes a link
        // itself and not what it points to.
        std::filesystem::remove_all(options);
        std::filesystem::remove_all(level);
        c.make();
        std::FILE* file = GameFiles::Open(c.name, "rb");
        EXPECT_EQ(file != nullptr, c.opens);
        EXPECT_EQ(GameFiles::IsRegularFile(c.name), c.regular);
        if (file) {
            char first[5] = {};
            EXPECT_EQ(std::fread(first, 1, 5, file), 5u);
            std::fclose(file);
        }
        // A marker value: any outcome but Read must leave the caller's string as it was.
        std::string bytes = "before";
        EXPECT_EQ(GameFiles::ReadWhole(c.name, bytes), c.read);
        if (c.read != ReadOutcome::Read) {
            EXPECT_EQ(bytes, "before");
        }
    }
}

// A disk that fails an open or a read says so, with its errno: nothing of
// the file is taken for its content, and the file is no worse for it.
TEST_F(GameFilesTest, AReadTheDiskFailsIsNoDamage)
{
    ASSERT_TRUE(GameFiles::MakeDirectory("custom"));  // the player directory with it
    player.Write("zorblat2/Zorblat2.dat", "bytes");
    struct Case {
        GameFiles::ReadStep step;
        int error;  // 0: the hook sets none
        int seen;
    };
    // Static, so that the hook's lambda can read them without a capture; each round sets them
    // before installing the hook.
    static GameFiles::ReadStep failing;
    static int failingError;
    // The case with error 0 shows that a failure without an errno of its own is reported as EIO;
    // the others pass theirs through unchanged.
    for (const Case c : {Case{GameFiles::ReadStep::Open, EACCES, EACCES}, Case{GameFiles::ReadStep::Open, 0, EIO},
                         Case{GameFiles::ReadStep::Read, EIO, EIO}, Case{GameFiles::ReadStep::Read, ENOMEM, ENOMEM},
                         Case{GameFiles::ReadStep::Open, EMFILE, EMFILE}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.step)) + " " + std::to_string(c.error));
        failing = c.step;
        failingError = c.error;
        // Returning false makes the chosen step fail with the errno set just before; the other
        // steps go ahead.
        GameFiles::SetBeforeReadHook([](const char*, GameFiles::ReadStep step) {
            if (step != failing)
                return true;
            errno = failingError;
            return false;
        });
        std::string bytes = "before";
        // Zeroed so that a value left by the previous round cannot satisfy the check on errno.
        errno = 0;
        EXPECT_EQ(GameFiles::ReadWhole("Zorblat2.dat", bytes), ReadOutcome::DiskFailed);
        EXPECT_EQ(errno, c.seen);
        EXPECT_EQ(bytes, "before");
        // Open does not go through the Read step, so it returns null only when the Open step is
        // the failing one.
        EXPECT_EQ(GameFiles::Open("Zorblat2.dat", "rb") == nullptr, c.step == GameFiles::ReadStep::Open);
        GameFiles::SetBeforeReadHook(nullptr);
        // With the hook gone the same file reads in full, so the failure neither moved nor changed
        // it.
        EXPECT_EQ(GameFiles::ReadWhole("Zorblat2.dat", bytes), ReadOutcome::Read);
        EXPECT_EQ(bytes, "bytes");
    }

    // A folder the disk fails to list is not an empty one; no folder is.
    player.Write("zorblat2/custom/lev0000.cfg", "level");
    GameFiles::SetBeforeReadHook([](const char*, GameFiles::ReadStep step) { return step != GameFiles::ReadStep::List; });
    // Starts as the opposite of what is expected, so the call has to write it.
    bool listed = true;
    EXPECT_TRUE(GameFiles::ListFolder("custom", &listed).empty());
    EXPECT_FALSE(listed);
    EXPECT_EQ(errno, EIO);
    GameFiles::SetBeforeReadHook(nullptr);
    EXPECT_EQ(GameFiles::ListFolder("custom", &listed), std::vector<std::string>{"lev0000.cfg"});
    EXPECT_TRUE(listed);
    // A folder that does not exist gives an empty list that still counts as listed, unlike the
    // failure above.
    EXPECT_TRUE(GameFiles::ListFolder("custom/none", &listed).empty());
    EXPECT_TRUE(listed);
}

// A path given as it is stays where it is, even one named like a player's
// file, and is read whole under the limit of the kind it is read as.
TEST_F(GameFilesTest, ReadPathTakesThePathAsItIsUnderTheKindsLimit)
{
    // Both directories get a file of this name with different text, so the bytes read tell which
    // one was taken.
    work.Write("Zorblat2.dat", "in the working directory");
    ASSERT_TRUE(GameFiles::MakeDirectory("custom"));  // the player directory with it
    player.Write("zorblat2/Zorblat2.dat", "in the player directory");
    std::string bytes;
    ASSERT_TRUE(GameFiles::ReadPath("Zorblat2.dat", GameFiles::Kind::Options, bytes));
    EXPECT_EQ(bytes, "in the working directory");
    EXPECT_TRUE(GameFiles::PathExists("Zorblat2.dat"));

    work.Write("big", "");
    const long long levelLimit = GameFiles::SizeLimit(GameFiles::Kind::Level);
    ASSERT_EQ(::truncate(work.File("big").c_str(), levelLimit + 1), 0);
    // Cleared first, so EINVAL for a file that is too large, and ENOENT further down for a missing
    // one, come from the call itself.
    errno = 0;
    EXPECT_FALSE(GameFiles::ReadPath("big", GameFiles::Kind::Level, bytes));
    EXPECT_EQ(errno, EINVAL);
    EXPECT_EQ(bytes, "in the working directory");  // untouched by a refusal
    // The same file passes as a Demo: the limit follows the kind the caller names, not the file.
    ASSERT_TRUE(GameFiles::ReadPath("big", GameFiles::Kind::Demo, bytes));
    EXPECT_EQ(static_cast<long long>(bytes.size()), levelLimit + 1);

    errno = 0;
    EXPECT_FALSE(GameFiles::ReadPath("missing", GameFiles::Kind::Data, bytes));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_FALSE(GameFiles::PathExists("missing"));
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
