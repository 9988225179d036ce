/*
 * Feeds made-up SDL events to the translator and checks the Windows messages it appends to a
 * queue. A key event becomes a key message, and a character comes either from the text event after
 * it or, for keys such as Escape and Enter, from the key event itself. A text event carries no
 * modifiers and no repeat flag, so what it gives depends on the keys before it, and the events of
 * a case must go through one translator in order. The table checks message and wParam, the tests
 * after it the bits in lParam.
 */
#include "platform/SdlEventTranslator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <vector>

#include "platform/VirtualKeys.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// The event starts zeroed, so repeat is 0 unless a test sets it. The modifiers travel in the event
// itself: no earlier Alt press is needed for a key to arrive with Alt held.
SDL_Event Key(Uint32 type, SDL_Keycode sym, SDL_Scancode sc, Uint16 mod)
{
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = sc;
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event Down(SDL_Keycode sym, SDL_Scancode sc, Uint16 mod = KMOD_NONE) { return Key(SDL_KEYDOWN, sym, sc, mod); }
SDL_Event Up(SDL_Keycode sym, SDL_Scancode sc, Uint16 mod = KMOD_NONE) { return Key(SDL_KEYUP, sym, sc, mod); }

// The copy stops one byte short of the field, and the zeroed event supplies the end of the string
// even when the text is cut.
SDL_Event Text(const char* utf8)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    return e;
}

// What the table compares; lParam is left out, so a case need not spell out its flag bits.
struct Msg {
    unsigned message;
    uintptr_t wParam;
    bool operator==(const Msg&) const = default;
};

// Lets googletest show a mismatch as readable values, the message in hex and wParam in decimal.
void PrintTo(const Msg& m, std::ostream* os) { *os << "{0x" << std::hex << m.message << ", " << std::dec << m.wParam << "}"; }

// The wParam is a virtual key in the key messages but a character code in WM_CHAR, so the A key
// gives 'A' and then 'a'.
Msg KD(uintptr_t vk) { return {WM_KEYDOWN, vk}; }
Msg SKD(uintptr_t vk) { return {WM_SYSKEYDOWN, vk}; }
Msg CH(uintptr_t c) { return {WM_CHAR, c}; }

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct KeyCase {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<Msg> expected;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

constexpr Uint16 NUM = KMOD_NUM;
constexpr Uint16 CTRL = KMOD_LCTRL;
constexpr Uint16 ALT = KMOD_LALT;

// Digits and letters can go by their place on the keyboard: '&' on the 1 key gives '1', and 0x0444
// on the A key gives 'A'. Num Lock decides between keypad digits and navigation keys. Control with
// a letter types 1 to 26 from the key event, so the text "c" after Ctrl+C must add nothing. Alt
// alone gives system keys and no character, but Control with Alt types as AltGr does. Text turns
// from UTF-8 into Windows-1252, with '?' for what that lacks; the euro sign becomes 0x80.
const KeyCase keyCases[] = {
    {"LetterIsUpperCaseAscii", {Down(SDLK_a, SDL_SCANCODE_A), Text("a")}, {KD('A'), CH('a')}},
    {"ShiftedLetter",
     {Down(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT), Down(SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT), Text("A")},
     {KD(VK_SHIFT), KD('A'), CH('A')}},
    {"TopRowDigitWhateverTheLayout", {Down('&', SDL_SCANCODE_1), Text("&"), Down(SDLK_0, SDL_SCANCODE_0)},
     {KD('1'), CH('&'), KD('0')}},
    {"LetterOfAnotherAlphabetByPlace", {Down(0x0444, SDL_SCANCODE_A), Text("\xD1\x84")}, {KD('A'), CH('?')}},
    {"FunctionKeys", {Down(SDLK_F1, SDL_SCANCODE_F1), Down(SDLK_F12, SDL_SCANCODE_F12)}, {KD(112), KD(123)}},
    {"F10IsASystemKey", {Down(SDLK_F10, SDL_SCANCODE_F10)}, {SKD(121)}},
    {"Arrows",
     {Down(SDLK_LEFT, SDL_SCANCODE_LEFT), Down(SDLK_UP, SDL_SCANCODE_UP), Down(SDLK_RIGHT, SDL_SCANCODE_RIGHT),
      Down(SDLK_DOWN, SDL_SCANCODE_DOWN)},
     {KD(37), KD(38), KD(39), KD(40)}},
    {"Navigation",
     {Down(SDLK_INSERT, SDL_SCANCODE_INSERT), Down(SDLK_DELETE, SDL_SCANCODE_DELETE),
      Down(SDLK_HOME, SDL_SCANCODE_HOME), Down(SDLK_END, SDL_SCANCODE_END), Down(SDLK_PAGEUP, SDL_SCANCODE_PAGEUP),
      Down(SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN)},
     {KD(45), KD(46), KD(36), KD(35), KD(33), KD(34)}},
    {"EscapeTypes27", {Down(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE)}, {KD(27), CH(27)}},
    {"EnterAndKeypadEnterType13", {Down(SDLK_RETURN, SDL_SCANCODE_RETURN), Down(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER)},
     {KD(13), CH(13), KD(13), CH(13)}},
    {"SpaceTypesThroughText", {Down(SDLK_SPACE, SDL_SCANCODE_SPACE), Text(" ")}, {KD(32), CH(32)}},
    {"TabAndBackspaceType", {Down(SDLK_TAB, SDL_SCANCODE_TAB), Down(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE)},
     {KD(9), CH(9), KD(8), CH(8)}},
    {"Pause", {Down(SDLK_PAUSE, SDL_SCANCODE_PAUSE)}, {KD(19)}},
    {"ShiftAndControlEitherSide",
     {Down(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT), Down(SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, KMOD_RSHIFT),
      Down(SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_LCTRL), Down(SDLK_RCTRL, SDL_SCANCODE_RCTRL, KMOD_RCTRL)},
     {KD(16), KD(16), KD(17), KD(17)}},
    {"AltEitherSideIsSystemKey18",
     {Down(SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT), Up(SDLK_LALT, SDL_SCANCODE_LALT),
      Down(SDLK_RALT, SDL_SCANCODE_RALT, KMOD_RALT)},
     {SKD(18), {WM_SYSKEYUP, 18}, SKD(18)}},
    {"KeyUp", {Up(SDLK_a, SDL_SCANCODE_A)}, {{WM_KEYUP, 'A'}}},
    {"KeypadWithNumLock",
     {Down(SDLK_KP_7, SDL_SCANCODE_KP_7, NUM), Down(SDLK_KP_0, SDL_SCANCODE_KP_0, NUM),
      Down(SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, NUM)},
     {KD(0x67), KD(0x60), KD(0x6E)}},
    {"KeypadWithoutNumLock",
     {Down(SDLK_KP_7, SDL_SCANCODE_KP_7), Down(SDLK_KP_5, SDL_SCANCODE_KP_5), Down(SDLK_KP_0, SDL_SCANCODE_KP_0),
      Down(SDLK_KP_3, SDL_SCANCODE_KP_3), Down(SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD)},
     {KD(36), KD(12), KD(45), KD(34), KD(46)}},
    {"KeypadOperators",
     {Down(SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS), Down(SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS),
      Down(SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY), Down(SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE)},
     {KD(0x6B), KD(0x6D), KD(0x6A), KD(0x6F)}},
    {"ControlLetterTypesItsControlCode",
     {Down(SDLK_a, SDL_SCANCODE_A, CTRL), Down(SDLK_c, SDL_SCANCODE_C, CTRL), Text("c"),
      Down(SDLK_z, SDL_SCANCODE_Z, CTRL)},
     {KD('A'), CH(1), KD('C'), CH(3), KD('Z'), CH(26)}},
    {"ControlDigitTypesNothing", {Down(SDLK_1, SDL_SCANCODE_1, CTRL), Text("1")}, {KD('1')}},
    {"ControlSpaceAndBracketsTypeTheirCodes",
     {Down(SDLK_SPACE, SDL_SCANCODE_SPACE, CTRL), Down(SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, CTRL),
      Down(SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, CTRL), Down(SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, CTRL)},
     {KD(32), CH(32), KD(0xDB), CH(0x1B), KD(0xDC), CH(0x1C), KD(0xDD), CH(0x1D)}},
    {"ControlBackspaceAndEnterTypeTheirCodes",
     {Down(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, CTRL), Down(SDLK_RETURN, SDL_SCANCODE_RETURN, CTRL)},
     {KD(8), CH(0x7F), KD(13), CH(0x0A)}},
    {"ControlShiftTypesOnlyItsOwnCodes",
     {Down(SDLK_2, SDL_SCANCODE_2, CTRL | KMOD_LSHIFT), Down(SDLK_6, SDL_SCANCODE_6, CTRL | KMOD_LSHIFT),
      Down(SDLK_MINUS, SDL_SCANCODE_MINUS, CTRL | KMOD_LSHIFT), Down(SDLK_b, SDL_SCANCODE_B, CTRL | KMOD_LSHIFT),
      Down(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, CTRL | KMOD_LSHIFT),
      Down(SDLK_RETURN, SDL_SCANCODE_RETURN, CTRL | KMOD_LSHIFT), Down(SDLK_SPACE, SDL_SCANCODE_SPACE, CTRL | KMOD_LSHIFT)},
     {KD('2'), CH(0x00), KD('6'), CH(0x1E), KD(0xBD), CH(0x1F), KD('B'), CH(2), KD(8), KD(13), KD(32)}},
    {"ShiftedEditingKeysStillType",
     {Down(SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LSHIFT), Down(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_LSHIFT),
      Down(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_LSHIFT)},
     {KD(9), CH(9), KD(8), CH(8), KD(27), CH(27)}},
    {"ControlTabTypesNothing", {Down(SDLK_TAB, SDL_SCANCODE_TAB, CTRL)}, {KD(9)}},
    {"ControlAltBackspaceTypesNothing", {Down(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, CTRL | ALT)}, {KD(8)}},
    {"AltLetterIsSystemKeyAndTypesNothing", {Down(SDLK_x, SDL_SCANCODE_X, ALT), Text("x")}, {SKD('X')}},
    {"AltEscapeTypesNothing", {Down(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, ALT)}, {SKD(27)}},
    {"ControlAltIsAltGrAndTypes", {Down(SDLK_e, SDL_SCANCODE_E, CTRL | KMOD_RALT), Text("\xE2\x82\xAC")},
     {KD('E'), CH(0x80)}},
    {"TextIsWindows1252", {Text("\xC3\xA9"), Text("\xE2\x82\xAC"), Text("\xC4\x85"), Text("ab")},
     {CH(0xE9), CH(0x80), CH('?'), CH('a'), CH('b')}},
    {"Punctuation", {Down(SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON), Down(SDLK_SLASH, SDL_SCANCODE_SLASH)},
     {KD(0xBA), KD(0xBF)}},
    {"AnyOtherKeyStillArrives", {Down(SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY)}, {KD(VK_UNKNOWN)}},
};

// An empty fixture is enough: it only carries the KeyCase, and each case runs as a test of its
// own.
class KeyTranslationTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTranslationTest, MakesTheWindowsMessages)
{
    SdlEventTranslator translator;
    std::deque<PlatformMessage> out;
    // One event may append no message, one or several: "x" after Alt+X gives none, the text "ab"
    // gives two.
    for (const SDL_Event& e : GetParam().events) {
        translator.Translate(e, nullptr, &out);
    }
    std::vector<Msg> got;
    for (const PlatformMessage& m : out) {
        got.push_back({m.message, m.wParam});
    }
    // Comparing whole lists catches a surplus or misplaced character as well as a missing one.
    EXPECT_EQ(got, GetParam().expected);
}

// Names each test after its case; by default googletest would number them.
INSTANTIATE_TEST_SUITE_P(Cases, KeyTranslationTest, ::testing::ValuesIn(keyCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

TEST(KeyContextCode, IsSetOnlyWhileAltIsDown)
{
    SdlEventTranslator translator;
    std::deque<PlatformMessage> out;
    // F4 types no character, so three events give exactly three messages. The release still has
    // Alt in its modifiers and so stays a system key; the last press has none and must be a plain
    // key with the bit clear.
    translator.Translate(Down(SDLK_F4, SDL_SCANCODE_F4, ALT), nullptr, &out);
    translator.Translate(Up(SDLK_F4, SDL_SCANCODE_F4, ALT), nullptr, &out);
    translator.Translate(Down(SDLK_F4, SDL_SCANCODE_F4), nullptr, &out);
    // Stops on a wrong count, since the checks below index up to out[2].
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].message, WM_SYSKEYDOWN);
    EXPECT_NE(out[0].lParam & KeyAltDown, 0);
    EXPECT_EQ(out[1].message, WM_SYSKEYUP);
    EXPECT_NE(out[1].lParam & KeyAltDown, 0);
    EXPECT_EQ(out[2].message, WM_KEYDOWN);
    EXPECT_EQ(out[2].lParam & KeyAltDown, 0);
}

}  // namespace

namespace {

// SDL's repeat flag marks a key down, and the characters it types, as an
// auto-repeat; a fresh press and a release after the repeats do not carry it.
TEST(KeyRepeat, IsMarkedFromSdlsOwnFlag)
{
    SdlEventTranslator translator;
    std::deque<PlatformMessage> out;
    SDL_Event repeat = Down(SDLK_SPACE, SDL_SCANCODE_SPACE);
    repeat.key.repeat = 1;
    // The flag of the second Space press must reach the text after it, and the fresh Return press
    // must end it. Return types its own character, so seven events give eight messages; the last
    // text follows the release of Space and is no repeat.
    for (const SDL_Event& e : {Down(SDLK_SPACE, SDL_SCANCODE_SPACE), Text(" "), repeat, Text(" "),
                               Down(SDLK_RETURN, SDL_SCANCODE_RETURN), Up(SDLK_SPACE, SDL_SCANCODE_SPACE),
                               Text("a")})
        translator.Translate(e, nullptr, &out);
    std::vector<std::pair<unsigned, bool>> got;
    // A WM_KEYUP counts as false whatever IsKeyRepeat says of its lParam, since in Windows the
    // previous-state bit of a key-up is always 1.
    for (const PlatformMessage& m : out)
        got.emplace_back(m.message, IsKeyRepeat(m.lParam) && m.message != WM_KEYUP);
    EXPECT_EQ(got, (std::vector<std::pair<unsigned, bool>>{{WM_KEYDOWN, false},
                                                           {WM_CHAR, false},
                                                           {WM_KEYDOWN, true},
                                                           {WM_CHAR, true},
                                                           {WM_KEYDOWN, false},
                                                           {WM_CHAR, false},
                                                           {WM_KEYUP, false},
                                                           {WM_CHAR, false}}));
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
