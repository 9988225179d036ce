#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/EditField.h"
#include "engine/config/OConfig.h"
#include "engine/screen/OEngine.h"
#include "tests/support/EditorFixture.h"
#include "tests/support/ScratchDir.h"

// A board is drawn as text, one string per row: '#' solid wall, '.' empty,
// 'g' goodie, 'H' hero, 'M' Monster1, 'D' Door1, '?' any other code.
using BoardPicture = std::vector<std::string>;

// An editor on a plain screen over an empty custom set in a scratch player
// directory, with the fixture's clip sets. A refused level counts in
// refusals instead of ending the program.
class EditorBoardTest : public ::testing::Test {
protected:
    EditorBoardTest();
    ~EditorBoardTest() override;

    // (Re)builds the editor on the file name.
    void Open(const std::string& fileName = "");

    BoardPicture Picture() const;
    // Replaces the board by the picture, cell by cell (any size).
    void SetBoard(const BoardPicture& picture);
    // Press and release on the board cell (column, row), which must be in view.
    void ClickCell(int column, int row);
    // Press and release on thumbnail index of a palette's first page.
    void ChooseThumbnail(PaletteLayer layer, int index);
    // Every fixed object has a clip exactly while in view, on the screen at
    // its cell (zoom tiles centred in their cells).
    void ExpectViewShown() const;
    // The view hidden and shown again, as the editor does after a command.
    void Redisplay();
    // The zoom change: view and background rebuilt at the new zoom.
    void ChangeZoom(int zoom);

    // The digits the level-number display shows.
    std::string ShownNumber() const;

    // A custom level numbered n written straight into the set; its author
    // tells it apart.
    static void WriteCustomLevel(int n, const std::string& author, const BoardPicture& board);
    // The level's tree read back; error set when it cannot be read.
    static OConfig ReadLevel(const std::string& name);
    // Every entry of the custom folder but the windows' hold file, sorted;
    // none without the folder.
    std::vector<std::string> CustomFolder() const;

    static int refusals;
    static void CountRefusal() { ++refusals; }
    void (*savedExit)() = EditField::levelRefusedExit;
    ScratchDir playerDir;
    OEngine screen{nullptr, 0, 0, 800, 600};
    EditorClipSets sets;
    std::unique_ptr<EditField> field;
};

// The character of a code in a BoardPicture, and back.
char CodeChar(int code);
int CharCode(char c);
// A room of columns x rows: walls on the border, floor inside.
BoardPicture WalledBoard(int columns, int rows);
