/*
 * Drives the level editor through its confirmation questions and checks that No leaves the level
 * as it was while Yes carries the command out. A fixture builds clip tables, a window, two
 * question boxes and a host game screen, then publishes them through globals such as
 * ClearTop10Screen and CurrentScreen. A test presses an editor button, checks which box became the
 * current screen, and answers by calling that box's OnButton. A Yes to the are-you-sure box comes
 * back through the host's OnChildClosed, which tells the editor to apply its held command. The
 * globals point into the fixture, so its destructor clears them.
 */
#include "editor/EditField.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/clip/OClip.h"
#include "engine/controls/OClipButton.h"
#include "engine/controls/OClipEdit.h"
#include "frontend/AClearTop10Wnd.h"
#include "frontend/ADiscardEditsWnd.h"
#include "frontend/OMainWindow.h"
#include "frontend/ScreenOpeners.h"
#include "uikit/BackgroundClipIndex.h"
#include "uikit/BackgroundClips.h"
#include "uikit/ButtonClips.h"
#include "uikit/Screens.h"
#include "game/AGameWnd.h"
#include "game/CellCode.h"
#include "tests/editor/EditorBoard.h"
#include "tests/support/ClipFixtures.h"
#include "tests/support/TestWindow.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

constexpr int ButtonCount = 27;
constexpr int BackgroundCount = 21;

// The shared button and background tables, made in code: background entry
// i is 100 + i pixels wide, so a copy tells which entry it came from.
struct SharedTables {
    SharedTables()
    {
        // Entries are appended, so index i and width 100 + i agree only if the global tables start
        // out empty.
        for (int i = 0; i < ButtonCount; ++i) {
            auto* button = new OClipButton();
            AddLooks(*button, 3, 40, 20);
            ButtonClips.push_back(button);
        }
        for (int i = 0; i < BackgroundCount; ++i) {
            // The cast gives the null a type, so the constructor taking a DibSection pointer is
            // chosen.
            auto* clip = new OClip(static_cast<DibSection*>(nullptr));
            AddSolidFrame(*clip, 100 + i, 20, 0x404040);
            BackgroundClips.push_back(clip);
        }
    }
    ~SharedTables()
    {
        for (OClipButton* button : ButtonClips)
            delete button;
        for (OClip* clip : BackgroundClips)
            delete clip;
        // The tables hold raw pointers owned by this struct. Clearing them drops the dangling
        // entries and lets the next fixture fill from index 0 again.
        ButtonClips.clear();
        BackgroundClips.clear();
    }
};

// The game screen as far as the editor's questions go: the yes/no box's
// 0 runs the editor's pending command.
struct HostScreen : AGameWnd {
    explicit HostScreen(OWindow* window) : AGameWnd(window, 0, 0, 800, 600) {}
    void OnChildClosed(OEngine* child, int result) override
    {
        // The base handler sees each close, whatever the child or result; the editor's command
        // follows only for a 0 from the ClearTop10Screen box. Closing the discard-edits box does
        // not match, so that answer does not pass through here.
        AGameWnd::OnChildClosed(child, result);
        if (result == 0 && child == ClearTop10Screen && editor)
            editor->ApplyConfirmedAction();
    }
    // Not owned. It is null until OpenEditor sets it, hence the test in OnChildClosed.
    EditField* editor = nullptr;
};

// The editor on a game screen, with the front end's questions and openers.
class EditFieldConfirmationTest : public EditorBoardTest {
protected:
    EditFieldConfirmationTest()
    {
        // The window is opened and both boxes initialised before the globals and openers make them
        // reachable.
        window.Open(800, 600, 0);
        box.Init();
        ClearTop10Screen = &box;
        lossBox.Init();
        DiscardEditsScreen = &lossBox;
        InstallScreenOpeners(FrontEndOpeners());
        GameScreen = &host;
        CurrentScreen = nullptr;
        // The qualified name calls OEngine's own Activate, so an override in a derived class does
        // not run. The tests later expect CurrentScreen to return to this host.
        host.OEngine::Activate(&CurrentScreen);
    }
    ~EditFieldConfirmationTest() override
    {
        // The editor goes first, while the host, boxes and tables it may use still exist. The
        // members die after this body, so the globals must be cleared here.
        editor.reset();
        host.editor = nullptr;
        InstallScreenOpeners(ScreenOpeners{});
        ClearTop10Screen = nullptr;
        DiscardEditsScreen = nullptr;
        GameScreen = nullptr;
        CurrentScreen = nullptr;
    }

    void OpenEditor(const std::string& fileName)
    {
        editor = std::make_unique<EditField>(&sets.mainConfig, &host, sets.editorTiles, sets.interfaceLooks,
                                             sets.themeThumbs, fileName);
        // The host keeps a plain pointer, so it has to be refreshed whenever the editor is
        // replaced.
        host.editor = editor.get();
    }

    // The editor asks: the front end's box is on top with the editor's question.
    void ExpectAsked()
    {
        EXPECT_EQ(CurrentScreen, &box);
        EXPECT_EQ(box.TitleIndex(), BackgroundClipIndex::AreYouSureTitle);
        // A fatal assertion leaves only this helper, which is enough to keep the next line from
        // reading through null.
        ASSERT_NE(box.title, nullptr);
        // Widths identify the picture: no two background entries share one, so equal widths mean
        // the same entry.
        EXPECT_EQ(box.title->width, BackgroundClips[BackgroundClipIndex::AreYouSureTitle]->width);
        EXPECT_EQ(box.dim, 1);
    }
    // The editor asks in the words of every way that loses unsaved edits.
    void ExpectAskedToLoseEdits()
    {
        EXPECT_EQ(CurrentScreen, &lossBox);
        ASSERT_NE(lossBox.title, nullptr);
        EXPECT_EQ(lossBox.title->width, BackgroundClips[BackgroundClipIndex::DiscardEditsTitle]->width);
        EXPECT_EQ(lossBox.dim, 1);
    }

    // Declared first, so the tables exist before the window and boxes are built and outlive them
    // on destruction.
    SharedTables tables;
    TestWindow window;
    AClearTop10Wnd box{&window, 0, 0, 290, 170};
    ADiscardEditsWnd lossBox{&window, 0, 0, 290, 170};
    HostScreen host{&window};
    std::unique_ptr<EditField> editor;
};

TEST_F(EditFieldConfirmationTest, DeleteAndShrinkAskAreYouSureAndActOnlyOnYes)
{
    // Twelve rows of 31 columns, with walls at columns 0, 15 and 30: two 16-wide rooms sharing the
    // middle wall.
    WriteCustomLevel(0, "wide", {std::string(31, '#'), "#..............#..............#",
                                 "#..............#..............#", "#..............#..............#",
                                 "#..............#..............#", "#..............#..............#",
                                 "#..............#..............#", "#..............#..............#",
                                 "#..............#..............#", "#..............#..............#",
                                 "#..............#..............#", std::string(31, '#')});
    WriteCustomLevel(1, "next", WalledBoard(16, 12));
    OpenEditor("custom/lev0000.cfg");
    ASSERT_EQ(editor->width, 31);

    editor->OnButton(editor->shrinkRightButton);
    ExpectAsked();
    box.OnButton(box.noButton);
    EXPECT_EQ(CurrentScreen, &host);
    EXPECT_EQ(editor->width, 31);

    // The earlier No must not have left anything applied, so the same press has to ask again.
    editor->OnButton(editor->shrinkRightButton);
    ExpectAsked();
    box.OnButton(box.yesButton);
    EXPECT_EQ(CurrentScreen, &host);
    // Dropping the right room removes 15 columns, 31 - 15 = 16, and the shared wall at column 15
    // becomes the right edge.
    EXPECT_EQ(editor->width, 16);

    editor->OnButton(editor->deleteButton);
    ExpectAsked();
    box.OnButton(box.noButton);
    EXPECT_EQ(CustomFolder(), (std::vector<std::string>{"lev0000.cfg", "lev0001.cfg"}));
    EXPECT_EQ(editor->nameBox->text, "wide");

    editor->OnButton(editor->deleteButton);
    ExpectAsked();
    box.OnButton(box.yesButton);
    EXPECT_EQ(CurrentScreen, &host);
    // One file is left and it bears the first name, yet the name box below reads "next": the
    // second level has moved down into the deleted one's place.
    EXPECT_EQ(CustomFolder(), std::vector<std::string>{"lev0000.cfg"});
    EXPECT_EQ(editor->fileName, "custom/lev0000.cfg");
    EXPECT_EQ(editor->nameBox->text, "next");
    EXPECT_EQ(refusals, 0);
}

TEST_F(EditFieldConfirmationTest, NewOnAnEditedBoardAsksToLoseTheEditAndOnlyYesDropsIt)
{
    WriteCustomLevel(0, "mine", WalledBoard(16, 12));
    OpenEditor("custom/lev0000.cfg");
    // This unsaved change is what makes the New button ask; the cell doubles as a marker for
    // whether the edit survived.
    editor->PlaceCode(4, 4, CellCode::Goodie);

    editor->OnButton(editor->newButton);
    ExpectAskedToLoseEdits();
    lossBox.OnButton(lossBox.noButton);
    EXPECT_EQ(CurrentScreen, &host);
    EXPECT_EQ(editor->fileName, "custom/lev0000.cfg");
    EXPECT_EQ(editor->CodeAt(4, 4), CellCode::Goodie);

    editor->OnButton(editor->newButton);
    ExpectAskedToLoseEdits();
    lossBox.OnButton(lossBox.yesButton);
    EXPECT_EQ(CurrentScreen, &host);
    // The new board has no file yet, and the marker cell is back to floor.
    EXPECT_EQ(editor->fileName, "");
    EXPECT_EQ(editor->CodeAt(4, 4), CellCode::Floor);
    EXPECT_EQ(editor->nameBox->text, "");

    // A board with nothing to lose goes at once.
    editor->OnButton(editor->firstButton);
    EXPECT_EQ(CurrentScreen, &host);
    EXPECT_EQ(editor->fileName, "custom/lev0000.cfg");
    EXPECT_EQ(refusals, 0);
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
