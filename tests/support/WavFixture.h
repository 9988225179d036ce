#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/ScratchDir.h"

// The fields of a canonical 44-byte WAV header that tests vary.
struct WavSpec {
    uint16_t formatTag = 1;
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 16;
};

// A sine tone at a quarter of full scale, interleaved in the sample format of
// spec (8-bit unsigned, 16-bit signed little-endian). A second channel
// sounds rightHz, or leftHz when that is 0.
std::vector<uint8_t> ToneSamples(const WavSpec& spec, double seconds, double leftHz, double rightHz = 0);

// Header plus samples; statedDataSize replaces the true data size at offset 40.
std::vector<uint8_t> WavFile(const WavSpec& spec, const std::vector<uint8_t>& samples,
                             std::optional<uint32_t> statedDataSize = std::nullopt);

// A fresh temporary directory, removed with everything in it.
class WavScratchDir {
public:
    std::string Path(const std::string& name) const { return dir.File(name); }
    // Writes the file and returns its path.
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const;

private:
    ScratchDir dir;
};
