#include "engine/LittleEndianDes.h"

#include <bit>

namespace {

// The standard DES tables. Bit positions count from 1, bit 1 being the most
// significant bit of the first byte.
constexpr uint8_t initialPermutation[64] = {
    58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
    62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
    57, 49, 41, 33, 25, 17, 9, 1, 59, 51, 43, 35, 27, 19, 11, 3,
    61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};

constexpr uint8_t finalPermutation[64] = {
    40, 8, 48, 16, 56, 24, 64, 32, 39, 7, 47, 15, 55, 23, 63, 31,
    38, 6, 46, 14, 54, 22, 62, 30, 37, 5, 45, 13, 53, 21, 61, 29,
    36, 4, 44, 12, 52, 20, 60, 28, 35, 3, 43, 11, 51, 19, 59, 27,
    34, 2, 42, 10, 50, 18, 58, 26, 33, 1, 41, 9, 49, 17, 57, 25};

constexpr uint8_t roundPermutation[32] = {
    16, 7, 20, 21, 29, 12, 28, 17, 1, 15, 23, 26, 5, 18, 31, 10,
    2, 8, 24, 14, 32, 27, 3, 9, 19, 13, 30, 6, 22, 11, 4, 25};

constexpr uint8_t permutedChoice1[56] = {
    57, 49, 41, 33, 25, 17, 9, 1, 58, 50, 42, 34, 26, 18,
    10, 2, 59, 51, 43, 35, 27, 19, 11, 3, 60, 52, 44, 36,
    63, 55, 47, 39, 31, 23, 15, 7, 62, 54, 46, 38, 30, 22,
    14, 6, 61, 53, 45, 37, 29, 21, 13, 5, 28, 20, 12, 4};

constexpr uint8_t permutedChoice2[48] = {
    14, 17, 11, 24, 1, 5, 3, 28, 15, 6, 21, 10,
    23, 19, 12, 4, 26, 8, 16, 7, 27, 20, 13, 2,
    41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48,
    44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};

constexpr uint8_t keyShifts[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

// Each box as four rows of sixteen.
constexpr uint8_t substitution[8][64] = {
    {14, 4, 13, 1, 2, 15, 11, 8, 3, 10, 6, 12, 5, 9, 0, 7,
     0, 15, 7, 4, 14, 2, 13, 1, 10, 6, 12, 11, 9, 5, 3, 8,
     4, 1, 14, 8, 13, 6, 2, 11, 15, 12, 9, 7, 3, 10, 5, 0,
     15, 12, 8, 2, 4, 9, 1, 7, 5, 11, 3, 14, 10, 0, 6, 13},
    {15, 1, 8, 14, 6, 11, 3, 4, 9, 7, 2, 13, 12, 0, 5, 10,
     3, 13, 4, 7, 15, 2, 8, 14, 12, 0, 1, 10, 6, 9, 11, 5,
     0, 14, 7, 11, 10, 4, 13, 1, 5, 8, 12, 6, 9, 3, 2, 15,
     13, 8, 10, 1, 3, 15, 4, 2, 11, 6, 7, 12, 0, 5, 14, 9},
    {10, 0, 9, 14, 6, 3, 15, 5, 1, 13, 12, 7, 11, 4, 2, 8,
     13, 7, 0, 9, 3, 4, 6, 10, 2, 8, 5, 14, 12, 11, 15, 1,
     13, 6, 4, 9, 8, 15, 3, 0, 11, 1, 2, 12, 5, 10, 14, 7,
     1, 10, 13, 0, 6, 9, 8, 7, 4, 15, 14, 3, 11, 5, 2, 12},
    {7, 13, 14, 3, 0, 6, 9, 10, 1, 2, 8, 5, 11, 12, 4, 15,
     13, 8, 11, 5, 6, 15, 0, 3, 4, 7, 2, 12, 1, 10, 14, 9,
     10, 6, 9, 0, 12, 11, 7, 13, 15, 1, 3, 14, 5, 2, 8, 4,
     3, 15, 0, 6, 10, 1, 13, 8, 9, 4, 5, 11, 12, 7, 2, 14},
    {2, 12, 4, 1, 7, 10, 11, 6, 8, 5, 3, 15, 13, 0, 14, 9,
     14, 11, 2, 12, 4, 7, 13, 1, 5, 0, 15, 10, 3, 9, 8, 6,
     4, 2, 1, 11, 10, 13, 7, 8, 15, 9, 12, 5, 6, 3, 0, 14,
     11, 8, 12, 7, 1, 14, 2, 13, 6, 15, 0, 9, 10, 4, 5, 3},
    {12, 1, 10, 15, 9, 2, 6, 8, 0, 13, 3, 4, 14, 7, 5, 11,
     10, 15, 4, 2, 7, 12, 9, 5, 6, 1, 13, 14, 0, 11, 3, 8,
     9, 14, 15, 5, 2, 8, 12, 3, 7, 0, 4, 10, 1, 13, 11, 6,
     4, 3, 2, 12, 9, 5, 15, 10, 11, 14, 1, 7, 6, 0, 8, 13},
    {4, 11, 2, 14, 15, 0, 8, 13, 3, 12, 9, 7, 5, 10, 6, 1,
     13, 0, 11, 7, 4, 9, 1, 10, 14, 3, 5, 12, 2, 15, 8, 6,
     1, 4, 11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5, 9, 2,
     6, 11, 13, 8, 1, 4, 10, 7, 9, 5, 0, 15, 14, 2, 3, 12},
    {13, 2, 8, 4, 6, 15, 11, 1, 10, 9, 3, 14, 5, 0, 12, 7,
     1, 15, 13, 8, 10, 3, 7, 4, 12, 5, 6, 11, 0, 14, 9, 2,
     7, 11, 4, 1, 9, 12, 14, 2, 0, 6, 10, 13, 15, 3, 5, 8,
     2, 1, 14, 7, 4, 10, 8, 13, 15, 12, 9, 0, 3, 5, 6, 11}};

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
