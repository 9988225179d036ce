/*
 * Checks how the editor turns a level file into a board: which codes, theme, owner and monster
 * settings arrive, and what becomes of a file it refuses. LevelFile builds the level text from a
 * drawn board. That text reaches the editor on two paths: written to disk and read by Open, or
 * parsed in memory and handed to the Load of an already open field by LoadOnBoard. The second path
 * keeps the same field object, so state such as the theme selector's position carries over from
 * one load to the next.
 */
#include "editor/EditField.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "editor/ImageList.h"
#include "engine/base/GameFiles.h"
#include "engine/config/OConfig.h"
#include "engine/controls/OClipEdit.h"
#include "engine/datafile/EncryptedFile.h"
#include "engine/datafile/FileKeys.h"
#include "game/CellCode.h"
#include "tests/editor/EditorBoard.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// A level tree as the editor writes it, parsed back from its text (the
// monster keys are listed only for parsed text).
struct LevelFile {
    explicit LevelFile(BoardPicture picture) : board(std::move(picture)) {}

    BoardPicture board;
    std::string theme = "u1";
    std::string set = "custom";
    int number = 0;
    std::map<std::string, std::string> extra;  // further keys, value text as written

    std::string Text() const
    {
        OConfig level;
        std::vector<int> codes;
        for (const std::string& line : board) {
            for (char c : line)
                codes.push_back(CharCode(c));
        }
        // The rows go out as one flat list, and only level.width tells where a row ends: a board
        // of 31 by 12 gives 372 codes.
        level.SetIntList("level.map", codes.data(), static_cast<int>(codes.size()), ',');
        level.SetInt("level.width", board.empty() ? 0 : static_cast<int>(board[0].size()));
        level.SetString("level.theme", theme);
        level.SetString("level.ownername", "Ann Author");
        level.SetString("editor.set", set);
        level.SetInt("editor.num", number);
        // Runs last and writes straight into the entries, so a key given in extra replaces the
        // value set above, as the cases with a wrong level.width need.
        for (const auto& [key, value] : extra)
            level.entries[key] = value;
        return level.SaveToText();
    }
};

class EditFieldLoadTest : public EditorBoardTest {
protected:
    EditFieldLoadTest() { GameFiles::MakeDirectory("custom"); }

    // Replaces the board by the level, as the editor's commands do.
    bool LoadOnBoard(const LevelFile& file, const std::string& fileName)
    {
        OConfig level;
        EXPECT_EQ(level.LoadFromText(file.Text().c_str()), 0);
        // The field must be open already. Its old cells and palettes go before Load fills it
        // again, and the view is set last so that it shows the loaded cells.
        field->Clear();
        field->DeletePalettes();
        field->fileName = fileName;
        const bool loaded = field->Load(&level, "level");
        field->SetView(&field->viewColumn, &field->viewRow);
        return loaded;
    }

    static BoardPicture TwoRooms()
    {
        // Two rooms of 16 columns share one wall, so the width is 1 + 15 * 2 = 31 and the shared
        // wall stands in column 15.
        BoardPicture board = WalledBoard(31, 12);
        for (std::string& line : board)
            line[15] = '#';
        // A picture is indexed by row first, while cell keys and CellAt take the column first: the
        // monster at [3][4] has the key 000004_000003.
        board[5][15] = 'D';
        board[3][4] = 'M';
        board[8][20] = 'M';
        board[6][6] = 'H';
        board[2][25] = 'g';
        return board;
    }
};

TEST_F(EditFieldLoadTest, ALevelFileShowsItsCodesThemeOwnerAndSettings)
{
    LevelFile file{TwoRooms()};
    file.extra = {
        {"aggressiveness.000004_000003", "2"}, {"intellect.000004_000003", "7"},
        {"aggressiveness.000020_000008", "9"}, {"intellect.000020_000008", "-3"},  // clamped to 0..4, 0..9
        {"aggressiveness.000099_000099", "1"}, {"intellect.000099_000099", "1"},  // no cell of the board
        {"aggressiveness.4_3", "1"}, {"aggressiveness.cell", "1"},               // no cell key at all
    };
    ASSERT_TRUE(WriteEncryptedFile("custom/lev0000.cfg", file.Text(), levelFileKey));
    Open("custom/lev0000.cfg");

    EXPECT_EQ(refusals, 0);
    EXPECT_EQ(field->fileName, "custom/lev0000.cfg");
    EXPECT_EQ(Picture(), file.board);
    EXPECT_EQ(field->themeList->first, 3);
    EXPECT_EQ(field->ThemeName(), "u1");
    EXPECT_EQ(field->nameBox->text, "Ann Author");
    // Whole maps are compared, so a key that names no cell or has the wrong form must leave no
    // entry behind.
    EXPECT_EQ(field->aggressiveness,
              (std::map<std::string, int>{{"000004_000003", 2}, {"000020_000008", 4}}));
    EXPECT_EQ(field->intellect, (std::map<std::string, int>{{"000004_000003", 7}, {"000020_000008", 0}}));
    // Drawn with the file's theme: "u1" shows code c with tile c + 1.
    EXPECT_EQ(ClipCentreColour(field->CellAt(0, 0)->clip), EditorClipSets::TileColour(1));
    // The expected index wraps at the number of tiles, so c + 1 stays within the tile list.
    EXPECT_EQ(ClipCentreColour(field->CellAt(4, 3)->clip),
              EditorClipSets::TileColour((CellCode::Monster1 + 1) % EditorClipSets::TileCount));
    ExpectViewShown();
    // The background covers the view's 26 by 24 cells, whatever the size of the board.
    EXPECT_EQ(field->background.size(), 26u * 24u);
}

TEST_F(EditFieldLoadTest, AThemeOutsideTheSelectorKeepsItAndDrawsWithTheFilesListOrTheFirstThemes)
{
    Open();
    // One step from the start, so that a kept position (1) can be told from a reset one (0).
    field->themeList->OnButton(field->themeList->nextButton);
    ASSERT_EQ(field->themeList->first, 1);
    LevelFile file{TwoRooms()};
    file.theme = "odd";
    ASSERT_TRUE(LoadOnBoard(file, "custom/lev0000.cfg"));
    EXPECT_EQ(field->themeList->first, 1);
    EXPECT_EQ(Picture(), file.board);
    // A wall and a goodie both show the same odd tile, which tells the file's own clip list from
    // the first theme's, where code c has tile c.
    EXPECT_EQ(ClipCentreColour(field->CellAt(0, 0)->clip), EditorClipSets::TileColour(EditorClipSets::OddThemeTile));
    EXPECT_EQ(ClipCentreColour(field->CellAt(25, 2)->clip), EditorClipSets::TileColour(EditorClipSets::OddThemeTile));

    // A theme without any clip list loads as the first theme, never with one
    // tile for every code.
    for (const char* theme : {"none", "", "../levels/u1"}) {
        file.theme = theme;
        ASSERT_TRUE(LoadOnBoard(file, "custom/lev0000.cfg"));
        EXPECT_EQ(field->themeList->first, 0) << theme;
        EXPECT_EQ(ClipCentreColour(field->CellAt(25, 2)->clip), EditorClipSets::TileColour(CellCode::Goodie)) << theme;
    }
}

TEST_F(EditFieldLoadTest, ALevelTheEditorCannotOpenIsRefusedAndTheBoardStartsAnew)
{
    LevelFile good{TwoRooms()};
    // The number inside the file has to agree with its name: lev0000.cfg with editor.num 1 does
    // not.
    LevelFile otherNumber = good;
    otherNumber.number = 1;
    LevelFile otherSet = good;
    otherSet.set = "levels";
    LevelFile noWidth = good;
    noWidth.extra = {{"level.width", "0"}};
    LevelFile ragged = good;
    // 372 codes in rows of 30 make 12 full rows and leave 12 codes over.
    ragged.extra = {{"level.width", "30"}};
    LevelFile tooSmall{WalledBoard(10, 8)};
    LevelFile second = good;
    second.number = 1;
    struct Case {
        const char* what;
        std::string bytes;  // the file on disk; "" for none
        bool secondLevel = false;  // a good custom/lev0001.cfg beside it
    };
    const Case cases[] = {
        // (Alone, it would stand as a renumbering cut short, and be mended.)
        {"names another number, whose place is taken", otherNumber.Text(), true},
        {"names another set", otherSet.Text()},
        {"no width", noWidth.Text()},
        {"a ragged grid", ragged.Text()},
        {"smaller than a room", tooSmall.Text()},
        {"not a level file", "plain text"},
        {"missing", ""},
    };
    for (const Case& c : cases) {
        // The counter belongs to the fixture and would otherwise add up over the cases.
        refusals = 0;
        // Clears the neighbour left by an earlier case, so that only a case with secondLevel has
        // one.
        std::remove(playerDir.File("custom/lev0001.cfg").c_str());
        if (c.secondLevel) {
            ASSERT_TRUE(WriteEncryptedFile("custom/lev0001.cfg", second.Text(), levelFileKey));
        }
        if (!c.bytes.empty() && c.bytes != "plain text")
            ASSERT_TRUE(WriteEncryptedFile("custom/lev0000.cfg", c.bytes, levelFileKey));
        else if (!c.bytes.empty())
            playerDir.Write("custom/lev0000.cfg", c.bytes);
        // Read before Open, which moves the file away. These are the raw bytes on disk, so the
        // later comparison shows that the file was kept unchanged. In the missing case neither
        // file exists, and both reads must give the same.
        const std::string bytes = playerDir.Read("custom/lev0000.cfg");
        Open("custom/lev0000.cfg");
        EXPECT_EQ(refusals, 1) << c.what;
        // Had the program gone on, it would have a board of its own.
        EXPECT_EQ(Picture(), WalledBoard(16, 12)) << c.what;
        EXPECT_EQ(field->fileName, "") << c.what;
        // The file is set aside whole, so the next start opens the set without it.
        EXPECT_FALSE(GameFiles::IsRegularFile("custom/lev0000.cfg")) << c.what;
        EXPECT_EQ(playerDir.Read("custom/lev0000.cfg.bad"), bytes) << c.what;
        // Frees the name for the next case, whose file would otherwise go to .bad.1.
        std::remove(playerDir.File("custom/lev0000.cfg.bad").c_str());
    }
}

TEST_F(EditFieldLoadTest, ASecondRefusedFileIsSetAsideBesideTheFirst)
{
    playerDir.Write("custom/lev0000.cfg.bad", "the first");
    playerDir.Write("custom/lev0000.cfg", "the second");
    testing::internal::CaptureStderr();
    // No file name is passed here, yet the level waiting in custom/ is tried and refused.
    Open();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(playerDir.Read("custom/lev0000.cfg.bad"), "the first");
    EXPECT_EQ(playerDir.Read("custom/lev0000.cfg.bad.1"), "the second");
    EXPECT_FALSE(GameFiles::IsRegularFile("custom/lev0000.cfg"));
    // As in play: the file and where it went.
    EXPECT_NE(err.find(GameFiles::PathOf("custom/lev0000.cfg") + " was refused: kept as " +
                       GameFiles::PathOf("custom/lev0000.cfg.bad.1")),
              std::string::npos)
        << err;
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
