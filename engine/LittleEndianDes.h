#pragma once

#include <cstdint>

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

private:
    // Round subkeys as the eight 6-bit S-box inputs of each round.
    uint8_t subkeys[16][8] = {};

    void Crypt(uint8_t* block, bool decrypt) const;
};
