#include "engine/datafile/SlicedDes.h"

#include <bit>

#include "engine/datafile/SlicedDesKernel.h"

#if defined(__x86_64__)
void SlicedDesDecryptAvx2(const uint64_t* keyMasks, uint8_t* blocks);
#endif

namespace {

typedef uint64_t SliceWord128 __attribute__((vector_size(16)));

// SSE2 on x86-64, NEON on 64-bit ARM; elsewhere the compiler makes it of
// word operations, so it also stands in for a kernel of one word.
void Decrypt128(const uint64_t* keyMasks, uint8_t* blocks)
{
    DecryptSliced<SliceWord128>(keyMasks, blocks);
}

struct KernelList {
    SlicedDesKernel kernels[2];
    size_t count = 0;
};

KernelList FindKernels()
{
    KernelList list;
    if constexpr (std::endian::native != std::endian::little)
        return list;
#if defined(__x86_64__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2"))
        list.kernels[list.count++] = {"avx2", 256, 40, SlicedDesDecryptAvx2};
#endif
    // The table cipher takes about 47 ns a block; a padded batch of any
    // width about 1.4 to 1.8 us (bench/CipherBench.cpp).
    list.kernels[list.count++] = {"128", 128, 40, Decrypt128};
    return list;
}

}  // namespace

std::span<const SlicedDesKernel> SlicedDesKernels()
{
    static const KernelList list = FindKernels();
    return {list.kernels, list.count};
}
