/*
 * Feeds mouse, key, character and paste input to a screen and checks which controls it reaches and
 * what the screen returns. Probe controls and the screen's click handler write to one shared log,
 * so a single comparison covers receivers, values and order. Tests add their controls through the
 * fixture, set focus or pressed state directly where a case needs it, and then call the screen's
 * input methods with window coordinates. The release, Tab, key and hover rules run from tables
 * whose name field also names the test. The last group checks that the global LastHoveredControl
 * is cleared when its control goes away.
 */
#include "engine/screen/OEngine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/controls/OClipButton.h"
#include "engine/controls/OClipEdit.h"
#include "engine/screen/OWindow.h"
#include "platform/VirtualKeys.h"
#include "tests/support/ClipFixtures.h"
#include "tests/support/ScriptedClipboard.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// A control that logs what reaches it; it takes focus like an edit field.
struct ProbeControl : OClipControl {
    // The one 10 x 10 look gives the probe a box, without which InBox would have no size to test
    // against.
    ProbeControl(EventLog* log, std::string name) : log(log), name(std::move(name)) { AddLooks(*this, 1, 10, 10); }
    bool OnMouseMove(int x, int y, bool held) override
    {
        // The call is logged before the hit test, so misses show up too. The coordinates are
        // relative to the screen, not to the control's own x and y.
        log->push_back(name + " move " + std::to_string(x) + "," + std::to_string(y) + (held ? " held" : ""));
        return InBox(x, y);
    }
    int OnKeyDown(int key, int modifiers) override
    {
        log->push_back(name + " key " + std::to_string(key) + " " + std::to_string(modifiers));
        return 0;
    }
    void OnChar(int ch, int modifiers) override
    {
        log->push_back(name + " char " + std::to_string(ch) + " " + std::to_string(modifiers));
    }
    // Only the flag changes and nothing is logged, so the Tab tests can demand an empty log while
    // the focus moves.
    void SetFocus(bool on) override { focused = on ? 1 : 0; }

    EventLog* log;
    std::string name;
};

struct ClickScreen : OEngine {
    ClickScreen(OWindow* window, EventLog* log) : OEngine(window, 100, 50, 200, 100), log(log) {}
    // A button is identified by its x, so the one at 20 logs "click 20".
    void OnButton(OClipButton* button) override { log->push_back("click " + std::to_string(int(button->x))); }
    EventLog* log;
};

class OEngineInputTest : public ::testing::Test {
protected:
    // Buttons at x 0, 20, 40 (10 x 10, y 0); the screen's origin is (100, 50).
    OClipButton* AddButton(int x)
    {
        auto* button = new OClipButton;
        AddLooks(*button, 3, 10, 10);
        button->x = x;
        screen.AddControl(button);
        return button;
    }
    ProbeControl* AddProbe(const std::string& name, int x = 0)
    {
        auto* control = new ProbeControl(&log, name);
        control->x = x;
        screen.AddControl(control);
        return control;
    }

    // The screen and the probes keep a pointer to this log, so it is declared before the screen
    // and outlives it.
    EventLog log;
    OWindow window;  // not created: clipboard and tick period only
    ClickScreen screen{&window, &log};
};

// --- mouse -------------------------------------------------------------------

TEST_F(OEngineInputTest, ControlsGetCoordinatesFromTheScreensOrigin)
{
    AddProbe("a");
    ProbeControl* hidden = AddProbe("hidden");
    hidden->visible = 0;
    // The origin (100, 50) is subtracted: (105, 58) arrives as (5, 8). The hidden probe has the
    // same box but is not asked.
    EXPECT_EQ(screen.OnMouseMove(105, 58), screen.controls[0]);
    // This press lands at (-100, -50), beside every control. It only puts the screen in the held
    // state that the next move reports.
    screen.OnLButtonDown(0, 0);
    screen.OnMouseMove(90, 40);
    EXPECT_EQ(log, (EventLog{"a move 5,8", "a move -10,-10 held"}));
}

TEST_F(OEngineInputTest, MoveAsksEveryControlAndReturnsTheLastHit)
{
    AddProbe("a", 0);
    ProbeControl* b = AddProbe("b", 5);
    AddProbe("c", 50);
    // x 7 lies in both a (0 to 10) and b (5 to 15). The later one wins, and c is still asked after
    // the hit.
    EXPECT_EQ(screen.OnMouseMove(107, 55), b);
    EXPECT_EQ(log, (EventLog{"a move 7,5", "b move 7,5", "c move 7,5"}));
    EXPECT_EQ(screen.OnMouseMove(190, 55), nullptr);
}

// Leaving the button changes its look but not the fact that it was pressed: moving back shows
// Pressed again without a new press, and the release then counts as a click.
TEST_F(OEngineInputTest, PressMoveOffMoveBackReleaseIsAClick)
{
    OClipButton* button = AddButton(20);
    EXPECT_EQ(screen.OnLButtonDown(125, 55), button);
    EXPECT_EQ(button->sequence, ButtonState::Pressed);
    screen.OnMouseMove(180, 55);
    EXPECT_EQ(button->sequence, ButtonState::Normal);
    screen.OnMouseMove(125, 55);
    EXPECT_EQ(button->sequence, ButtonState::Pressed);
    EXPECT_EQ(screen.OnLButtonUp(125, 55), button);
    EXPECT_EQ(log, (EventLog{"click 20"}));
    EXPECT_EQ(screen.buttonHeld, 0);
}

// The release walk over three buttons at 0, 20, 40 whose pressed bytes are
// given; the release is at control x.
struct ReleaseCase {
    const char* name;
    int pressed[3];
    // Given in screen coordinates; the test adds the origin's 100.
    int releaseX;
    EventLog clicks;
    int result;  // index of the returned control, -1 for none
    int after[3];
};

// GoogleTest finds this function through the argument's namespace and prints the case by name
// instead of as raw bytes.
void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.name; }

// In the first case the walk clears button 0, clicks button 1 and stops, so buttons 1 and 2 keep
// their bytes. In the second, button 1 is under the pointer but was not pressed: it is returned
// without a click and the walk runs to the end. In the third, x 15 falls in the gap between the
// boxes 0 to 10 and 20 to 30.
const ReleaseCase releaseCases[] = {
    {"ClickEndsTheWalkAndLaterControlsKeepTheirPressedByte", {1, 1, 1}, 25, {"click 20"}, 1, {0, 1, 1}},
    {"ReleaseOverAControlNotPressedClearsEveryPressedByte", {1, 0, 1}, 25, {}, 1, {0, 0, 0}},
    {"ReleaseBesideEveryControlClearsThemAll", {1, 1, 1}, 15, {}, -1, {0, 0, 0}},
};

// WithParamInterface adds the parameter to an existing fixture, so the helpers and the screen are
// reused.
class OEngineReleaseTest : public OEngineInputTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(OEngineReleaseTest, ReleaseWalk)
{
    const ReleaseCase& c = GetParam();
    OClipButton* buttons[3];
    for (int i = 0; i < 3; ++i) {
        buttons[i] = AddButton(20 * i);
        // Writing the bytes directly tests the release walk apart from OnLButtonDown.
        buttons[i]->pressed = static_cast<uint8_t>(c.pressed[i]);
    }
    OClipControl* result = screen.OnLButtonUp(100 + c.releaseX, 55);
    EXPECT_EQ(result, c.result < 0 ? nullptr : buttons[c.result]);
    EXPECT_EQ(log, c.clicks);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(buttons[i]->pressed, c.after[i]) << "button " << i;
}

// The case name becomes part of the test name, so it must be unique in its table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, OEngineReleaseTest, ::testing::ValuesIn(releaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OEngineInputTest, InvisibleControlsTakeNoPressAndNoClick)
{
    OClipButton* button = AddButton(0);
    button->visible = 0;
    EXPECT_EQ(screen.OnLButtonDown(105, 55), nullptr);
    // The pressed byte is forced on although the press was refused. The release must clear it even
    // on a hidden control, and without a click.
    button->pressed = 1;
    EXPECT_EQ(screen.OnLButtonUp(105, 55), nullptr);
    EXPECT_EQ(button->pressed, 0);
    EXPECT_TRUE(log.empty());
}

// --- keys --------------------------------------------------------------------

// Tab over the controls of the pattern (e: edit-like probe, b: button),
// those marked focused first; the focused ones after Tab.
struct TabCase {
    const char* name;
    const char* kinds;
    // This string and the next have one character for each control in kinds.
    const char* focusedBefore;  // 'f' where focused
    const char* focusedAfter;
    int highlightedButton;      // index, -1 for none
};

void PrintTo(const TabCase& c, std::ostream* os) { *os << c.name; }

// A button is highlighted instead of focused, so after "eb" no control holds the focus. In "f.f."
// each focus moves one place: focus just given to control 1 must not be passed on again in the
// same key press. A lone control is its own successor after the wrap.
const TabCase tabCases[] = {
    {"MovesToTheNext", "eee", "f..", ".f.", -1},
    {"WrapsFromTheLastToTheFirst", "eee", "..f", "f..", -1},
    {"WithoutFocusDoesNothing", "eee", "...", "...", -1},
    {"ToAButtonLeavesNothingFocused", "eb", "f.", "..", 1},
    {"LoneControlKeepsItsFocus", "e", "f", "f", -1},
    {"TwoFocusedEachMoveOn", "eeee", "f.f.", ".f.f", -1},
};

class OEngineTabTest : public OEngineInputTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(OEngineTabTest, TabPassesTheFocusOn)
{
    const TabCase& c = GetParam();
    std::vector<OClipControl*> made;
    for (int i = 0; c.kinds[i]; ++i) {
        // The cast gives both branches of the conditional one common pointer type.
        OClipControl* control = c.kinds[i] == 'b' ? static_cast<OClipControl*>(AddButton(20 * i))
                                                  : AddProbe(std::string(1, char('a' + i)), 20 * i);
        control->focused = c.focusedBefore[i] == 'f';
        made.push_back(control);
    }
    EXPECT_EQ(screen.OnKeyDown(VK_TAB, 0), 0);
    std::string after;
    for (OClipControl* control : made)
        after += control->focused ? 'f' : '.';
    EXPECT_EQ(after, c.focusedAfter);
    if (c.highlightedButton >= 0) {
        // The downcast holds because the table's index points at a 'b' in kinds.
        EXPECT_EQ(static_cast<OClipButton*>(made[c.highlightedButton])->highlighted, 1);
        screen.OnKeyDown(VK_TAB, 0);  // finds no focus: nothing changes
        for (OClipControl* control : made)
            EXPECT_EQ(control->focused, 0);
    }
    EXPECT_TRUE(log.empty()) << "Tab reached a key handler";
}

INSTANTIATE_TEST_SUITE_P(Cases, OEngineTabTest, ::testing::ValuesIn(tabCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct KeyCase {
    const char* name;
    int key;
    int modifiers;
    // Kept apart from the text, because a clipboard with empty text and one without text are
    // separate cases.
    bool clipboardHoldsText;
    std::string clipboard;
    EventLog expected;  // what the focused probe "a" receives
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

// Builds the log that probe "a" should produce for pasted text. The unsigned loop variable keeps
// bytes above 127 positive, and the modifiers are 0 because a paste does not pass on the Control
// that started it.
EventLog Chars(const std::string& s)
{
    EventLog out;
    for (unsigned char c : s)
        out.push_back("a char " + std::to_string(c) + " 0");
    return out;
}

// The bytes C3 A9 are the UTF-8 form of one character, U+00E9, and arrive as the single value 233.
// The plain key lines show the key code followed by the modifier bits: 86 for V with Shift as 1,
// 45 for Insert with Alt as 4.
const KeyCase keyCases[] = {
    {"ControlVPastes", 'V', KeyModifiers::Control, true, "ab", Chars("ab")},
    {"ControlInsertPastes", VK_INSERT, KeyModifiers::Control, true, "ab", Chars("ab")},
    {"ControlNumpad0Pastes", VK_NUMPAD0, KeyModifiers::Control | KeyModifiers::Shift, true, "ab", Chars("ab")},
    {"PasteTakesAtMost100Characters", 'V', KeyModifiers::Control, true, std::string(150, 'q'),
     Chars(std::string(100, 'q'))},
    {"PasteOfHighCharactersPassesTheirByte", 'V', KeyModifiers::Control, true, "\xC3\xA9", {"a char 233 0"}},
    {"EmptyClipboardPastesNothing", 'V', KeyModifiers::Control, true, "", {}},
    {"ClipboardWithoutTextPastesNothing", 'V', KeyModifiers::Control, false, "", {}},
    {"VWithoutControlIsAKey", 'V', KeyModifiers::Shift, true, "ab", {"a key 86 1"}},
    {"InsertWithAltIsAKey", VK_INSERT, KeyModifiers::Alt, true, "ab", {"a key 45 4"}},
    {"OtherKeysGoToTheFocusedControl", VK_LEFT, 0, true, "ab", {"a key 37 0"}},
};

class OEngineKeyTest : public OEngineInputTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(OEngineKeyTest, KeysAndPastesReachOnlyFocusedControls)
{
    const KeyCase& c = GetParam();
    ScriptedClipboard clipboard;
    clipboard.holdsText = c.clipboardHoldsText;
    clipboard.text = c.clipboard;
    AddProbe("a")->focused = 1;
    // Stays without focus, so a key or character sent to it would add a line to the log and fail
    // the comparison.
    AddProbe("b");

    EXPECT_EQ(screen.OnKeyDown(c.key, c.modifiers), 0);

    EXPECT_EQ(log, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, OEngineKeyTest, ::testing::ValuesIn(keyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OEngineInputTest, CharactersReachFocusedControlsAsTheirLowByte)
{
    AddProbe("a");
    AddProbe("b")->focused = 1;
    // A negative value stands for a sign-extended byte: -23 becomes 256 - 23 = 233. Typed
    // characters keep their modifiers, unlike pasted ones.
    screen.OnChar(-23, KeyModifiers::Shift);
    EXPECT_EQ(log, (EventLog{"b char 233 1"}));
}

TEST_F(OEngineInputTest, PasteFillsAFocusedEditField)
{
    ScriptedClipboard clipboard;
    clipboard.holdsText = true;
    // The space after the second escape ends it; a hex digit there would be read as part of the
    // escape.
    clipboard.text = "Zorb\xC3\xA9 2";
    auto* edit = new OClipEdit;
    AddLooks(*edit, 3, 200, 20);
    screen.AddControl(edit);
    // The click at (5, 5) inside the field gives it the focus that the paste needs.
    screen.OnLButtonDown(105, 55);
    ASSERT_EQ(edit->focused, 1);

    screen.OnKeyDown('V', KeyModifiers::Control);

    EXPECT_EQ(edit->text, "Zorb 2");  // a pasted character above 127 is dropped by the field
}

// --- the hovered control -----------------------------------------------------

struct ForgetCase {
    const char* name;
    // Takes the button (on the screen) away and lets it go.
    void (*leave)(OEngine& screen, OClipButton* button);
};

void PrintTo(const ForgetCase& c, std::ostream* os) { *os << c.name; }

const ForgetCase forgetCases[] = {
    {"RemovedThenDeleted",
     [](OEngine& s, OClipButton* b) {
         // With false the button is only taken off the list, so the case deletes it itself;
         // passing true leaves the deletion to the screen.
         s.RemoveControl(b, false);
         delete b;
     }},
    {"RemovedAsAClip", [](OEngine& s, OClipButton* b) { s.RemoveClip(b, true); }},
    {"ScreenCleared",
     [](OEngine& s, OClipButton* b) {
         s.Clear(false);
         delete b;
     }},
    {"DeletedOffAnyScreen",
     [](OEngine& s, OClipButton* b) {
         // Emptying the lists by hand bypasses the screen's removal code, so here the button's own
         // destruction has to clear the global. Both lists are emptied so that neither keeps a
         // pointer to the deleted button.
         s.controls.clear();  // as if it had never been added
         s.clips.clear();
         delete b;
     }},
};

class OEngineForgetHoverTest : public OEngineInputTest, public ::testing::WithParamInterface<ForgetCase> {};

TEST_P(OEngineForgetHoverTest, HoveredControlIsForgottenWithIt)
{
    OClipButton* button = AddButton(0);
    // Set directly, so the test does not depend on how a mouse move picks the hovered control.
    LastHoveredControl = button;
    GetParam().leave(screen, button);
    EXPECT_EQ(LastHoveredControl, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, OEngineForgetHoverTest, ::testing::ValuesIn(forgetCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OEngineInputTest, RemovingAnotherControlKeepsTheHoveredOne)
{
    OClipButton* hovered = AddButton(0);
    OClipButton* other = AddButton(20);
    LastHoveredControl = hovered;
    screen.RemoveControl(other, true);
    EXPECT_EQ(LastHoveredControl, hovered);
    // The global outlives the fixture, so it is reset here to keep a stale pointer from reaching
    // the next test.
    LastHoveredControl = nullptr;
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
