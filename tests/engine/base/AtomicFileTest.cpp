#include "engine/base/AtomicFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <unistd.h>

#include "tests/support/ScratchDir.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

class AtomicFileTest : public testing::Test {
protected:
    ScratchDir dir;
    void TearDown() override
    {
        AtomicFile::SetBeforeRenameHook(nullptr);
        AtomicFile::SetSyncHook(nullptr);
    }
};

std::string seenBeforeRename;
std::vector<std::string> steps;
std::string syncWatched;  // the target the sync hook reads at each sync

// A file's bytes as they stand, "" for none.
std::string TargetBytes(const std::string& path)
{
    std::string bytes;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[64];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            bytes.append(buffer, n);
        std::fclose(file);
    }
    return bytes;
}

// What a descriptor stands for, as the system names it.
std::string Named(int fd)
{
    std::error_code ignored;
    return std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ignored).string();
}

TEST_F(AtomicFileTest, WritesAndReplacesWholeFiles)
{
    const std::string binary("a\0b\r\n\xff", 6);
    ASSERT_TRUE(AtomicFile::Write(dir.File("f").c_str(), binary));
    EXPECT_EQ(dir.Read("f"), binary);
    ASSERT_TRUE(AtomicFile::Write(dir.File("f").c_str(), "short"));
    EXPECT_EQ(dir.Read("f"), "short");
    ASSERT_TRUE(AtomicFile::Write(dir.File("f").c_str(), ""));
    EXPECT_EQ(dir.Read("f"), "");
    EXPECT_EQ(dir.List(), std::vector<std::string>{"f"});
}

TEST_F(AtomicFileTest, DataIsCompleteBesideTheTargetBeforeTheRename)
{
    dir.Write("f", "old");
    AtomicFile::SetBeforeRenameHook([](const char* temp) {
        // Read through the name the writer used: same directory, all bytes.
        std::string name = temp;
        seenBeforeRename = name.substr(0, name.rfind('/') + 1) + "|";
        FILE* file = std::fopen(temp, "rb");
        char buffer[64] = {};
        size_t n = file ? std::fread(buffer, 1, sizeof buffer, file) : 0;
        if (file)
            std::fclose(file);
        seenBeforeRename += std::string(buffer, n);
        return true;
    });
    ASSERT_TRUE(AtomicFile::Write(dir.File("f").c_str(), "new contents"));
    EXPECT_EQ(seenBeforeRename, dir.Path() + "/|new contents");
    EXPECT_EQ(dir.Read("f"), "new contents");
}

// The bytes are on the disk before the name is, and the name after: a cut
// at any moment leaves the old file or the whole new one. Each sync notes
// what the target holds then, so the rename itself is seen between the two.
// A sync that fails fails the write.
TEST_F(AtomicFileTest, TheDataReachesTheDiskBeforeItsNameAndTheNameAfter)
{
    steps.clear();
    dir.Write("f", "old");
    syncWatched = dir.File("f");
    AtomicFile::SetSyncHook([](int fd) {
        steps.push_back("sync " + Named(fd) + ", f holds " + TargetBytes(syncWatched));
        return ::fsync(fd);
    });
    AtomicFile::SetBeforeRenameHook([](const char* temp) {
        steps.push_back("rename " + std::filesystem::canonical(temp).string());
        return true;
    });
    ASSERT_TRUE(AtomicFile::Write(dir.File("f").c_str(), "data"));
    ASSERT_EQ(steps.size(), 3u);
    const std::string temp = steps[1].substr(std::string("rename ").size());
    EXPECT_EQ(steps[0], "sync " + temp + ", f holds old");
    EXPECT_EQ(steps[2], "sync " + std::filesystem::canonical(dir.Path()).string() + ", f holds data");

    AtomicFile::SetBeforeRenameHook(nullptr);
    AtomicFile::SetSyncHook([](int fd) { return Named(fd).find(".tmp") != std::string::npos ? -1 : ::fsync(fd); });
    EXPECT_FALSE(AtomicFile::Write(dir.File("f").c_str(), "new"));
    EXPECT_EQ(dir.Read("f"), "data");
    EXPECT_EQ(dir.List(), std::vector<std::string>{"f"});
}

TEST_F(AtomicFileTest, FailureLeavesTheOldFileAndNoTemporary)
{
    dir.Write("f", "old");
    AtomicFile::SetBeforeRenameHook([](const char*) { return false; });
    EXPECT_FALSE(AtomicFile::Write(dir.File("f").c_str(), "new"));
    AtomicFile::SetBeforeRenameHook(nullptr);
    EXPECT_EQ(dir.Read("f"), "old");
    EXPECT_EQ(dir.List(), std::vector<std::string>{"f"});

    // A directory in the way, a missing directory, no name at all.
    std::filesystem::create_directory(dir.File("sub"));
    EXPECT_FALSE(AtomicFile::Write(dir.File("sub").c_str(), "x"));
    EXPECT_FALSE(AtomicFile::Write(dir.File("missing/f").c_str(), "x"));
    EXPECT_FALSE(AtomicFile::Write("", "x"));
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"f", "sub"}));
}

TEST_F(AtomicFileTest, TheNextWriteOfAFileRemovesTheTemporariesKilledWritesLeftOfIt)
{
    const std::string own = std::to_string(::getpid());
    const std::string gone = "99999999";  // above any process id the kernel gives
    const std::string running = "1";  // init, always there
    const std::vector<std::string> stale = {"f.tmp" + gone + "_0", "f.tmp" + own + "_12"};
    const std::vector<std::string> kept = {
        "f",
        "f.tmp" + running + "_0",              // a writer that may still rename it
        "g.tmp" + gone + "_0",                 // another file's
        "ff.tmp" + gone + "_0",
        "f.tmp" + gone + "_0.tmp" + gone + "_1",  // the temporary's own
        "f.tmp" + gone + "_0.bak",
        "f.tmp" + gone,
        "f.tmp_0",
        "f.tmpx_0",
        "f.bad",
    };
    for (const std::string& name : stale)
        dir.Write(name, "half");
    for (const std::string& name : kept)
        dir.Write(name, "mine");

    // Writing another file leaves them all.
    ASSERT_TRUE(AtomicFile::Write(dir.File("h").c_str(), "h"));
    EXPECT_EQ(dir.List().size(), stale.size() + kept.size() + 1);

    ASSERT_TRUE(AtomicFile::Write(dir.File("f").c_str(), "new"));
    std::vector<std::string> expected = kept;
    expected.push_back("h");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(dir.List(), expected);
    EXPECT_EQ(dir.Read("f"), "new");
    EXPECT_EQ(dir.Read("f.tmp" + running + "_0"), "mine");
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
