#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/EncryptedFile.h"
#include "engine/FileKeys.h"

namespace {

std::vector<char> PlainBytes(int size)
{
    std::vector<char> bytes(static_cast<size_t>(size));
    for (int i = 0; i < size; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<char>(i * 131 + (i >> 9));
    return bytes;
}

void BM_Decipher(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    std::vector<char> plain = PlainBytes(size);
    std::vector<char> cipher(static_cast<size_t>(size) + 8);
    int cipherLength = EncryptBuffer(plain.data(), size, cipher.data(), size + 8, clipFrameKey);
    std::vector<char> out(static_cast<size_t>(size) + 8);
    for (auto _ : state) {
        int n = DecryptBuffer(cipher.data(), cipherLength, out.data(), size + 8, clipFrameKey);
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * size);
}
// 1 MiB, and a typical JPEG frame (each call sets up its key).
BENCHMARK(BM_Decipher)->Arg(1 << 20)->Arg(16 << 10)->Unit(benchmark::kMicrosecond);

void BM_Encipher(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    std::vector<char> plain = PlainBytes(size);
    std::vector<char> cipher(static_cast<size_t>(size) + 8);
    for (auto _ : state) {
        int n = EncryptBuffer(plain.data(), size, cipher.data(), size + 8, levelFileKey);
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_Encipher)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

void BM_Crc32(benchmark::State& state)
{
    std::vector<char> plain = PlainBytes(1 << 20);
    for (auto _ : state)
        benchmark::DoNotOptimize(Crc32(plain.data(), static_cast<int>(plain.size())));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(plain.size()));
}
BENCHMARK(BM_Crc32)->Unit(benchmark::kMicrosecond);

}  // namespace
