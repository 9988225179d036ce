/*
 * Builds a whole WAV file in a string: the header fields in their fixed order, then the samples,
 * all numbers going through Put.
 */
#include "tools/sound/WavWriter.h"

namespace {

// Lowest byte first, as WAV requires: 22050 (0x5622) in four bytes is 22 56 00 00.
void Put(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

}  // namespace

std::string WavWriter::Mono16(const std::vector<int16_t>& samples)
{
    const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(kHeaderSize + dataSize);
    out += "RIFF";
    // The RIFF size leaves out the first 8 bytes, hence 44 - 8 = 36.
    Put(out, 36 + dataSize, 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);                // format block size
    Put(out, 1, 2);                 // PCM
    Put(out, 1, 2);                 // channels
    Put(out, kSampleRate, 4);
    Put(out, kSampleRate * 2, 4);   // bytes per second
    Put(out, 2, 2);                 // block alignment
    Put(out, 16, 2);                // bits per sample
    out += "data";
    Put(out, dataSize, 4);
    for (int16_t sample : samples)
        Put(out, static_cast<uint16_t>(sample), 2);
    return out;
}
