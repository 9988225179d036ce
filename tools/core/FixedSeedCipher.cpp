/*
 * Wraps the engine's buffer cipher so that its draws from the shared random generator leave no
 * trace. Container builds on Encipher and appends a checksum.
 */
#include "tools/core/FixedSeedCipher.h"

#include <stdexcept>

#include "engine/datafile/EncryptedFile.h"
#include "engine/base/Random.h"

namespace {

constexpr uint32_t kFillerSeed = 0x2B0A1D5u;

}  // namespace

std::string FixedSeedCipher::Encipher(const std::string& data, const char* key)
{
    const int length = static_cast<int>(data.size());
    // There is always room for filler: 13 bytes become 16, 16 become 24 and empty data becomes 8.
    std::string out(static_cast<size_t>(length) - length % 8 + 8, '\0');
    const uint32_t saved = Random::State();
    Random::Seed(kFillerSeed);
    const int written = EncryptBuffer(data.data(), length, out.data(), static_cast<int>(out.size()), key);
    // Restored before the length check, so that its throw also leaves the generator as it was.
    Random::SetState(saved);
    if (written != static_cast<int>(out.size()))
        throw std::runtime_error("cannot encipher " + std::to_string(data.size()) + " bytes");
    return out;
}

std::string FixedSeedCipher::Container(const std::string& text, const char* key)
{
    std::string out = Encipher(text, key);
    const unsigned crc = Crc32(text.data(), static_cast<int>(text.size()), crc32Polynomial);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>(crc >> (8 * i) & 0xFF));
    return out;
}
