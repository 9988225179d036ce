#pragma once

// The bit-sliced cipher as a template over the word type, for the kernel
// sources to instantiate. Everything here has internal linkage: each source
// compiles it for its own instruction set, and no copy may stand in for
// another at link time.

#include <cstdint>
#include <cstring>

#include "engine/datafile/DesBoxCircuits.h"
#include "engine/datafile/DesTables.h"

namespace {

// Where each bit of the cipher lives among the 64 slices. Slice p holds bit
// p of the blocks read as little-endian 64-bit words, so the initial
// permutation, the little-endian reading of the halves and the final
// permutation are all a matter of which slice is used.
struct SliceLayout {
    // The slice of bit w (w = 0 the least significant) of L and of R.
    uint8_t left[32];
    uint8_t right[32];
    // The slice that output slice p takes after the 16 rounds.
    uint8_t output[64];
    // The bit of R that feeds input bit k of box b, and the bit of the round
    // function's result that output bit m of box b gives.
    uint8_t expansion[8][6];
    uint8_t boxOutput[8][4];
};

// DES numbers bits from 1, bit 1 the most significant bit of byte 0.
constexpr int SliceOf(int desBit)
{
    return 8 * ((desBit - 1) / 8) + 7 - (desBit - 1) % 8;
}

constexpr SliceLayout BuildSliceLayout()
{
    SliceLayout layout{};
    for (int i = 0; i < 64; ++i) {
        // Bit i + 1 after the initial permutation: byte (i % 32) / 8 of its
        // half, read little-endian.
        const int j = i % 32;
        const int weight = 8 * (j / 8) + 7 - j % 8;
        (i < 32 ? layout.left : layout.right)[weight] = static_cast<uint8_t>(SliceOf(initialPermutation[i]));
    }
    for (int i = 0; i < 64; ++i) {
        // The final permutation reads R16 then L16, each as little-endian bytes.
        const int source = finalPermutation[i] - 1;
        const int byte = source / 8;
        const int weight = 8 * (byte % 4) + 7 - source % 8;
        layout.output[SliceOf(i + 1)] = byte < 4 ? layout.right[weight] : layout.left[weight];
    }
    for (int b = 0; b < 8; ++b) {
        for (int k = 0; k < 6; ++k)
            layout.expansion[b][k] = static_cast<uint8_t>((27 - 4 * b + k + 32) % 32);
        for (int m = 0; m < 4; ++m)
            for (int i = 0; i < 32; ++i)
                if (roundPermutation[i] == 4 + 4 * b - m)
                    layout.boxOutput[b][m] = static_cast<uint8_t>(31 - i);
    }
    return layout;
}

constexpr SliceLayout sliceLayout = BuildSliceLayout();

// Transposes the 64 x 64 bit matrix in every 64-bit lane of the words:
// afterwards bit r of lane g of word p is what bit p of lane g of word r was.
template <class W>
[[gnu::always_inline]] inline void TransposeSlices(W* a)
{
    constexpr uint64_t masks[6] = {0x00000000FFFFFFFFull, 0x0000FFFF0000FFFFull, 0x00FF00FF00FF00FFull,
                                   0x0F0F0F0F0F0F0F0Full, 0x3333333333333333ull, 0x5555555555555555ull};
#pragma GCC unroll 6
    for (int stage = 0; stage < 6; ++stage) {
        const int j = 32 >> stage;
        const uint64_t mask = masks[stage];
#pragma GCC unroll 64
        for (int k = 0; k < 64; ++k) {
            if (k & j)
                continue;
            const W t = ((a[k] >> j) ^ a[k + j]) & mask;
            a[k + j] ^= t;
            a[k] ^= t << j;
        }
    }
}

template <int box, class W>
[[gnu::always_inline]] inline void SliceBox(W x0, W x1, W x2, W x3, W x4, W x5, W& y0, W& y1, W& y2, W& y3)
{
    if constexpr (box == 0)
        DesBox1(x0, x1, x2, x3, x4, x5, y0, y1, y2, y3);
    else if constexpr (box == 1)
        DesBox2(x0, x1, x2, x3, x4, x5, y0, y1, y2, y3);
    else if constexpr (box == 2)
        DesBox3(x0, x1, x2, x3, x4, x5, y0, y1, y2, y3);
    else if constexpr (box == 3)
        DesBox4(x0, x1, x2, x3, x4, x5, y0, y1, y2, y3);
    else if constexpr (box == 4)
        DesBox5(x0, x1, x2, x3, x4, x5, y0, y1, y2, y3);
    else if constexpr (box == 5)
        DesBox6(x0, x1, x2, x3, x4, x5, y0, y1, y2, y3);
    else if constexpr (box == 6)
        DesBox7(x0, x1, x2, x3, x4, x5, y0, y1, y2, y3);
    else
        DesBox8(x0, x1, x2, x3, x4, x5, y0, y1, y2, y3);
}

// One box of a round: its six inputs from `from` (with the key), its four
// outputs into `to`.
template <int box, bool intoLeft, class W>
[[gnu::always_inline]] inline void SliceRoundBox(W* s, const uint64_t* keyMasks)
{
    constexpr const uint8_t* from = intoLeft ? sliceLayout.right : sliceLayout.left;
    constexpr const uint8_t* to = intoLeft ? sliceLayout.left : sliceLayout.right;
    constexpr const uint8_t* e = sliceLayout.expansion[box];
    constexpr const uint8_t* p = sliceLayout.boxOutput[box];
    const uint64_t* k = keyMasks + 6 * box;
    SliceBox<box>(s[from[e[0]]] ^ k[0], s[from[e[1]]] ^ k[1], s[from[e[2]]] ^ k[2], s[from[e[3]]] ^ k[3],
                  s[from[e[4]]] ^ k[4], s[from[e[5]]] ^ k[5], s[to[p[0]]], s[to[p[1]]], s[to[p[2]]], s[to[p[3]]]);
}

// L ^= f(R, K) when intoLeft, else R ^= f(L, K): the halves take turns
// instead of swapping.
template <bool intoLeft, class W>
[[gnu::always_inline]] inline void SliceRound(W* s, const uint64_t* keyMasks)
{
    SliceRoundBox<0, intoLeft>(s, keyMasks);
    SliceRoundBox<1, intoLeft>(s, keyMasks);
    SliceRoundBox<2, intoLeft>(s, keyMasks);
    SliceRoundBox<3, intoLeft>(s, keyMasks);
    SliceRoundBox<4, intoLeft>(s, keyMasks);
    SliceRoundBox<5, intoLeft>(s, keyMasks);
    SliceRoundBox<6, intoLeft>(s, keyMasks);
    SliceRoundBox<7, intoLeft>(s, keyMasks);
}

// Deciphers 64 x (sizeof(W) / 8) blocks in place: row r of the matrix is
// the W read at block (sizeof(W) / 8) x r, one block per 64-bit lane.
template <class W>
[[gnu::always_inline]] inline void DecryptSliced(const uint64_t* keyMasks, uint8_t* blocks)
{
    W s[64];
    for (int r = 0; r < 64; ++r)
        std::memcpy(&s[r], blocks + sizeof(W) * r, sizeof(W));
    TransposeSlices(s);
    for (int round = 0; round < 16; round += 2) {
        SliceRound<true>(s, keyMasks + 48 * round);
        SliceRound<false>(s, keyMasks + 48 * (round + 1));
    }
    W out[64];
    for (int p = 0; p < 64; ++p)
        out[p] = s[sliceLayout.output[p]];
    TransposeSlices(out);
    for (int r = 0; r < 64; ++r)
        std::memcpy(blocks + sizeof(W) * r, &out[r], sizeof(W));
}

}  // namespace
