/*
 * Checks which WAV files a sound bank gives a buffer, and what becomes of buffers and stored bytes
 * when files or modes change. The tests write generated files to a scratch directory, load them
 * under integer ids and look directly at the bank's entries, mode and device. Buffers exist only
 * in DirectSound mode, made either by Load or by a later SetDirectSound, so the order of those two
 * calls decides which path a test takes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "engine/sound/OSound.h"
#include "tests/support/WavFixture.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// Sets one environment variable for a test's lifetime.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name(name)
    {
        // The old value is copied into a string before setenv runs, because setenv may invalidate
        // the pointer getenv returned.
        if (const char* old = std::getenv(name))
            previous = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv()
    {
        // A variable that was unset before is removed again, not left behind with an empty value.
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }

private:
    // Kept as a bare pointer, so the name must outlive this object; the tests pass string
    // literals.
    const char* name;
    std::optional<std::string> previous;
};

// The dummy driver: an audio device that plays nowhere.
class OSoundTest : public testing::Test {
    ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
};

std::vector<uint8_t> Tone(const WavSpec& spec, double seconds = 0.05)
{
    return WavFile(spec, ToneSamples(spec, seconds, 440));
}

TEST_F(OSoundTest, HeaderDecidesWhetherASoundGetsItsOwnBuffer)
{
    const WavSpec mono16;
    const WavSpec stereo8{1, 2, 11025, 8};
    std::vector<uint8_t> oddStereo8 = ToneSamples(stereo8, 0.05, 440);
    // An 8-bit stereo frame takes two bytes, so dropping one leaves half a frame at the end.
    oddStereo8.pop_back();
    const std::vector<uint8_t> samples = ToneSamples(mono16, 0.05, 440);
    const uint32_t size = static_cast<uint32_t>(samples.size());
    std::vector<uint8_t> shortHeader = Tone(mono16);
    // Four bytes short of the 44-byte header.
    shortHeader.resize(40);

    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        bool dataInFile;  // the header and the data size it states fit the file
        bool ownBuffer;
    };
    // A file whose data fits can still be refused a buffer for its format tag, rate, channel
    // count, bit depth or lack of samples, hence the two separate flags. Rates from 4000 to 192000
    // are accepted, both ends included. In the wrapping case 0xFFFFFFF0 + 44 gives 28 in 32 bits,
    // which would seem to fit the file if the sum were not made wider.
    const Case cases[] = {
        {"16-bit mono", Tone(mono16), true, true},
        {"8-bit stereo ending in half a frame", WavFile(stereo8, oddStereo8), true, true},
        {"lowest rate", Tone({1, 1, 4000, 16}), true, true},
        {"highest rate", Tone({1, 1, 192000, 16}), true, true},
        {"rate below range", Tone({1, 1, 3999, 16}), true, false},
        {"rate above range", Tone({1, 1, 192001, 16}), true, false},
        {"shorter than the header", shortHeader, false, false},
        {"data size beyond the file", WavFile(mono16, samples, size + 1), false, false},
        {"data size that wraps 32 bits past the header", WavFile(mono16, samples, 0xFFFFFFF0u), false, false},
        {"float format tag", Tone({3, 1, 22050, 16}), true, false},
        {"no channels", WavFile({1, 0, 22050, 16}, samples), true, false},
        {"three channels", WavFile({1, 3, 22050, 16}, samples), true, false},
        {"24-bit", WavFile({1, 1, 22050, 24}, samples), true, false},
        {"no samples", WavFile(mono16, {}), true, false},
    };

    WavScratchDir dir;
    OSound bank;
    // Comes before the loads, so that each Load has a device to build its buffer on.
    ASSERT_TRUE(bank.SetDirectSound(nullptr, OSound::DirectSound));
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.Write("case" + std::to_string(id) + ".wav", c.file);
        // Reading the header needs no device, so this result is checked apart from the bank.
        EXPECT_EQ(OSoundData(nullptr).ViewFile(c.file), c.dataInFile);
        // Load succeeds for refused files too: their bytes are kept whole and only soundData stays
        // null.
        ASSERT_TRUE(bank.Load(id, path.c_str()));
        EXPECT_EQ(bank.sounds.at(id).bytes, c.file);
        EXPECT_EQ(bank.sounds.at(id).soundData != nullptr, c.ownBuffer);
        bank.Play(id, true);  // a refused file plays from memory or not at all, never crashes
        ++id;
    }
}

TEST_F(OSoundTest, ReadStopsAtTheDataAndPadsWithSilence)
{
    struct Case {
        uint16_t bits;
        uint8_t silence;
    };
    // 8-bit WAV samples are unsigned with their midpoint at 128; 16-bit samples are signed around
    // 0.
    for (const Case c : {Case{8, 128}, Case{16, 0}}) {
        SCOPED_TRACE(c.bits);
        const std::vector<uint8_t> data = {10, 20, 30};
        std::vector<uint8_t> file = WavFile({1, 1, 22050, c.bits}, data);
        file.insert(file.end(), {0x55, 0x55, 0x55});  // a trailing chunk, not samples
        OSoundData sound(nullptr);
        ASSERT_TRUE(sound.ViewFile(file));
        EXPECT_EQ(sound.dataSize, 3u);
        uint8_t out[8];
        // A filler that is neither data nor silence, so bytes Read leaves untouched show up.
        std::memset(out, 0xEE, sizeof out);
        EXPECT_EQ(sound.Read(out, sizeof out), 3u);
        EXPECT_EQ(std::vector<uint8_t>(out, out + 3), data);
        for (size_t i = 3; i < sizeof out; ++i)
            EXPECT_EQ(out[i], c.silence) << "byte " << i;
        // The position counts from the start of the file: 44 header bytes + 3 data bytes = 47,
        // where the trailing bytes begin.
        EXPECT_EQ(sound.readPos, 47u);
        // At the end Read returns 0 but still fills the output: out[0] held 10 from the first call
        // and must now be silence.
        EXPECT_EQ(sound.Read(out, 2), 0u);
        EXPECT_EQ(out[0], c.silence);
    }
}

TEST_F(OSoundTest, LoadingAnIdAgainKeepsOnlyTheSecondFile)
{
    WavScratchDir dir;
    const std::vector<uint8_t> first = Tone(WavSpec{}, 0.05);
    // Shorter than the first, so the data size checked below tells which file the buffer came
    // from.
    const std::vector<uint8_t> second = Tone(WavSpec{}, 0.02);
    const std::string firstPath = dir.Write("first.wav", first);
    const std::string secondPath = dir.Write("second.wav", second);

    OSound bank;
    ASSERT_TRUE(bank.SetDirectSound(nullptr, OSound::DirectSound));
    ASSERT_TRUE(bank.Load(5, firstPath.c_str()));
    ASSERT_TRUE(bank.Load(5, secondPath.c_str()));
    ASSERT_EQ(bank.sounds.size(), 1u);
    const OSound::WavInfoStruct& info = bank.sounds.at(5);
    EXPECT_EQ(info.path, secondPath);
    EXPECT_EQ(info.bytes, second);
    ASSERT_NE(info.soundData, nullptr);
    EXPECT_EQ(info.soundData->dataSize, second.size() - 44);
}

TEST_F(OSoundTest, AFileThatCannotBeReadLeavesTheBankAlone)
{
    WavScratchDir dir;
    const std::vector<uint8_t> kept = Tone(WavSpec{});
    const std::string keptPath = dir.Write("kept.wav", kept);
    OSound bank;
    ASSERT_TRUE(bank.Load(1, keptPath.c_str()));

    for (const std::string& path : {dir.Path("missing.wav"), dir.Path("")}) {
        SCOPED_TRACE(path);
        // Id 1 is taken and id 2 is free: a failed Load must neither replace an entry nor add an
        // empty one.
        EXPECT_FALSE(bank.Load(1, path.c_str()));
        EXPECT_FALSE(bank.Load(2, path.c_str()));
        ASSERT_EQ(bank.sounds.size(), 1u);
        EXPECT_EQ(bank.sounds.at(1).bytes, kept);
        EXPECT_EQ(bank.sounds.at(1).path, keptPath);
    }
}

TEST_F(OSoundTest, SwitchingModesBuildsAndDropsBuffers)
{
    WavScratchDir dir;
    const std::string good = dir.Write("good.wav", Tone(WavSpec{}));
    const std::string refused = dir.Write("float.wav", Tone({3, 1, 22050, 16}));
    OSound bank;
    ASSERT_TRUE(bank.Load(3, good.c_str()));
    ASSERT_TRUE(bank.Load(1, good.c_str()));
    ASSERT_TRUE(bank.Load(2, refused.c_str()));
    EXPECT_EQ(bank.sounds.at(1).soundData, nullptr);  // PlaySound mode makes none

    ASSERT_TRUE(bank.SetDirectSound(nullptr, OSound::DirectSound));
    EXPECT_EQ(bank.mode, OSound::DirectSound);
    ASSERT_NE(bank.device, nullptr);
    EXPECT_NE(bank.sounds.at(1).soundData, nullptr);
    // One refused file keeps its entry without a buffer and does not stop the others from getting
    // theirs.
    EXPECT_EQ(bank.sounds.at(2).soundData, nullptr);
    EXPECT_NE(bank.sounds.at(3).soundData, nullptr);
    EXPECT_EQ(bank.sounds.at(1).soundData->device, bank.device);

    // Asking for the mode already set succeeds and keeps the open device, which the existing
    // buffers point to.
    AudioDevice* device = bank.device;
    EXPECT_TRUE(bank.SetDirectSound(nullptr, OSound::DirectSound));
    EXPECT_EQ(bank.device, device);

    EXPECT_TRUE(bank.SetDirectSound(nullptr, OSound::PlaySound));
    EXPECT_EQ(bank.mode, OSound::PlaySound);
    EXPECT_EQ(bank.device, nullptr);
    for (const auto& [id, info] : bank.sounds)
        EXPECT_EQ(info.soundData, nullptr) << "id " << id;
    // Leaving DirectSound drops the device and the buffers but no entries.
    EXPECT_EQ(bank.sounds.size(), 3u);
}

// The file is opened once, by Load: a buffer made later is built from the
// bytes read then, whatever stands under the name by now (another file, or
// a FIFO that a second open would wait on for ever).
TEST_F(OSoundTest, BuffersAreBuiltFromTheBytesLoadedNotFromTheFileAgain)
{
    WavScratchDir dir;
    const std::vector<uint8_t> loaded = Tone(WavSpec{}, 0.05);
    const std::string path = dir.Write("tone.wav", loaded);
    OSound bank;
    ASSERT_TRUE(bank.Load(1, path.c_str()));
    dir.Write("tone.wav", Tone({3, 1, 22050, 16}, 0.02));  // a format no buffer takes

    ASSERT_TRUE(bank.SetDirectSound(nullptr, OSound::DirectSound));
    const OSound::WavInfoStruct& info = bank.sounds.at(1);
    ASSERT_NE(info.soundData, nullptr);
    EXPECT_EQ(info.soundData->dataSize, loaded.size() - 44);
    // The view points into the entry's own bytes instead of a copy, so those bytes must stay in
    // place for as long as the buffer uses them.
    EXPECT_EQ(info.soundData->view.data(), info.bytes.data());
}

TEST_F(OSoundTest, WithoutAnAudioDeviceTheBankStaysInPlaySoundModeAndSilent)
{
    // Overrides the fixture's dummy driver for this test. It is destroyed before the fixture's
    // object, so the values are restored in reverse order.
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    WavScratchDir dir;
    const std::string path = dir.Write("tone.wav", Tone(WavSpec{}));
    OSound bank;
    EXPECT_FALSE(bank.SetDirectSound(nullptr, OSound::DirectSound));
    EXPECT_EQ(bank.mode, OSound::PlaySound);
    EXPECT_EQ(bank.device, nullptr);
    // Loading works without a device; the entry simply gets no buffer.
    ASSERT_TRUE(bank.Load(1, path.c_str()));
    EXPECT_EQ(bank.sounds.at(1).soundData, nullptr);
    bank.Play(1, false);
    bank.Play(1, true);
    // A failed switch can be tried again and fails the same way.
    EXPECT_FALSE(bank.SetDirectSound(nullptr, OSound::DirectSound));
}

TEST_F(OSoundTest, ListenerHearsEveryPlayTheEnabledFlagLetsThrough)
{
    OSound bank;  // nothing loaded: the listener still hears the requests
    std::vector<std::pair<int, bool>> heard;
    bank.onPlay = [&](int id, bool interrupt) { heard.emplace_back(id, interrupt); };
    bank.Play(3, false);
    bank.enabled = 0;
    bank.Play(4, true);
    bank.enabled = 1;
    bank.Play(5, true);
    // Id 4 is missing because it was played while enabled was 0; the other requests arrive in
    // order with their interrupt flags unchanged.
    EXPECT_EQ(heard, (std::vector<std::pair<int, bool>>{{3, false}, {5, true}}));
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
