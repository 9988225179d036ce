/*
 * Checks that SetAside::Move renames whatever stands under a name to the first free one of .bad,
 * .bad.1, .bad.2 and so on, and that it returns an empty string with a reason when it cannot. Each
 * test fills a scratch folder, calls Move, then compares the returned name, the reason and what
 * the folder holds. Failures are brought about by an overlong name, a rename hook, folder
 * permissions and a full set of taken names.
 */
#include "engine/base/SetAside.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

#include "engine/base/GameFiles.h"
#include "tests/support/ScratchDir.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// Absolute names: GameFiles uses them as they are.
class SetAsideTest : public ::testing::Test {
protected:
    ScratchDir dir;
};

TEST_F(SetAsideTest, TakenNamesArePassedOverAndTheFileMovesToTheFirstFreeOne)
{
    const std::string name = dir.File("Zorblat2.dat");
    dir.Write("Zorblat2.dat", "damaged");
    dir.Write("Zorblat2.dat.bad", "first");
    dir.Write("Zorblat2.dat.bad.1", "second");
    // A marker: a move that succeeds must not write to the reason.
    std::string why = "untouched";
    // .bad and .bad.1 are both taken, so the third name tried, .bad.2, is the first free one.
    EXPECT_EQ(SetAside::Move(name, &why), name + ".bad.2");
    EXPECT_EQ(dir.Read("Zorblat2.dat.bad.2"), "damaged");
    EXPECT_EQ(dir.Read("Zorblat2.dat.bad"), "first");
    EXPECT_FALSE(std::filesystem::exists(name));
    EXPECT_EQ(why, "untouched");
}

// Stands in for a rename the system refuses. It sets no errno, and the test expects the reason to
// read "Permission denied".
bool RefuseRename(const char*, const char*) { return false; }

// A failure that is not a taken name fails for every name alike: the move
// stops at the first name and tells why. Both cases bite for root too.
TEST_F(SetAsideTest, AMoveThatFailsForAnotherReasonStopsAtTheFirstNameAndSaysWhy)
{
    struct Case {
        const char* name;
        std::string file;
        GameFiles::BeforeRenameHook hook;
        const char* why;
    };
    // In the first case 255 characters and the 4 of ".bad" make 259, more than a folder entry may
    // have, so the real rename fails without a hook.
    const Case cases[] = {
        // The longest name a folder entry takes: ".bad" makes it too long.
        {"a name too long", std::string(255, 'x'), nullptr, "File name too long"},
        // As a folder that cannot be changed refuses it.
        {"a refused rename", "Zorblat2.dat", RefuseRename, "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File(c.file);
        dir.Write(c.file, "kept");
        GameFiles::SetBeforeRenameHook(c.hook);
        std::string why;
        const std::string aside = SetAside::Move(path, &why);
        // Cleared before the checks, so the hook covers this one move and not the next case.
        GameFiles::SetBeforeRenameHook(nullptr);
        EXPECT_EQ(aside, "");
        EXPECT_EQ(why, path + ".bad: " + c.why);
        EXPECT_EQ(dir.Read(c.file), "kept");
        // The overload taking an error code is needed: asking about the overlong name is itself an
        // error, and the other overload would throw.
        std::error_code ignored;
        EXPECT_FALSE(std::filesystem::exists(path + ".bad", ignored));
    }
}

// What stands under the name is moved whatever it is: nothing is opened.
TEST_F(SetAsideTest, AFolderOrAFifoIsMovedAsItIs)
{
    std::filesystem::create_directory(dir.File("lev0001.cfg"));
    ::mkfifo(dir.File("lev0002.cfg").c_str(), 0666);
    for (const char* name : {"lev0001.cfg", "lev0002.cfg"}) {
        SCOPED_TRACE(name);
        std::string why;
        EXPECT_EQ(SetAside::Move(dir.File(name), &why), dir.File(name) + ".bad");
        // symlink_status looks at the entry itself and follows no link, so this says the old name
        // is really gone.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir.File(name))));
        EXPECT_EQ(why, "");
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("lev0001.cfg.bad")));
    EXPECT_TRUE(std::filesystem::is_fifo(dir.File("lev0002.cfg.bad")));
}

TEST_F(SetAsideTest, InAFolderThatCannotBeChangedTheMoveStopsAtTheFirstFreeName)
{
    dir.Write("Zorblat2.dat", "damaged");
    dir.Write("Zorblat2.dat.bad", "taken");
    ::chmod(dir.Path().c_str(), 0555);
    // Root may create files despite mode 0555. If the probe opens, the folder would not refuse the
    // move either and the test has nothing to show.
    const bool bites = !std::ofstream(dir.File("probe"));
    if (!bites) {
        ::chmod(dir.Path().c_str(), 0755);
        GTEST_SKIP() << "the folder's permissions do not bite here (root)";
    }
    std::string why;
    // The permissions are put back right after this call, ahead of the checks, so the scratch
    // folder can be changed again whatever they find.
    const std::string aside = SetAside::Move(dir.File("Zorblat2.dat"), &why);
    ::chmod(dir.Path().c_str(), 0755);
    EXPECT_EQ(aside, "");
    // .bad is passed over as taken; .bad.1 is free but cannot be created, so it is the name the
    // reason gives.
    EXPECT_EQ(why, dir.File("Zorblat2.dat.bad.1") + ": Permission denied");
    EXPECT_EQ(dir.Read("Zorblat2.dat"), "damaged");
}

TEST_F(SetAsideTest, WithEveryNameTakenNothingMovesAndThatIsTheReason)
{
    const std::string name = dir.File("lev0003.cfg");
    dir.Write("lev0003.cfg", "refused");
    // With an empty name NameFor yields just the suffix, so the loop takes the whole series from
    // .bad to .bad.999.
    for (int n = 0; n < SetAside::NameCount; ++n)
        dir.Write("lev0003.cfg" + SetAside::NameFor("", n), "taken");
    std::string why;
    EXPECT_EQ(SetAside::Move(name, &why), "");
    EXPECT_EQ(why, "every name up to " + name + ".bad.999 is taken");
    EXPECT_EQ(dir.Read("lev0003.cfg"), "refused");
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
