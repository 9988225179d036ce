/*
 * Builds WAV files in memory. ToneSamples makes interleaved sine samples, and WavFile puts a
 * 44-byte header before them, written with the Put helpers. Both need the same WavSpec, or the
 * header describes samples other than those that follow it.
 */
#include "tests/support/WavFixture.h"

#include <cmath>
#include <numbers>

namespace {

// Low byte first, as RIFF requires: 0x1234 becomes 34 12. Bits above the lowest 16 are dropped.
void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void PutText(std::vector<uint8_t>& out, const char* text)
{
    // Exactly four bytes and no terminator, so "fmt " needs its trailing space.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(text[i]));
}

}  // namespace

std::vector<uint8_t> ToneSamples(const WavSpec& spec, double seconds, double leftHz, double rightHz)
{
    // A part frame is cut off: 0.5 s at 11025 Hz gives 5512 frames.
    const size_t frames = static_cast<size_t>(seconds * spec.rate);
    std::vector<uint8_t> out;
    for (size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < spec.channels; ++c) {
            // Only the second channel can have its own tone; a rightHz of 0 or less repeats leftHz
            // there.
            const double hz = c == 1 && rightHz > 0 ? rightHz : leftHz;
            const double v = 0.25 * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / spec.rate);
            // 8-bit samples are unsigned around 128, so the quarter amplitude spans 96 to 160.
            // 16-bit samples are signed and reach 8192 either way.
            if (spec.bits == 8)
                out.push_back(static_cast<uint8_t>(std::lround(128 + v * 127)));
            else
                Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767))));
        }
    }
    return out;
}

std::vector<uint8_t> WavFile(const WavSpec& spec, const std::vector<uint8_t>& samples,
                             std::optional<uint32_t> statedDataSize)
{
    // A stated size changes only the header's two size fields, not the bytes that follow, so the
    // two can be made to disagree.
    const uint32_t dataSize = statedDataSize.value_or(static_cast<uint32_t>(samples.size()));
    const uint32_t block = spec.channels * (spec.bits / 8u);
    std::vector<uint8_t> out;
    PutText(out, "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, so 1000 sample bytes give 1036.
    Put32(out, 36 + dataSize);
    PutText(out, "WAVE");
    PutText(out, "fmt ");
    Put32(out, 16);
    Put16(out, spec.formatTag);
    Put16(out, spec.channels);
    Put32(out, spec.rate);
    Put32(out, spec.rate * block);
    Put16(out, block);
    Put16(out, spec.bits);
    PutText(out, "data");
    Put32(out, dataSize);
    out.insert(out.end(), samples.begin(), samples.end());
    return out;
}

std::string WavScratchDir::Write(const std::string& name, const std::vector<uint8_t>& bytes) const
{
    dir.Write(name, std::string(bytes.begin(), bytes.end()));
    return Path(name);
}
