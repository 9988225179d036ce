#include "editor/EditField.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "editor/AProgressBar.h"
#include "editor/ImageList.h"
#include "engine/clip/OClip.h"
#include "game/CellCode.h"
#include "platform/FullScreenMapping.h"
#include "platform/PlatformWindow.h"
#include "platform/VirtualKeys.h"
#include "tests/editor/EditorBoard.h"
#include "tests/support/TestWindow.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

class EditFieldPaintTest : public EditorBoardTest {
protected:
    EditFieldPaintTest() { Open(); }

    int CountOf(int code) const
    {
        int n = 0;
        for (int r = 0; r < field->height; ++r) {
            for (int c = 0; c < field->width; ++c)
                n += field->CodeAt(c, r) == code ? 1 : 0;
        }
        return n;
    }
};

TEST_F(EditFieldPaintTest, ANewBoardIsOneWalledRoomInTheFirstTheme)
{
    EXPECT_EQ(field->width, 16);
    EXPECT_EQ(field->height, 12);
    EXPECT_EQ(Picture(), WalledBoard(16, 12));
    EXPECT_EQ(CountOf(CellCode::SolidWall), 52);
    EXPECT_EQ(field->fileName, "");
    EXPECT_EQ(field->ThemeName(), "cboard");
    EXPECT_EQ(field->zoom, 2);
    EXPECT_EQ(field->activePalette, PaletteLayer::Landscape);
    EXPECT_EQ(field->landscapePalette->selected, 0);
    EXPECT_TRUE(field->landscapePalette->marker->visible);
    EXPECT_FALSE(field->goodiesPalette->marker->visible);
    EXPECT_TRUE(field->aggressiveness.empty());
    // The whole room is in view, drawn with the theme's tile of each code.
    ExpectViewShown();
    EXPECT_EQ(ClipCentreColour(field->CellAt(0, 0)->clip), EditorClipSets::TileColour(CellCode::SolidWall));
    EXPECT_EQ(field->background.size(), 26u * 24u);
}

TEST_F(EditFieldPaintTest, PaintingPutsThePalettesCodeIntoTheCellUnderThePoint)
{
    struct Case {
        PaletteLayer layer;
        int thumbnail;
        int x, y;           // screen point
        int column, row;    // the cell painted, or -1 for none
        int code;
    };
    const Case cases[] = {
        {PaletteLayer::Goodies, 1, 81, 68, 3, 2, CellCode::ExtraLife},
        {PaletteLayer::Landscape, 2, 4 + 24 * 14 + 23, 19 + 24 * 10 + 23, 14, 10, CellCode::BreakableWall},
        {PaletteLayer::Enemies, 0, 4 + 24 * 5, 19 + 24 * 6, 5, 6, CellCode::Monster1},
        {PaletteLayer::Goodies, 0, 628, 68, -1, -1, 0},             // right of the view
        {PaletteLayer::Goodies, 0, 81, 595, -1, -1, 0},             // below the view
        {PaletteLayer::Goodies, 0, 10, 68, -1, -1, 0},              // border column 0
        {PaletteLayer::Goodies, 0, 81, 19 + 24 * 11 + 5, -1, -1, 0}, // the last row
        {PaletteLayer::Goodies, 0, 4 + 24 * 15 + 5, 68, -1, -1, 0},  // the last column
        {PaletteLayer::Goodies, 0, 4 + 24 * 20, 68, -1, -1, 0},      // in view, beyond the board
    };
    for (const Case& c : cases) {
        Open();
        ChooseThumbnail(c.layer, c.thumbnail);
        const BoardPicture before = Picture();
        field->OnLButtonDown(c.x, c.y);
        field->OnLButtonUp(c.x, c.y);
        if (c.column < 0) {
            EXPECT_EQ(Picture(), before) << c.x << "," << c.y;
            continue;
        }
        EXPECT_EQ(field->CodeAt(c.column, c.row), c.code) << c.x << "," << c.y;
        EXPECT_EQ(CountOf(c.code), c.code == CellCode::SolidWall ? 53 : 1);
        ExpectViewShown();
    }
}

TEST_F(EditFieldPaintTest, EraseModeEmptiesTheCell)
{
    ChooseThumbnail(PaletteLayer::Goodies, 0);
    ClickCell(4, 4);
    ASSERT_EQ(field->CodeAt(4, 4), CellCode::Goodie);
    field->drawMode = 0;
    ClickCell(4, 4);
    ClickCell(0, 4);  // the border stays whatever the mode
    EXPECT_EQ(Picture(), WalledBoard(16, 12));
    ExpectViewShown();
}

TEST_F(EditFieldPaintTest, TheBoardKeepsOneHero)
{
    ChooseThumbnail(PaletteLayer::Landscape, 1);
    ClickCell(3, 3);
    ClickCell(9, 7);
    EXPECT_EQ(CountOf(CellCode::Hero), 1);
    EXPECT_EQ(field->CodeAt(9, 7), CellCode::Hero);
    EXPECT_EQ(field->CodeAt(3, 3), CellCode::Floor);
    ExpectViewShown();
    field->drawMode = 0;
    ClickCell(9, 7);
    EXPECT_EQ(CountOf(CellCode::Hero), 0);
}

TEST_F(EditFieldPaintTest, MonstersTakeTheBarsSettingsThatLeaveWithThem)
{
    const std::string key = CellKey(7, 5);
    field->aggressivenessBar->SetValue(2);
    field->intellectBar->SetValue(7);
    ChooseThumbnail(PaletteLayer::Enemies, 3);
    ClickCell(7, 5);
    EXPECT_EQ(field->CodeAt(7, 5), CellCode::Monster4);
    EXPECT_EQ(field->aggressiveness, (std::map<std::string, int>{{key, 2}}));
    EXPECT_EQ(field->intellect, (std::map<std::string, int>{{key, 7}}));

    // Painting the monster again takes the bars as they are now.
    field->intellectBar->SetValue(1);
    ClickCell(7, 5);
    EXPECT_EQ(field->intellect.at(key), 1);

    // A goodie over it drops the settings, as erasing does.
    ChooseThumbnail(PaletteLayer::Goodies, 0);
    ClickCell(7, 5);
    EXPECT_TRUE(field->aggressiveness.empty());
    EXPECT_TRUE(field->intellect.empty());
    ChooseThumbnail(PaletteLayer::Enemies, 0);
    ClickCell(7, 5);
    field->drawMode = 0;
    ClickCell(7, 5);
    EXPECT_TRUE(field->aggressiveness.empty());
    EXPECT_TRUE(field->intellect.empty());
}

TEST_F(EditFieldPaintTest, ADragPaintsEveryCellThePointerPasses)
{
    ChooseThumbnail(PaletteLayer::Goodies, 0);
    field->OnLButtonDown(4 + 24 * 2 + 5, 19 + 24 * 3 + 5);
    for (int c = 2; c <= 6; ++c)
        field->OnMouseMove(4 + 24 * c + 5, 19 + 24 * 3 + 5);
    field->OnLButtonUp(4 + 24 * 6 + 5, 19 + 24 * 3 + 5);
    EXPECT_EQ(Picture()[3], "#.ggggg........#");
    // After the release a move paints nothing.
    field->OnMouseMove(4 + 24 * 8 + 5, 19 + 24 * 3 + 5);
    EXPECT_EQ(Picture()[3], "#.ggggg........#");
}

TEST_F(EditFieldPaintTest, AJumpPaintsEveryCellOnTheLineBetweenTheSeenPoints)
{
    // The pointer seen at the press, at each move and at the release, by
    // cell; each line between two of them is painted as far as it runs on
    // the board (column 15 and row 11 are its border, 16 and 12 beyond it).
    // That every move of a stroke reaches the editor when the moves come in
    // one burst is the platform's part (SdlQueueTest) and the end-to-end
    // editor scenario's.
    struct Point {
        int column, row;
    };
    struct Case {
        const char* stroke;
        std::vector<Point> seen;
        std::vector<Point> painted;
    };
    const Case cases[] = {
        {"a row in one jump", {{2, 8}, {12, 8}, {12, 8}},
         {{2, 8}, {3, 8}, {4, 8}, {5, 8}, {6, 8}, {7, 8}, {8, 8}, {9, 8}, {10, 8}, {11, 8}, {12, 8}}},
        {"a column in one jump", {{5, 1}, {5, 10}, {5, 10}},
         {{5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}, {5, 6}, {5, 7}, {5, 8}, {5, 9}, {5, 10}}},
        {"a diagonal", {{2, 2}, {7, 7}, {7, 7}}, {{2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}}},
        {"the last move to the release", {{2, 3}, {5, 3}, {5, 6}}, {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {5, 4}, {5, 5}, {5, 6}}},
        {"off the board and back", {{13, 3}, {19, 3}, {19, 6}, {13, 6}, {13, 6}}, {{13, 3}, {14, 3}, {13, 6}, {14, 6}}},
    };
    const auto x = [](const Point& p) { return 4 + 24 * p.column + 5; };
    const auto y = [](const Point& p) { return 19 + 24 * p.row + 5; };
    for (const Case& c : cases) {
        Open();
        ChooseThumbnail(PaletteLayer::Goodies, 0);
        field->OnLButtonDown(x(c.seen.front()), y(c.seen.front()));
        EXPECT_EQ(field->CodeAt(c.seen.front().column, c.seen.front().row), CellCode::Goodie)
            << c.stroke << ": the press alone paints";
        for (size_t i = 1; i + 1 < c.seen.size(); ++i)
            field->OnMouseMove(x(c.seen[i]), y(c.seen[i]));
        field->OnLButtonUp(x(c.seen.back()), y(c.seen.back()));
        BoardPicture painted = WalledBoard(16, 12);
        for (const Point& p : c.painted)
            painted[static_cast<size_t>(p.row)][static_cast<size_t>(p.column)] = 'g';
        EXPECT_EQ(Picture(), painted) << c.stroke;
        ExpectViewShown();
    }
}

TEST_F(EditFieldPaintTest, AStrokePaintsOnlyWhatTheViewShows)
{
    // A board wider than the view, scrolled to its middle: a jump to the
    // panel paints up to the view's last column, none of the board beyond.
    SetBoard(WalledBoard(46, 12));
    field->viewColumn = 10;
    Redisplay();
    ChooseThumbnail(PaletteLayer::Goodies, 0);
    field->OnLButtonDown(4 + 24 * 20 + 5, 19 + 24 * 5 + 5);  // column 30
    field->OnMouseMove(790, 19 + 24 * 5 + 5);                // beyond the view's last, 35
    field->OnLButtonUp(790, 19 + 24 * 5 + 5);
    std::string row(46, '.');
    row.front() = row.back() = '#';
    row.replace(30, 6, "gggggg");
    EXPECT_EQ(Picture()[5], row);
}

// The board in a window whose mouse messages reach it as the game screen
// forwards them.
class BoardWindow : public TestWindow {
public:
    EditField* board = nullptr;
    void OnMouseMove(int x, int y) override { board->OnMouseMove(x, y); }
    void OnLButtonDown(int x, int y) override { board->OnLButtonDown(x, y); }
    void OnLButtonUp(int x, int y) override { board->OnLButtonUp(x, y); }
};

TEST_F(EditFieldPaintTest, AStrokeOutOfTheWindowPaintsItsLineUpToTheViewsEdge)
{
    // A board beyond the view on every side, scrolled so that the view
    // shows columns 10 to 35 and rows 10 to 33. Pressed on cell (15, 15),
    // the pointer jumps out of the window, or in full screen into a bar
    // round the frame, and is released there. A window shows the frame as
    // it is (a mapping onto 800 x 600).
    constexpr int Along = -1;  // the press's own column or row
    struct Case {
        const char* edge;
        int outputWidth, outputHeight;
        int x, y;  // where the pointer goes on the output
        int lastColumn, lastRow;
    };
    const Case cases[] = {
        {"top of the window", 800, 600, Along, -40, 15, 10},
        {"left of the window", 800, 600, -40, Along, 10, 15},
        {"right of the window", 800, 600, 840, Along, 35, 15},
        {"bottom of the window", 800, 600, Along, 640, 15, 33},
        {"bar above the frame", 1280, 1024, Along, 10, 15, 10},
        {"bar below the frame", 1280, 1024, Along, 1010, 15, 33},
        {"bar left of the frame", 1920, 1080, 100, Along, 10, 15},
        {"bar right of the frame", 1920, 1080, 1800, Along, 35, 15},
    };
    BoardWindow window;
    ASSERT_TRUE(window.Open(800, 600));
    const int pressX = 4 + 24 * 5 + 12;
    const int pressY = 19 + 24 * 5 + 12;
    const auto send = [&](unsigned message, uintptr_t keys, int x, int y) {
        PlatformSendMessage(window.hwnd, message, keys, MakePointParam(x, y));
    };
    for (const Case& c : cases) {
        Open();
        SetBoard(WalledBoard(61, 56));
        field->viewColumn = 10;
        field->viewRow = 10;
        Redisplay();
        ChooseThumbnail(PaletteLayer::Goodies, 0);
        window.board = field.get();

        const FullScreenMapping shown{800, 600, c.outputWidth, c.outputHeight};
        const int outX = c.x == Along ? shown.OutputColumn(pressX) : c.x;
        const int outY = c.y == Along ? shown.OutputRow(pressY) : c.y;
        int x = 0;
        int y = 0;
        shown.ToFrame(outX, outY, &x, &y);
        send(WM_LBUTTONDOWN, MK_LBUTTON, pressX, pressY);
        send(WM_MOUSEMOVE, MK_LBUTTON, x, y);
        send(WM_LBUTTONUP, 0, x, y);

        BoardPicture painted = WalledBoard(61, 56);
        for (int column = std::min(15, c.lastColumn); column <= std::max(15, c.lastColumn); ++column) {
            for (int row = std::min(15, c.lastRow); row <= std::max(15, c.lastRow); ++row)
                painted[static_cast<size_t>(row)][static_cast<size_t>(column)] = 'g';
        }
        EXPECT_EQ(Picture(), painted) << c.edge;
    }
}

TEST_F(EditFieldPaintTest, ADragThatStartsOffTheBoardPaintsNothing)
{
    struct Case {
        const char* start;
        int x, y;
    };
    const Case cases[] = {
        {"a palette's thumbnail", 664 + 30 + 15, 138 + 15},
        {"the panel", 700, 520},
        {"the view beyond the board", 4 + 24 * 20, 19 + 24 * 3},
    };
    for (const Case& c : cases) {
        Open();
        ChooseThumbnail(PaletteLayer::Landscape, 0);
        field->OnLButtonDown(c.x, c.y);
        for (int column = 6; column >= 1; --column)
            field->OnMouseMove(4 + 24 * column + 5, 19 + 24 * 3 + 5);
        field->OnLButtonUp(4 + 24 * 1 + 5, 19 + 24 * 3 + 5);
        EXPECT_EQ(Picture(), WalledBoard(16, 12)) << c.start;
        // Nothing was chosen on the way either.
        EXPECT_EQ(field->activePalette, PaletteLayer::Landscape) << c.start;
        EXPECT_EQ(field->landscapePalette->selected, 0) << c.start;
        EXPECT_EQ(field->painting, 0);
    }
    // Pressed and released on the thumbnail, it is chosen as a click does.
    ChooseThumbnail(PaletteLayer::Goodies, 1);
    EXPECT_EQ(Picture(), WalledBoard(16, 12));
}

TEST_F(EditFieldPaintTest, PaintingStopsWhenADialogTakesTheRelease)
{
    for (int key : {VK_ESCAPE, VK_F1}) {
        Open();
        ChooseThumbnail(PaletteLayer::Goodies, 0);
        // Pressed on the board (which paints that cell), then the key opens
        // a dialog, which gets the release.
        field->OnLButtonDown(4 + 24 * 2 + 5, 19 + 24 * 3 + 5);
        field->OnKeyDown(key, 0);
        field->OnMouseMove(4 + 24 * 4 + 5, 19 + 24 * 3 + 5);
        field->OnMouseMove(4 + 24 * 5 + 5, 19 + 24 * 6 + 5);
        BoardPicture pressed = WalledBoard(16, 12);
        pressed[3][2] = 'g';
        EXPECT_EQ(Picture(), pressed) << key;
        EXPECT_EQ(field->painting, 0);
    }
}

TEST_F(EditFieldPaintTest, APaletteMissingFromTheConfigurationPaintsNothing)
{
    sets.mainConfig.entries.erase("goodies");
    Open();
    EXPECT_EQ(field->goodiesPalette->Count(), 0);
    field->activePalette = PaletteLayer::Goodies;
    ClickCell(4, 4);
    EXPECT_EQ(Picture(), WalledBoard(16, 12));
}

TEST_F(EditFieldPaintTest, BadThemeEntriesAndMissingTilesDrawTileZeroOrNothing)
{
    // Goodies take an index beyond the tiles; extra lives a tile that did not load.
    std::vector<int> clips = sets.mainConfig.GetIntList("cboard.clips", ' ');
    clips[CellCode::Goodie] = 99;
    clips[CellCode::ExtraLife] = 3;
    sets.mainConfig.SetIntList("cboard.clips", clips.data(), static_cast<int>(clips.size()), ' ');
    delete sets.editorTiles[3];
    sets.editorTiles[3] = new OClip(static_cast<DibSection*>(nullptr));
    Open();

    ChooseThumbnail(PaletteLayer::Goodies, 0);
    ClickCell(4, 4);
    ASSERT_NE(field->CellAt(4, 4)->clip, nullptr);
    EXPECT_EQ(ClipCentreColour(field->CellAt(4, 4)->clip), EditorClipSets::TileColour(0));
    ChooseThumbnail(PaletteLayer::Goodies, 1);
    ClickCell(5, 4);
    EXPECT_EQ(field->CodeAt(5, 4), CellCode::ExtraLife);
    EXPECT_EQ(field->CellAt(5, 4)->clip, nullptr);
    Redisplay();
    EXPECT_EQ(field->CellAt(5, 4)->clip, nullptr);
    EXPECT_EQ(ClipCentreColour(field->CellAt(4, 4)->clip), EditorClipSets::TileColour(0));
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
