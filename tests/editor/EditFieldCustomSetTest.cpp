#include "editor/EditField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/base/AtomicFile.h"
#include "engine/base/GameFiles.h"
#include "game/CustomLevelSet.h"
#include "engine/config/OConfig.h"
#include "engine/datafile/EncryptedFile.h"
#include "engine/datafile/FileKeys.h"
#include "tests/support/ScratchDir.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

int writesSeen = 0;
int writeToFail = 0;
// Fails the writeToFail-th whole-file write at its rename, as a crash would.
bool FailOneWrite(const char*) { return ++writesSeen != writeToFail; }

class EditFieldCustomSetTest : public ::testing::Test {
protected:
    EditFieldCustomSetTest()
    {
        GameFiles::SetPlayerDirectory(playerDir.Path());
        GameFiles::MakeDirectory("custom");
    }
    ~EditFieldCustomSetTest() override
    {
        AtomicFile::SetBeforeRenameHook(nullptr);
        GameFiles::SetBeforeRenameHook(nullptr);
    }

    static std::string Name(int n) { return EditField::CustomLevelName(n); }

    // A custom level numbered n whose author tells it apart.
    void WriteLevel(int n, const std::string& author)
    {
        OConfig level;
        level.SetString("level.ownername", author);
        level.SetIntList("level.map", std::vector<int>(192, 1).data(), 192, ',');
        level.SetInt("level.width", 16);
        level.SetString("editor.set", "custom");
        level.SetInt("editor.num", n);
        ASSERT_TRUE(WriteEncryptedFile(Name(n).c_str(), level.SaveToText(), levelFileKey));
    }

    // The level's tree, read back; error set when it cannot be read.
    static OConfig ReadLevel(const std::string& name)
    {
        OConfig level;
        std::string text;
        level.error = ReadEncryptedFile(name.c_str(), text, levelFileKey) && level.LoadFromText(text.c_str()) == 0
                          ? 0 : 1;
        return level;
    }

    // Every entry of the custom folder but the windows' hold file, sorted.
    std::vector<std::string> CustomFolder() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(playerDir.File("custom"))) {
            if ("custom/" + entry.path().filename().string() != CustomLevelSet::HoldName)
                names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    ScratchDir playerDir;
};

TEST_F(EditFieldCustomSetTest, NamesCarryTheirNumberAtCharactersTenToThirteen)
{
    EXPECT_EQ(Name(12), "custom/lev0012.cfg");
    EXPECT_EQ(EditField::LevelNumberOf("custom/lev0012.cfg"), 12);
    EXPECT_EQ(EditField::LevelNumberOf("levels/lev0345.cfg"), 345);
    EXPECT_EQ(EditField::LevelNumberOf(""), -1);
    EXPECT_EQ(EditField::LevelNumberOf("custom/lev00x2.cfg"), -1);
    EXPECT_TRUE(EditField::IsCustomLevelName("custom/lev9998.cfg"));
    for (const char* name : {"levels/lev0003.cfg", "custom/lev0003.cfg.bad", "custom/lev003.cfg", "", "custom/lev0003.cfx"})
        EXPECT_FALSE(EditField::IsCustomLevelName(name)) << name;
}

TEST_F(EditFieldCustomSetTest, NextAndPreviousSkipGapsAndStopAtBothEnds)
{
    for (int n : {0, 1, 3, 7})
        WriteLevel(n, "a");
    // A folder named like a level is one, that cannot be read; a file set
    // aside is none.
    GameFiles::MakeDirectory("custom/lev0002.cfg");
    playerDir.Write("custom/lev0004.cfg.bad", "x");
    struct Case {
        bool next;
        std::string from, found;
    };
    const Case cases[] = {
        {true, "", Name(0)},        {true, Name(1), Name(2)},      {true, Name(3), Name(7)},
        {true, Name(7), ""},        {true, Name(9999), ""},        {true, Name(5), Name(7)},
        {false, "", Name(7)},       {false, Name(7), Name(3)},     {false, Name(3), Name(2)},
        {false, Name(0), ""},       {false, Name(9999), Name(7)},  {false, Name(2), Name(1)},
    };
    for (const Case& c : cases) {
        const std::string found = c.next ? EditField::NextCustomLevel(c.from) : EditField::PreviousCustomLevel(c.from);
        EXPECT_EQ(found, c.found) << (c.next ? "next after " : "previous before ") << c.from;
    }
}

TEST_F(EditFieldCustomSetTest, CompactionClosesTheGapsInOrder)
{
    WriteLevel(0, "zero");
    WriteLevel(1, "one");
    WriteLevel(3, "three");
    playerDir.Write("custom/lev0005.cfg", "not a level");
    WriteLevel(8, "eight");
    const OConfig three = ReadLevel(Name(3));

    EXPECT_EQ(EditField::CompactCustomSet(), Name(4));
    EXPECT_EQ(CustomFolder(), (std::vector<std::string>{"lev0000.cfg", "lev0001.cfg", "lev0002.cfg", "lev0003.cfg",
                                                        "lev0004.cfg"}));
    const char* authors[] = {"zero", "one", "three", nullptr, "eight"};
    for (int n = 0; n < 5; ++n) {
        if (!authors[n])
            continue;
        OConfig level = ReadLevel(Name(n));
        ASSERT_EQ(level.error, 0) << n;
        EXPECT_EQ(level.GetString("level.ownername", ""), authors[n]);
        EXPECT_EQ(level.GetInt("editor.num", -1), n);
    }
    // A moved level changes in its number only.
    OConfig moved = ReadLevel(Name(2));
    moved.entries.erase("editor.num");
    OConfig original = three;
    original.entries.erase("editor.num");
    EXPECT_EQ(moved.entries, original.entries);
    // The file that cannot be read moved with its bytes unchanged.
    EXPECT_EQ(playerDir.Read("custom/lev0003.cfg"), "not a level");

    // A set without gaps stays as it is.
    const std::string before = playerDir.Read("custom/lev0004.cfg");
    EXPECT_EQ(EditField::CompactCustomSet(), "");
    EXPECT_EQ(playerDir.Read("custom/lev0004.cfg"), before);
}

// Without a player directory there is no set to renumber; the start said
// once that nothing is kept, and the editor's opening says nothing more.
TEST_F(EditFieldCustomSetTest, WithoutAPlayerDirectoryCompactionSaysNothing)
{
    GameFiles::SetPlayerDirectory("");
    testing::internal::CaptureStderr();
    EXPECT_EQ(EditField::CompactCustomSet(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(EditFieldCustomSetTest, AMoveThatFailsKeepsTheLevelAndLeavesTheRestForLater)
{
    WriteLevel(0, "zero");
    WriteLevel(2, "two");
    WriteLevel(4, "four");
    const std::string two = playerDir.Read("custom/lev0002.cfg");
    const std::string four = playerDir.Read("custom/lev0004.cfg");
    // The first move fails at its new number (the second write, after the
    // record's); none after it may take its place, the record keeps the rest.
    writesSeen = 0;
    writeToFail = 2;
    AtomicFile::SetBeforeRenameHook(FailOneWrite);
    EXPECT_EQ(EditField::CompactCustomSet(), "");
    EXPECT_EQ(CustomFolder(), (std::vector<std::string>{"deleting.cfg", "lev0000.cfg", "lev0002.cfg", "lev0004.cfg"}));
    EXPECT_EQ(playerDir.Read("custom/lev0002.cfg"), two);
    EXPECT_EQ(playerDir.Read("custom/lev0004.cfg"), four);

    AtomicFile::SetBeforeRenameHook(nullptr);
    EXPECT_EQ(EditField::CompactCustomSet(), Name(2));
    EXPECT_EQ(CustomFolder(), (std::vector<std::string>{"lev0000.cfg", "lev0001.cfg", "lev0002.cfg"}));
    EXPECT_EQ(ReadLevel(Name(1)).GetString("level.ownername", ""), "two");
    EXPECT_EQ(ReadLevel(Name(2)).GetString("level.ownername", ""), "four");
}

TEST_F(EditFieldCustomSetTest, NoMoveReplacesWhatAppearsUnderTheNewNumber)
{
    // Another program puts a file where each level is about to go: a
    // readable and an unreadable one.
    for (bool readable : {true, false}) {
        std::filesystem::remove_all(playerDir.File("custom"));
        GameFiles::MakeDirectory("custom");
        WriteLevel(0, "zero");
        if (readable)
            WriteLevel(2, "two");
        else
            playerDir.Write("custom/lev0002.cfg", "not a level");
        const std::string two = playerDir.Read("custom/lev0002.cfg");
        GameFiles::SetBeforeRenameHook([](const char*, const char* to) {
            if (std::FILE* file = std::fopen(to, "wx")) {
                std::fputs("theirs", file);
                std::fclose(file);
            }
            return true;
        });
        EXPECT_EQ(EditField::CompactCustomSet(), "") << readable;
        GameFiles::SetBeforeRenameHook(nullptr);
        EXPECT_EQ(playerDir.Read("custom/lev0002.cfg"), two) << readable;
        EXPECT_EQ(playerDir.Read("custom/lev0001.cfg"), "theirs") << readable;
        EXPECT_EQ(CustomFolder(),
                  (std::vector<std::string>{"deleting.cfg", "lev0000.cfg", "lev0001.cfg", "lev0002.cfg"}));
        // The next opening finds no gap left to close: the record goes, the
        // files stay as they are.
        EXPECT_TRUE(CustomLevelSet::Open());
        EXPECT_EQ(playerDir.Read("custom/lev0002.cfg"), two) << readable;
        EXPECT_EQ(playerDir.Read("custom/lev0001.cfg"), "theirs") << readable;
        EXPECT_EQ(CustomFolder(), (std::vector<std::string>{"lev0000.cfg", "lev0001.cfg", "lev0002.cfg"}));
    }
}

TEST_F(EditFieldCustomSetTest, TemporariesOfKilledWritesAreNoLevels)
{
    WriteLevel(0, "zero");
    // What killed writes of levels 0001 and 0002 left, with a whole level inside.
    const std::string whole = playerDir.Read("custom/lev0000.cfg");
    const std::string own = std::to_string(::getpid());
    playerDir.Write("custom/lev0001.cfg.tmp99999999_0", whole);
    playerDir.Write("custom/lev0002.cfg.tmp" + own + "_0", whole);
    EXPECT_EQ(EditField::NextCustomLevel(Name(0)), "");
    EXPECT_EQ(EditField::PreviousCustomLevel(""), Name(0));
    EXPECT_EQ(EditField::CompactCustomSet(), "");
    EXPECT_EQ(CustomFolder(), (std::vector<std::string>{"lev0000.cfg", "lev0001.cfg.tmp99999999_0",
                                                        "lev0002.cfg.tmp" + own + "_0"}));

    // The next level written as 0001 takes the place of the one killed.
    WriteLevel(1, "one");
    EXPECT_EQ(CustomFolder(), (std::vector<std::string>{"lev0000.cfg", "lev0001.cfg", "lev0002.cfg.tmp" + own + "_0"}));
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
