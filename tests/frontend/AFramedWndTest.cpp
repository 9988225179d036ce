/*
 * Checks the behaviour shared by framed dialogs: selection by keyboard and mouse, clicks, the
 * backdrop taken from the screen beneath, and the return from a nested dialog. A green lower
 * screen is activated first, and the dialog then opens over it through the same current pointer,
 * so closing can be seen to step back. Input goes straight into the dialog's handlers. What comes
 * out is read from two records, the dialog's log of OK, cancel and child results and the list of
 * sounds played, and from pixels where drawing matters.
 */
#include "frontend/AFramedWnd.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/clip/OClip.h"
#include "engine/controls/OClipButton.h"
#include "engine/controls/OClipCheckBox.h"
#include "engine/controls/OClipEdit.h"
#include "engine/image/OBitmap.h"
#include "uikit/UiSoundId.h"
#include "uikit/UiSounds.h"
#include "platform/VirtualKeys.h"
#include "tests/support/ClipFixtures.h"
#include "tests/support/PixelAccess.h"
#include "tests/support/ScriptedEventSource.h"
#include "tests/support/TestWindow.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

constexpr int Green = 0x00FF00;
constexpr int Outside = 0xFF0000;

// A dialog that logs its OK, cancel and children.
struct LogDialog : AFramedWnd {
    LogDialog(OWindow* window, EventLog* log, int x, int y, int w, int h)
        : AFramedWnd(window, x, y, w, h, nullptr, nullptr, nullptr), log(log)
    {
    }
    // Logs without closing, so a test can go on using the dialog after the click. ClosingDialog is
    // the one that really closes.
    void OnOk() override { log->push_back("ok"); }
    void OnCancel() override { log->push_back("cancel"); }
    void OnChildClosed(OEngine* child, int result) override
    {
        // A null child is logged as -1, which keeps it apart from the results 0 and 1 that
        // ClosingDialog gives.
        log->push_back("child " + std::to_string(child == nullptr ? -1 : result));
        // The base handling still has to run, as the override only adds the log entry in front of
        // it.
        AFramedWnd::OnChildClosed(child, result);
    }
    EventLog* log;
};

// A screen that closes itself with the result it is told.
struct ClosingDialog : AFramedWnd {
    ClosingDialog(OWindow* window) : AFramedWnd(window, 20, 20, 100, 60, nullptr, nullptr, nullptr) {}
    void OnOk() override { Close(0); }
    void OnCancel() override { Close(1); }
};

class AFramedWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.Open(800, 600, 0));
        // The callback holds this fixture's address while the sound object is global, so TearDown
        // has to remove it before the fixture goes.
        UiSounds.onPlay = [this](int id, bool) { sounds.push_back(id); };
        LastHoveredControl = nullptr;
        lower.backgroundColour = Green;
        // Activated before any dialog, so that a dialog opened later has a screen beneath it to
        // take its backdrop from and to return to.
        lower.renderMode = RenderMode::DirtyRects;
        lower.Activate(&current);
    }
    void TearDown() override
    {
        UiSounds.onPlay = nullptr;
        LastHoveredControl = nullptr;
    }

    OClipButton* Button(int x, int y)
    {
        auto* button = new OClipButton;
        AddLooks(*button, 3, 40, 20);
        button->x = x;
        button->y = y;
        // The order of the calls that add controls sets their indices, and the tests compare those
        // with dialog.selected.
        dialog.AddControl(button);
        return button;
    }
    OClipCheckBox* CheckBox(int x, int y)
    {
        auto* box = new OClipCheckBox;
        AddLooks(*box, 6, 20, 20);
        box->x = x;
        box->y = y;
        dialog.AddControl(box);
        return box;
    }
    OClipEdit* Edit(int x, int y)
    {
        auto* edit = new OClipEdit;
        AddLooks(*edit, 3, 100, 20);
        edit->x = x;
        edit->y = y;
        dialog.AddControl(edit);
        return edit;
    }
    // Dialog coordinates -> window coordinates.
    int WX(double x) const { return static_cast<int>(x) + dialog.originX; }
    // The mouse handlers take window coordinates while a control's x and y are relative to the
    // dialog. With the origin at 150, a control's y of 10 becomes 160.
    int WY(double y) const { return static_cast<int>(y) + dialog.originY; }
    void Open()
    {
        dialog.Activate(&current);
        // Cleared after the activation, so that whatever the opening itself plays or logs does not
        // count in the test.
        sounds.clear();
        log.clear();
    }

    ScriptedClock clock{1000};
    ScriptedEventSource input{clock};
    TestWindow window;
    EventLog log;
    std::vector<int> sounds;
    OEngine* current = nullptr;
    OEngine lower{&window, 0, 0, 800, 600};
    // Declared last and therefore destroyed first, while the window, the log and the lower screen
    // it refers to still exist.
    LogDialog dialog{&window, &log, 200, 150, 400, 300};
};

// --- keyboard selection ----------------------------------------------------------

TEST_F(AFramedWndTest, UpAndDownWalkTheVisibleNonEditControlsAndWrap)
{
    OClipButton* a = Button(10, 10);
    Edit(10, 40);
    OClipButton* hidden = Button(10, 70);
    OClipCheckBox* c = CheckBox(10, 100);
    OClipButton* d = Button(10, 130);
    Open();
    // Hidden only after the opening, so the walk has to look at visibility at each key press. The
    // indices are 0 for a, 1 for the edit field, 2 for hidden, 3 for c and 4 for d.
    hidden->visible = 0;
    ASSERT_EQ(dialog.selected, 0);

    dialog.OnKeyDown(VK_DOWN, 0);
    EXPECT_EQ(dialog.selected, 3);  // past the edit field and the hidden button
    dialog.OnKeyDown(VK_DOWN, 0);
    EXPECT_EQ(dialog.selected, 4);
    dialog.OnKeyDown(VK_DOWN, 0);
    EXPECT_EQ(dialog.selected, 0);  // from the last to the first
    dialog.OnKeyDown(VK_UP, 0);
    EXPECT_EQ(dialog.selected, 4);  // from the first to the last
    EXPECT_EQ(sounds, std::vector<int>(4, UiSoundId::SelectionMoved));

    // The control left behind rests; the selected one shows its hover look
    // at the next update.
    dialog.Update(30);
    EXPECT_EQ(d->sequence, ButtonState::Hover);
    // The control left behind drops its hover look within the key press itself, while the newly
    // selected one waits for the next Update.
    dialog.OnKeyDown(VK_UP, 0);
    EXPECT_EQ(d->sequence, ButtonState::Normal);
    dialog.Update(30);
    EXPECT_EQ(c->sequence, CheckBoxState::HoverUnchecked);
    EXPECT_EQ(a->sequence, ButtonState::Normal);
}

TEST_F(AFramedWndTest, LoneSelectableControlKeepsTheSelectionWithItsSound)
{
    Edit(10, 40);
    Button(10, 10);
    Open();
    dialog.OnKeyDown(VK_DOWN, 0);
    EXPECT_EQ(dialog.selected, 1);
    // The walk goes once round past the edit field and ends where it began; that still counts as a
    // move and plays the sound.
    dialog.OnKeyDown(VK_DOWN, 0);
    EXPECT_EQ(dialog.selected, 1);
    EXPECT_EQ(sounds, std::vector<int>(2, UiSoundId::SelectionMoved));
}

TEST_F(AFramedWndTest, WithoutAControlToSelectTheSelectionStaysSilently)
{
    Edit(10, 40);
    OClipButton* hidden = Button(10, 10);
    Open();
    hidden->visible = 0;
    // With nothing to stop at, the search has to end after one round. Index 0 stays selected
    // although it belongs to an edit field.
    dialog.OnKeyDown(VK_UP, 0);
    EXPECT_EQ(dialog.selected, 0);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(AFramedWndTest, DialogWithoutControlsIgnoresTheDialogKeysAndTheMouse)
{
    Open();
    auto* elsewhere = new OClipButton;
    LastHoveredControl = elsewhere;
    // With an empty control list, selected has no control to refer to, so these keys must do
    // nothing. The mouse move must not touch the hover pointer either, which here belongs to a
    // control outside the dialog.
    for (int key : {VK_RETURN, VK_SPACE, VK_UP, VK_DOWN})
        dialog.OnKeyDown(key, 0);
    EXPECT_EQ(dialog.OnMouseMove(300, 200), nullptr);
    EXPECT_EQ(LastHoveredControl, elsewhere);
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(log.empty());
    delete elsewhere;
}

struct ClickCase {
    const char* name;
    int key;
    bool withEdit;
    EventLog expected;
    std::vector<int> sounds;
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

// Space is held back as soon as the dialog has an edit field, even while the OK button is the
// selected control, because it may be meant as text. Enter clicks in both cases, and Esc cancels
// without a click sound.
const ClickCase clickCases[] = {
    {"EnterClicks", VK_RETURN, false, {"ok"}, {UiSoundId::Click}},
    {"SpaceClicks", VK_SPACE, false, {"ok"}, {UiSoundId::Click}},
    {"EnterClicksBesideAnEditField", VK_RETURN, true, {"ok"}, {UiSoundId::Click}},
    {"SpaceBesideAnEditFieldDoesNot", VK_SPACE, true, {}, {}},
    {"EscCancels", VK_ESCAPE, false, {"cancel"}, {}},
};

class AFramedWndClickTest : public AFramedWndTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(AFramedWndClickTest, KeyActsOnTheSelectedButton)
{
    const ClickCase& c = GetParam();
    dialog.okButton = Button(10, 10);
    dialog.cancelButton = Button(60, 10);
    if (c.withEdit)
        Edit(10, 50);
    Open();
    dialog.OnKeyDown(c.key, 0);
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(sounds, c.sounds);
}

INSTANTIATE_TEST_SUITE_P(Cases, AFramedWndClickTest, ::testing::ValuesIn(clickCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AFramedWndTest, EnterTogglesASelectedCheckBoxAsAClickWouldInADialogAwayFromTheCorner)
{
    OClipCheckBox* box = CheckBox(30, 40);
    Open();
    // At origin 0 the dialog's and the window's coordinates would be equal, and a click made from
    // the key press at the wrong place would go unnoticed.
    ASSERT_NE(dialog.originX, 0);
    dialog.OnKeyDown(VK_RETURN, 0);
    EXPECT_EQ(box->checked, 1);
    dialog.OnKeyDown(VK_SPACE, 0);
    EXPECT_EQ(box->checked, 0);
}

TEST_F(AFramedWndTest, EnterOnAnEditFieldOnlyClicks)
{
    Edit(10, 10);
    Open();
    // The edit field is control 0 and so the selected one: the key plays the click but reaches
    // neither OK nor cancel.
    dialog.OnKeyDown(VK_RETURN, 0);
    EXPECT_EQ(sounds, (std::vector<int>{UiSoundId::Click}));
    EXPECT_TRUE(log.empty());
}

// --- hovering ------------------------------------------------------------------------

TEST_F(AFramedWndTest, HoverSelectsWithOneSoundPerNewControl)
{
    OClipButton* a = Button(10, 10);
    OClipButton* b = Button(10, 60);
    OClipEdit* edit = Edit(10, 110);
    Open();

    EXPECT_EQ(dialog.OnMouseMove(WX(b->x) + 5, WY(b->y) + 5), b);
    EXPECT_EQ(dialog.selected, 1);
    EXPECT_EQ(b->sequence, ButtonState::Hover);
    dialog.OnMouseMove(WX(b->x) + 6, WY(b->y) + 6);  // still on b
    dialog.OnMouseMove(WX(a->x) + 5, WY(a->y) + 5);
    EXPECT_EQ(dialog.selected, 0);
    EXPECT_EQ(dialog.OnMouseMove(WX(edit->x) + 5, WY(edit->y) + 5), edit);
    EXPECT_EQ(dialog.selected, 0);  // an edit field is hovered, not selected
    // A point inside the dialog but below all controls, the lowest of which ends at y 130. It
    // clears the hover pointer and plays nothing.
    EXPECT_EQ(dialog.OnMouseMove(WX(0), WY(290)), nullptr);
    EXPECT_EQ(LastHoveredControl, nullptr);

    // One sound each for b, a and the edit field; the second move on b and the move onto empty
    // ground add none.
    EXPECT_EQ(sounds, std::vector<int>(3, UiSoundId::SelectionMoved));
}

TEST_F(AFramedWndTest, ReleaseThatClicksPlaysTheClickAfterTheAction)
{
    dialog.okButton = Button(10, 10);
    Open();
    dialog.OnLButtonDown(WX(15), WY(15));
    dialog.OnLButtonUp(WX(15), WY(15));
    EXPECT_EQ(log, (EventLog{"ok"}));
    EXPECT_EQ(sounds, (std::vector<int>{UiSoundId::Click}));
}

// --- backdrop and stacking -----------------------------------------------------------

TEST_F(AFramedWndTest, BackdropIsTheScreenBeneathDarkenedOnlyWhenAsked)
{
    // The expected colour is made with the bitmap's own blending, black at level 100 over green,
    // so the test repeats no blending formula or rounding of its own.
    OBitmap darkened(1, 1, nullptr);
    darkened.fillColour = Green;
    darkened.Fill(nullptr);
    OBitmap shade(1, 1, nullptr);
    shade.fillColour = 0;
    shade.Fill(nullptr);
    shade.alphaLevel = 100;
    darkened.Draw(&shade, 0, 0, nullptr);
    const int dark = PixelAt(darkened, 0, 0);
    ASSERT_NE(dark, Green);

    for (bool dim : {false, true}) {
        // Over the right edge of the screen beneath.
        dialog.SetRect(700, 100, 200, 100);
        dialog.dim = dim ? 1 : 0;
        dialog.Activate(&current);
        ASSERT_NE(dialog.backdrop, nullptr);
        const OBitmap& snapshot = *dialog.backdrop->frames.at(0);
        EXPECT_EQ(PixelAt(snapshot, 50, 50), dim ? dark : Green);
        if (!dim) {
            EXPECT_EQ(PixelAt(snapshot, 150, 50), Outside);  // beyond the screen beneath
        }
        EXPECT_EQ(dialog.backdrop->z, 100.0);
        // Closing drops the backdrop, so the second round of the loop has to take a fresh one with
        // the other dim setting.
        dialog.Close(0);
        EXPECT_EQ(dialog.backdrop, nullptr);
        EXPECT_TRUE(dialog.clips.empty());
        EXPECT_EQ(current, &lower);
    }
}

TEST_F(AFramedWndTest, SecondCloseDoesNothing)
{
    Open();
    dialog.Close(0);
    dialog.Close(0);
    EXPECT_EQ(current, &lower);
    EXPECT_EQ(dialog.backdrop, nullptr);
}

TEST_F(AFramedWndTest, NestedDialogReturnsItsResultToTheDialogBeneathWhichShowsWhatItHid)
{
    dialog.okButton = Button(10, 10);
    auto* picture = new OClip;
    AddSolidFrame(*picture, 30, 30, 0x123456);
    dialog.AddClip(picture);
    Open();
    dialog.SetClipVisible(picture, false);  // hidden by the dialog itself
    // Hides what is still visible except the backdrop. The picture was hidden before this call,
    // and that difference has to survive until the child closes.
    dialog.HideAll();
    EXPECT_EQ(dialog.backdrop->visible, 1);
    EXPECT_EQ(dialog.okButton->visible, 0);

    ClosingDialog child(&window);
    child.Activate(&current);
    ASSERT_EQ(child.below, &dialog);
    // Esc makes the child close with result 1, and that number has to arrive in the log of the
    // dialog beneath.
    child.OnKeyDown(VK_ESCAPE, 0);

    EXPECT_EQ(current, &dialog);
    EXPECT_EQ(log, (EventLog{"child 1"}));
    EXPECT_EQ(picture->visible, 0);  // hidden by the dialog, not by HideAll
    EXPECT_EQ(dialog.okButton->visible, 1);
}

// The dialog's own rule hides a button after the opening has drawn it; a
// child opens and closes over the dialog: the button's place shows the
// backdrop, on the window too, and the button stays unselectable.
TEST_F(AFramedWndTest, HiddenControlStaysOffTheScreenAfterAChildCloses)
{
    dialog.renderMode = RenderMode::DirtyRects;
    OClipButton* shown = Button(10, 10);
    OClipButton* hidden = Button(10, 60);
    Open();
    dialog.SetClipVisible(hidden, false);
    dialog.Update(30);
    // Reads the window itself, in window coordinates; the loop below also reads the dialog's back
    // buffer, in dialog coordinates, since either could keep the old button picture.
    const auto onWindow = [&] { return window.Pixel(WX(hidden->x) + 5, WY(hidden->y) + 5); };
    ASSERT_EQ(onWindow(), Green);

    dialog.HideAll();
    dialog.RedrawAll();
    ClosingDialog child(&window);
    child.Activate(&current);
    child.OnKeyDown(VK_ESCAPE, 0);
    ASSERT_EQ(current, &dialog);
    // The first round looks right after the child has closed, the second after one more update, so
    // a button that returns only with the next redraw is found too.
    for (int tick = 0; tick < 2; ++tick) {
        EXPECT_EQ(PixelAt(*dialog.backBuffer, static_cast<int>(hidden->x) + 5, static_cast<int>(hidden->y) + 5),
                  Green) << "tick " << tick;
        EXPECT_EQ(onWindow(), Green) << "tick " << tick;
        dialog.Update(30);
    }
    EXPECT_EQ(hidden->visible, 0);
    EXPECT_EQ(shown->visible, 1);
    // Neither the hover nor the key may pick the hidden button, which has index 1; the key wraps
    // back to the only visible one.
    dialog.OnMouseMove(WX(hidden->x) + 5, WY(hidden->y) + 5);
    dialog.OnKeyDown(VK_DOWN, 0);
    EXPECT_EQ(dialog.selected, 0);
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
