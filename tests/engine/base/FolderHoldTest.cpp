#include "engine/base/FolderHold.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/HoldingProcess.h"
#include "tests/support/ScratchDir.h"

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

TEST(FolderHoldTest, OnlyARegularLockFileIsHeld)
{
    ScratchDir dir;
    const std::string folder = dir.File("set");
    std::filesystem::create_directory(folder);
    std::filesystem::create_symlink(dir.File("elsewhere"), folder + "/.hold");
    FolderHold hold(folder, ".hold");
    EXPECT_EQ(hold.TakeAlone(0), Outcome::Unavailable);
    EXPECT_FALSE(std::filesystem::exists(dir.File("elsewhere")));
    std::filesystem::remove(folder + "/.hold");
    std::filesystem::create_directory(folder + "/.hold");
    EXPECT_EQ(hold.Share(0), Outcome::Unavailable);
}

}  // namespace
