#pragma once

#include <string>

// The engine's buffer cipher and container, made repeatable: enciphering a
// text whose length is a multiple of 8 draws seven random filler bytes, so
// each call here runs with the random generator seeded to one fixed value
// (and gives the generator's state back afterwards). The same input then
// always yields the same bytes.
class FixedSeedCipher {
public:
    // What EncryptBuffer makes of data (as stored for JPEG clip frames).
    static std::string Encipher(const std::string& data, const char* key);
    // A whole container file: the cipher text, then the CRC-32 of the
    // plain text, least significant byte first.
    static std::string Container(const std::string& text, const char* key);
};
