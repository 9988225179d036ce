/*
 * Times the enciphering and deciphering of whole buffers, the block cipher alone on runs of 8-byte
 * blocks, and the CRC-32 checksum. The inputs come from fixed formulas and are made, like the
 * ciphertext, ahead of the timed loops, so every run works on the same bytes. The block benchmarks
 * set their key once before the loop, while the buffer benchmarks pass the key to each call, so
 * the two kinds of figures differ by that setup too.
 */
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/datafile/EncryptedFile.h"
#include "engine/datafile/FileKeys.h"
#include "engine/datafile/LittleEndianDes.h"
#include "engine/datafile/SlicedDes.h"

namespace {

// 131 is odd, so i * 131 runs through all 256 byte values before it repeats; i >> 9 adds one more
// every 512 bytes, so that byte 0 is 0 but byte 512 is 1.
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
    // Eight spare bytes let the ciphertext be up to one block longer than the plain text; its real
    // length is what DecryptBuffer gets.
    std::vector<char> cipher(static_cast<size_t>(size) + 8);
    int cipherLength = EncryptBuffer(plain.data(), size, cipher.data(), size + 8, clipFrameKey);
    std::vector<char> out(static_cast<size_t>(size) + 8);
    for (auto _ : state) {
        int n = DecryptBuffer(cipher.data(), cipherLength, out.data(), size + 8, clipFrameKey);
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
    // The rate counts plain bytes, not the ciphertext's length.
    state.SetBytesProcessed(state.iterations() * size);
}
// 1 MiB, and a typical JPEG frame (each call sets up its key).
BENCHMARK(BM_Decipher)->Arg(1 << 20)->Arg(16 << 10)->Unit(benchmark::kMicrosecond);

// The block cipher alone on a 64 KiB run of blocks, the batch path against
// one block at a time.
std::vector<uint8_t> CipherBlocks()
{
    std::vector<uint8_t> blocks(64 << 10);
    for (size_t i = 0; i < blocks.size(); ++i)
        blocks[i] = static_cast<uint8_t>(i * 131 + (i >> 9));
    return blocks;
}

void BM_DecryptBlocks(benchmark::State& state)
{
    LittleEndianDes des;
    des.SetKey(clipFrameKey);
    std::vector<uint8_t> blocks = CipherBlocks();
    for (auto _ : state) {
        // Deciphers in place, so each pass starts from the last one's output; DES does the same
        // rounds whatever the data.
        des.DecryptBlocks(blocks.data(), blocks.size() / 8);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(blocks.size()));
}
BENCHMARK(BM_DecryptBlocks)->Unit(benchmark::kMicrosecond);

// Each kernel of this CPU by its place in SlicedDesKernels() (-1: the table
// cipher in batches), on whole runs and on a run of 300 blocks (a batch or
// more and a remainder).
void BM_DecryptBlocksWith(benchmark::State& state)
{
    const int which = static_cast<int>(state.range(0));
    const auto kernels = SlicedDesKernels();
    // Compared as int, -1 passes and goes on to the tables; as size_t it would exceed any kernel
    // count and be skipped.
    if (which >= static_cast<int>(kernels.size())) {
        state.SkipWithError("no such kernel on this CPU");
        return;
    }
    const SlicedDesKernel* kernel = which < 0 ? nullptr : &kernels[static_cast<size_t>(which)];
    state.SetLabel(kernel ? kernel->name : "tables");
    LittleEndianDes des;
    des.SetKey(clipFrameKey);
    std::vector<uint8_t> blocks = CipherBlocks();
    // 8192 blocks are the 65536 bytes already there; 300 blocks cut the run to 2400 bytes.
    blocks.resize(static_cast<size_t>(state.range(1)) * 8);
    for (auto _ : state) {
        des.DecryptBlocks(blocks.data(), blocks.size() / 8, kernel);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(blocks.size()));
}
BENCHMARK(BM_DecryptBlocksWith)->ArgsProduct({{-1, 0, 1}, {8192, 300}})->Unit(benchmark::kMicrosecond);

void BM_DecryptBlockOneByOne(benchmark::State& state)
{
    LittleEndianDes des;
    des.SetKey(clipFrameKey);
    std::vector<uint8_t> blocks = CipherBlocks();
    for (auto _ : state) {
        for (size_t i = 0; i < blocks.size(); i += 8)
            des.DecryptBlock(blocks.data() + i);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(blocks.size()));
}
BENCHMARK(BM_DecryptBlockOneByOne)->Unit(benchmark::kMicrosecond);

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
