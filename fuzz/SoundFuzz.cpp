// fuzz_sound: arbitrary bytes as a WAV file, loaded into a sound bank and
// played under the dummy audio driver in both modes: whole files on the
// shared channel (PlaySound), then each sound on a buffer of its own built
// from the header (DirectSound), switched back and forth.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/sound/OSound.h"
#include "engine/sound/OSoundData.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzScratchFile.h"
#include "fuzz/SeedWriter.h"
#include "platform/AudioMixer.h"
#include "tests/support/WavFixture.h"

namespace {

constexpr size_t maxInput = 16384;

uint16_t Le16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

uint32_t Le32(const uint8_t* p)
{
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// Whether a sound gets a buffer of its own: the canonical header, the data
// size it states inside the file, and a format the device mixes.
bool OwnBufferExpected(const uint8_t* data, size_t size)
{
    if (size < 44)
        return false;
    const uint32_t dataSize = Le32(data + 40);
    const uint16_t tag = Le16(data + 20);
    const uint16_t channels = Le16(data + 22);
    const uint32_t rate = Le32(data + 24);
    const uint16_t bits = Le16(data + 34);
    return uint64_t{44} + dataSize <= size && dataSize > 0 && tag == 1 && (channels == 1 || channels == 2) &&
           (bits == 8 || bits == 16) && rate >= 4000 && rate <= 192000;
}

// The samples a buffer is filled with: exactly the stated data, then
// silence.
void CheckRead(const std::vector<uint8_t>& bytes, const uint8_t* data, size_t size)
{
    OSoundData sound(nullptr);
    if (!sound.ViewFile(bytes))
        return;
    const uint32_t dataSize = Le32(data + 40);
    std::vector<uint8_t> out(static_cast<size_t>(dataSize) + 5, 0xEE);
    FUZZ_CHECK(sound.Read(out.data(), out.size()) == dataSize);
    FUZZ_CHECK(std::memcmp(out.data(), data + 44, dataSize) == 0);
    const uint8_t silence = Le16(data + 34) == 8 ? 128 : 0;
    for (size_t i = dataSize; i < out.size(); ++i)
        FUZZ_CHECK(out[i] == silence);
    FUZZ_CHECK(size >= 44 + uint64_t{dataSize});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Held for the whole run: every bank below shares the one open mixer
    // instead of opening the device for each input.
    static AudioDevice* const mixerHold = AudioDevice::Create();
    FUZZ_CHECK(mixerHold != nullptr);

    const std::string& path = FuzzScratchFile("fuzz.wav");
    FUZZ_CHECK(WriteWholeFile(path, data, size));
    const std::vector<uint8_t> bytes(data, data + size);
    {
        OSound bank;
        FUZZ_CHECK(bank.Load(1, path.c_str()));
        FUZZ_CHECK(bank.sounds.at(1).bytes == bytes);
        bank.Play(1, false);
        bank.Play(1, false);
        bank.Play(1, true);
        bank.Play(2, true);

        FUZZ_CHECK(bank.SetDirectSound(nullptr, OSound::DirectSound));
        const bool own = bank.sounds.at(1).soundData != nullptr;
        FUZZ_CHECK(own == OwnBufferExpected(data, size));
        bank.Play(1, false);
        bank.Play(1, true);
        bank.Play(1, false);
        // Loaded in DirectSound mode: the buffer is built at once.
        FUZZ_CHECK(bank.Load(2, path.c_str()));
        FUZZ_CHECK((bank.sounds.at(2).soundData != nullptr) == own);
        bank.Play(2, true);

        FUZZ_CHECK(bank.SetDirectSound(nullptr, OSound::PlaySound));
        bank.Play(2, true);
        FUZZ_CHECK(bank.SetDirectSound(nullptr, OSound::DirectSound));
        bank.Play(1, true);
        // The bank goes while its buffers may still play.
    }
    CheckRead(bytes, data, size);
    return 0;
}

void WriteSeeds(SeedWriter& seeds)
{
    const auto add = [&](const std::vector<uint8_t>& file) {
        seeds.Add(std::string(file.begin(), file.end()));
    };
    const WavSpec mono16;
    const WavSpec stereo8{1, 2, 11025, 8};
    const WavSpec stereo16{1, 2, 44100, 16};
    // Short tones: the inputs stay small.
    add(WavFile(mono16, ToneSamples(mono16, 0.01, 440)));
    add(WavFile(stereo8, ToneSamples(stereo8, 0.02, 440, 660)));
    add(WavFile(stereo16, ToneSamples(stereo16, 0.005, 880)));
    std::vector<uint8_t> odd = ToneSamples(stereo8, 0.01, 440);
    odd.pop_back();
    add(WavFile(stereo8, odd));
    // The edges of the header's rules.
    const std::vector<uint8_t> samples = ToneSamples(mono16, 0.002, 440);
    const uint32_t n = static_cast<uint32_t>(samples.size());
    for (const WavSpec& spec : {WavSpec{1, 1, 4000, 16}, WavSpec{1, 1, 192000, 16}, WavSpec{1, 1, 3999, 16},
                                WavSpec{3, 1, 22050, 16}, WavSpec{1, 0, 22050, 16}, WavSpec{1, 3, 22050, 16},
                                WavSpec{1, 1, 22050, 24}, WavSpec{2, 1, 22050, 4}})
        add(WavFile(spec, samples));
    add(WavFile(mono16, samples, n + 1));
    add(WavFile(mono16, samples, 0xFFFFFFF0u));
    add(WavFile(mono16, samples, n / 2));
    add(WavFile(mono16, {}));
    std::vector<uint8_t> shortHeader = WavFile(mono16, samples);
    shortHeader.resize(40);
    add(shortHeader);
    add({});

    // The data set's sounds, cut to the input cap.
    for (const std::string& file : seeds.DataFiles()) {
        if (file.size() < 4 || file.compare(file.size() - 4, 4, ".wav") != 0)
            continue;
        std::string bytes = SeedWriter::ReadFile(file);
        // A longer one keeps its header and the samples that fit.
        if (bytes.size() > maxInput && bytes.size() >= 44 && bytes.compare(36, 4, "data") == 0) {
            bytes.resize(maxInput);
            const uint32_t dataSize = maxInput - 44;
            for (int i = 0; i < 4; ++i) {
                bytes[4 + i] = static_cast<char>(((dataSize + 36) >> (8 * i)) & 0xFF);
                bytes[40 + i] = static_cast<char>((dataSize >> (8 * i)) & 0xFF);
            }
        }
        if (bytes.size() <= maxInput)
            seeds.Add(bytes);
    }
}
