#include "editor/EditField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "editor/AProgressBar.h"
#include "editor/ImageList.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/GameFiles.h"
#include "engine/config/OConfig.h"
#include "engine/controls/OClipEdit.h"
#include "engine/datafile/EncryptedFile.h"
#include "engine/datafile/FileKeys.h"
#include "game/CellCode.h"
#include "tests/editor/EditorBoard.h"
#include "uikit/Screens.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

int writesSeen = 0;
int writeToFail = 0;
bool FailOneWrite(const char*) { return ++writesSeen != writeToFail; }

class EditFieldSaveTest : public EditorBoardTest {
protected:
    EditFieldSaveTest()
    {
        GameFiles::MakeDirectory("custom");
        // Every question about unsaved edits is answered yes.
        ScreenOpeners openers;
        openers.openDiscardEdits = [](std::function<void()> onYes) { onYes(); };
        InstallScreenOpeners(openers);
    }
    ~EditFieldSaveTest() override
    {
        InstallScreenOpeners(ScreenOpeners{});
        AtomicFile::SetBeforeRenameHook(nullptr);
    }

    // The new-board command, its question about unsaved edits answered yes.
    void NewBoard() { field->OnButton(field->newButton); }

    // Fails the n-th whole-file write from now on (0: none).
    void FailWrite(int n)
    {
        writesSeen = 0;
        writeToFail = n;
        AtomicFile::SetBeforeRenameHook(n > 0 ? FailOneWrite : nullptr);
    }

    static void WriteLevel(int n, const std::string& author) { WriteCustomLevel(n, author, WalledBoard(16, 12)); }

    // Saves, and returns what the message box said.
    bool SaveSaying(std::string& said)
    {
        testing::internal::CaptureStderr();
        const bool saved = field->Save();
        said = testing::internal::GetCapturedStderr();
        return saved;
    }
};

TEST_F(EditFieldSaveTest, NewBoardsTakeTheNextNumbersAndKeepThemThroughRenumbering)
{
    Open();
    field->nameBox->text = "first";
    ASSERT_TRUE(field->Save());
    EXPECT_EQ(field->fileName, "custom/lev0000.cfg");
    EXPECT_EQ(ShownNumber(), "0000");
    OConfig first = ReadLevel("custom/lev0000.cfg");
    ASSERT_EQ(first.error, 0);
    EXPECT_EQ(first.GetString("editor.set", ""), "custom");
    EXPECT_EQ(first.GetInt("editor.num", -1), 0);

    NewBoard();
    field->nameBox->text = "second";
    field->PlaceCode(4, 4, CellCode::Goodie);
    ASSERT_TRUE(field->Save());
    EXPECT_EQ(field->fileName, "custom/lev0001.cfg");
    EXPECT_EQ(ShownNumber(), "0001");
    EXPECT_EQ(CustomFolder(), (std::vector<std::string>{"lev0000.cfg", "lev0001.cfg"}));

    // Saving again writes the board's own file, and no other.
    field->PlaceCode(5, 4, CellCode::Goodie);
    ASSERT_TRUE(field->Save());
    EXPECT_EQ(field->fileName, "custom/lev0001.cfg");
    EXPECT_EQ(CustomFolder(), (std::vector<std::string>{"lev0000.cfg", "lev0001.cfg"}));
    OConfig second = ReadLevel("custom/lev0001.cfg");

    // The first deleted, the second moves down with its content unchanged but for its number.
    ASSERT_TRUE(GameFiles::Remove("custom/lev0000.cfg"));
    EXPECT_EQ(EditField::CompactCustomSet(), "custom/lev0000.cfg");
    EXPECT_EQ(CustomFolder(), (std::vector<std::string>{"lev0000.cfg"}));
    OConfig moved = ReadLevel("custom/lev0000.cfg");
    EXPECT_EQ(moved.GetInt("editor.num", -1), 0);
    EXPECT_EQ(moved.GetString("level.ownername", ""), "second");
    moved.entries.erase("editor.num");
    second.entries.erase("editor.num");
    EXPECT_EQ(moved.entries, second.entries);
}

TEST_F(EditFieldSaveTest, TheFileHoldsTheWholeBoardAndOpensAsItWasSaved)
{
    Open();
    field->HideView();
    field->GrowRight();
    field->SetView(&field->viewColumn, &field->viewRow);
    field->aggressivenessBar->SetValue(2);
    field->intellectBar->SetValue(7);
    ChooseThumbnail(PaletteLayer::Enemies, 0);
    ClickCell(3, 7);
    ChooseThumbnail(PaletteLayer::Landscape, 1);
    ClickCell(20, 4);
    for (int i = 0; i < 3; ++i)
        field->themeList->OnButton(field->themeList->nextButton);
    field->nameBox->text = "Zed";
    const BoardPicture board = Picture();
    ASSERT_TRUE(field->Save());

    std::string text;
    ASSERT_TRUE(ReadEncryptedFile("custom/lev0000.cfg", text, levelFileKey));
    OConfig level;
    ASSERT_EQ(level.LoadFromText(text.c_str()), 0);
    const std::vector<int> codes = level.GetIntList("level.map", ',');
    ASSERT_EQ(codes.size(), 372u);
    EXPECT_EQ(level.GetInt("level.width", 0), 31);
    EXPECT_EQ(codes[5 * 31 + 5], CellCode::Floor);
    EXPECT_EQ(codes[7 * 31 + 3], CellCode::Monster1);
    EXPECT_EQ(codes[4 * 31 + 20], CellCode::Hero);
    EXPECT_EQ(codes[4 * 31 + 15], CellCode::SolidWall);
    EXPECT_EQ(level.GetString("level.theme", ""), "u1");
    EXPECT_EQ(level.GetString("level.ownername", ""), "Zed");
    EXPECT_EQ(level.GetInt("aggressiveness.000003_000007", -1), 2);
    EXPECT_EQ(level.GetInt("intellect.000003_000007", -1), 7);
    EXPECT_EQ(level.ChildKeys("aggressiveness"), std::vector<std::string>{"000003_000007"});
    // The blocks come in the order of their names.
    const size_t blocks[] = {text.find("aggressiveness"), text.find("editor"), text.find("intellect"),
                             text.find("level")};
    EXPECT_TRUE(std::is_sorted(std::begin(blocks), std::end(blocks)));

    Open("custom/lev0000.cfg");
    EXPECT_EQ(refusals, 0);
    EXPECT_EQ(Picture(), board);
    EXPECT_EQ(field->ThemeName(), "u1");
    EXPECT_EQ(field->nameBox->text, "Zed");
    EXPECT_EQ(field->aggressiveness, (std::map<std::string, int>{{"000003_000007", 2}}));
    EXPECT_EQ(field->intellect, (std::map<std::string, int>{{"000003_000007", 7}}));
}

TEST_F(EditFieldSaveTest, AFailedSaveSaysSoAndLeavesEveryFileAsItWas)
{
    Open();
    ASSERT_TRUE(field->Save());
    const std::string saved = playerDir.Read("custom/lev0000.cfg");
    field->PlaceCode(4, 4, CellCode::Goodie);
    FailWrite(1);
    std::string said;
    EXPECT_FALSE(SaveSaying(said));
    EXPECT_NE(said.find("could not be saved"), std::string::npos) << said;
    EXPECT_EQ(playerDir.Read("custom/lev0000.cfg"), saved);
    EXPECT_EQ(field->fileName, "custom/lev0000.cfg");
    EXPECT_EQ(CustomFolder(), std::vector<std::string>{"lev0000.cfg"});

    // A folder standing where the board's level was: a new board goes
    // after it (it holds its place in the set), the board's own save fails.
    FailWrite(0);
    ASSERT_TRUE(GameFiles::Remove("custom/lev0000.cfg"));
    GameFiles::MakeDirectory("custom/lev0000.cfg");
    EXPECT_FALSE(SaveSaying(said));
    EXPECT_NE(said.find("The level could not be saved."), std::string::npos) << said;
    EXPECT_EQ(field->fileName, "custom/lev0000.cfg");
    EXPECT_TRUE(GameFiles::IsDirectory("custom/lev0000.cfg"));
    NewBoard();
    EXPECT_TRUE(SaveSaying(said)) << said;
    EXPECT_EQ(field->fileName, "custom/lev0001.cfg");
    EXPECT_TRUE(GameFiles::IsDirectory("custom/lev0000.cfg"));
}

TEST_F(EditFieldSaveTest, OpeningTheSetRemovesWhatKilledSavesOfEveryLevelLeftAndNothingElse)
{
    WriteLevel(0, "zero");
    WriteLevel(1, "one");
    // Killed writes of this run's own id and of one long gone; a write still
    // going on (its process lives) and temporaries of no level stay.
    const std::string own = std::to_string(::getpid());
    const std::string living = std::to_string(::getppid());
    const std::vector<std::string> stale = {"lev0000.cfg.tmp" + own + "_0", "lev0000.cfg.tmp99999999_1",
                                            "lev0001.cfg.tmp" + own + "_0", "lev0007.cfg.tmp99999999_3"};
    const std::vector<std::string> kept = {"lev0001.cfg.tmp" + living + "_0", "lev0001.cfg.bad.tmp99999999_0",
                                           "notes.tmp99999999_0"};
    for (const std::string& name : stale)
        playerDir.Write("custom/" + name, "half");
    for (const std::string& name : kept)
        playerDir.Write("custom/" + name, "half");

    Open("custom/lev0001.cfg");
    EXPECT_EQ(field->nameBox->text, "one");
    std::vector<std::string> left = {"lev0000.cfg", "lev0001.cfg"};
    left.insert(left.end(), kept.begin(), kept.end());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(CustomFolder(), left);
    EXPECT_EQ(refusals, 0);
}

TEST_F(EditFieldSaveTest, AKillBetweenTheStepsOfASaveLosesNoLevel)
{
    // A gap first: the save renumbers the set, then writes the level.
    struct Case {
        // 1: the renumbering's record, 2: the moved level's number, 3: the
        // level's, 0: none
        int failingWrite;
        bool saved;
        std::string twoAt;                // where the level "two" is afterwards
        std::vector<std::string> folder;  // what is left
    };
    const Case cases[] = {
        // The gap stays for the next renumbering; the new level goes at the end.
        {1, true, "custom/lev0002.cfg", {"lev0000.cfg", "lev0002.cfg", "lev0003.cfg"}},
        // The renumbering cut short is finished before the save takes a number.
        {2, true, "custom/lev0001.cfg", {"lev0000.cfg", "lev0001.cfg", "lev0002.cfg"}},
        {3, false, "custom/lev0001.cfg", {"lev0000.cfg", "lev0001.cfg"}},
        {0, true, "custom/lev0001.cfg", {"lev0000.cfg", "lev0001.cfg", "lev0002.cfg"}},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(playerDir.File("custom"));
        GameFiles::MakeDirectory("custom");
        Open();
        WriteLevel(0, "zero");
        WriteLevel(2, "two");
        field->nameBox->text = "new";
        FailWrite(c.failingWrite);
        EXPECT_EQ(field->Save(), c.saved) << c.failingWrite;
        FailWrite(0);
        EXPECT_EQ(CustomFolder(), c.folder) << c.failingWrite;
        // Both old levels are still there, whichever number they have now.
        EXPECT_EQ(ReadLevel("custom/lev0000.cfg").GetString("level.ownername", ""), "zero");
        EXPECT_EQ(ReadLevel(c.twoAt).GetString("level.ownername", ""), "two") << c.failingWrite;
        if (c.saved) {
            EXPECT_EQ(field->fileName, "custom/" + c.folder.back());
            EXPECT_EQ(ReadLevel(field->fileName).GetString("level.ownername", ""), "new");
        } else {
            EXPECT_EQ(field->fileName, "");
        }
    }
}

TEST_F(EditFieldSaveTest, ABoardFromOutsideTheCustomSetIsSavedAsANewCustomLevel)
{
    WriteLevel(0, "zero");
    Open("custom/lev0000.cfg");
    OConfig standard;
    std::string text;
    ASSERT_TRUE(ReadEncryptedFile("custom/lev0000.cfg", text, levelFileKey));
    standard.LoadFromText(text.c_str());
    standard.SetString("editor.set", "levels");
    standard.SetInt("editor.num", 3);
    standard.LoadFromText(standard.SaveToText().c_str());
    field->Clear();
    field->DeletePalettes();
    field->fileName = "levels/lev0003.cfg";
    ASSERT_TRUE(field->Load(&standard, "level"));

    ASSERT_TRUE(field->Save());
    EXPECT_EQ(field->fileName, "custom/lev0001.cfg");
    EXPECT_EQ(CustomFolder(), (std::vector<std::string>{"lev0000.cfg", "lev0001.cfg"}));
    EXPECT_EQ(ReadLevel("custom/lev0000.cfg").GetInt("editor.num", -1), 0);
    EXPECT_FALSE(GameFiles::IsRegularFile("levels/lev0003.cfg"));
}

TEST_F(EditFieldSaveTest, AFullSetTakesNoNewLevel)
{
    Open();
    for (int n = 0; n <= EditField::LastCustomNumber; ++n)
        std::ofstream(playerDir.File(EditField::CustomLevelName(n))) << "x";
    std::string said;
    EXPECT_FALSE(SaveSaying(said));
    EXPECT_NE(said.find("full"), std::string::npos) << said;
    EXPECT_FALSE(GameFiles::IsRegularFile("custom/lev9999.cfg"));
    EXPECT_EQ(field->fileName, "");
    // The board's own file is written whatever the size of the set.
    field->fileName = "custom/lev0005.cfg";
    EXPECT_TRUE(field->Save());
    EXPECT_EQ(ReadLevel("custom/lev0005.cfg").GetInt("editor.num", -1), 5);
}

TEST_F(EditFieldSaveTest, TheEditorOpensTheFirstLevelOfTheCompactedSet)
{
    WriteLevel(1, "one");
    WriteLevel(3, "three");
    Open();
    EXPECT_EQ(refusals, 0);
    EXPECT_EQ(field->fileName, "custom/lev0000.cfg");
    EXPECT_EQ(field->nameBox->text, "one");
    EXPECT_EQ(ShownNumber(), "0000");
    // Every file of the set passes its check under its new number.
    Open("custom/lev0001.cfg");
    EXPECT_EQ(refusals, 0);
    EXPECT_EQ(field->nameBox->text, "three");
    EXPECT_EQ(ShownNumber(), "0001");

    // A level the editor comes back to moves down with the set.
    WriteLevel(5, "five");
    Open("custom/lev0005.cfg");
    EXPECT_EQ(refusals, 0);
    EXPECT_EQ(field->fileName, "custom/lev0002.cfg");
    EXPECT_EQ(field->nameBox->text, "five");
    EXPECT_EQ(ShownNumber(), "0002");
    ASSERT_TRUE(GameFiles::Remove("custom/lev0002.cfg"));

    // A copy made by hand keeps its place in the set but names another number.
    playerDir.Write("custom/lev0002.cfg", playerDir.Read("custom/lev0000.cfg"));
    Open("custom/lev0002.cfg");
    EXPECT_EQ(refusals, 1);
    EXPECT_FALSE(GameFiles::IsRegularFile("custom/lev0002.cfg"));
    EXPECT_TRUE(GameFiles::IsRegularFile("custom/lev0002.cfg.bad"));
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
