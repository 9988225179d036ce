/*
 * Drives a level editor through the clicks and keys a player would give it, then checks the board,
 * the screen's controls and the level files left on disk. Tests open an editor on a scratch set of
 * custom levels, press its controls, and give the yes to a question themselves. Delete and shrink
 * take that yes through ApplyConfirmedAction, while dropping unsaved edits takes it through a
 * stored callback. The counters, the callback and the disk-failure hooks outlive a single test, so
 * the fixture resets the counters when a test starts and clears the callback and the write and
 * remove hooks when it ends.
 */
#include "editor/EditField.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "editor/AProgressBar.h"
#include "editor/EditFieldMaker.h"
#include "editor/ImageList.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/GameFiles.h"
#include "game/CustomLevelSet.h"
#include "engine/clip/OClip.h"
#include "engine/controls/OClipButton.h"
#include "engine/controls/OClipCheckBox.h"
#include "engine/controls/OClipEdit.h"
#include "engine/image/OBitmap.h"
#include "platform/VirtualKeys.h"
#include "uikit/Screens.h"
#include "game/AClipNum.h"
#include "game/BattleField.h"
#include "game/CellCode.h"
#include "tests/editor/EditorBoard.h"
#include "tests/support/ClipFixtures.h"
#include "tests/support/PlayFieldFixture.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// Delete and shrink both open the box counted here. The unsaved-changes box has its own counter,
// so a test can tell which of the two wordings was used.
int questions = 0;  // yes/no boxes opened
// "Lose unsaved changes?" asked, and what its yes goes on with.
int lossQuestions = 0;
// Tests take this out with std::exchange before calling it. That leaves it empty, so a later check
// that a question was asked cannot pass on the callback of an earlier one.
std::function<void()> lossYes;
// Installed as the hook that runs before a rename. Returning false makes the write fail there,
// before the new content can replace the old file.
bool FailEveryWrite(const char*) { return false; }

// The disk fails the opens of the level file whose path ends so: once, or
// for good.
std::string unopenedLevel;
// False lets one failure through and then disarms the hook; true fails each matching open until
// unopenedLevel is cleared.
bool unopenedForGood = false;
// A read hook where true lets the step go ahead and false makes it fail. It acts on the open step
// alone, and on the one file named in unopenedLevel, so other levels stay readable during the same
// click.
bool FailOpeningTheLevel(const char* path, GameFiles::ReadStep step)
{
    const std::string_view seen = path;
    // The empty name has to be tested first, because ends_with("") is true for any path and a
    // disarmed hook would then fail every open.
    if (unopenedLevel.empty() || step != GameFiles::ReadStep::Open || !seen.ends_with(unopenedLevel))
        return true;
    // Clearing the name disarms the hook, so a second open of the same level succeeds.
    if (!unopenedForGood)
        unopenedLevel.clear();
    // The editor's message quotes the system's reason, and the test looks for the text of EIO in
    // it, so errno must be set before the failure is returned.
    errno = EIO;
    return false;
}

// Whole rooms, walls on every room border line.
BoardPicture Rooms(int across, int down)
{
    // Neighbouring rooms share one wall line, so a board is 15 * across + 1 columns by 11 * down +
    // 1 rows. Rooms(2, 1) is 31 by 12, with walls in columns 0, 15 and 30 and in rows 0 and 11.
    BoardPicture picture;
    for (int r = 0; r <= 11 * down; ++r) {
        std::string line;
        for (int c = 0; c <= 15 * across; ++c)
            line += c % 15 == 0 || r % 11 == 0 ? '#' : '.';
        picture.push_back(line);
    }
    return picture;
}

// Copies share their source's pixels: whether the clip is a copy of the look.
const uint8_t* FirstPixels(const OClip* clip)
{
    // A clip may hold its pictures in nested sequences instead of in its own frames, so this
    // follows the first sequence down until it meets a clip that has frames or can go no further.
    while (clip && clip->frames.empty() && !clip->sequences.empty())
        clip = clip->sequences[0];
    // Null stands for a missing clip or one without any frame on that path.
    return clip && !clip->frames.empty() ? clip->frames[0]->Pixels() : nullptr;
}

// Compares pixel addresses, not colours, so two looks that happen to be drawn alike still count as
// different.
bool CopiedFrom(const OClip* copy, const OClip* look)
{
    // Without the null check, two clips that have no pixels would compare equal and a control that
    // was never given a look would pass.
    return FirstPixels(copy) != nullptr && FirstPixels(copy) == FirstPixels(look);
}

// Adds to the board fixture what the commands need: counted question boxes, clicks delivered in
// the game screen's order, and small sets of custom levels whose author names tell which level is
// on show.
class EditFieldCommandsTest : public EditorBoardTest {
protected:
    // The counters live outside the fixture object and would otherwise carry over from the
    // previous test. The openers must be in place before a command asks anything.
    EditFieldCommandsTest()
    {
        questions = 0;
        lossQuestions = 0;
        ScreenOpeners openers;
        // Opening the box only counts it and gives no answer. A test that wants a yes calls
        // ApplyConfirmedAction; one that wants a no simply carries on.
        openers.openClearTop10 = [] { ++questions; };
        openers.openDiscardEdits = [](std::function<void()> onYes) {
            ++lossQuestions;
            // The command is kept, not run, so a test can check that nothing has changed while the
            // question is still open.
            lossYes = std::move(onYes);
        };
        InstallScreenOpeners(openers);
    }
    // Hooks and openers are installed globally, so one left behind by a test that stopped early
    // would make disk writes fail or count questions in the next test.
    ~EditFieldCommandsTest() override
    {
        InstallScreenOpeners(ScreenOpeners{});
        // The stored command may refer to this test's editor, so it must not stay callable after
        // the test.
        lossYes = nullptr;
        AtomicFile::SetBeforeRenameHook(nullptr);
        GameFiles::SetBeforeRemoveHook(nullptr);
    }

    // A click as the game screen hands it on: press and release reach the
    // screen's controls and the board, and the control the release clicked
    // goes to OnButton before the release point. (dx, dy) is the point in
    // the control.
    void Click(OClipControl* control, int dx = 5, int dy = 5)
    {
        // A fatal assertion in a helper returns from the helper alone. The calling test goes on,
        // so a bad click shows up as this failure followed by others.
        ASSERT_NE(control, nullptr);
        // The control's position is read at the time of the click, and the default offset of 5
        // pixels lands just inside its top left corner.
        const int x = static_cast<int>(control->x) + dx;
        const int y = static_cast<int>(control->y) + dy;
        screen.OnLButtonDown(x, y);
        field->OnLButtonDown(x, y);
        OClipControl* clicked = screen.OnLButtonUp(x, y);
        // Some controls overlap, so the point might belong to a neighbour. Checking here keeps a
        // test from pressing the wrong button and then blaming the command.
        ASSERT_EQ(clicked, control) << "the point hits another control";
        field->OnButton(clicked);
        field->OnLButtonUp(x, y);
    }

    // The set 0000 .. count - 1, authored "level0", "level1", ...
    void WriteSet(int count)
    {
        // Each board is a single room, 16 by 12, with the same content in every level. The
        // author's name is therefore what tells the levels apart once one is loaded.
        for (int n = 0; n < count; ++n)
            WriteCustomLevel(n, "level" + std::to_string(n), WalledBoard(16, 12));
    }

    // Reads the name from the edit box, so it shows what the player would see and not what the
    // file holds.
    std::string Author() const { return field->nameBox->text; }
};

TEST_F(EditFieldCommandsTest, EveryControlStandsAtItsPlaceInTheOrderOfTheLayout)
{
    Open();
    // One row of the expected layout: the control, the index of its picture in the interface
    // looks, its top left corner, and whether it is flagged for pixel-exact hits.
    struct Place {
        const OClipControl* control;
        int look;
        int x, y;
        bool pixelExact;
    };
    const Place places[] = {
        {field->zoom2Box, 3, 711, 385, false},           {field->zoom4Box, 4, 756, 385, false},
        {field->drawBox, 5, 711, 420, false},            {field->eraseBox, 19, 756, 420, false},
        {field->saveButton, 6, 635, 562, true},          {field->newButton, 7, 675, 562, true},
        {field->deleteButton, 12, 715, 562, true},       {field->firstButton, 8, 647, 540, false},
        {field->previousButton, 9, 681, 540, false},     {field->nextButton, 10, 716, 540, false},
        {field->lastButton, 11, 751, 540, false},        {field->growTopButton, 20, 660, 380, true},
        {field->growRightButton, 21, 687, 407, true},    {field->growBottomButton, 22, 660, 435, true},
        {field->growLeftButton, 23, 633, 407, true},     {field->shrinkTopButton, 28, 660, 397, true},
        {field->shrinkRightButton, 29, 670, 407, true},  {field->shrinkBottomButton, 30, 660, 418, true},
        {field->shrinkLeftButton, 31, 650, 407, true},   {field->saveAndTestButton, 26, 755, 562, true},
        {field->nameBox, 14, 650, 457, false},
    };
    const auto& looks = sets.interfaceLooks;
    // The row number is also the expected index in the screen's control list, so moving a row in
    // the table changes what is demanded. Order matters because the grow and shrink buttons
    // overlap.
    for (size_t i = 0; i < std::size(places); ++i) {
        const Place& p = places[i];
        // Stops the test before the list is indexed past its end if fewer controls were made.
        ASSERT_LT(i, screen.controls.size());
        EXPECT_EQ(screen.controls[i], p.control) << "control " << i << " out of order";
        EXPECT_TRUE(CopiedFrom(p.control, looks[static_cast<size_t>(p.look)])) << "control " << i;
        EXPECT_EQ(p.control->x, p.x) << "control " << i;
        EXPECT_EQ(p.control->y, p.y) << "control " << i;
        EXPECT_EQ(p.control->pixelExact, p.pixelExact ? 1 : 0) << "control " << i;
    }
    EXPECT_EQ(field->nameBox->style.textColour, 0xFEFEFE);
    EXPECT_EQ(field->nameBox->style.pointSize, 13);

    // Bars, level number, theme selector and the scroll buttons after them.
    EXPECT_EQ(field->aggressivenessBar->segments.size(), 5u);
    // The two bars differ in length, five steps against ten, and both start with just the first
    // step ticked, which is value 0.
    EXPECT_EQ(field->intellectBar->segments.size(), 10u);
    EXPECT_TRUE(CopiedFrom(field->aggressivenessBar->segments[0], looks[15]));
    EXPECT_TRUE(field->aggressivenessBar->segments[0]->checked);
    EXPECT_FALSE(field->aggressivenessBar->segments[1]->checked);
    EXPECT_TRUE(field->intellectBar->segments[0]->checked);
    // The table has 21 rows, so the first bar segment must be control 21, directly after the name
    // box.
    EXPECT_EQ(screen.controls[std::size(places)], field->aggressivenessBar->segments[0]);
    ASSERT_EQ(field->levelNumber->digitClips.size(), 4u);
    EXPECT_EQ(field->levelNumber->digitClips[0]->x, 725.0);
    EXPECT_EQ(field->levelNumber->digitClips[0]->y, 502.0);
    EXPECT_TRUE(CopiedFrom(field->levelNumber->digitClips[0], looks[13]));
    EXPECT_EQ(ShownNumber(), "0000");
    EXPECT_TRUE(CopiedFrom(field->themeList->prevButton, looks[17]));
    EXPECT_TRUE(CopiedFrom(field->themeList->nextButton, looks[18]));
    EXPECT_EQ(field->themeList->prevButton->x, 636);
    EXPECT_EQ(field->themeList->nextButton->x, 767);
    const OClipControl* scrolls[] = {field->scrollUpButton, field->scrollDownButton, field->scrollLeftButton,
                                     field->scrollRightButton};
    const int scrollLooks[] = {43, 40, 41, 42};
    size_t after = 0;
    // Searches for the theme selector's next button instead of using a fixed index, so controls
    // between the bars and the scroll buttons can change in number without breaking this check.
    while (after < screen.controls.size() && screen.controls[after] != field->themeList->nextButton)
        ++after;
    for (size_t i = 0; i < 4; ++i) {
        // If the search found nothing, after equals the size of the list and this fails before any
        // element is read.
        ASSERT_LT(after + 1 + i, screen.controls.size());
        EXPECT_EQ(screen.controls[after + 1 + i], scrolls[i]) << "scroll button " << i;
        EXPECT_TRUE(CopiedFrom(scrolls[i], looks[static_cast<size_t>(scrollLooks[i])]));
    }
    // The background lies behind everything.
    EXPECT_TRUE(CopiedFrom(field->backgroundClip, looks[16]));
    // A larger z lies further back, so the background needs a value beyond that of the clips drawn
    // over it.
    EXPECT_EQ(field->backgroundClip->z, 1000.0);
}

TEST_F(EditFieldCommandsTest, TheZoomBoxesSwitchTheViewAndAlwaysShowTheZoomInUse)
{
    Open();
    Click(field->zoom4Box);
    EXPECT_EQ(field->zoom, 4);
    EXPECT_EQ(field->cellWidth, 12);
    // Doubling the zoom halves the cell and doubles the cells in each direction: 26 by 24 at zoom
    // 2 becomes 52 by 48 at zoom 4, that is 624 tiles against 2496.
    EXPECT_EQ(field->background.size(), 52u * 48u);
    EXPECT_TRUE(field->zoom4Box->checked);
    EXPECT_FALSE(field->zoom2Box->checked);
    ExpectViewShown();
    // Clicking the box in use would untick it: it stays ticked and nothing changes.
    const OClip* tile = field->background[0];
    Click(field->zoom4Box);
    EXPECT_EQ(field->zoom, 4);
    EXPECT_TRUE(field->zoom4Box->checked);
    EXPECT_FALSE(field->zoom2Box->checked);
    // The same clip pointer shows that the view was left alone and not rebuilt into something that
    // merely looks the same.
    EXPECT_EQ(field->background[0], tile);
    Click(field->zoom2Box);
    EXPECT_EQ(field->zoom, 2);
    EXPECT_TRUE(field->zoom2Box->checked);
    EXPECT_FALSE(field->zoom4Box->checked);
    EXPECT_EQ(field->background.size(), 26u * 24u);
    ExpectViewShown();
}

TEST_F(EditFieldCommandsTest, TheModeBoxesChooseBetweenPaintingAndErasing)
{
    Open();
    ChooseThumbnail(PaletteLayer::Goodies, 0);
    ClickCell(3, 3);
    ASSERT_EQ(field->CodeAt(3, 3), CellCode::Goodie);
    Click(field->eraseBox);
    // drawMode is 0 while erasing and 1 while painting. The two boxes have to agree with it, with
    // exactly one of them ticked.
    EXPECT_EQ(field->drawMode, 0);
    EXPECT_TRUE(field->eraseBox->checked);
    EXPECT_FALSE(field->drawBox->checked);
    ClickCell(3, 3);
    // This cell is empty already, so the click also covers erasing where there is nothing to
    // erase.
    ClickCell(4, 3);
    EXPECT_EQ(field->CodeAt(3, 3), CellCode::Floor);
    EXPECT_EQ(field->CodeAt(4, 3), CellCode::Floor);
    // Clicking it again keeps erasing.
    Click(field->eraseBox);
    EXPECT_TRUE(field->eraseBox->checked);
    EXPECT_EQ(field->drawMode, 0);
    Click(field->drawBox);
    EXPECT_EQ(field->drawMode, 1);
    EXPECT_TRUE(field->drawBox->checked);
    EXPECT_FALSE(field->eraseBox->checked);
    // Paints a goodie again without choosing a thumbnail, which shows that the palette choice
    // survives a spell of erasing.
    ClickCell(3, 3);
    EXPECT_EQ(field->CodeAt(3, 3), CellCode::Goodie);
}

TEST_F(EditFieldCommandsTest, SaveAndNewWriteTheBoardAndStartAnother)
{
    WriteSet(1);
    Open();
    // Makes the board differ from its file, since New asks nothing when no edit would be lost.
    ClickCell(5, 5);  // the landscape palette's first code
    Click(field->newButton);
    // If New had not asked, the function would be empty and calling it would throw, which fails
    // the test.
    std::exchange(lossYes, nullptr)();  // yes, drop the edit
    EXPECT_EQ(Picture(), WalledBoard(16, 12));
    EXPECT_EQ(field->fileName, "");
    EXPECT_EQ(Author(), "");
    EXPECT_EQ(ShownNumber(), "0000");
    ExpectViewShown();
    // New alone writes no file. The edited level keeps its place in the set, and the new board
    // gets a name only when it is saved.
    EXPECT_EQ(CustomFolder(), std::vector<std::string>{"lev0000.cfg"});

    ChooseThumbnail(PaletteLayer::Goodies, 0);
    ClickCell(4, 4);
    Click(field->saveButton);
    // Level 0000 is taken, so the first save of an unnamed board goes to 0001, the number after
    // the end of the set.
    EXPECT_EQ(field->fileName, "custom/lev0001.cfg");
    EXPECT_EQ(ShownNumber(), "0001");
    // The file stores the map as one list, row after row. Column 4 of row 4 on a board 16 wide is
    // therefore entry 4 * 16 + 4 = 68.
    EXPECT_EQ(ReadLevel("custom/lev0001.cfg").GetIntList("level.map", ',')[4 * 16 + 4], CellCode::Goodie);
    // An ordinary save must not start test play; that is left to the separate save-and-test
    // button.
    EXPECT_EQ(field->testPlayRequested, 0);
}

TEST_F(EditFieldCommandsTest, NavigationOpensTheNeighboursAndDoesNothingAtTheEnds)
{
    enum Start { NewBoard = -1 };
    // A new board counts as standing both before the first level and after the last: Next leads to
    // 0 and Previous to 2 in a set of three.
    struct Case {
        int start;  // the level shown, or NewBoard
        const char* name;
        // A pointer to member names the button without needing an editor. Each Open builds a new
        // one, so a stored button pointer would go stale between cases.
        OClipButton* EditField::*button;
        int opened;  // the level shown after, or -1 when nothing happens
    };
    const Case cases[] = {
        {1, "next", &EditField::nextButton, 2},
        {2, "next", &EditField::nextButton, -1},
        {1, "previous", &EditField::previousButton, 0},
        {0, "previous", &EditField::previousButton, -1},
        {2, "first", &EditField::firstButton, 0},
        {0, "first", &EditField::firstButton, -1},
        {0, "last", &EditField::lastButton, 2},
        {2, "last", &EditField::lastButton, -1},
        {NewBoard, "next", &EditField::nextButton, 0},
        {NewBoard, "previous", &EditField::previousButton, 2},
        {NewBoard, "first", &EditField::firstButton, 0},
        {NewBoard, "last", &EditField::lastButton, 2},
    };
    WriteSet(3);
    for (const Case& c : cases) {
        const std::string start = c.start == NewBoard ? "" : EditField::CustomLevelName(c.start);
        Open(start);
        // With a set on disk, opening without a name shows level 0000, so New has to be pressed to
        // reach a board that has no file.
        if (c.start == NewBoard)
            Click(field->newButton);
        questions = 0;
        Click(field.get()->*c.button);
        const std::string what = "'" + start + "' then " + c.name;
        // Nothing is lost, so nothing is asked.
        EXPECT_EQ(questions, 0) << what;
        // Staying put means the name is unchanged, whether the case started at an end of the set.
        if (c.opened < 0) {
            EXPECT_EQ(field->fileName, start) << what;
            continue;
        }
        EXPECT_EQ(field->fileName, EditField::CustomLevelName(c.opened)) << what;
        EXPECT_EQ(Author(), "level" + std::to_string(c.opened)) << what;
        EXPECT_EQ(Picture(), WalledBoard(16, 12)) << what;
        EXPECT_EQ(ShownNumber(), "000" + std::to_string(c.opened)) << what;
        ExpectViewShown();
    }
    // A refusal marks a level that could not be loaded, so none may be counted while moving among
    // good ones.
    EXPECT_EQ(refusals, 0);

    // An empty set has nowhere to go.
    std::filesystem::remove_all(playerDir.File("custom"));
    Open();
    for (OClipButton* button : {field->nextButton, field->previousButton, field->firstButton, field->lastButton}) {
        Click(button);
        EXPECT_EQ(field->fileName, "");
        EXPECT_EQ(Picture(), WalledBoard(16, 12));
    }
}

TEST_F(EditFieldCommandsTest, EveryEditCountsAsUnsavedUntilTheBoardIsSavedOrLoaded)
{
    // Two rooms with a goodie at (3, 3) and a monster without settings at (5, 5).
    BoardPicture board = Rooms(2, 1);
    // Pictures are indexed by row and then column, the reverse of CodeAt and ClickCell. The two
    // marked cells have equal coordinates, so they read the same either way.
    board[3][3] = 'g';
    board[5][5] = 'M';
    // One edit and whether it must count as a change. The edit runs more than once on the same
    // level, so it has to work both on a fresh editor and after a reload.
    struct Case {
        const char* edit;
        std::function<void()> run;
        bool changes;
    };
    const Case cases[] = {
        {"painting",
         [this] {
             ChooseThumbnail(PaletteLayer::Goodies, 1);
             ClickCell(4, 4);
         },
         true},
        {"erasing", [this] { Click(field->eraseBox); ClickCell(3, 3); }, true},
        {"the bars on a painted monster",
         [this] {
             Click(field->aggressivenessBar->segments[2]);
             ChooseThumbnail(PaletteLayer::Enemies, 0);
             ClickCell(5, 5);
         },
         true},
        {"the theme", [this] { Click(field->themeList->nextButton); }, true},
        {"the author's name", [this] { field->nameBox->OnChar('x', 0); }, true},
        {"growing", [this] { Click(field->growBottomButton); }, true},
        {"shrinking",
         [this] {
             // The shrink buttons overlap, so the click goes to (15, 15) within the right-hand
             // one, which is the point (685, 422) on the screen.
             Click(field->shrinkRightButton, 15, 15);
             // The shrink waits for its answer, so without this yes the board would not have
             // changed at all.
             field->ApplyConfirmedAction();
         },
         true},
        // Nothing on the board differs.
        {"zoom, modes, palettes, bars and scrolling",
         [this] {
             // These change how the board is viewed or what will be painted next, and none of that
             // is stored in the level, so it must not raise the question about losing changes.
             Click(field->zoom4Box);
             Click(field->zoom2Box);
             Click(field->eraseBox);
             Click(field->drawBox);
             ChooseThumbnail(PaletteLayer::Enemies, 2);
             Click(field->intellectBar->segments[4]);
             field->OnKeyDown(VK_RIGHT, 0);
         },
         false},
        {"painting a cell as it was",
         [this] {
             ChooseThumbnail(PaletteLayer::Goodies, 0);
             ClickCell(3, 3);
             ClickCell(0, 3);  // the border is never painted
             Click(field->eraseBox);
             ClickCell(7, 7);  // already empty
         },
         false},
        {"shrinking a board one room high",
         [this] {
             // The board is 12 rows high, a single room, so even a confirmed shrink has no room to
             // take away.
             Click(field->shrinkBottomButton, 5, 15);
             field->ApplyConfirmedAction();
         },
         false},
    };
    // Every changing edit is followed down three roads that must clear the mark: saving, loading
    // the file again, and confirming a new board.
    for (const Case& c : cases) {
        WriteCustomLevel(0, "author", board);
        Open("custom/lev0000.cfg");
        // The erasing case and the repainting case both depend on this goodie; without it they
        // would test the opposite of what they claim.
        ASSERT_EQ(field->CodeAt(3, 3), CellCode::Goodie);
        EXPECT_FALSE(field->HasUnsavedChanges()) << "as loaded";
        c.run();
        EXPECT_EQ(field->HasUnsavedChanges(), c.changes) << c.edit;
        if (!c.changes)
            continue;
        ASSERT_TRUE(field->Save());
        EXPECT_FALSE(field->HasUnsavedChanges()) << c.edit << ", then saved";

        // The save just above put the edit into the file, so the original is written back.
        // Otherwise the same edit could find the board already as it wants it and change nothing.
        WriteCustomLevel(0, "author", board);
        Open("custom/lev0000.cfg");
        c.run();
        // Loads the file already on show, which throws the edit away and brings the board back to
        // what the disk holds.
        field->LoadName(field->fileName);
        EXPECT_FALSE(field->HasUnsavedChanges()) << c.edit << ", then loaded";
        // The reload cleared the mark, so the edit is made again to give New something to ask
        // about.
        c.run();
        Click(field->newButton);
        // Checked before the call so that a missing question is reported with the name of the
        // edit, not as an exception from an empty function.
        ASSERT_TRUE(lossYes) << c.edit;
        std::exchange(lossYes, nullptr)();
        EXPECT_EQ(field->fileName, "") << c.edit;
        EXPECT_FALSE(field->HasUnsavedChanges()) << c.edit << ", then a new board";
    }
    EXPECT_EQ(refusals, 0);
}

TEST_F(EditFieldCommandsTest, NewAndNavigationAskBeforeTheyDropUnsavedEdits)
{
    enum Start { NewBoard = -1 };
    // One command that would leave an edited level, with the level it starts from and the one a
    // yes must lead to.
    struct Case {
        const char* name;
        OClipButton* EditField::*button;
        int start;
        int opened;  // or NewBoard
    };
    const Case cases[] = {
        {"new", &EditField::newButton, 1, NewBoard},     {"first", &EditField::firstButton, 2, 0},
        {"previous", &EditField::previousButton, 1, 0},  {"next", &EditField::nextButton, 1, 2},
        {"last", &EditField::lastButton, 0, 2},
    };
    WriteSet(3);
    for (const Case& c : cases) {
        for (const bool yes : {false, true}) {
            Open(EditField::CustomLevelName(c.start));
            ChooseThumbnail(PaletteLayer::Goodies, 0);
            ClickCell(6, 6);
            const std::string what = std::string(c.name) + (yes ? ", yes" : ", no");
            // Cleared directly before the command so that what follows counts this click and
            // nothing from opening or painting.
            questions = lossQuestions = 0;
            Click(field.get()->*c.button);
            EXPECT_EQ(lossQuestions, 1) << what;
            EXPECT_EQ(questions, 0) << what << ": asked in the words of delete";
            // Both the name and the edit must still be there after the click, because the answer
            // has not been given yet.
            EXPECT_EQ(field->fileName, EditField::CustomLevelName(c.start)) << what << ": replaced before the answer";
            EXPECT_EQ(field->CodeAt(6, 6), CellCode::Goodie) << what;
            if (!yes) {
                // A "no" runs nothing; the next question clears its flag.
                Click(field->shrinkRightButton, 15, 15);
                // The board is one room wide, so the shrink being confirmed has no effect of its
                // own. If the level or the goodie changed here, it would be the declined command
                // running after all.
                field->ApplyConfirmedAction();
                EXPECT_EQ(field->fileName, EditField::CustomLevelName(c.start)) << what;
                EXPECT_EQ(field->CodeAt(6, 6), CellCode::Goodie) << what;
                continue;
            }
            ASSERT_TRUE(lossYes) << what;
            std::exchange(lossYes, nullptr)();
            EXPECT_EQ(field->fileName, c.opened == NewBoard ? "" : EditField::CustomLevelName(c.opened)) << what;
            EXPECT_EQ(Author(), c.opened == NewBoard ? "" : "level" + std::to_string(c.opened)) << what;
            EXPECT_EQ(Picture(), WalledBoard(16, 12)) << what;
            ExpectViewShown();
        }
    }

    // A command with nowhere to go asks nothing and keeps the edit.
    Open("custom/lev0002.cfg");
    // Level 2 is the last of the set, so Next and Last have no target. The edit must then stay,
    // still marked as unsaved.
    ClickCell(6, 6);
    lossQuestions = 0;
    Click(field->nextButton);
    Click(field->lastButton);
    EXPECT_EQ(lossQuestions, 0);
    EXPECT_TRUE(field->HasUnsavedChanges());
    EXPECT_EQ(refusals, 0);
}

// A level the disk fails to read is no damaged one: Next onto it says which
// file and why, sets nothing aside and shows a new board in its place,
// from which Next tries it again and Previous steps to the one before; a
// Save there makes a new level and never overwrites the one not read.
TEST_F(EditFieldCommandsTest, ALevelTheDiskFailsToReadStandsInANewBoardAndIsTriedAgain)
{
    WriteSet(3);
    // Kept to prove afterwards that the unread file is still the same byte for byte.
    const std::string bytes = playerDir.Read("custom/lev0001.cfg");
    // Presses Next onto level 1 while its open fails, then checks the state every such failure
    // must leave: a message, an untouched folder and a blank board. The callers continue from
    // there.
    const auto nextOnFailingDisk = [this, &bytes](bool forGood) {
        unopenedLevel = "custom/lev0001.cfg";
        unopenedForGood = forGood;
        GameFiles::SetBeforeReadHook(FailOpeningTheLevel);
        testing::internal::CaptureStderr();
        Click(field->nextButton);
        const std::string said = testing::internal::GetCapturedStderr();
        // The disk works again from here on, so the checks and the clicks that follow the lambda
        // can read the level.
        GameFiles::SetBeforeReadHook(nullptr);
        EXPECT_NE(said.find(std::string("The level custom/lev0001.cfg could not be read (") + std::strerror(EIO) +
                            ")"),
                  std::string::npos)
            << said;
        // A refusal would set the file aside as damaged. A failed read says nothing about its
        // content, so none may be counted and no file renamed.
        EXPECT_EQ(refusals, 0);
        EXPECT_EQ(CustomFolder(), (std::vector<std::string>{"lev0000.cfg", "lev0001.cfg", "lev0002.cfg"}));
        EXPECT_EQ(playerDir.Read("custom/lev0001.cfg"), bytes);
        // The blank board has no file name, which keeps a save from overwriting level 1. The
        // separate standsFor remembers the place in the set for navigation.
        EXPECT_EQ(field->fileName, "");
        EXPECT_EQ(field->standsFor, "custom/lev0001.cfg");
        EXPECT_EQ(Picture(), WalledBoard(16, 12));
        EXPECT_EQ(Author(), "");
        ExpectViewShown();
    };
    for (const char* then : {"next", "previous"}) {
        SCOPED_TRACE(then);
        Open("custom/lev0000.cfg");
        nextOnFailingDisk(false);
        const bool next = std::string(then) == "next";
        // Both directions are reckoned from level 1, the one the board stands for: Next tries 1
        // itself, and Previous goes to 0.
        Click(next ? field->nextButton : field->previousButton);
        EXPECT_EQ(field->fileName, next ? "custom/lev0001.cfg" : "custom/lev0000.cfg");
        EXPECT_EQ(Author(), next ? "level1" : "level0");
        // Once a level is really loaded, the board stands for nothing but itself, so the
        // remembered place must be gone.
        EXPECT_EQ(field->standsFor, "");
    }

    Open("custom/lev0000.cfg");
    // Here each open of level 1 fails for as long as the hook is installed, so a repeated attempt
    // within the same click cannot rescue the level.
    nextOnFailingDisk(true);
    ClickCell(5, 5);
    Click(field->saveButton);
    // With a lasting failure the hook never clears the name itself, so it is cleared here before
    // the next test can see it.
    unopenedLevel.clear();
    // The set ends at 2, so the save takes number 3 and not 1, the place the board was standing
    // in.
    EXPECT_EQ(field->fileName, "custom/lev0003.cfg");
    EXPECT_EQ(field->standsFor, "");
    EXPECT_EQ(playerDir.Read("custom/lev0001.cfg"), bytes);
}

TEST_F(EditFieldCommandsTest, WhatStandsUnderALevelsNameIsALevelThatCannotBeRead)
{
    // Next reaches it and refuses it, setting it aside as it is (renamed,
    // never opened); a delete's renumbering moves it like any level.
    struct Case {
        const char* what;
        void (*make)(const std::string& path);
    };
    const Case cases[] = {
        {"no bytes", [](const std::string& p) { std::ofstream(p, std::ios::binary).flush(); }},
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
        {"a FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0666); }},
        {"a link to a device", [](const std::string& p) { ::symlink("/dev/zero", p.c_str()); }},
    };
    // symlink_status looks at the link itself and not its target, so a link to a device is seen as
    // a link both before and after the rename.
    const auto kindOf = [this](const char* name) { return std::filesystem::symlink_status(playerDir.File(name)).type(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(playerDir.File("custom"));
        WriteSet(2);
        std::filesystem::remove(playerDir.File("custom/lev0001.cfg"));
        c.make(playerDir.File("custom/lev0001.cfg"));
        // Noted before the editor sees the entry, to prove that it was moved as it was and not
        // replaced by an ordinary file.
        const auto kind = kindOf("custom/lev0001.cfg");
        Open("custom/lev0000.cfg");
        refusals = 0;
        Click(field->nextButton);
        EXPECT_EQ(refusals, 1);
        EXPECT_EQ(kindOf("custom/lev0001.cfg.bad"), kind);
        // The number itself must be free after the refusal, with the entry found only under its
        // new .bad name.
        EXPECT_FALSE(GameFiles::Exists("custom/lev0001.cfg"));

        std::filesystem::remove_all(playerDir.File("custom"));
        WriteSet(4);
        std::filesystem::remove(playerDir.File("custom/lev0002.cfg"));
        // The odd entry takes the place of level 2 of four. Deleting level 0 must then shift level
        // 1 to 0, the entry to 1 and level 3 to 2.
        c.make(playerDir.File("custom/lev0002.cfg"));
        Open("custom/lev0000.cfg");
        refusals = 0;
        Click(field->deleteButton);
        field->ApplyConfirmedAction();
        // Renumbering moves the entry without loading it as a level, so nothing is refused and it
        // keeps its place in the set.
        EXPECT_EQ(refusals, 0);
        EXPECT_EQ(Author(), "level1");
        EXPECT_EQ(CustomFolder(), (std::vector<std::string>{"lev0000.cfg", "lev0001.cfg", "lev0002.cfg"}));
        EXPECT_EQ(kindOf("custom/lev0001.cfg"), kind);
        EXPECT_EQ(ReadLevel("custom/lev0002.cfg").GetString("level.ownername", ""), "level3");
        // A readable level also stores its own number, so moving it from 3 to 2 has to rewrite
        // that number inside the file.
        EXPECT_EQ(ReadLevel("custom/lev0002.cfg").GetInt("editor.num", -1), 2);
    }
}

TEST_F(EditFieldCommandsTest, ADeleteTheFolderRefusesSaysSoAndChangesNothing)
{
    // A folder that cannot be changed refuses every write, rename and
    // deletion; a level file that cannot be deleted (made immutable) only
    // its own deletion, after the Delete's record was written; a folder
    // that turns read-only once the record is written keeps the record too,
    // and no later opening deletes anything by it.
    struct Case {
        const char* what;
        bool wholeFolder;
        bool afterRecord;
        const char* cause;  // what the message names
    };
    for (const Case& c : {Case{"the folder", true, false, "custom/deleting.cfg could not be written"},
                          Case{"the level's file", false, false, "custom/lev0000.cfg could not be deleted"},
                          Case{"the folder after the record", false, true, "custom/lev0000.cfg could not be deleted"}}) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(playerDir.File("custom"));
        WriteSet(2);
        Open("custom/lev0000.cfg");
        ChooseThumbnail(PaletteLayer::Goodies, 0);
        // The edit is left unsaved on purpose: a delete that fails must give the player back this
        // board, not reload the file.
        ClickCell(4, 4);
        const BoardPicture board = Picture();
        const std::string level0 = playerDir.Read("custom/lev0000.cfg");
        const std::string level1 = playerDir.Read("custom/lev0001.cfg");
        if (c.wholeFolder) {
            // With renames refused the delete's record cannot be written, so the attempt ends
            // before any level file is touched.
            AtomicFile::SetBeforeRenameHook([](const char*) { return false; });
            GameFiles::SetBeforeRemoveHook([](const char*) { return false; });
        } else if (c.afterRecord) {
            // Writing is still possible here, so the record reaches the disk; then neither the
            // level nor the record itself can be removed.
            GameFiles::SetBeforeRemoveHook([](const char*) { return false; });
        } else {
            // Returns true, meaning go ahead, for any path that does not contain lev0000.cfg. The
            // record can therefore be removed again after the level's own deletion is refused.
            GameFiles::SetBeforeRemoveHook(
                [](const char* path) { return std::string_view(path).find("lev0000.cfg") == std::string_view::npos; });
        }
        questions = 0;
        Click(field->deleteButton);
        ASSERT_EQ(questions, 1);
        testing::internal::CaptureStderr();
        field->ApplyConfirmedAction();
        const std::string said = testing::internal::GetCapturedStderr();
        // The hooks come off before the folder is opened again below, since that opening has to be
        // able to remove the record.
        AtomicFile::SetBeforeRenameHook(nullptr);
        GameFiles::SetBeforeRemoveHook(nullptr);
        EXPECT_NE(said.find(std::string("The level could not be deleted. Nothing was changed: ") + c.cause),
                  std::string::npos)
            << said;
        if (c.afterRecord) {
            // The record stands, asking nothing: the level never left. The
            // next opening that can write removes it and deletes nothing.
            EXPECT_EQ(CustomFolder(), (std::vector<std::string>{"deleting.cfg", "lev0000.cfg", "lev0001.cfg"}));
            // Level 0 still exists although the record names a delete. Opening the set must take
            // the record away and keep the level, as the listing after this shows.
            EXPECT_TRUE(CustomLevelSet::Open());
        }
        EXPECT_EQ(CustomFolder(), (std::vector<std::string>{"lev0000.cfg", "lev0001.cfg"}));
        EXPECT_EQ(playerDir.Read("custom/lev0000.cfg"), level0);
        EXPECT_EQ(playerDir.Read("custom/lev0001.cfg"), level1);
        EXPECT_EQ(field->fileName, "custom/lev0000.cfg");
        EXPECT_EQ(Author(), "level0");
        EXPECT_EQ(Picture(), board);
        // The mark must survive the failure too, or the next command would drop the edit without
        // asking.
        EXPECT_TRUE(field->HasUnsavedChanges());
        EXPECT_EQ(ShownNumber(), "0000");
        ExpectViewShown();
    }
}

TEST_F(EditFieldCommandsTest, AConfirmedDeleteShowsTheLevelThatTookItsNumberOrTheOneBefore)
{
    // Deleting a middle or first level shows the one that moved into its number. Deleting the last
    // shows the one before it, and deleting the sole level leaves a new board.
    struct Case {
        int levels;
        int shown;
        std::vector<std::string> left;  // the set afterwards
        std::string author;             // of the level shown after, "" for a new board
        std::string fileName;
    };
    const Case cases[] = {
        {3, 1, {"lev0000.cfg", "lev0001.cfg"}, "level2", "custom/lev0001.cfg"},
        {3, 2, {"lev0000.cfg", "lev0001.cfg"}, "level1", "custom/lev0001.cfg"},
        {3, 0, {"lev0000.cfg", "lev0001.cfg"}, "level1", "custom/lev0000.cfg"},
        {1, 0, {}, "", ""},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(playerDir.File("custom"));
        WriteSet(c.levels);
        Open(EditField::CustomLevelName(c.shown));
        const std::string what = std::to_string(c.levels) + " levels, deleting " + std::to_string(c.shown);
        questions = 0;
        Click(field->deleteButton);
        EXPECT_EQ(questions, 1) << what;
        // The click only raises this flag. The files are untouched until ApplyConfirmedAction
        // finds it set.
        EXPECT_EQ(field->pendingDelete, 1) << what;
        EXPECT_EQ(CustomFolder().size(), static_cast<size_t>(c.levels)) << "deleted before the answer: " << what;

        field->ApplyConfirmedAction();
        EXPECT_EQ(field->pendingDelete, 0) << what;
        EXPECT_EQ(CustomFolder(), c.left) << what;
        EXPECT_EQ(field->fileName, c.fileName) << what;
        EXPECT_EQ(Author(), c.author) << what;
        // The last digit of the number is character 13 of the name: in custom/lev0001.cfg that is
        // the 1, which gives 0001. A board without a file shows 0000.
        EXPECT_EQ(ShownNumber(), c.fileName.empty() ? "0000" : "000" + c.fileName.substr(13, 1)) << what;
        // The renumbered levels still name themselves.
        for (const std::string& name : c.left)
            EXPECT_EQ(ReadLevel("custom/" + name).GetInt("editor.num", -1), std::stoi(name.substr(3, 4))) << what;
        ExpectViewShown();
        // The flag is spent: another yes deletes nothing more.
        field->ApplyConfirmedAction();
        // Were the flag still set, this second yes would have deleted the level that moved into
        // the freed number.
        EXPECT_EQ(CustomFolder(), c.left) << what;
    }
    EXPECT_EQ(refusals, 0);
}

TEST_F(EditFieldCommandsTest, DeleteNeverAsksForABoardWithoutACustomFile)
{
    WriteSet(1);
    Open();
    Click(field->newButton);
    Click(field->deleteButton);
    // New left a board without a file, so there is nothing to delete and no reason to ask, even
    // though the set does hold a level.
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(field->pendingDelete, 0);

    // A board from outside the custom set counts as never saved, even
    // should a delete be pending.
    field->fileName = "levels/lev0000.cfg";
    ClickCell(5, 5);
    const BoardPicture board = Picture();
    Click(field->deleteButton);
    EXPECT_EQ(questions, 0);
    // Sets the flag by hand, which the button would not do here, to show that the confirmed action
    // checks the file name for itself before deleting.
    field->pendingDelete = 1;
    field->ApplyConfirmedAction();
    EXPECT_EQ(Picture(), board);
    EXPECT_EQ(field->fileName, "levels/lev0000.cfg");
    EXPECT_EQ(CustomFolder(), std::vector<std::string>{"lev0000.cfg"});
}

TEST_F(EditFieldCommandsTest, EachShrinkAsksAndTheAnswerShrinksThatSide)
{
    // Every case starts from two by two rooms, 31 by 23 cells, and takes away one side: 11 rows
    // for the top or bottom, 15 columns for the left or right.
    struct Case {
        OClipButton* EditField::*button;
        int dx, dy;  // where to click it (the shrink buttons overlap)
        int width, height;
        bool keepsTopLeftRoom;
        int viewColumn;  // the view's first cell, clamped
    };
    const Case cases[] = {
        {&EditField::shrinkTopButton, 5, 5, 31, 12, false, 5},
        {&EditField::shrinkBottomButton, 5, 15, 31, 12, true, 5},
        {&EditField::shrinkLeftButton, 5, 5, 16, 23, false, 0},
        {&EditField::shrinkRightButton, 15, 15, 16, 23, true, 0},
    };
    for (const Case& c : cases) {
        Open();
        SetBoard(Rooms(2, 2));
        ChooseThumbnail(PaletteLayer::Goodies, 0);
        ClickCell(5, 5);
        // At zoom 2 the view is 26 cells wide, so on a board of 31 the last possible first column
        // is 31 - 26 = 5.
        field->viewColumn = 5;  // as far right as the view goes
        // The view's origin was written directly, so the clips have to be laid out again before
        // the button is used.
        Redisplay();
        questions = 0;
        Click(field.get()->*c.button, c.dx, c.dy);
        EXPECT_EQ(questions, 1);
        EXPECT_EQ(field->width, 31) << "shrunk before the answer";
        field->ApplyConfirmedAction();
        EXPECT_EQ(field->width, c.width);
        EXPECT_EQ(field->height, c.height);
        // The goodie stands in the top left room. Taking the bottom or right side leaves it at (5,
        // 5); taking the top or left removes its room, and an empty cell moves there.
        EXPECT_EQ(field->CodeAt(5, 5) == CellCode::Goodie, c.keepsTopLeftRoom);
        // A board 16 wide fits in the 26 columns of the view, so the first column must fall back
        // from 5 to 0. A board that keeps its 31 columns keeps the 5.
        EXPECT_EQ(field->viewColumn, c.viewColumn);
        ExpectViewShown();
        // All four flags have to be spent, or a later yes to another question would shrink the
        // board again.
        EXPECT_EQ(field->pendingShrinkTop + field->pendingShrinkBottom + field->pendingShrinkLeft +
                      field->pendingShrinkRight,
                  0);
    }

    // A board one room wide asks too, and the answer changes nothing.
    Open();
    questions = 0;
    Click(field->shrinkRightButton, 15, 15);
    EXPECT_EQ(questions, 1);
    field->ApplyConfirmedAction();
    EXPECT_EQ(Picture(), WalledBoard(16, 12));
}

TEST_F(EditFieldCommandsTest, OnlyTheLastQuestionIsAnswered)
{
    WriteCustomLevel(0, "wide", Rooms(2, 1));
    Open("custom/lev0000.cfg");
    Click(field->deleteButton);  // answered no: the box closes and nothing runs
    Click(field->shrinkRightButton, 15, 15);
    EXPECT_EQ(questions, 2);
    // Asking about the shrink has to withdraw the delete, since both questions are answered
    // through the same ApplyConfirmedAction.
    EXPECT_EQ(field->pendingDelete, 0);
    field->ApplyConfirmedAction();
    // One of the two rooms went, 31 to 16 columns, and the level file is still there: the yes
    // reached the shrink and not the delete.
    EXPECT_EQ(field->width, 16);
    EXPECT_EQ(field->fileName, "custom/lev0000.cfg");
    EXPECT_EQ(CustomFolder(), std::vector<std::string>{"lev0000.cfg"});
}

TEST_F(EditFieldCommandsTest, GrowingShowsTheNewRooms)
{
    // The expected view follows from its size of 26 by 24 cells at zoom 2. Growing right gives 61
    // columns, so the view goes to 61 - 26 = 35; growing the bottom gives 34 rows, so it goes to
    // 34 - 24 = 10.
    struct Case {
        OClipButton* EditField::*button;
        int roomsDown;            // of a board three rooms wide, the view at (5, 10) or as near as it goes
        int width, height;
        int viewColumn, viewRow;  // the view moves to the new rooms, clamped
    };
    const Case cases[] = {
        {&EditField::growTopButton, 3, 46, 45, 5, 0},
        {&EditField::growBottomButton, 2, 46, 34, 5, 10},
        {&EditField::growLeftButton, 2, 61, 23, 0, 0},
        {&EditField::growRightButton, 2, 61, 23, 35, 0},
    };
    for (const Case& c : cases) {
        Open();
        // Three rooms across make 46 columns, so column 5 is a valid start. With two rooms down
        // there are 23 rows, fewer than the 24 shown, so the row falls back to 0 unless the board
        // grows taller.
        SetBoard(Rooms(3, c.roomsDown));
        field->viewColumn = 5;
        field->viewRow = 10;
        Redisplay();
        Click(field.get()->*c.button);
        EXPECT_EQ(field->width, c.width);
        EXPECT_EQ(field->height, c.height);
        EXPECT_EQ(field->viewColumn, c.viewColumn);
        EXPECT_EQ(field->viewRow, c.viewRow);
        ExpectViewShown();
    }
}

TEST_F(EditFieldCommandsTest, ANewThemeRedrawsTheSameCellsAndRebuildsThePalettes)
{
    Open();
    ChooseThumbnail(PaletteLayer::Goodies, 2);
    ClickCell(4, 4);
    const BoardPicture board = Picture();
    // cboard, badcboard, newboard, u1.
    for (int i = 0; i < 3; ++i)
        Click(field->themeList->nextButton);
    EXPECT_EQ(field->ThemeName(), "u1");
    // The theme is only the look of the cells, so their codes must be the same before and after.
    EXPECT_EQ(Picture(), board);
    // u1 draws code c with tile c + 1.
    EXPECT_EQ(ClipCentreColour(field->CellAt(0, 0)->clip), EditorClipSets::TileColour(CellCode::SolidWall + 1));
    EXPECT_EQ(ClipCentreColour(field->background[0]), EditorClipSets::TileColour(CellCode::Floor + 1));
    ExpectViewShown();
    EXPECT_EQ(field->activePalette, PaletteLayer::Goodies);
    // The palettes are built anew, so the choice goes from thumbnail 2 back to the first, while
    // the goodies palette itself remains the active one.
    EXPECT_EQ(field->goodiesPalette->selected, 0);
    EXPECT_TRUE(field->goodiesPalette->marker->visible);
    EXPECT_FALSE(field->landscapePalette->marker->visible);
    const int firstGoodie = EditorClipSets::GoodiesCodes()[0];
    // The shift by one can run past the last tile, so the expected tile wraps round to the start,
    // as the modulo here does.
    EXPECT_EQ(ClipCentreColour((*field->goodiesPalette->shown)[0]),
              EditorClipSets::TileColour((firstGoodie + 1) % EditorClipSets::TileCount));
    ASSERT_TRUE(field->Save());
    EXPECT_EQ(ReadLevel(field->fileName).GetString("level.theme", ""), "u1");

    // Back to the first theme, which the selector does not pass.
    for (int i = 0; i < 4; ++i)
        Click(field->themeList->prevButton);
    // Three steps lead back from u1 to cboard; the fourth click must stop there and not wrap to
    // the last theme.
    EXPECT_EQ(field->ThemeName(), "cboard");
    EXPECT_EQ(ClipCentreColour(field->CellAt(0, 0)->clip), EditorClipSets::TileColour(CellCode::SolidWall));
}

TEST_F(EditFieldCommandsTest, AThumbnailBeyondTheThemesStandsForTheFirstTheme)
{
    // The cast says which kind of null pointer is meant, so that the constructor taking a
    // DibSection is the one chosen.
    auto* extra = new OClip(static_cast<DibSection*>(nullptr));  // the sets own it
    AddSolidFrame(*extra, 100, 20, 0x606060);
    sets.themeThumbs.push_back(extra);
    Open();
    for (int i = 0; i < 5; ++i)
        Click(field->themeList->nextButton);
    // The editor starts on cboard, so a selector that never moved would pass the checks below.
    // This makes sure it really reached the added position.
    ASSERT_EQ(field->themeList->first, 5);
    EXPECT_EQ(field->ThemeName(), "cboard");
    EXPECT_EQ(ClipCentreColour(field->background[0]), EditorClipSets::TileColour(CellCode::Floor));
    ASSERT_TRUE(field->Save());
    // The file must carry a real theme name as well, so that the level can be drawn when it is
    // opened again.
    EXPECT_EQ(ReadLevel(field->fileName).GetString("level.theme", ""), "cboard");
}

TEST_F(EditFieldCommandsTest, OtherControlsGoToThePalettesAndTheBars)
{
    Open();
    Click(field->aggressivenessBar->segments[3]);
    EXPECT_EQ(field->aggressivenessBar->value, 3);
    Click(field->intellectBar->segments[8]);
    EXPECT_EQ(field->intellectBar->value, 8);
    Click(field->goodiesPalette->nextButton);
    // One press moves the palette on by three thumbnails.
    EXPECT_EQ(field->goodiesPalette->first, 3);
    const BoardPicture board = Picture();
    // A release over no control hands on a null button, which must be ignored.
    field->OnButton(nullptr);
    EXPECT_EQ(Picture(), board);
    EXPECT_EQ(field->ThemeName(), "cboard");
    // The monster painted next takes the bars' settings.
    ChooseThumbnail(PaletteLayer::Enemies, 0);
    ClickCell(7, 7);
    // Settings are kept apart from the cell codes, under a key made from column and row. at()
    // throws if the monster was painted without them.
    EXPECT_EQ(field->aggressiveness.at(CellKey(7, 7)), 3);
    EXPECT_EQ(field->intellect.at(CellKey(7, 7)), 8);
}

TEST_F(EditFieldCommandsTest, SaveAndTestPlaysTheSavedLevelAndTheEditorComesBackToIt)
{
    Open();
    ChooseThumbnail(PaletteLayer::Landscape, 1);
    ClickCell(3, 3);
    ASSERT_EQ(field->CodeAt(3, 3), CellCode::Hero);
    // The bars are set directly here, since clicking them is covered elsewhere; what matters is
    // that the values travel through the file.
    field->aggressivenessBar->SetValue(2);
    field->intellectBar->SetValue(7);
    ChooseThumbnail(PaletteLayer::Enemies, 0);
    ClickCell(9, 6);
    // The picture to compare with once the level has gone through saving, play and reopening.
    const BoardPicture board = Picture();
    Click(field->saveAndTestButton);
    EXPECT_EQ(field->testPlayRequested, 1);
    ASSERT_EQ(field->fileName, "custom/lev0000.cfg");

    // The game screen plays the file the editor names.
    OConfig level = ReadLevel(field->fileName);
    ASSERT_EQ(level.error, 0);
    OConfig playConfig;
    FillPlayMainConfig(playConfig);
    PlayFieldClips playClips;
    OEngine playScreen{nullptr, 0, 0, 800, 600};
    {
        // Plays from the file as read back from disk, not from the editor's board, so a field lost
        // in saving shows up here.
        BattleField play(&playConfig, &level, &playScreen, &playClips.tiles, &playClips.interface, DemoMode::Off,
                         nullptr);
        ASSERT_TRUE(play.IsLoaded());
        EXPECT_EQ(play.hero->column, 3);
        EXPECT_EQ(play.hero->row, 3);
        ASSERT_EQ(play.monsters.size(), 1u);
        EXPECT_EQ(play.monsters[0]->column, 9);
        EXPECT_EQ(play.monsters[0]->row, 6);
        EXPECT_EQ(play.monsters[0]->aggressiveness, 2);
    }

    // When test play ends, a new editor opens on that file.
    const std::string tested = field->fileName;
    // A new editor is built, so its board and settings can come only from the file, and its
    // test-play request starts at 0 again.
    Open(tested);
    EXPECT_EQ(refusals, 0);
    EXPECT_EQ(field->fileName, tested);
    EXPECT_EQ(field->testPlayRequested, 0);
    EXPECT_EQ(Picture(), board);
    EXPECT_EQ(field->aggressiveness.at(CellKey(9, 6)), 2);
    EXPECT_EQ(field->intellect.at(CellKey(9, 6)), 7);
    EXPECT_EQ(ShownNumber(), "0000");
}

TEST_F(EditFieldCommandsTest, ASaveAndTestWhoseSaveFailsPlaysNothing)
{
    Open();
    // Gives the board a good file first, so the failing save below has something it could damage.
    ASSERT_TRUE(field->Save());
    const std::string saved = playerDir.Read("custom/lev0000.cfg");
    ClickCell(3, 3);
    // Stays installed for the rest of the test, which also makes the second save fail; the
    // fixture's destructor removes it.
    AtomicFile::SetBeforeRenameHook(FailEveryWrite);
    testing::internal::CaptureStderr();
    Click(field->saveAndTestButton);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(field->testPlayRequested, 0);
    EXPECT_NE(said.find("could not be saved"), std::string::npos) << said;
    // The write fails before the rename, so the earlier file must still be complete and unchanged.
    EXPECT_EQ(playerDir.Read("custom/lev0000.cfg"), saved);

    // A new board that cannot be saved has no file to play either.
    Click(field->newButton);
    // The failed save has to leave the edit marked as unsaved, which is why New still asks here.
    ASSERT_EQ(lossQuestions, 1) << "the edit that was not saved is dropped only on a yes";
    std::exchange(lossYes, nullptr)();
    testing::internal::CaptureStderr();
    Click(field->saveAndTestButton);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("could not be saved"), std::string::npos);
    EXPECT_EQ(field->testPlayRequested, 0);
    EXPECT_EQ(field->fileName, "");
    EXPECT_EQ(CustomFolder(), std::vector<std::string>{"lev0000.cfg"});
}

TEST_F(EditFieldCommandsTest, TheMakerBuildsAnEditorOnTheScreen)
{
    WriteSet(2);
    // The game screen reaches the editor through an installed maker function, so this goes the
    // same way instead of constructing the class directly.
    InstallEditorMaker(MakeEditField);
    std::unique_ptr<EditorWorld> made(MakeEditor(&sets.mainConfig, &screen, &sets.editorTiles,
                                                 &sets.interfaceLooks, &sets.themeThumbs, "custom/lev0001.cfg"));
    // The maker is global, so it is taken out again as soon as it has served, before an assertion
    // can end the test.
    InstallEditorMaker(nullptr);
    ASSERT_NE(made, nullptr);
    auto* editor = dynamic_cast<EditField*>(made.get());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->engine, &screen);
    EXPECT_EQ(editor->fileName, "custom/lev0001.cfg");
    EXPECT_EQ(editor->nameBox->text, "level1");
    EXPECT_FALSE(screen.controls.empty());
    // Driven through what the game screen knows of it.
    made->OnButton(editor->nextButton);
    EXPECT_EQ(made->fileName, "custom/lev0001.cfg");
    made->OnButton(editor->previousButton);
    EXPECT_EQ(made->fileName, "custom/lev0000.cfg");
    made.reset();
    // Destroying the editor has to take its controls and clips off the screen, which lives on and
    // would otherwise keep pointers to deleted objects.
    EXPECT_TRUE(screen.controls.empty());
    EXPECT_TRUE(screen.clips.empty());

    // Without clip sets there is still a board.
    std::unique_ptr<EditorWorld> bare(MakeEditField(&sets.mainConfig, &screen, nullptr, nullptr, nullptr, ""));
    // The empty name opens the first level of the set, and the board loads even with no clip sets
    // to draw it.
    EXPECT_EQ(bare->fileName, "custom/lev0000.cfg");
    EXPECT_EQ(bare->width, 16);
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
