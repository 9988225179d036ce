#pragma once

#include <cstddef>
#include <cstdint>

struct SlicedDesKernel;

// DES (the standard tables, key schedule and rounds) with one difference:
// after the initial permutation each 32-bit half is read as a little-endian
// number, and written back that way before the final permutation. Every
// enciphered file of the game depends on this exact variant.
class LittleEndianDes {
public:
    // Takes the first 8 bytes of the key string (a shorter string counts as
    // padded with zeros); the parity bit of each byte plays no part.
    void SetKey(const char* key);
    void EncryptBlock(uint8_t* block) const;
    void DecryptBlock(uint8_t* block) const;
    // Deciphers count independent blocks of 8 bytes in place, many at a
    // time (CBC deciphering has no chain between the block operations):
    // bit-sliced batches with the fastest kernel of this CPU, the tables for
    // what is left.
    void DecryptBlocks(uint8_t* blocks, size_t count) const;
    // The same with the given kernel (one of SlicedDesKernels()), or with the
    // tables alone when it is null; for comparing the kernels.
    void DecryptBlocks(uint8_t* blocks, size_t count, const SlicedDesKernel* kernel) const;

private:
    // Round subkeys, in the order of the round function's two words: the
    // even S-boxes' six-bit inputs in the bytes of evenKeys, the odd ones' in
    // oddKeys.
    uint32_t evenKeys[16] = {};
    uint32_t oddKeys[16] = {};
    // The same key bits for the sliced kernels, one all-zero or all-one word
    // per bit, rounds in the order of deciphering.
    uint64_t sliceKeyMasks[16 * 48] = {};

    template <int n>
    void Crypt(uint8_t* blocks, bool decrypt) const;
};
