#include "engine/datafile/LittleEndianDes.h"

#include <bit>
#include <cstring>

#include "engine/datafile/DesTables.h"
#include "engine/datafile/SlicedDes.h"

namespace {

// The permutations and S-boxes folded into lookup tables, built at compile
// time, so that a block costs a few dozen lookups instead of bit loops.
struct Tables {
    // Input byte j with value v -> its bits after the initial permutation,
    // as (L << 32) | R with both halves read little-endian.
    uint64_t initial[8][256];
    // Byte j of the little-endian R16, L16 bytes with value v -> its bits
    // after the final permutation, output byte 0 in the top bits.
    uint64_t final[8][256];
    // S-box s with 6-bit input v (the byte's low six bits) -> its output
    // passed through P; indexed by a whole byte so that no mask is needed.
    uint32_t sp[8][256];
};

constexpr Tables BuildTables()
{
    Tables t{};
    for (int j = 0; j < 8; ++j) {
        for (int v = 0; v < 256; ++v) {
            uint64_t in = 0;
            uint64_t out = 0;
            for (int i = 0; i < 64; ++i) {
                int source = initialPermutation[i] - 1;
                if (source / 8 == j && ((v >> (7 - source % 8)) & 1)) {
                    // Permuted byte i/8, bit 7 - i%8; byte k of a half weighs 8k.
                    int half = i / 32;
                    int bit = 8 * ((i % 32) / 8) + (7 - i % 8);
                    in |= uint64_t{1} << (half == 0 ? 32 + bit : bit);
                }
                source = finalPermutation[i] - 1;
                if (source / 8 == j && ((v >> (7 - source % 8)) & 1))
                    out |= uint64_t{1} << (63 - i);
            }
            t.initial[j][v] = in;
            t.final[j][v] = out;
        }
    }
    for (int s = 0; s < 8; ++s) {
        for (int v = 0; v < 256; ++v) {
            const int six = v & 63;
            int row = ((six >> 4) & 2) | (six & 1);
            int column = (six >> 1) & 15;
            uint32_t boxOut = uint32_t{substitution[s][row * 16 + column]} << (28 - 4 * s);
            uint32_t f = 0;
            for (int i = 0; i < 32; ++i)
                if ((boxOut >> (32 - roundPermutation[i])) & 1)
                    f |= uint32_t{1} << (31 - i);
            t.sp[s][v] = f;
        }
    }
    return t;
}

constexpr Tables tables = BuildTables();

// The expansion E gives S-box s the six bits of r starting one bit before
// its own four (wrapping around), that is the low six bits of
// rotr(r, 27 - 4s). For the even boxes those are the bytes of rotr(r, 3)
// (box 6 in the low byte, then 4, 2, 0), for the odd boxes the bytes of
// rotl(r, 1) (7, 5, 3, 1).
[[gnu::always_inline]] inline uint32_t RoundFunction(uint32_t r, uint32_t evenKey, uint32_t oddKey)
{
    const uint32_t u = std::rotr(r, 3) ^ evenKey;
    const uint32_t t = std::rotl(r, 1) ^ oddKey;
    return tables.sp[6][u & 0xFF] | tables.sp[4][(u >> 8) & 0xFF] | tables.sp[2][(u >> 16) & 0xFF] |
           tables.sp[0][u >> 24] | tables.sp[7][t & 0xFF] | tables.sp[5][(t >> 8) & 0xFF] |
           tables.sp[3][(t >> 16) & 0xFF] | tables.sp[1][t >> 24];
}

}  // namespace

void LittleEndianDes::SetKey(const char* key)
{
    uint8_t bytes[8] = {};
    for (int i = 0; i < 8 && key && key[i]; ++i)
        bytes[i] = static_cast<uint8_t>(key[i]);

    uint32_t c = 0;
    uint32_t d = 0;
    for (int i = 0; i < 56; ++i) {
        int source = permutedChoice1[i] - 1;
        uint32_t bit = (bytes[source / 8] >> (7 - source % 8)) & 1;
        if (i < 28)
            c |= bit << (27 - i);
        else
            d |= bit << (55 - i);
    }
    for (int round = 0; round < 16; ++round) {
        for (int n = 0; n < keyShifts[round]; ++n) {
            c = ((c << 1) | (c >> 27)) & 0x0FFFFFFF;
            d = ((d << 1) | (d >> 27)) & 0x0FFFFFFF;
        }
        evenKeys[round] = 0;
        oddKeys[round] = 0;
        for (int s = 0; s < 8; ++s) {
            uint32_t group = 0;
            for (int b = 0; b < 6; ++b) {
                int position = permutedChoice2[6 * s + b];
                uint32_t bit = position <= 28 ? (c >> (28 - position)) & 1 : (d >> (56 - position)) & 1;
                group = (group << 1) | bit;
            }
            // Box s reads byte (6 - s) / 2 of the even word, (7 - s) / 2 of the odd.
            if (s % 2 == 0)
                evenKeys[round] |= group << (8 * ((6 - s) / 2));
            else
                oddKeys[round] |= group << (8 * ((7 - s) / 2));
            for (int b = 0; b < 6; ++b)
                sliceKeyMasks[48 * (15 - round) + 6 * s + b] = ((group >> b) & 1) ? ~uint64_t{0} : 0;
        }
    }
}

void LittleEndianDes::EncryptBlock(uint8_t* block) const
{
    Crypt<1>(block, false);
}

void LittleEndianDes::DecryptBlock(uint8_t* block) const
{
    Crypt<1>(block, true);
}

void LittleEndianDes::DecryptBlocks(uint8_t* blocks, size_t count) const
{
    static const SlicedDesKernel* const fastest = SlicedDesKernels().empty() ? nullptr : &SlicedDesKernels()[0];
    DecryptBlocks(blocks, count, fastest);
}

void LittleEndianDes::DecryptBlocks(uint8_t* blocks, size_t count, const SlicedDesKernel* kernel) const
{
    if (kernel) {
        const size_t batch = kernel->batchBlocks;
        for (; count >= batch; count -= batch, blocks += 8 * batch)
            kernel->decrypt(sliceKeyMasks, blocks);
        if (count >= kernel->worthFrom && batch <= maxSlicedDesBatch) {
            uint64_t padded[maxSlicedDesBatch];
            std::memcpy(padded, blocks, 8 * count);
            std::memset(padded + count, 0, 8 * (batch - count));
            kernel->decrypt(sliceKeyMasks, reinterpret_cast<uint8_t*>(padded));
            std::memcpy(blocks, padded, 8 * count);
            return;
        }
    }
    // Four independent blocks keep the table lookups of one round busy
    // while another block's round waits on its own.
    size_t i = 0;
    for (; i + 4 <= count; i += 4)
        Crypt<4>(blocks + 8 * i, true);
    for (; i < count; ++i)
        Crypt<1>(blocks + 8 * i, true);
}

template <int n>
void LittleEndianDes::Crypt(uint8_t* blocks, bool decrypt) const
{
    uint32_t l[n];
    uint32_t r[n];
    for (int b = 0; b < n; ++b) {
        const uint8_t* block = blocks + 8 * b;
        uint64_t halves = 0;
        for (int j = 0; j < 8; ++j)
            halves |= tables.initial[j][block[j]];
        l[b] = static_cast<uint32_t>(halves >> 32);
        r[b] = static_cast<uint32_t>(halves);
    }

    for (int round = 0; round < 16; ++round) {
        const int k = decrypt ? 15 - round : round;
        const uint32_t even = evenKeys[k];
        const uint32_t odd = oddKeys[k];
#pragma GCC unroll 8
        for (int b = 0; b < n; ++b) {
            uint32_t next = l[b] ^ RoundFunction(r[b], even, odd);
            l[b] = r[b];
            r[b] = next;
        }
    }

    for (int b = 0; b < n; ++b) {
        // The output block is R16 then L16, each as little-endian bytes.
        uint64_t out = 0;
        for (int j = 0; j < 4; ++j) {
            out |= tables.final[j][(r[b] >> (8 * j)) & 0xFF];
            out |= tables.final[4 + j][(l[b] >> (8 * j)) & 0xFF];
        }
        uint8_t* block = blocks + 8 * b;
        for (int j = 0; j < 8; ++j)
            block[j] = static_cast<uint8_t>(out >> (56 - 8 * j));
    }
}
