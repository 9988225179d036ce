/*
 * Gives the editor tests a board they can write and compare as text, and an editor to run it in.
 * SetBoard puts a picture straight into the field's cells and Picture reads the cells back, so
 * neither needs a level file. WriteCustomLevel and ReadLevel work on encrypted files with the same
 * key instead, apart from any open editor. The constructor redirects the player directory and the
 * refusal exit before an editor exists, and the destructor takes the editor down before it checks
 * that the screen is empty.
 */
#include "tests/editor/EditorBoard.h"

#include <algorithm>
#include <filesystem>

#include "editor/ImageList.h"
#include "game/AClipNum.h"
#include "engine/base/GameFiles.h"
#include "engine/clip/OClip.h"
#include "engine/datafile/EncryptedFile.h"
#include "engine/datafile/FileKeys.h"
#include "game/CellCode.h"
#include "game/CustomLevelSet.h"

char CodeChar(int code)
{
    switch (code) {
    case CellCode::SolidWall: return '#';
    case CellCode::Floor: return '.';
    case CellCode::Goodie: return 'g';
    case CellCode::Hero: return 'H';
    case CellCode::Monster1: return 'M';
    case CellCode::Door1: return 'D';
    default: return '?';
    }
}

// Not a full inverse of CodeChar: '?' becomes floor, so a board holding other codes does not
// survive the trip through a picture.
int CharCode(char c)
{
    switch (c) {
    case '#': return CellCode::SolidWall;
    case 'g': return CellCode::Goodie;
    case 'H': return CellCode::Hero;
    case 'M': return CellCode::Monster1;
    case 'D': return CellCode::Door1;
    default: return CellCode::Floor;
    }
}

BoardPicture WalledBoard(int columns, int rows)
{
    BoardPicture picture;
    for (int r = 0; r < rows; ++r) {
        std::string line(static_cast<size_t>(columns), r == 0 || r == rows - 1 ? '#' : '.');
        // The first and last characters are overwritten in every row, which needs at least one
        // column.
        line.front() = '#';
        line.back() = '#';
        picture.push_back(line);
    }
    return picture;
}

int EditorBoardTest::refusals = 0;

EditorBoardTest::EditorBoardTest()
{
    GameFiles::SetPlayerDirectory(playerDir.Path());
    refusals = 0;
    // The exit is a plain function pointer, hence the static counter. savedExit took the earlier
    // value when the members were initialized, before this body ran.
    EditField::levelRefusedExit = CountRefusal;
}

EditorBoardTest::~EditorBoardTest()
{
    // The editor must go first, since the checks below expect its clips and controls to have left
    // the screen.
    field.reset();
    EditField::levelRefusedExit = savedExit;
    EXPECT_TRUE(screen.clips.empty()) << "the editor left clips on the screen";
    EXPECT_TRUE(screen.controls.empty());
}

void EditorBoardTest::Open(const std::string& fileName)
{
    // Without this the new editor would be built while the old one still had its clips and
    // controls on the same screen.
    field.reset();
    field = std::make_unique<EditField>(&sets.mainConfig, &screen, sets.editorTiles, sets.interfaceLooks,
                                        sets.themeThumbs, fileName);
}

BoardPicture EditorBoardTest::Picture() const
{
    BoardPicture picture;
    for (int r = 0; r < field->height; ++r) {
        std::string line;
        for (int c = 0; c < field->width; ++c)
            line += CodeChar(field->CodeAt(c, r));
        picture.push_back(line);
    }
    return picture;
}

void EditorBoardTest::SetBoard(const BoardPicture& picture)
{
    field->HideView();
    field->Clear();
    // The picture needs at least one row, and all rows as long as the first, whose length becomes
    // the board's width.
    field->height = static_cast<int>(picture.size());
    field->width = static_cast<int>(picture[0].size());
    field->cells.assign(static_cast<size_t>(field->width * field->height), nullptr);
    for (int r = 0; r < field->height; ++r) {
        for (int c = 0; c < field->width; ++c) {
            const int code = CharCode(picture[static_cast<size_t>(r)][static_cast<size_t>(c)]);
            // Floor has no object; its cell stays null.
            if (code == CellCode::Floor)
                continue;
            OMapObject* object = field->CreateObject(code);
            // The object's own position and its index in cells must agree. On a board 46 wide,
            // column 2 of row 1 is index 1 * 46 + 2 = 48.
            object->column = c;
            object->row = r;
            field->cells[static_cast<size_t>(r * field->width + c)] = object;
        }
    }
    field->BuildBackground();
    field->viewColumn = 0;
    field->viewRow = 0;
    field->SetView(&field->viewColumn, &field->viewRow);
}

void EditorBoardTest::ClickCell(int column, int row)
{
    // A cell is 24 pixels at zoom 2 and 12 at zoom 4. Aiming at its middle keeps the click clear
    // of the edges: at zoom 2 with the view at column 5, column 8 is hit 3 * 24 + 12 = 84 pixels
    // right of the origin.
    const int cell = 48 / field->zoom;
    const int x = field->originX + (column - field->viewColumn) * cell + cell / 2;
    const int y = field->originY + (row - field->viewRow) * cell + cell / 2;
    field->OnLButtonDown(x, y);
    field->OnLButtonUp(x, y);
}

void EditorBoardTest::ChooseThumbnail(PaletteLayer layer, int index)
{
    const ImageList* palette = field->PaletteOf(layer);
    ASSERT_NE(palette, nullptr);
    // Thumbnails stand three to a row in cells of 30 pixels. Index 4 is column 1 of row 1, so its
    // middle is 45 pixels right of and below the palette's corner.
    const int x = palette->x + 30 * (index % 3) + 15;
    const int y = palette->y + 30 * (index / 3) + 15;
    field->OnLButtonDown(x, y);
    field->OnLButtonUp(x, y);
    ASSERT_EQ(field->activePalette, layer);
    ASSERT_EQ(palette->selected, index);
}

void EditorBoardTest::ExpectViewShown() const
{
    const int cell = 48 / field->zoom;
    size_t shown = 0;
    for (int r = 0; r < field->height; ++r) {
        for (int c = 0; c < field->width; ++c) {
            const OMapObject* object = field->CellAt(c, r);
            if (!object)
                continue;
            if (!field->CellInView(c, r)) {
                EXPECT_EQ(object->clip, nullptr) << c << "," << r;
                continue;
            }
            // This has to stop the check, because the lines below read through the clip.
            ASSERT_NE(object->clip, nullptr) << c << "," << r;
            EXPECT_NE(std::find(screen.clips.begin(), screen.clips.end(), object->clip), screen.clips.end());
            // A tile smaller than its cell gets half the spare space on each side: 20 pixels in a
            // cell of 24 start 2 in. The offset comes from the width and serves both axes, so
            // tiles are taken to be square.
            const int offset = (cell - object->clip->width) / 2;
            EXPECT_EQ(object->clip->x, 4 + (c - field->viewLeft) * cell + offset) << c << "," << r;
            EXPECT_EQ(object->clip->y, 19 + (r - field->viewTop) * cell + offset) << c << "," << r;
            ++shown;
        }
    }
    // A view without a single object would otherwise pass with nothing compared.
    EXPECT_GT(shown, 0u);
    EXPECT_EQ(field->viewLeft, field->viewColumn);
    EXPECT_EQ(field->viewTop, field->viewRow);
}

void EditorBoardTest::Redisplay()
{
    field->HideView();
    // Dead clips are dropped before the view is shown again, so a later search of the screen's
    // list does not meet them.
    screen.RemoveDeadClips(true);
    field->SetView(&field->viewColumn, &field->viewRow);
}

void EditorBoardTest::ChangeZoom(int zoom)
{
    field->ChangeZoom(zoom);
}

std::string EditorBoardTest::ShownNumber() const
{
    std::string digits;
    // Each place's sequence is the digit it shows, and leading zeros are kept, as in "0002".
    for (const OClip* place : field->levelNumber->digitClips)
        digits += static_cast<char>('0' + place->sequence);
    return digits;
}

void EditorBoardTest::WriteCustomLevel(int n, const std::string& author, const BoardPicture& board)
{
    OConfig level;
    std::vector<int> codes;
    // Codes go out row by row. Only the width is stored beside them, so the height follows from
    // the count: 372 codes at width 31 are 12 rows.
    for (const std::string& line : board) {
        for (char c : line)
            codes.push_back(CharCode(c));
    }
    level.SetIntList("level.map", codes.data(), static_cast<int>(codes.size()), ',');
    level.SetInt("level.width", static_cast<int>(board[0].size()));
    level.SetString("level.theme", "cboard");
    level.SetString("level.ownername", author);
    level.SetString("editor.set", "custom");
    // The number must match the one in the file name, or the editor refuses the level when it
    // opens it.
    level.SetInt("editor.num", n);
    GameFiles::MakeDirectory("custom");
    ASSERT_TRUE(WriteEncryptedFile(EditField::CustomLevelName(n).c_str(), level.SaveToText(), levelFileKey));
}

OConfig EditorBoardTest::ReadLevel(const std::string& name)
{
    OConfig level;
    std::string text;
    // The conditional covers the whole "and": error is 0 only if the file was read and its text
    // parsed. Text that could not be read is not parsed.
    level.error = ReadEncryptedFile(name.c_str(), text, levelFileKey) && level.LoadFromText(text.c_str()) == 0 ? 0 : 1;
    return level;
}

std::vector<std::string> EditorBoardTest::CustomFolder() const
{
    std::vector<std::string> names;
    // With an error code the iterator does not throw for a missing folder but comes out empty,
    // which gives an empty list.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(playerDir.File("custom"), ignored)) {
        // HoldName includes the folder, so the prefix is added before comparing.
        if ("custom/" + entry.path().filename().string() != CustomLevelSet::HoldName)
            names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified; sorting lets tests compare against a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}
