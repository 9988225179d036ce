#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The bit-sliced deciphering behind LittleEndianDes::DecryptBlocks. A batch
// of blocks is turned into 64 words, word p holding bit p of every block, so
// that each S-box becomes a few dozen logic operations on whole words and the
// permutations become a choice of words. The widths are SSE2 and AVX2 (the
// latter where the CPU has it).
struct SlicedDesKernel {
    const char* name;
    // Blocks of 8 bytes per batch.
    size_t batchBlocks;
    // Below this many blocks a batch padded out costs more than the table
    // cipher on those blocks alone.
    size_t worthFrom;
    // Deciphers batchBlocks blocks in place (no alignment needed). keyMasks
    // holds 16 x 48 words, all zeros or all ones: the key bits of the rounds
    // in the order they are applied, each round's in the order of the boxes'
    // inputs, lowest input bit first.
    void (*decrypt)(const uint64_t* keyMasks, uint8_t* blocks);
};

// The largest batchBlocks of any kernel.
inline constexpr size_t maxSlicedDesBatch = 256;

// The kernels this CPU can run, fastest first. Empty on a big-endian CPU,
// where the word layout does not hold.
std::span<const SlicedDesKernel> SlicedDesKernels();
