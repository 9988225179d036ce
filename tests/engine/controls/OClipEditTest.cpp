/*
 * Tests the edit field: how typing and keys change its text, caret and scroll position, how text
 * and caret images are layered over the look, and how the caret blinks. The fixture sets a
 * monospaced face and a box five characters wide, so that expected positions can be computed as
 * whole multiples of charWidth. Table rows list edits to replay in order, after which the text,
 * caret and first visible character are compared. CaretBlinkTimer and CurrentTextStyle are shared
 * by all fields, so SetUp assigns both before it builds one.
 */
#include "engine/controls/OClipEdit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "engine/image/OBitmap.h"
#include "platform/VirtualKeys.h"
#include "tests/support/ClipFixtures.h"
#include "tests/support/PixelAccess.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

constexpr int MarginX = 4;
constexpr int MarginY = 2;
constexpr int FieldW = 100;
constexpr int FieldH = 24;
constexpr int Shown = 5;  // characters that fit the box

// A field in a monospaced face whose box holds exactly five characters.
class OClipEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The timer outlives a single test, so time left over from an earlier one would shift the
        // tick at which the caret changes.
        CaretBlinkTimer = 0;
        OTextStyle mono;
        mono.textColour = 0x000080;
        mono.backgroundColour = 0xC0C0C0;
        mono.pointSize = 10;
        std::strcpy(mono.faceName, "Liberation Mono");
        // Set before the first call to Width, because the probe bitmap there is given no style of
        // its own.
        CurrentTextStyle = mono;
        charWidth = Width("M");
        ASSERT_GT(charWidth, 0);
        // Narrow letters must be as wide as "M", or the caret positions computed from charWidth
        // would be wrong. A failed assertion in SetUp keeps the test body from running, for
        // instance where the face is replaced by a proportional one.
        ASSERT_EQ(Width("iiiii"), 5 * charWidth) << "the face is not monospaced";

        AddLooks(looks, 3, FieldW, FieldH);
        Make(edit);
    }

    void Make(OClipEdit& field)
    {
        field.style = CurrentTextStyle;
        field.CopyFrom(&looks);
        field.marginX = MarginX;
        field.marginY = MarginY;
        // Assigned after CopyFrom so that the five-character width stands, rather than a width
        // taken from the 100 pixel looks. Only the left margin is added, which puts the caret
        // exactly on the right edge after five characters.
        field.boxWidth = MarginX + Shown * charWidth;
    }

    static int Width(const char* text)
    {
        OBitmap probe(1, 1, nullptr);
        // Starts at 0, so a measurement that fails without writing a width is caught by the
        // charWidth check in SetUp.
        int w = 0;
        int h = 0;
        EXPECT_TRUE(probe.TextExtent(text, &w, &h));
        return w;
    }

    static void Type(OClipEdit& field, const std::string& text)
    {
        // The cast keeps bytes from 0x80 up positive where char is signed; 0xE9 would otherwise
        // arrive as -23, a value the table tests separately.
        for (char c : text)
            field.OnChar(static_cast<unsigned char>(c), 0);
    }

    int charWidth = 0;
    OClip looks;
    OClipEdit edit;
};

// --- editing -----------------------------------------------------------------

// An edit: a character (OnChar) or a key (OnKeyDown).
struct Op {
    bool isChar;
    int code;
};

Op Ch(int c) { return {true, c}; }
Op Key(int k) { return {false, k}; }
std::vector<Op> Chars(const std::string& s)
{
    std::vector<Op> ops;
    for (char c : s)
        ops.push_back(Ch(static_cast<unsigned char>(c)));
    return ops;
}
// The parentheses pick the constructor that makes n copies of op.
std::vector<Op> Repeat(Op op, int n) { return std::vector<Op>(static_cast<size_t>(n), op); }
// Takes the first list by value, so it can be extended and returned without touching the caller's.
std::vector<Op> Then(std::vector<Op> a, const std::vector<Op>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct EditCase {
    const char* name;
    std::string start;  // text set directly, caret 0
    std::vector<Op> ops;
    std::string text;
    int caret;
    // Index of the leftmost character shown; caret - firstVisible is the caret's column in the
    // box, from 0 to Shown.
    int firstVisible;
    int maxLength = 255;
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

// The view scrolls only as far as the caret needs. Typing eight characters ends at caret 8 with 8
// - 5 = 3 as the first visible. After End on ten characters the view starts at 5; five Lefts bring
// the caret to 5 without scrolling, and the sixth moves both to 4. The last number, where given,
// replaces the limit of 255: with 5000 the text still stops at 999. Only the low byte of a code
// counts, so 0x161 inserts 'a'.
const EditCase editCases[] = {
    {"TypingInsertsAtTheCaret", "", Chars("abc"), "abc", 3, 0},
    {"TypingPastTheRightEdgeScrollsOnePerCharacter", "", Chars("abcdefgh"), "abcdefgh", 8, 3},
    {"EndShowsTheEndWithTheCaretInside", "abcdefghij", {Key(VK_END)}, "abcdefghij", 10, 5},
    {"HomeShowsTheStart", "abcdefghij", {Key(VK_END), Key(VK_HOME)}, "abcdefghij", 0, 0},
    {"LeftAtTheFirstVisibleScrollsOneLeft", "abcdefghij", Then({Key(VK_END)}, Repeat(Key(VK_LEFT), 6)),
     "abcdefghij", 4, 4},
    {"LeftAtTheStartDoesNothing", "abc", {Key(VK_LEFT)}, "abc", 0, 0},
    {"RightScrollsOnceTheCaretLeavesTheBox", "abcdefghij", Repeat(Key(VK_RIGHT), 6), "abcdefghij", 6, 1},
    {"RightAtTheEndDoesNothing", "ab", Repeat(Key(VK_RIGHT), 4), "ab", 2, 0},
    {"DeleteRemovesTheCharacterAtTheCaret", "abc", {Key(VK_RIGHT), Key(VK_DELETE)}, "ac", 1, 0},
    {"DeleteAtTheEndDoesNothing", "abc", {Key(VK_END), Key(VK_DELETE)}, "abc", 3, 0},
    {"BackspaceRemovesTheCharacterBefore", "abc", {Key(VK_END), Ch(8)}, "ab", 2, 0},
    {"BackspaceAtTheStartDoesNothing", "abc", {Ch(8)}, "abc", 0, 0},
    {"BackspaceOnAScrolledTextScrollsBack", "", Then(Chars("abcdefgh"), {Ch(8)}), "abcdefg", 7, 2},
    {"TabAndEnterInsertNothing", "", {Ch(9), Ch(13)}, "", 0, 0},
    {"ControlCharactersInsertNothing", "", {Ch(1), Ch(27), Ch(31)}, "", 0, 0},
    {"HighCharactersAreNeverInserted", "", {Ch(128), Ch(0xE9), Ch(-23), Ch(255)}, "", 0, 0},
    {"OnlyTheLowByteCounts", "", {Ch(0x100 + 'a'), Ch(127)}, "a\x7F", 2, 0},
    {"MaxLengthStopsTyping", "", Chars(std::string(60, 'x')), std::string(50, 'x'), 50, 45, 50},
    {"TextStaysBelow1000", "", Chars(std::string(1100, 'x')), std::string(999, 'x'), 999, 994, 5000},
    {"OtherKeysDoNothing", "abc", {Key(VK_UP), Key('A'), Key(VK_TAB)}, "abc", 0, 0},
};

// Adds the parameter through WithParamInterface because OClipEditTest already derives from Test;
// TestWithParam would bring in a second Test base.
class OClipEditCaseTest : public OClipEditTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(OClipEditCaseTest, EditsScrollAndPlaceTheCaret)
{
    const EditCase& c = GetParam();
    edit.maxLength = c.maxLength;
    edit.SetFocus(true);
    // Writing the text directly bypasses the editing code, so the caret stays at 0 and RenderText
    // has to be called to bring the image up to date.
    edit.text = c.start;
    edit.RenderText();
    for (const Op& op : c.ops) {
        if (op.isChar)
            edit.OnChar(op.code, 0);
        else
            EXPECT_EQ(edit.OnKeyDown(op.code, 0), 0);
    }
    EXPECT_EQ(edit.text, c.text);
    EXPECT_EQ(edit.caret, c.caret);
    EXPECT_EQ(edit.firstVisible, c.firstVisible);
    const int caretX = MarginX + (c.caret - c.firstVisible) * charWidth;
    EXPECT_EQ(edit.caretImage->offsetX, caretX);
    // Equality is allowed: with the caret five columns in, caretX is MarginX + 5 * charWidth,
    // which is boxWidth itself.
    EXPECT_LE(caretX, edit.boxWidth);
    EXPECT_EQ(edit.caretImage->offsetY, MarginY + 3);
}

INSTANTIATE_TEST_SUITE_P(Cases, OClipEditCaseTest, ::testing::ValuesIn(editCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OClipEditTest, TextImageShowsTheTextFromTheFirstVisibleCharacter)
{
    edit.boxHeight = FieldH;
    Type(edit, "abcdefgh");
    ASSERT_EQ(edit.firstVisible, 3);
    // The reference field holds just the five characters that should remain visible after "abc"
    // has scrolled out, so its unscrolled image must match pixel for pixel.
    OClipEdit plain;
    Make(plain);
    plain.boxHeight = FieldH;
    Type(plain, "defgh");
    ASSERT_EQ(plain.firstVisible, 0);

    const OBitmap& image = *edit.textImage;
    ASSERT_EQ(image.data->width, Shown * charWidth);
    ASSERT_EQ(image.data->height, FieldH - MarginY);
    EXPECT_EQ(image.offsetX, MarginX);
    EXPECT_EQ(image.offsetY, MarginY);
    // The corner pixel is background, so this ties the colour key to the background and lets the
    // look show through around the letters.
    EXPECT_EQ(image.colourKey, PixelAt(image, 0, 0));
    int textPixels = 0;
    for (int r = 0; r < image.data->height; ++r) {
        for (int c = 0; c < image.data->width; ++c) {
            ASSERT_EQ(PixelAt(image, c, r), PixelAt(*plain.textImage, c, r)) << c << "," << r;
            textPixels += PixelAt(image, c, r) != image.colourKey;
        }
    }
    // Two blank images would also compare equal, so at least one pixel must differ from the key.
    EXPECT_GT(textPixels, 0);
}

// --- looks, focus and the draw list ------------------------------------------

TEST_F(OClipEditTest, OverlaysFollowTheLookAndTheFocus)
{
    // The order is the drawing order: the look first, the text over it, and the caret last while
    // the field has focus.
    ASSERT_EQ(edit.drawList.size(), 2u);
    EXPECT_EQ(edit.drawList[0], edit.sequences[0]->frames[0]);
    EXPECT_EQ(edit.drawList[1], edit.textImage);
    EXPECT_EQ(edit.boxHeight, FieldH);

    edit.SetFocus(true);
    EXPECT_EQ(edit.focused, 1);
    ASSERT_EQ(edit.drawList.size(), 3u);
    EXPECT_EQ(edit.drawList[2], edit.caretImage);
    edit.SetFocus(true);  // already shown: not added twice
    EXPECT_EQ(edit.drawList.size(), 3u);

    edit.SetFocus(false);
    EXPECT_EQ(edit.focused, 0);
    ASSERT_EQ(edit.drawList.size(), 2u);
    EXPECT_EQ(edit.drawList[1], edit.textImage);
}

// Copying new looks must neither lose the caret nor add a second one, and losing focus afterwards
// must still find and remove it.
TEST_F(OClipEditTest, CopyWhileFocusedKeepsTheCaretLast)
{
    edit.SetFocus(true);
    edit.CopyFrom(&looks);
    ASSERT_EQ(edit.drawList.size(), 3u);
    EXPECT_EQ(edit.drawList[1], edit.textImage);
    EXPECT_EQ(edit.drawList[2], edit.caretImage);
    edit.SetFocus(false);
    ASSERT_EQ(edit.drawList.size(), 2u);
    EXPECT_EQ(edit.drawList[1], edit.textImage);
}

struct EditLookCase {
    const char* name;
    int looks;
    int hoverLook;
};

void PrintTo(const EditLookCase& c, std::ostream* os) { *os << c.name; }

// Both rows expect the Pressed look on a press; only hovering differs, where a field with two
// looks stays at Normal.
const EditLookCase editLookCases[] = {
    {"ThreeLooksHover", 3, ButtonState::Hover},
    {"TwoLooksStayNormal", 2, ButtonState::Normal},
};

class OClipEditLookTest : public OClipEditTest, public ::testing::WithParamInterface<EditLookCase> {};

TEST_P(OClipEditLookTest, PressFocusesAndNeverClicks)
{
    OClip template_;
    AddLooks(template_, GetParam().looks, FieldW, FieldH);
    edit.CopyFrom(&template_);

    EXPECT_TRUE(edit.OnMouseMove(5, 5, false));
    EXPECT_EQ(edit.sequence, GetParam().hoverLook);
    EXPECT_FALSE(edit.OnMouseMove(5, 5, true));  // held: no hover
    EXPECT_EQ(edit.sequence, ButtonState::Normal);

    EXPECT_TRUE(edit.OnMouseDown(5, 5));
    EXPECT_EQ(edit.focused, 1);
    EXPECT_EQ(edit.caretShown, 1);
    EXPECT_EQ(edit.sequence, ButtonState::Pressed);
    // The field takes the press as a request for focus, so pressed stays 0 where a button would
    // set it.
    EXPECT_EQ(edit.pressed, 0);

    // A press beside the field is also how it loses focus: the handler returns false, hides the
    // caret and takes its image off the draw list.
    EXPECT_FALSE(edit.OnMouseDown(FieldW + 5, 5));
    EXPECT_EQ(edit.focused, 0);
    EXPECT_EQ(edit.caretShown, 0);
    EXPECT_EQ(edit.drawList.back(), edit.textImage);
}

INSTANTIATE_TEST_SUITE_P(Cases, OClipEditLookTest, ::testing::ValuesIn(editLookCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the caret's blink -------------------------------------------------------

TEST_F(OClipEditTest, CaretChangesEvery330MsAtA30MsTick)
{
    edit.SetFocus(true);
    const int text = edit.style.textColour;
    const int background = edit.style.backgroundColour;
    for (int tick = 1; tick <= 33; ++tick) {
        // Set again before each tick, so that a 0 afterwards can only come from this tick, which
        // asks for a redraw when the caret changes colour.
        edit.drawnVisible = 1;
        edit.Tick(30);
        const bool changes = tick % 11 == 0;
        // The caret starts in the text colour, turns to the background at tick 11 (11 * 30 = 330
        // ms), back at tick 22 and again at 33. Ten ticks, or 300 ms, are not enough.
        const int expected = (tick / 11) % 2 == 0 ? text : background;
        ASSERT_EQ(PixelAt(*edit.caretImage, 0, 0), expected) << "tick " << tick;
        ASSERT_EQ(edit.drawnVisible, changes ? 0 : 1) << "tick " << tick;
    }
}

// Twenty ticks make 600 ms, well over one blink interval, yet the shared timer must stay at 0, so
// an unfocused field adds no time to it.
TEST_F(OClipEditTest, FieldThatNeverHadFocusDoesNotBlink)
{
    edit.lifetime = 100;
    for (int tick = 0; tick < 20; ++tick)
        edit.Tick(30);
    EXPECT_EQ(CaretBlinkTimer, 0);
    EXPECT_EQ(edit.drawnVisible, 0);
    EXPECT_EQ(edit.lifetime, 100);  // the clip's own tick does not run
}

TEST_F(OClipEditTest, FieldsOnOneScreenShareTheBlinkTimer)
{
    OClipEdit other;
    Make(other);
    edit.SetFocus(true);
    other.SetFocus(true);
    const int text = edit.style.textColour;
    int firstChange = 0;
    for (int tick = 1; tick <= 11 && firstChange == 0; ++tick) {
        edit.Tick(30);
        other.Tick(30);
        if (PixelAt(*edit.caretImage, 0, 0) != text || PixelAt(*other.caretImage, 0, 0) != text)
            firstChange = tick;
    }
    // Each round adds 60 ms, so five rounds reach 300 ms, and the first field's tick in round six
    // is the eleventh call and reaches 330. With separate timers the change would come in round
    // 11; with none the value would stay 0.
    EXPECT_EQ(firstChange, 6);  // 11 ticks of 30 ms, counted by both fields
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
