/*
 * Checks when a button, check box or edit field counts the mouse as being on it, and which look
 * the button and the check box show as a result. The tests build fresh controls, give them looks
 * through AddLooks or Shape, call the handlers directly, then read back the return value, the
 * shown sequence and the state flags. No screen takes part, so a flag that a screen would clear,
 * such as the button's pressed, stays as the handlers left it. In the tests with several steps,
 * each event starts from the state the one before it left, so their order matters.
 */
#include "engine/controls/OClipButton.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/image/OBitmap.h"
#include "engine/controls/OClipCheckBox.h"
#include "engine/controls/OClipEdit.h"
#include "platform/VirtualKeys.h"
#include "tests/support/ClipFixtures.h"
#include "tests/support/PixelAccess.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// --- hit test ----------------------------------------------------------------

// A 30 x 20 control at (10, 20): the box reaches (40, 40), both ends included.
struct HitCase {
    const char* name;
    int x, y;
    int visible;
    // Expected answer of the button and the edit field; the check box test works out its own,
    // because it treats visible differently.
    bool hit;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// HitCase. Without it a failure would print the raw bytes of the case.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

// The corner rows pin the inclusive edges: 10 + 30 = 40 still hits and 41 misses. The last two
// rows share a point well inside the box, so only visible can make them miss, and 2 counts as
// hidden just as 0 does.
const HitCase hitCases[] = {
    {"TopLeftCorner", 10, 20, 1, true},
    {"RightEdge", 40, 30, 1, true},
    {"BottomEdge", 25, 40, 1, true},
    {"BottomRightCorner", 40, 40, 1, true},
    {"LeftOfTheBox", 9, 30, 1, false},
    {"PastTheRightEdge", 41, 30, 1, false},
    {"PastTheBottomEdge", 25, 41, 1, false},
    {"Invisible", 25, 30, 0, false},
    {"VisibleMustBeExactlyOne", 25, 30, 2, false},
};

class ControlHitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(ControlHitTest, ButtonAndEditHitTheirBox)
{
    const HitCase& c = GetParam();
    OClipButton button;
    OClipEdit edit;
    // The cast gives both list elements the type OClipButton*; with two different pointer types
    // the list's element type could not be deduced.
    for (OClipButton* control : {&button, static_cast<OClipButton*>(&edit)}) {
        AddLooks(*control, 3, 30, 20);
        control->x = 10;
        control->y = 20;
        control->visible = static_cast<uint8_t>(c.visible);
        EXPECT_EQ(control->OnMouseMove(c.x, c.y, false), c.hit);
    }
}

TEST_P(ControlHitTest, CheckBoxLeavesVisibilityToItsScreen)
{
    const HitCase& c = GetParam();
    OClipCheckBox box;
    AddLooks(box, 2, 30, 20);
    box.x = 10;
    box.y = 20;
    box.visible = static_cast<uint8_t>(c.visible);
    // Computed from the point alone, so the two rows with visible 0 and 2 expect a hit here
    // although their hit field says false.
    const bool inBox = c.x >= 10 && c.x <= 40 && c.y >= 20 && c.y <= 40;
    EXPECT_EQ(box.OnMouseMove(c.x, c.y, false), inBox);
}

// The generator must return a std::string, and GoogleTest accepts only unique names made of
// letters, digits and underscores, so new rows need names of that form.
INSTANTIATE_TEST_SUITE_P(Cases, ControlHitTest, ::testing::ValuesIn(hitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A pixel-exact control at (100, 50) whose box is 20 x 10 but whose shown
// look is a 12 x 10 image drawn 2 pixels right, keyed on its corner pixel.
struct PixelExactCase {
    const char* name;
    int x, y;
    bool hit;
};

void PrintTo(const PixelExactCase& c, std::ostream* os) { *os << c.name; }

// The image starts at 100 + 2 = 102 and is 12 wide, so it covers x 102 to 113. Point (102, 50) is
// its pixel (0, 0), which holds the key colour; 101 falls one column before it and 115 two columns
// after it, though both lie in the 20 wide box.
const PixelExactCase pixelExactCases[] = {
    {"OpaquePixel", 105, 55, true},
    {"KeyColouredPixel", 102, 50, false},
    {"LeftOfTheImageInsideTheBox", 101, 55, false},
    {"RightOfTheImageInsideTheBox", 115, 55, false},
    {"LastColumnOfTheImage", 113, 55, true},
};

class PixelExactTest : public ::testing::TestWithParam<PixelExactCase> {
protected:
    // A template, so that the same setup serves the button, the check box and the edit field.
    template <class Control>
    void Shape(Control& control)
    {
        control.AddSequence()->AddFrame(SolidImage(12, 10, 0x00FF00));
        control.AddSequence()->AddFrame(SolidImage(20, 10, 0x0000FF));  // widens the box
        // Shows the 12 wide image again as the current look, which must happen before drawList[0]
        // is read below.
        control.SetFrame(0, 0);
        OBitmap* look = control.drawList[0];
        look->offsetX = 2;
        // Only this one pixel gets the key colour; the rest of the image stays green and therefore
        // opaque.
        SetPixel(*look, 0, 0, 0xFF00FF);
        look->SetColourKey(0xFF00FF);
        control.x = 100;
        control.y = 50;
        control.pixelExact = 1;
    }
};

TEST_P(PixelExactTest, ButtonAndCheckBoxNeedAnOpaquePixel)
{
    const PixelExactCase& c = GetParam();
    OClipButton button;
    Shape(button);
    OClipCheckBox box;
    Shape(box);
    EXPECT_EQ(button.OnMouseDown(c.x, c.y), c.hit);
    EXPECT_EQ(box.OnMouseDown(c.x, c.y), c.hit);
}

TEST_P(PixelExactTest, EditFieldIgnoresIt)
{
    OClipEdit edit;
    Shape(edit);
    // All five points lie within x 100 to 120 and y 50 to 60, so the edit field must accept each
    // of them, even the keyed pixel and those beside the image.
    EXPECT_TRUE(edit.OnMouseDown(GetParam().x, GetParam().y));
}

INSTANTIATE_TEST_SUITE_P(Cases, PixelExactTest, ::testing::ValuesIn(pixelExactCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- looks -------------------------------------------------------------------

enum class Event { Move, Down, Up };

// One event and the state expected right after it. The held value is passed on for Move only, as
// OnMouseDown and OnMouseUp take just the point.
struct Step {
    Event event;
    int x, y;
    bool held;
    bool result;
    int look;       // shown sequence after the event
    int pressed;
};

// A 3-look button at (0, 0), 10 x 10; (50, 50) is off it.
TEST(OClipButton, LooksFollowTheMouse)
{
    OClipButton button;
    AddLooks(button, 3, 10, 10);
    const Step steps[] = {
        {Event::Move, 5, 5, false, true, ButtonState::Hover, 0},
        {Event::Down, 5, 5, true, true, ButtonState::Pressed, 1},
        {Event::Move, 50, 50, true, false, ButtonState::Normal, 1},  // moved off: pressed stays
        {Event::Move, 5, 5, true, true, ButtonState::Pressed, 1},    // back with the button held
        {Event::Up, 5, 5, false, true, ButtonState::Hover, 1},       // the screen clears pressed
        {Event::Down, 50, 50, true, false, ButtonState::Hover, 1},   // a miss restarts the shown look
        {Event::Move, 50, 50, false, false, ButtonState::Normal, 1},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        bool result = false;
        switch (s.event) {
        case Event::Move: result = button.OnMouseMove(s.x, s.y, s.held); break;
        case Event::Down: result = button.OnMouseDown(s.x, s.y); break;
        case Event::Up: result = button.OnMouseUp(s.x, s.y); break;
        }
        EXPECT_EQ(result, s.result) << "step " << i;
        EXPECT_EQ(button.sequence, s.look) << "step " << i;
        // Checks the drawn image as well as the index, since a sequence change that left the old
        // frame in the draw list would pass the line above.
        EXPECT_EQ(button.drawList[0], button.sequences[s.look]->frames[0]) << "step " << i;
        EXPECT_EQ(button.pressed, s.pressed) << "step " << i;
    }
}

// With a single look there is no pressed look to switch to, so the press must register in the flag
// while sequence stays at 0.
TEST(OClipButton, ButtonWithOneLookKeepsItWhenPressed)
{
    OClipButton button;
    AddLooks(button, 1, 10, 10);
    EXPECT_TRUE(button.OnMouseDown(5, 5));
    EXPECT_EQ(button.sequence, 0);
    EXPECT_EQ(button.drawList[0], button.sequences[0]->frames[0]);
    EXPECT_EQ(button.pressed, 1);
}

TEST(OClipButton, FocusHighlightsButNeverFocuses)
{
    OClipButton button;
    AddLooks(button, 3, 10, 10);
    button.SetFocus(true);
    EXPECT_EQ(button.sequence, ButtonState::Hover);
    EXPECT_EQ(button.highlighted, 1);
    // Giving a button focus changes only its look and highlighted; focused stays 0, unlike in an
    // edit field.
    EXPECT_EQ(button.focused, 0);
    button.SetFocus(false);
    EXPECT_EQ(button.sequence, ButtonState::Normal);
    EXPECT_EQ(button.highlighted, 0);
}

// --- check box ---------------------------------------------------------------

struct CheckBoxCase {
    const char* name;
    int looks;
    // hover, press, release over it, hover after, release off it
    int hover, pressed, afterToggle, hoverAfter;
};

void PrintTo(const CheckBoxCase& c, std::ostream* os) { *os << c.name; }

// With two looks, hovering and pressing leave the plain look in place. With six, the release shows
// the pressed look of the new state, and the hover look returns only with the next move.
const CheckBoxCase checkBoxCases[] = {
    {"TwoLooks", 2, CheckBoxState::Unchecked, CheckBoxState::Unchecked, CheckBoxState::Checked, CheckBoxState::Checked},
    {"SixLooks", 6, CheckBoxState::HoverUnchecked, CheckBoxState::PressedUnchecked, CheckBoxState::PressedChecked,
     CheckBoxState::HoverChecked},
};

class CheckBoxTest : public ::testing::TestWithParam<CheckBoxCase> {};

TEST_P(CheckBoxTest, ClickTogglesWithTheLooksItHas)
{
    const CheckBoxCase& c = GetParam();
    OClipCheckBox box;
    AddLooks(box, c.looks, 10, 10);

    EXPECT_TRUE(box.OnMouseMove(5, 5, false));
    EXPECT_EQ(box.sequence, c.hover);
    EXPECT_TRUE(box.OnMouseDown(5, 5));
    EXPECT_EQ(box.sequence, c.pressed);
    EXPECT_TRUE(box.OnMouseMove(5, 5, true));  // held: the look stays
    EXPECT_EQ(box.sequence, c.pressed);
    // The release does the toggling, after which the box clears pressed itself; a button leaves
    // its flag set at this point.
    EXPECT_TRUE(box.OnMouseUp(5, 5));
    EXPECT_EQ(box.checked, 1);
    EXPECT_EQ(box.sequence, c.afterToggle);
    EXPECT_EQ(box.pressed, 0);
    EXPECT_TRUE(box.OnMouseMove(5, 5, false));
    EXPECT_EQ(box.sequence, c.hoverAfter);

    // A release off the box must not toggle. It drops the hover look for the plain checked one,
    // whatever the number of looks.
    EXPECT_FALSE(box.OnMouseUp(50, 50));
    EXPECT_EQ(box.checked, 1);
    EXPECT_EQ(box.sequence, CheckBoxState::Checked);
}

// The press at (50, 50) misses and the release at (5, 5) still toggles: the release point alone
// decides, with no memory of where the press landed.
TEST_P(CheckBoxTest, ReleaseOverTheBoxTogglesWhereverThePressWas)
{
    OClipCheckBox box;
    AddLooks(box, GetParam().looks, 10, 10);
    EXPECT_FALSE(box.OnMouseDown(50, 50));
    EXPECT_TRUE(box.OnMouseUp(5, 5));
    EXPECT_EQ(box.checked, 1);
}

TEST_P(CheckBoxTest, AnyKeyToggles)
{
    OClipCheckBox box;
    AddLooks(box, GetParam().looks, 10, 10);
    const int keys[] = {VK_SPACE, 'A', VK_RETURN};
    // Three keys flip the box on, off and on again. The shown sequence equals the checked flag
    // each time, so a key toggle uses the same two looks whether the box has two or six.
    const int expected[] = {1, 0, 1};
    for (size_t i = 0; i < std::size(keys); ++i) {
        EXPECT_EQ(box.OnKeyDown(keys[i], 0), 0);
        EXPECT_EQ(box.checked, expected[i]);
        EXPECT_EQ(box.sequence, expected[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckBoxTest, ::testing::ValuesIn(checkBoxCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
