#include "engine/base/FolderHold.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

#include "engine/base/GameFiles.h"
#include "tests/support/HoldingProcess.h"
#include "tests/support/ScratchDir.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

using Outcome = FolderHold::Outcome;

// Another process holding the folder, shared or alone, until it is killed.
class OtherHolder : public HoldingProcess {
public:
    OtherHolder(const std::string& folder, bool alone)
        : HoldingProcess([folder, alone] {
              // Kept until the process is killed.
              auto* hold = new FolderHold(folder, ".hold");
              return (alone ? hold->TakeAlone(0) : hold->Share(0)) == Outcome::Held;
          })
    {
    }
};

TEST(FolderHoldTest, ReadersShareItAndAWriterHasItAlone)
{
    ScratchDir dir;
    const std::string folder = dir.File("set");
    FolderHold hold(folder, ".hold");
    // A reader never makes the folder; a writer does, and its lock file.
    EXPECT_EQ(hold.Share(0), Outcome::Unavailable);
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_EQ(hold.TakeAlone(0), Outcome::Held);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/.hold"));
    hold.Release();

    {
        OtherHolder reader(folder, false);
        ASSERT_TRUE(reader.held);
        EXPECT_EQ(hold.Share(0), Outcome::Held);
        EXPECT_EQ(hold.TakeAlone(5), Outcome::Busy);
        EXPECT_FALSE(hold.Held());
    }
    {
        OtherHolder writer(folder, true);
        ASSERT_TRUE(writer.held);
        EXPECT_EQ(hold.Share(5), Outcome::Busy);
        EXPECT_EQ(hold.TakeAlone(5), Outcome::Busy);
        // Ended however it ends, it holds nothing more.
        writer.Kill();
        EXPECT_EQ(hold.TakeAlone(0), Outcome::Held);
    }
    // Held alone here, another process cannot share it.
    OtherHolder late(folder, false);
    EXPECT_FALSE(late.held);
}

// Without a folder the lock file is a name of its own: here one in the
// player directory, which a writer makes and a reader never does.
TEST(FolderHoldTest, ALockFileNamedAloneLiesWhereItsNameLives)
{
    ScratchDir dir;
    const std::string before = GameFiles::PlayerDirectory();
    GameFiles::SetPlayerDirectory(dir.File("player"));
    FolderHold hold("", "Zorblat2.dat.hold");
    EXPECT_EQ(hold.Share(0), Outcome::Unavailable);
    EXPECT_FALSE(std::filesystem::exists(dir.File("player")));
    EXPECT_EQ(hold.TakeAlone(0), Outcome::Held);
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.File("player/Zorblat2.dat.hold")));
    HoldingProcess other([] { return FolderHold("", "Zorblat2.dat.hold").Share(0) == Outcome::Held; });
    EXPECT_FALSE(other.held);
    GameFiles::SetPlayerDirectory(before);
}

TEST(FolderHoldTest, OnlyARegularLockFileIsHeld)
{
    // Never followed, never opened as what it is: it is said to be no file.
    ScratchDir dir;
    const std::string folder = dir.File("set");
    const std::string lock = folder + "/.hold";
    const struct {
        const char* what;
        void (*make)(const std::string& lock, const std::string& elsewhere);
    } cases[] = {
        {"a link", [](const std::string& l, const std::string& e) { std::filesystem::create_symlink(e, l); }},
        {"a folder", [](const std::string& l, const std::string&) { std::filesystem::create_directory(l); }},
        {"a FIFO", [](const std::string& l, const std::string&) { ::mkfifo(l.c_str(), 0666); }},
    };
    std::filesystem::create_directory(folder);
    FolderHold hold(folder, ".hold");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(lock);
        c.make(lock, dir.File("elsewhere"));
        EXPECT_EQ(hold.TakeAlone(0), Outcome::NotAFile);
        EXPECT_EQ(hold.Share(0), Outcome::NotAFile);
        EXPECT_FALSE(hold.Held());
        EXPECT_FALSE(std::filesystem::exists(dir.File("elsewhere")));
    }
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
