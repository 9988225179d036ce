/*
 * Lays out marked-up text in an AScrollText view and checks the lines, words, gaps, sizes and
 * pictures that result. A test makes a view, gives it pictures first where it needs them, since a
 * reference finds just the names defined before it, then calls SetText and reads the view's
 * members. Expected widths and heights are measured with Extent under the same style, so they hold
 * for whatever font is installed. The last tests also call Render, to show that extreme layouts
 * can be drawn to the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "frontend/AScrollText.h"
#include "tests/frontend/ScrollTextFixture.h"
#include "tests/support/PixelAccess.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

using Lines = std::vector<std::vector<std::string>>;
using Layout = ScrollTextTest;

// A text without words adds no line, yet a call without append still clears the old ones: "old"
// followed by " " leaves no lines, or {"old"} when appending.
TEST_F(Layout, EmptyAndBlankTextsAddNoLines)
{
    for (const char* text : {"", " "}) {
        for (bool append : {false, true}) {
            auto view = View(200, 100);
            view->SetText("old", TextAlignMode::Left, false);
            view->SetText(text, TextAlignMode::Left, append);
            EXPECT_EQ(Words(*view), append ? Lines{{"old"}} : Lines{}) << '"' << text << '"' << append;
            // The raw text is kept even when it yields no words: appending " " to "old" gives "old
            // " while the lines stay as they were.
            EXPECT_EQ(view->fullText, append ? "old" + std::string(text) : std::string(text));
        }
    }
}

// Appended text starts a paragraph of its own, so "two" becomes a second line with the mode of its
// own call, while fullText joins the strings with nothing between them.
TEST_F(Layout, AppendKeepsTheOldLinesAndTheTextsInOrder)
{
    auto view = View(200, 100);
    view->SetText("one", TextAlignMode::Left, false);
    view->SetText("two", TextAlignMode::Center, true);
    EXPECT_EQ(Words(*view), (Lines{{"one"}, {"two"}}));
    EXPECT_EQ(view->lines[1]->mode, TextAlignMode::Center);
    EXPECT_EQ(view->fullText, "onetwo");
    view->SetText("three", TextAlignMode::Left, false);
    EXPECT_EQ(Words(*view), (Lines{{"three"}}));
    EXPECT_EQ(view->fullText, "three");
}

// A tag ends the word before it, so "one<b>two</b>three" gives three words, spaced as if blanks
// stood between them.
TEST_F(Layout, TagsWithoutSpacesStillSeparateWords)
{
    const OTextStyle plain = Plain();
    auto view = View(400, 100, plain);
    view->SetText("one<b>two</b>three", TextAlignMode::Justify, false);
    ASSERT_EQ(Words(*view), (Lines{{"one", "two", "three"}}));
    const AScrollString& line = *view->lines[0];
    OTextStyle bold = plain;
    bold.bits = TextStyleBits::Bold;
    const int space = Extent(plain, " ").w;
    EXPECT_EQ(line.words[0]->style.bits, 0);
    EXPECT_EQ(line.words[1]->style.bits, TextStyleBits::Bold);
    EXPECT_EQ(line.words[1]->shadowStyle.bits, TextStyleBits::Bold);
    EXPECT_EQ(line.words[2]->style.bits, 0);
    EXPECT_EQ(line.words[1]->width, Extent(bold, "two").w);
    // The single line is also the last of its paragraph, which Justify does not stretch, so the
    // gap stays one space.
    EXPECT_EQ(line.gap, space) << "one space apart";
    // The natural width counts a space after each word, the last one too: three words bring three
    // spaces, not two. Right and centre alignment inherit this extra space.
    EXPECT_EQ(line.naturalWidth,
        Extent(plain, "one").w + Extent(bold, "two").w + Extent(plain, "three").w + 3 * space);
}

// Two newlines in a row make one break, but two <br> tags make two, with a line between them that
// holds one empty word.
TEST_F(Layout, LineBreaks)
{
    const struct {
        const char* text;
        Lines lines;
    } cases[] = {
        {"a<br>b", {{"a"}, {"b"}}},
        {"a<BR>b", {{"a"}, {"b"}}},
        {"a<bR>b", {{"a"}, {"b"}}},
        {"a\n\nb", {{"a"}, {"b"}}},
        {"a<br><br>b", {{"a"}, {""}, {"b"}}},
        {"<<br>", {{"", "<<br>"}}},  // the character after '<' is not looked at
    };
    for (const auto& c : cases) {
        auto view = View(200, 100);
        view->SetText(c.text, TextAlignMode::Left, false);
        EXPECT_EQ(Words(*view), c.lines) << c.text;
    }

    auto view = View(200, 100);
    view->SetText("a<br><br>b", TextAlignMode::Left, false);
    const Size empty = Extent(Plain(), "");
    // The blank line still has to take up room. If the font measures "" with no height, the height
    // of "W" stands in for it.
    EXPECT_EQ(view->lines[1]->height, empty.h > 0 ? empty.h : Extent(Plain(), "W").h);
}

// Both spellings become one "\t" word. In "a \tb" no blank follows the tab character, and it still
// separates itself from "b".
TEST_F(Layout, TabWordIsFiveSpacesWide)
{
    for (const char* text : {"a <tab> b", "a \tb"}) {
        auto view = View(300, 100);
        view->SetText(text, TextAlignMode::Left, false);
        ASSERT_EQ(Words(*view), (Lines{{"a", "\t", "b"}})) << text;
        EXPECT_EQ(view->lines[0]->words[1]->width, 5 * Extent(Plain(), " ").w) << text;
    }
}

// The stand-in picture of a clip or JPEG file that cannot be read.
void ExpectRedStandIn(const AScrollText& view, const std::string& name)
{
    // An ASSERT leaves just this helper, not the test that called it. It stops here on a missing
    // name, before the iterator is dereferenced.
    auto found = view.pictures.find(name);
    ASSERT_NE(found, view.pictures.end()) << name;
    const OBitmap& image = *found->second;
    ASSERT_EQ(image.data->width, 10);
    ASSERT_EQ(image.data->height, 10);
    EXPECT_EQ(PixelAt(image, 0, 0), 0xFF0000);
    EXPECT_EQ(PixelAt(image, 9, 9), 0xFF0000);
}

// Words shows a picture as its name in brackets and a failed reference as NO_SUCH_PICTURE. A
// definition adds no word; the leading "" is there because the paragraph begins with a tag.
TEST_F(Layout, PictureDefinitions)
{
    const struct {
        const char* text;
        Lines lines;
        // Each case defines at most one name, so the order of the names in the view does not
        // matter.
        std::vector<std::string> names;
    } cases[] = {
        // the JPEG prefix counts only in small letters, the clip prefix in any case
        {"<ADD_JPEG_p_none.jpg> <pic_up_p>", {{"", "<ADD_JPEG_p_none.jpg>", "NO_SUCH_PICTURE"}}, {}},
        {"<add_jpeg_p_none.jpg> <pic_up_p>", {{"", "[p]"}}, {"p"}},
        {"<ADD_CLIP_p_none.clp> <pic_up_p>", {{"", "[p]"}}, {"p"}},
        // the name ends at the first '_', so the file is "my_file.clp"
        {"<add_clip_pic_my_file.clp> <pic_down_pic>", {{"", "[pic]"}}, {"pic"}},
        // names are case-sensitive
        {"<add_clip_Pic_none> <pic_center_pic> <pic_center_Pic>", {{"", "NO_SUCH_PICTURE", "[Pic]"}}, {"Pic"}},
        // before its definition a reference finds nothing
        {"<pic_up_p> <add_clip_p_none> <pic_up_p>", {{"", "NO_SUCH_PICTURE", "[p]"}}, {"p"}},
        // no '_' after the prefix: nothing
        {"<add_clip_p> <pic_up_p>", {{"", "NO_SUCH_PICTURE"}}, {}},
    };
    for (const auto& c : cases) {
        auto view = View(400, 100);
        view->SetText(c.text, TextAlignMode::Left, false);
        EXPECT_EQ(Words(*view), c.lines) << c.text;
        std::vector<std::string> names;
        for (const auto& entry : view->pictures)
            names.push_back(entry.first);
        EXPECT_EQ(names, c.names) << c.text;
        for (const std::string& name : c.names)
            ExpectRedStandIn(*view, name);
        // One bitmap is owned for each name that a tag defined, and none for a tag that defined
        // nothing.
        EXPECT_EQ(view->ownedBitmaps.size(), c.names.size()) << c.text;
    }
}

// A SetText without append drops the lines but keeps the pictures. Defining "p" a second time
// changes nothing, so one owned bitmap remains after both calls.
TEST_F(Layout, DefinitionsServeLaterCallsAndAreNotRepeated)
{
    auto view = View(400, 100);
    view->SetText("<add_clip_p_none>", TextAlignMode::Left, false);
    view->SetText("<add_clip_p_other> <pic_up_p>", TextAlignMode::Left, false);
    EXPECT_EQ(Words(*view), (Lines{{"", "[p]"}}));
    EXPECT_EQ(view->ownedBitmaps.size(), 1u);

    // The same bitmap is offered first under a taken name, where it is refused, and then under the
    // free name "q".
    OBitmap* own = Picture(4, 4, 0x00FF00);
    view->AddPicture("p", own);
    EXPECT_NE(view->pictures["p"], own) << "a defined name keeps its image";
    view->AddPicture("q", own);
    // ClearAll removes lines, names and owned bitmaps together, so the reference after it no
    // longer finds "p".
    view->ClearAll();
    EXPECT_TRUE(view->pictures.empty());
    EXPECT_TRUE(view->ownedBitmaps.empty());
    EXPECT_TRUE(view->lines.empty());
    view->SetText("<pic_up_p>", TextAlignMode::Left, false);
    EXPECT_EQ(Words(*view), (Lines{{"", "NO_SUCH_PICTURE"}}));
}

// The word inside the tag picks the alignment of the whole line, in small or capital letters. The
// 4-pixel picture is lower than the text, which sets alignPictures to 1: the alignment then moves
// the picture rather than the words.
TEST_F(Layout, ReferenceSetsTheLineAlignment)
{
    const struct {
        const char* tag;
        PictureAlign valign;
    } cases[] = {
        {"<pic_up_p>", PictureAlign::Up},
        {"<PIC_DOWN_p>", PictureAlign::Down},
        {"<pic_Center_p>", PictureAlign::Center},
    };
    for (const auto& c : cases) {
        auto view = View(400, 100);
        view->AddPicture("p", Picture(4, 4, 0x00FF00));
        view->SetText(std::string("a ") + c.tag + " b", TextAlignMode::Left, false);
        ASSERT_EQ(Words(*view), (Lines{{"a", "[p]", "b"}})) << c.tag;
        EXPECT_EQ(view->lines[0]->valign, c.valign) << c.tag;
        EXPECT_EQ(view->lines[0]->alignPictures, 1) << "a picture lower than the text";
        EXPECT_EQ(view->lines[0]->words[1]->width, 4);
    }
    auto view = View(400, 100);
    view->SetText("a b", TextAlignMode::Left, false);
    EXPECT_EQ(view->lines[0]->valign, PictureAlign::Center) << "every paragraph starts centred";
}

// Drawn width of a line: its words and the gaps between them.
int DrawnWidth(const AScrollString& line)
{
    // There is no gap after the last word, unlike in naturalWidth. Widths 10, 20 and 30 with a gap
    // of 5 give 60 + 2 * 5 = 70.
    int width = 0;
    for (size_t i = 0; i < line.words.size(); ++i)
        width += line.words[i]->width + (i + 1 < line.words.size() ? line.gap : 0);
    return width;
}

// Left stretches its gaps just as Justify does; Center and Right keep single spaces and move the
// line as a whole.
TEST_F(Layout, WrappedGapsByMode)
{
    const std::string text = "aa bbb c dddd ee fff gggg h iii jj kkkkk ll m nnn oo pppp q rr";
    const int box = 120;
    const int space = Extent(Plain(), " ").w;
    for (TextAlignMode mode : {TextAlignMode::Left, TextAlignMode::Justify, TextAlignMode::Center,
             TextAlignMode::Right}) {
        auto view = View(box, 300);
        view->SetText(text, mode, false);
        // More than two lines are needed so that at least two lines are not the last one and can
        // show stretched gaps.
        ASSERT_GT(view->lines.size(), 2u) << static_cast<int>(mode);
        for (size_t i = 0; i < view->lines.size(); ++i) {
            const AScrollString& line = *view->lines[i];
            const bool last = i + 1 == view->lines.size();
            const bool stretched = !last && (mode == TextAlignMode::Left || mode == TextAlignMode::Justify);
            const int n = static_cast<int>(line.words.size());
            EXPECT_EQ(line.mode, mode);
            // n words have n - 1 gaps, and dividing whole pixels among them leaves at most n - 2
            // over. Five words with 23 pixels to share get 23 / 4 = 5 for each of the four gaps,
            // and 3 pixels stay unused.
            if (stretched) {
                // The gaps take up the box less one space, but for what the
                // division leaves.
                EXPECT_NEAR(DrawnWidth(line), box - space, std::max(0, n - 2)) << "line " << i;
            } else {
                EXPECT_EQ(line.gap, space) << "line " << i << " mode " << static_cast<int>(mode);
                // The space counted after the last word may hang over the edge, so it is taken off
                // before comparing with the box.
                EXPECT_LE(line.naturalWidth - space, box) << "shifted, the line stays in the box";
            }
        }
    }
}

// The clip modes do not wrap: all 18 words stay on one line wider than the box of 60. A newline in
// the text still starts a second line.
TEST_F(Layout, ClipModesKeepAParagraphOnOneLine)
{
    const std::string text = "aa bbb c dddd ee fff gggg h iii jj kkkkk ll m nnn oo pppp q rr";
    for (TextAlignMode mode : {TextAlignMode::LeftClip, TextAlignMode::RightClip}) {
        auto view = View(60, 300);
        view->SetText(text + "\nsecond", mode, false);
        ASSERT_EQ(view->lines.size(), 2u);
        EXPECT_EQ(view->lines[0]->words.size(), 18u);
        EXPECT_GT(view->lines[0]->naturalWidth, 60);
        EXPECT_EQ(view->lines[0]->gap, Extent(Plain(), " ").w);
    }
    auto view = View(60, 300);
    // The words are laid out while <left_clip> holds, so nothing wraps. The <justify> at the end
    // comes before the line is finished and so becomes the mode stored with it, in place of the
    // Left passed in.
    view->SetText("<left_clip>" + text + " <justify>", TextAlignMode::Left, false);
    EXPECT_EQ(view->lines.size(), 1u) << "a line's mode is the one when it is finished";
    EXPECT_EQ(view->lines[0]->mode, TextAlignMode::Justify);
}

TEST_F(Layout, LeadingPictureIndentsTheFollowingLines)
{
    const OTextStyle plain = Plain();
    const int space = Extent(plain, " ").w;
    // Line 1: the empty word and the picture; line 2: a filler that leaves
    // no room for the picture, which then begins line 3.
    const int box = 100;
    // If a space is 4 wide, the filler is wider than 86, so filler, space and the 10-pixel picture
    // need more than the 100 there is. The filler can therefore share a line with neither picture,
    // but still fits alone.
    const std::string filler = WordWiderThan(plain, box - space - 10);
    ASSERT_LE(Extent(plain, filler).w, box);
    auto view = View(box, 300);
    view->AddPicture("p", Picture(10, 10, 0xFF0000));
    view->SetText("<pic_up_p>" + filler + " <pic_up_p> i i i i i i i i i i i i i i i i i i i i i i i i i i i i i i i",
        TextAlignMode::Left, false);
    ASSERT_GE(view->lines.size(), 3u);
    const Lines words = Words(*view);
    EXPECT_EQ(words[0], (std::vector<std::string>{"", "[p]"})) << "a paragraph begins with the empty word";
    // The empty word comes before this picture, so the picture does not lead its line and the
    // filler below it is not indented.
    EXPECT_EQ(view->lines[0]->indent, 0);
    EXPECT_EQ(words[1], (std::vector<std::string>{filler}));
    EXPECT_EQ(view->lines[1]->indent, 0);
    EXPECT_EQ(words[2][0], "[p]");
    EXPECT_EQ(view->lines[2]->indent, 0);
    EXPECT_EQ(view->lines[2]->height, Extent(plain, "W").h) << "a leading picture does not raise its line";
    // The picture is 10 wide, so the lines after the one it leads start at 10 + 5 = 15.
    for (size_t i = 3; i < view->lines.size(); ++i)
        EXPECT_EQ(view->lines[i]->indent, 15) << "the picture's width plus 5, line " << i;
}

// An over-wide word right after a line that a picture began is laid out
// before a new line is begun: it keeps that line's "picture first" and so
// starts at the left edge; the lines after it start beside the picture.
TEST_F(Layout, OverWideWordAfterALeadingPictureLineStartsAtTheEdge)
{
    const OTextStyle plain = Plain();
    const int space = Extent(plain, " ").w;
    const int box = 100;
    const std::string filler = WordWiderThan(plain, box - space - 10);
    // Wider than the whole box, so it gets a line to itself whatever the indent.
    const std::string huge = WordWiderThan(plain, box);
    auto view = View(box, 300);
    view->AddPicture("p", Picture(10, 10, 0xFF0000));
    view->SetText("<pic_up_p>" + filler + " <pic_up_p> i " + huge + " i", TextAlignMode::Left, false);
    const Lines expected = {{"", "[p]"}, {filler}, {"[p]", "i"}, {huge}, {"i"}};
    ASSERT_EQ(Words(*view), expected);
    const int indents[] = {0, 0, 0, 0, 15};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(view->lines[i]->indent, indents[i]) << "line " << i;
    // The line of an over-wide word counts no space after it, so its natural width is just that of
    // the word.
    EXPECT_EQ(view->lines[3]->naturalWidth, Extent(plain, huge).w);
}

// Sizes are not stacked. After 30 and then 20, </font_size> goes back to the 12 the call started
// with, not to 30; "0" and "x" both read as 0 and change nothing.
TEST_F(Layout, FontSizeEndReturnsToTheCallsStartingSize)
{
    auto view = View(400, 100, Plain(12));
    view->SetText("<font_size_30> a <font_size_20> b </font_size> c <font_size_0> d <font_size_x> e", TextAlignMode::Left,
        false);
    ASSERT_EQ(Words(*view), (Lines{{"", "a", "b", "c", "d", "e"}}));
    const int sizes[] = {12, 30, 20, 12, 12, 12};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(view->lines[0]->words[i]->style.pointSize, sizes[i]) << i;
        EXPECT_EQ(view->lines[0]->words[i]->shadowStyle.pointSize, sizes[i]) << i;
    }
    // The largest word decides the height of the line, here "a" at 30 points.
    EXPECT_EQ(view->lines[0]->height, Extent(Plain(30), "a").h);
}

// SetText puts back the view's text style when it ends, but leaves shadowStyle and the shadow flag
// as the tags set them. "b" in the second call is therefore plain text with a bold, italic shadow.
TEST_F(Layout, StyleIsRestoredButTheShadowStyleAndFlagCarryOver)
{
    auto view = View(400, 100, Plain());
    view->SetText("<b><i><sh> a", TextAlignMode::Left, false);
    EXPECT_EQ(view->style.bits, 0);
    view->SetText("b", TextAlignMode::Left, false);
    const AScrollWord& b = *view->lines[0]->words[0];
    EXPECT_EQ(b.style.bits, 0);
    EXPECT_EQ(b.shadowStyle.bits, TextStyleBits::Bold | TextStyleBits::Italic);
    EXPECT_EQ(b.shadow, 1);

    // The text starts with a tag, so word 0 is the empty one and x, y and z are words 1 to 3.
    // <normal> clears the bits left in the shadow style as well.
    view->SetText("<u> x <normal> y <inverse> z", TextAlignMode::Left, false);
    const auto& w = view->lines[0]->words;
    ASSERT_EQ(w.size(), 4u);
    EXPECT_EQ(w[1]->style.bits, TextStyleBits::Underline);
    EXPECT_EQ(w[2]->style.bits, 0);
    EXPECT_EQ(w[2]->shadowStyle.bits, 0);
    EXPECT_EQ(w[3]->style.textColour, 0xFFFFFF);
    EXPECT_EQ(w[3]->style.backgroundColour, 0x000000);
    EXPECT_EQ(w[3]->shadow, 0) << "<inverse> ends the shadow";
    EXPECT_EQ(view->style.textColour, 0x000000);
}

TEST_F(Layout, DefaultStyleIsBoldSixteenPoint)
{
    // Built directly, without a style of its own, so that the built-in defaults apply. The numbers
    // are x, y, width and height.
    AScrollText view(nullptr, 3, 4, 50, 20, "", TextAlignMode::Left, true, 0x112233);
    EXPECT_EQ(view.style.bits, TextStyleBits::Bold);
    EXPECT_EQ(view.style.pointSize, 16);
    EXPECT_EQ(view.style.textColour, 0x004129);
    EXPECT_EQ(view.style.backgroundColour, 0xFFFFFF);
    EXPECT_EQ(view.shadowStyle.textColour, 0x112233);
    EXPECT_EQ(view.shadow, 1);
    EXPECT_EQ(view.width, 50);
    EXPECT_EQ(view.x, 3.0);
    EXPECT_EQ(view.stopped, 1);
    ASSERT_EQ(view.frames.size(), 1u);
    EXPECT_EQ(view.frames[0], view.canvas);
    EXPECT_EQ(view.canvas->colourKey, 0xFFFFFF);
}

// Sound choices where the rules alone would loop or cut past a word's end.

TEST_F(Layout, EveryWordLandsOnALineThatHoldsOne)
{
    const OTextStyle plain = Plain();
    const int space = Extent(plain, " ").w;
    const std::string wide = WordWiderThan(plain, 45);
    // Beside the picture there is room for this width + 5 - 15, which is 10 pixels less than the
    // word needs, although the word fits an empty line.
    const int wideBox = Extent(plain, wide).w + 5;  // wider than the room beside a 10-pixel picture
    const std::string filler = WordWiderThan(plain, wideBox - space - 10);
    const struct {
        int box;
        std::string text;
        std::vector<std::string> words;
    } cases[] = {
        // a leading picture wider than the box less 5
        {12, "<pic_up_p> a b", {"", "[p]", "a", "b"}},
        // beside a leading picture a word wider than the room left
        {wideBox, "<pic_up_p>" + filler + " <pic_up_p> " + wide + " " + wide, {"", "[p]", filler, "[p]", wide, wide}},
        // pictures as wide as the box and wider
        {10, "a <pic_up_p> b <pic_up_big>", {"a", "[p]", "b", "[big]"}},
        {0, "a <tab> <pic_up_p> b", {"a", "\t", "[p]", "b"}},
        {1, "<pic_up_big> <pic_up_big>", {"", "[big]", "[big]"}},
    };
    for (const auto& c : cases) {
        auto view = View(c.box, 100);
        view->AddPicture("p", Picture(10, 10, 0xFF0000));
        view->AddPicture("big", Picture(40, 10, 0x00FF00));
        view->SetText(c.text, TextAlignMode::Justify, false);
        // Flat leaves out where the lines break. What counts is that no word is lost, repeated or
        // moved.
        EXPECT_EQ(Flat(*view), c.words) << c.text;
        // A line without words would also stop Render, and hide what comes after it.
        for (const AScrollString* line : view->lines)
            EXPECT_FALSE(line->words.empty()) << c.text;
        view->Render(0, false);
    }
}

// Unfinished tags at the end of the text, where the name or file part is missing. Even a text
// whose tags show nothing leaves the one empty word.
TEST_F(Layout, ShortPictureTags)
{
    const struct {
        const char* text;
        std::vector<std::string> words;
        size_t pictures;
    } cases[] = {
        // too short to hold a closing character: shown as written
        {"<pic_up_", {"", "<pic_up_"}, 0},
        {"<PIC_DOWN_", {"", "<PIC_DOWN_"}, 0},
        {"<pic_center_", {"", "<pic_center_"}, 0},
        {"<add_clip_p_", {"", "<add_clip_p_"}, 0},
        // a name already defined is not looked at further: the tag is dropped
        {"<add_clip_p_none> <add_clip_p_", {""}, 1},
        {"<add_jpeg_p_", {"", "<add_jpeg_p_"}, 0},
        // an empty name shows or defines nothing
        {"<pic_up_>", {""}, 0},
        {"<pic_center_> x", {"", "x"}, 0},
        {"<add_clip__f.clp>", {""}, 0},
        {"<add_clip__>", {""}, 0},
        // only the closing character after the name: the file is ""
        {"<add_clip_p_>", {""}, 1},
        // reads as 0: no change, and no word
        {"<font_size_", {""}, 0},
        {"<font_size_>", {""}, 0},
    };
    for (const auto& c : cases) {
        auto view = View(400, 100);
        view->SetText(c.text, TextAlignMode::Left, false);
        EXPECT_EQ(Flat(*view), c.words) << c.text;
        EXPECT_EQ(view->pictures.size(), c.pictures) << c.text;
        EXPECT_EQ(view->style.pointSize, 12) << c.text;
    }
}

// Numbers too large for an int stop at its limits instead of wrapping round, and names of 5000
// characters are kept whole.
TEST_F(Layout, HugeNumbersAndLongTagsStayInBounds)
{
    auto view = View(200, 100);
    const std::string longName(5000, 'n');
    view->SetText("<font_size_99999999999999999999> a <font_size_-99999999999999999999> b "
                  "<add_clip_" + longName + "_" + longName + "> <pic_up_" + longName + "> <" + longName +
                      " <<<<<<<<< >>>>>>> <> <_> < > <pic_up_<pic_down_x>",
        TextAlignMode::Left, false);
    // Keyed by the text of the word; emplace keeps the first size when a text occurs again.
    std::map<std::string, int> sizes;
    for (const AScrollString* line : view->lines)
        for (const AScrollWord* word : line->words)
            sizes.emplace(word->text, word->style.pointSize);
    EXPECT_EQ(sizes["a"], 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so its negative cannot be
    // written directly.
    EXPECT_EQ(sizes["b"], -2147483647 - 1);
    // The second '<' ends the unfinished tag before it, which is then shown as written.
    EXPECT_EQ(sizes.count("<pic_up_"), 1u);
    EXPECT_EQ(sizes.count(longName), 1u);
    EXPECT_EQ(view->pictures.count(longName), 1u);
    view->Render(0, false);
    view->Render(7, true);
}

TEST_F(Layout, LongTagSoupLaysOutAndRenders)
{
    // Several pieces are open tags, so they join with whatever the next pick brings and form tags
    // that no single piece contains.
    const char* const pieces[] = {"<b>", "</b>", "<i>", "</I>", "<u>", "</u>", "<sh>", "</sh>", "<normal>", "<inverse>",
        "<font_size_8>", "<font_size_40>", "</font_size>", "<left>", "<right>", "<center>", "<justify>", "<left_clip>",
        "<right_clip>", "<br>", "<tab>", "\t", "\n", " ", "  ", "word", "WWWWWWWWWWWWWWWWWWWW", "<pic_up_a>",
        "<pic_down_T>", "<pic_center_W>", "<pic_up_", "<pic_up_>", "<add_clip_", "<add_clip_c_none>", "<add_jpeg_j_",
        "<add_clip__>", "<", ">", "<<", ">>", "_", "<pic_up_c>", "<pic_down_j>", "<font_size_", "\xFF", "x<y>z"};
    // A fixed seed gives the same soup in each run. Taking the remainder keeps it equal across
    // standard libraries too, which a distribution class would not.
    std::mt19937 random(12);
    std::string soup;
    while (soup.size() < 40000)
        soup += pieces[random() % (sizeof pieces / sizeof pieces[0])];
    // Widths from nothing to 300 make even the 8-pixel picture too wide for the two smallest, and
    // the 600-pixel one too wide for all four.
    for (int box : {0, 7, 64, 300}) {
        for (TextAlignMode mode : {TextAlignMode::Justify, TextAlignMode::RightClip, TextAlignMode::Center}) {
            auto view = View(box, 120);
            view->AddPicture("a", Picture(4, 4, 0x00FF00));
            view->AddPicture("T", Picture(8, 90, 0x0000FF));
            view->AddPicture("W", Picture(600, 12, 0xFFFF00));
            view->SetText(soup, mode, false);
            ASSERT_FALSE(view->lines.empty());
            for (const AScrollString* line : view->lines)
                ASSERT_FALSE(line->words.empty());
            view->Render(0, false);
            // Starts halfway down in pixels, so drawing can begin in the middle of a line.
            view->Render(view->TotalHeight() / 2, true);
            // The starting size is back although the soup is full of font size tags without their
            // end.
            EXPECT_EQ(view->style.pointSize, 12);
        }
    }
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
