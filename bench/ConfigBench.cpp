/*
 * Times the parsing, reading and writing of one large level's configuration text. The benchmarks
 * share a single text, which OConfig turns into entries under dotted keys and back into text. Work
 * that a benchmark does not mean to measure, such as the parse before a write, is done ahead of
 * its loop.
 */
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/LevelText.h"
#include "engine/config/OConfig.h"

namespace {

const std::string& LevelText()
{
    // A function static, so the text is built on the first call, which each benchmark makes before
    // its loop starts.
    static const std::string text = LargeLevelText();
    return text;
}

void BM_ParseLargeLevel(benchmark::State& state)
{
    const std::string& text = LevelText();
    OConfig config;
    for (auto _ : state) {
        config.LoadFromText(text.c_str());
        benchmark::DoNotOptimize(config.entries.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["text_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseLargeLevel)->Unit(benchmark::kMicrosecond);

// Parsing plus what loading a level reads out of the tree.
void BM_ParseAndReadLargeLevel(benchmark::State& state)
{
    const std::string& text = LevelText();
    OConfig config;
    for (auto _ : state) {
        config.LoadFromText(text.c_str());
        std::vector<int> map = config.GetIntList("level.map", ',');
        int width = config.GetInt("level.width", 0);
        int sum = 0;
        // The cell keys found under aggressiveness serve for intellect too; a cell without an
        // intellect entry adds 0.
        for (const std::string& cell : config.ChildKeys("aggressiveness")) {
            sum += config.GetInt(("aggressiveness." + cell).c_str(), 0);
            sum += config.GetInt(("intellect." + cell).c_str(), 0);
        }
        benchmark::DoNotOptimize(map.data());
        benchmark::DoNotOptimize(width + sum);
    }
}
BENCHMARK(BM_ParseAndReadLargeLevel)->Unit(benchmark::kMicrosecond);

void BM_WriteLargeLevel(benchmark::State& state)
{
    OConfig config;
    config.LoadFromText(LevelText().c_str());
    for (auto _ : state) {
        std::string text = config.SaveToText();
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_WriteLargeLevel)->Unit(benchmark::kMicrosecond);

// The editor's save: the map through the setter, then the text.
void BM_SetAndWriteLargeLevel(benchmark::State& state)
{
    OConfig source;
    source.LoadFromText(LevelText().c_str());
    std::vector<int> map = source.GetIntList("level.map", ',');
    for (auto _ : state) {
        // A fresh copy each time gives the setter the tree as it was parsed; the copy is part of
        // the measured time.
        OConfig config = source;
        config.SetIntList("level.map", map.data(), static_cast<int>(map.size()), ',');
        std::string text = config.SaveToText();
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_SetAndWriteLargeLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
