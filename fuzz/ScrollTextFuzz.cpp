// fuzz_scroll_text: the mark-up text view's layout and rendering on
// arbitrary text, as a replaced help file gives it. The first byte picks
// the alignment mode (low 3 bits, modulo 6), the shadow flag (bit 3) and
// whether the text is laid out a second time after the first (bit 4); the
// second and third bytes give the box size; the rest is the text. Three
// pictures are defined beforehand ("a" small, "T" tall, "W" wider than any
// box), so that references find something; file definitions name files that
// mostly do not exist and get the stand-in.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/datafile/EncryptedFile.h"
#include "engine/datafile/FileKeys.h"
#include "engine/image/OBitmap.h"
#include "engine/image/OTextStyle.h"
#include "frontend/AScrollText.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/SeedWriter.h"

namespace {

struct Pictures {
    OBitmap small;
    OBitmap tall;
    OBitmap wide;
    Pictures()
    {
        small.Create(4, 4, 0x00FF00, nullptr);
        tall.Create(8, 90, 0x0000FF, nullptr);
        wide.Create(600, 12, 0xFFFF00, nullptr);
    }
};

void CheckLines(const AScrollText& view)
{
    int64_t total = 0;
    for (const AScrollString* line : view.lines) {
        FUZZ_CHECK(line != nullptr);
        FUZZ_CHECK(!line->words.empty());
        for (const AScrollWord* word : line->words) {
            FUZZ_CHECK(word->width >= 0);
            if (word->isPicture)
                FUZZ_CHECK(view.pictures.count(word->text) == 1);
        }
        total += int64_t{line->height} + view.lineSpacing;
    }
    FUZZ_CHECK(view.TotalHeight() == total);
    const int count = static_cast<int>(view.lines.size());
    for (int first : {0, 1, count / 2, count - 1, count}) {
        const int fit = view.LinesThatFit(first);
        FUZZ_CHECK(fit >= 0 && fit <= std::max(0, count - 1 - first));
    }
}

std::string Input(uint8_t flags, uint8_t width, uint8_t height, const std::string& text)
{
    return std::string{static_cast<char>(flags), static_cast<char>(width), static_cast<char>(height)} + text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Pictures pictures;
    if (size < 3)
        return 0;
    const auto mode = static_cast<TextAlignMode>((data[0] & 7) % 6);
    const bool shadow = (data[0] & 8) != 0;
    const bool twice = (data[0] & 16) != 0;
    const int width = data[1] * 2;
    const int height = data[2];
    const std::string text(reinterpret_cast<const char*>(data) + 3, size - 3);

    OTextStyle style;
    style.pointSize = 12;
    AScrollText view(&style, 0, 0, width, height, "", mode, shadow, 0x808080);
    view.AddPicture("a", &pictures.small);
    view.AddPicture("T", &pictures.tall);
    view.AddPicture("W", &pictures.wide);

    view.SetText(text, mode, false);
    FUZZ_CHECK(view.fullText == text);
    CheckLines(view);
    view.Render(0, false);
    FUZZ_CHECK(view.drawnVisible == 0);
    view.Render(view.TotalHeight() / 2, true);
    view.Render(static_cast<int>(view.lines.size()) / 2, false);

    if (twice) {
        const size_t before = view.lines.size();
        view.SetText(text, mode, true);
        FUZZ_CHECK(view.fullText == text + text);
        FUZZ_CHECK(view.lines.size() >= before);
        CheckLines(view);
        view.Render(view.TotalHeight() - height, true);
    }
    FUZZ_CHECK(view.style.pointSize == 12);
    view.ClearAll();
    FUZZ_CHECK(view.pictures.empty() && view.lines.empty());
    return 0;
}

void WriteSeeds(SeedWriter& seeds)
{
    // The shapes of the layout and rendering tests.
    const char* const texts[] = {
        "one<b>two</b>three",
        "a<br><BR>b\n\nc <tab> d \te",
        "<font_size_30> a <font_size_20> b </font_size> c <font_size_0> d <font_size_x> e",
        "<b><i><u><sh> a </sh></i> <normal> b <inverse> c",
        "<center>aa bbb c dddd ee fff gggg h <right>iii jj kkkkk ll m nnn <justify>oo pppp q rr",
        "<left_clip>aa bbb c dddd ee fff gggg h iii jj kkkkk ll m nnn oo pppp q rr\n<right_clip>ss tt",
        "<pic_up_a> text beside <pic_down_T> and <pic_center_W> then <pic_up_a> more words <pic_up_nothing>",
        "iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii <pic_up_a> i i i i i i i i i i i i i i i i i i i i i i i",
        "<add_clip_p_none.clp> <ADD_JPEG_q_x.jpg> <add_jpeg_r_my_file.jpg> <pic_up_p> <pic_center_r>",
        "<pic_up_ <pic_up_> <add_clip__f> <add_clip_p_ <add_clip_p> <font_size_ <<br> <<<>>> <> < >",
        "<font_size_99999999999> W <font_size_-7> x <font_size_2> tiny",
    };
    const uint8_t shapes[][3] = {{0, 100, 120}, {1, 60, 40}, {2 | 8, 30, 200}, {3 | 16, 5, 30}, {4 | 8 | 16, 0, 0}, {5, 255, 255}};
    for (const char* text : texts)
        for (const auto& s : shapes)
            seeds.Add(Input(s[0], s[1], s[2], text));

    // The data set's help text.
    for (const std::string& file : seeds.DataFiles()) {
        std::string text;
        if (ReadEncryptedFile(file.c_str(), text, helpFileKey))
            seeds.Add(Input(1, 150, 200, text));
    }
}
