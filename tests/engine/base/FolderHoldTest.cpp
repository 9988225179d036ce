#include "engine/base/FolderHold.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/ScratchDir.h"

namespace {

using Outcome = FolderHold::Outcome;

// Another process holding the folder, shared or alone, until it is killed.
class OtherHolder {
public:
    OtherHolder(const std::string& folder, bool alone)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        pid = ::fork();
        if (pid == 0) {
            FolderHold hold(folder, ".hold");
            const char held = (alone ? hold.TakeAlone(0) : hold.Share(0)) == Outcome::Held ? 'y' : 'n';
            (void)!::write(ready[1], &held, 1);
            for (;;)
                ::pause();
        }
        char answer = 0;
        held = pid > 0 && ::read(ready[0], &answer, 1) == 1 && answer == 'y';
        ::close(ready[0]);
        ::close(ready[1]);
    }
    ~OtherHolder() { Kill(); }
    OtherHolder(const OtherHolder&) = delete;
    OtherHolder& operator=(const OtherHolder&) = delete;

    // As a crash would end it: nothing given up by hand.
    void Kill()
    {
        if (pid <= 0)
            return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
    }

    bool held = false;

private:
    pid_t pid = -1;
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
