// Playing a loaded sound is on the game's tick path; loading converts once.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/sound/OSound.h"
#include "tests/support/WavFixture.h"

namespace {

// A 16-bit mono tone of the given length as a canonical WAV file in dir.
std::string WriteToneFile(const WavScratchDir& dir, double seconds)
{
    const WavSpec spec;
    return dir.Write("tone.wav", WavFile(spec, ToneSamples(spec, seconds, 440)));
}

void BM_PlayOwnBuffer(benchmark::State& state)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    WavScratchDir dir;
    const std::string path = WriteToneFile(dir, 0.5);
    OSound bank;
    if (!bank.SetDirectSound(nullptr, OSound::DirectSound) || !bank.Load(4, path.c_str())) {
        state.SkipWithError("no audio device");
        return;
    }
    const bool interrupt = state.range(0) != 0;
    for (auto _ : state)
        bank.Play(4, interrupt);
}
BENCHMARK(BM_PlayOwnBuffer)->ArgName("interrupt")->Arg(0)->Arg(1);

void BM_LoadAndConvert(benchmark::State& state)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    WavScratchDir dir;
    const std::string path = WriteToneFile(dir, static_cast<double>(state.range(0)) / 1000);
    OSound bank;
    if (!bank.SetDirectSound(nullptr, OSound::DirectSound)) {
        state.SkipWithError("no audio device");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(bank.Load(1, path.c_str()));
}
BENCHMARK(BM_LoadAndConvert)->ArgName("ms")->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
