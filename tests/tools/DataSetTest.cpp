/*
 * Checks the whole data set as the build command writes it, and the rules of the DataSet class
 * beneath it. The first test builds into two folders, one of which already holds files of the
 * player, reads both back into maps and compares them with each other and with a path list written
 * out by hand. The other two work on small sets of their own: one counts the files written, the
 * other tries paths that must be refused.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include "tests/support/ScratchDir.h"
#include "tools/Commands.h"
#include "tools/core/DataSet.h"
#include "tools/levels/LevelSources.h"
#include "tools/demos/StandardDemos.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// Every file under dir, by relative path.
std::map<std::string, std::string> FilesUnder(const std::string& dir)
{
    // Keyed by the path relative to dir, so that the maps of two folders can be compared directly.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file())
            continue;
        // Binary mode keeps line ends as they are; the comparison is byte for byte.
        std::ifstream in(entry.path(), std::ios::binary);
        files[std::filesystem::relative(entry.path(), dir).string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

// The format must take exactly one int. A result of more than 63 characters would be cut off.
std::string Numbered(const char* format, int n)
{
    char path[64];
    std::snprintf(path, sizeof path, format, n);
    return path;
}

// What the game loads at start-up, and the play set: the four clip sets
// and the standard levels.
std::set<std::string> DataSetPaths()
{
    // Spelled out here and not taken from the builder, so a file dropped or added there shows up.
    // Only the levels and demos are counted from their sources.
    std::set<std::string> paths = {"clp/i1.clp", "clp/num.clp", "zb2.cfg", "help.dat"};
    for (int i = 0; i <= 26; ++i)
        paths.insert("clp/but" + std::to_string(i) + ".clp");
    for (int i = 0; i <= 20; ++i)
        paths.insert("clp/bg" + std::to_string(i) + ".clp");
    for (int i = 0; i <= 2; ++i)
        paths.insert("clp/sld" + std::to_string(i) + ".clp");
    for (int i = 0; i <= 18; ++i)
        paths.insert("wav/i" + std::to_string(i) + ".wav");
    for (int i = 0; i <= 10; ++i)
        paths.insert(Numbered("clp/help/key%02d.clp", i));
    for (int i = 0; i <= 62; ++i)
        paths.insert(Numbered("clp/set02/clp%03d.clp", i));
    for (int i = 0; i <= 61; ++i)
        paths.insert(Numbered("clp/set01/clp%03d.clp", i));
    for (int i = 0; i <= 43; ++i)
        paths.insert(Numbered("clp/set03/sclp%03d.clp", i));
    for (int i = 0; i <= 4; ++i)
        paths.insert(Numbered("clp/set04/tclp%02d.clp", i));
    for (size_t i = 0; i < StandardLevelSources().size(); ++i)
        paths.insert(Numbered("levels/lev%04d.cfg", static_cast<int>(i)));
    for (const StandardDemo& demo : StandardDemos())
        paths.insert(StandardDemoPath(demo.number));
    return paths;
}

// Runs the command within the test process. Anything on the error stream fails the test, even when
// the returned code is 0.
int Build(const std::string& dir)
{
    std::ostringstream out, err;
    const int code = RunCommand({"build", dir}, out, err);
    EXPECT_EQ(err.str(), "");
    return code;
}

TEST(DataSetTest, TwoBuildsAreByteIdenticalAndSpareThePlayersFiles)
{
    ScratchDir first, second;
    // Only the second folder gets the player's files, before its build, which must leave their
    // contents alone.
    std::filesystem::create_directories(second.File("custom"));
    second.Write("Zorblat2.dat", "the player's options");
    second.Write("custom/lev0000.cfg", "the player's level");

    ASSERT_EQ(Build(first.Path()), 0);
    ASSERT_EQ(Build(second.Path()), 0);

    std::map<std::string, std::string> a = FilesUnder(first.Path());
    std::map<std::string, std::string> b = FilesUnder(second.Path());
    EXPECT_EQ(b["Zorblat2.dat"], "the player's options");
    EXPECT_EQ(b["custom/lev0000.cfg"], "the player's level");
    // Taken out again because the first folder never had them; what is left must match it exactly.
    b.erase("Zorblat2.dat");
    b.erase("custom/lev0000.cfg");
    std::set<std::string> written;
    for (const auto& [path, bytes] : a)
        written.insert(path);
    EXPECT_EQ(written, DataSetPaths());
    // Comes before the loop because b[path] adds an empty entry for a path that b lacks.
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [path, bytes] : a)
        EXPECT_TRUE(b[path] == bytes) << path << " differs between two builds";
}

// WriteTo returns the number of files written: 2 into the empty folder, 0 when nothing has
// changed, 1 after one file is damaged.
TEST(DataSetTest, RewritesOnlyFilesThatDiffer)
{
    ScratchDir dir;
    DataSet set;
    set.Add("a.bin", "first");
    set.Add("sub/b.bin", "second");
    EXPECT_EQ(set.WriteTo(dir.Path()), 2);
    EXPECT_EQ(set.WriteTo(dir.Path()), 0);
    dir.Write("sub/b.bin", "damaged");
    EXPECT_EQ(set.WriteTo(dir.Path()), 1);
    EXPECT_EQ(dir.Read("sub/b.bin"), "second");
}

TEST(DataSetTest, RefusesThePlayersPathsAndDuplicates)
{
    const char* refused[] = {"Zorblat2.dat", "Zorblat2.dat.bad.1", "custom/lev0000.cfg", "custom", "/etc/zb2.cfg",
                             "../zb2.cfg", ""};
    for (const char* path : refused) {
        // A new set for each path, so a refusal cannot come from an earlier entry.
        DataSet set;
        EXPECT_THROW(set.Add(path, "x"), std::logic_error) << path;
    }
    DataSet set;
    set.Add("clp/customs.clp", "x");  // only the folder itself is the player's
    set.Add("Zorblat2.data", "x");    // not beside the options file
    // The path was accepted above, so it is the second Add of it that is refused, here with other
    // bytes.
    EXPECT_THROW(set.Add("clp/customs.clp", "y"), std::logic_error);
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
