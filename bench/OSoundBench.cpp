// Playing a loaded sound is on the game's tick path; loading converts once.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/OSound.h"

namespace {

// A 16-bit mono tone of the given length as a canonical WAV file.
std::string WriteToneFile(double seconds)
{
    const uint32_t rate = 22050;
    const auto frames = static_cast<uint32_t>(seconds * rate);
    std::vector<uint8_t> out;
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto text = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    text("RIFF");
    put(36 + frames * 2, 4);
    text("WAVE");
    text("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    text("data");
    put(frames * 2, 4);
    for (uint32_t i = 0; i < frames; ++i)
        put(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.125))), 2);
    const std::string path =
        (std::filesystem::temp_directory_path() / ("zorblat2-bench-" + std::to_string(frames) + ".wav")).string();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(out.data(), 1, out.size(), file);
    std::fclose(file);
    return path;
}

void BM_PlayOwnBuffer(benchmark::State& state)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string path = WriteToneFile(0.5);
    OSound bank;
    if (!bank.SetDirectSound(nullptr, OSound::DirectSound) || !bank.Load(4, path.c_str())) {
        state.SkipWithError("no audio device");
        return;
    }
    const bool interrupt = state.range(0) != 0;
    for (auto _ : state)
        bank.Play(4, interrupt);
    std::filesystem::remove(path);
}
BENCHMARK(BM_PlayOwnBuffer)->ArgName("interrupt")->Arg(0)->Arg(1);

void BM_LoadAndConvert(benchmark::State& state)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string path = WriteToneFile(static_cast<double>(state.range(0)) / 1000);
    OSound bank;
    if (!bank.SetDirectSound(nullptr, OSound::DirectSound)) {
        state.SkipWithError("no audio device");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(bank.Load(1, path.c_str()));
    std::filesystem::remove(path);
}
BENCHMARK(BM_LoadAndConvert)->ArgName("ms")->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
