// The AVX2 kernel: this whole source is compiled for AVX2, and only called
// where the CPU has it.
#include <cstdint>
#include <cstring>

#include "engine/datafile/DesTables.h"

#if defined(__x86_64__)

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

#include "engine/datafile/SlicedDesKernel.h"

typedef uint64_t SliceWord256 __attribute__((vector_size(32)));

void SlicedDesDecryptAvx2(const uint64_t* keyMasks, uint8_t* blocks)
{
    DecryptSliced<SliceWord256>(keyMasks, blocks);
}

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

#endif
