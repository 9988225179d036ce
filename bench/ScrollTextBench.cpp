/*
 * Times the two costs of a scrolling text view separately: setting a long marked-up text, and
 * rendering it at a changing offset. Both benchmarks take the same forty paragraphs, and their
 * argument, 0 or 1, adds the shadow tag to each paragraph.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "frontend/AScrollText.h"
#include "frontend/TextAlignMode.h"

namespace {

// Forty help-page paragraphs: a centred heading and a justified body.
std::string Paragraphs(bool shadow)
{
    std::string text;
    for (int i = 0; i < 40; ++i) {
        if (shadow)
            text += "<sh> ";
        text += "<center> <font_size_20> <b> Heading </b> </font_size> <br> <justify> "
                "Guide the hero through the maze, room by room, eat the goodies and "
                "pick up the keys, the armour and the weapons that help you <br> ";
    }
    return text;
}

void BM_ScrollTextLayout(benchmark::State& state)
{
    AScrollText view(nullptr, 0, 0, 560, 420, "", TextAlignMode::Justify, false, 0x808080);
    const std::string text = Paragraphs(state.range(0) != 0);
    for (auto _ : state)
        view.SetText(text, TextAlignMode::Justify, false);
}
BENCHMARK(BM_ScrollTextLayout)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One scroll step of a 560 x 420 view, as the help page redraws it.
void BM_ScrollTextRender(benchmark::State& state)
{
    AScrollText view(nullptr, 0, 0, 560, 420, "", TextAlignMode::Justify, false, 0x808080);
    // The text is set before the loop, so only Render is timed.
    view.SetText(Paragraphs(state.range(0) != 0), TextAlignMode::Justify, false);
    int start = 0;
    for (auto _ : state) {
        view.Render(start, true);
        // Steps of 7 wrap below 2000: 1995 is followed by 2. As 7 and 2000 share no factor, a long
        // run visits every offset before repeating.
        start = (start + 7) % 2000;
    }
}
BENCHMARK(BM_ScrollTextRender)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
