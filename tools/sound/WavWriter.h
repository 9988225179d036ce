#pragma once

#include <cstdint>
#include <string>
#include <vector>

// PCM WAV files with the canonical 44-byte header (RIFF, "fmt " of 16
// bytes, "data"): mono, 22050 samples per second, 16 bits.
class WavWriter {
public:
    static constexpr int kSampleRate = 22050;
    static constexpr int kHeaderSize = 44;

    static std::string Mono16(const std::vector<int16_t>& samples);
};
