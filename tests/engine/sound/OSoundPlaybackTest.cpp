// What the bank plays, recorded through SDL's disk audio driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

#include "engine/sound/OSound.h"
#include "tests/support/DiskAudioCapture.h"
#include "tests/support/WavFixture.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

constexpr double kToneSeconds = 0.6;
// Windows of DiskAudioCapture::kWindow frames a whole tone fills at 44.1 kHz.
constexpr double kToneWindows = kToneSeconds * 44100 / DiskAudioCapture::kWindow;

// Caps the process's address space a little above what it holds, so that a
// request for gigabytes fails where the system would otherwise grant it.
class AddressSpaceCap {
public:
    explicit AddressSpaceCap(uint64_t headroom)
    {
        getrlimit(RLIMIT_AS, &saved);
        uint64_t pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        rlimit cap = saved;
        cap.rlim_cur = static_cast<rlim_t>(pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE)) + headroom);
        if (saved.rlim_cur != RLIM_INFINITY && cap.rlim_cur > saved.rlim_cur)
            cap.rlim_cur = saved.rlim_cur;
        setrlimit(RLIMIT_AS, &cap);
    }
    ~AddressSpaceCap() { setrlimit(RLIMIT_AS, &saved); }
    AddressSpaceCap(const AddressSpaceCap&) = delete;
    AddressSpaceCap& operator=(const AddressSpaceCap&) = delete;

private:
    rlimit saved{};
};

class OSoundPlaybackTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(capture.Opened());
        ASSERT_EQ(capture.Rate(), 44100);
        ASSERT_EQ(capture.Channels(), 2);
    }

    std::string WriteTone(const std::string& name, const WavSpec& spec, double seconds, double hz)
    {
        return dir.Write(name, WavFile(spec, ToneSamples(spec, seconds, hz)));
    }

    // Plays id 1, lets it sound for a while, then plays second while the first
    // still plays.
    void PlayOverFirst(OSound& bank, int second, bool interrupt)
    {
        // Counted from when the call returns: decoding the file for the
        // shared channel takes a while on a loaded machine.
        bank.Play(1, false);
        const uint64_t start = capture.FramesWritten();
        ASSERT_TRUE(capture.WaitForFrames(start + 10 * DiskAudioCapture::kWindow));
        ASSERT_LT(capture.FramesWritten() - start, 20 * DiskAudioCapture::kWindow)
            << "the machine stalled past the first sound";
        bank.Play(second, interrupt);
    }

    RecordedTrack Left(const std::vector<int16_t>& samples) const { return {samples, 2, 0, 44100}; }

    WavScratchDir dir;
    DiskAudioCapture capture{dir.Path("mixed.raw")};
};

struct ToneCase {
    const char* name;
    WavSpec spec;
    double leftHz;
    double rightHz;
    // Data the header states beyond the file's: such a file plays from memory.
    uint32_t claimedBeyond;
};

void PrintTo(const ToneCase& c, std::ostream* os)
{
    *os << c.name;
}

class OSoundToneTest : public OSoundPlaybackTest, public testing::WithParamInterface<ToneCase> {};

TEST_P(OSoundToneTest, ALoadedToneIsHeardAtItsPitchAndLength)
{
    const ToneCase& c = GetParam();
    const double seconds = 0.3;
    const std::vector<uint8_t> samples = ToneSamples(c.spec, seconds, c.leftHz, c.rightHz);
    std::optional<uint32_t> stated;
    if (c.claimedBeyond)
        stated = static_cast<uint32_t>(samples.size() + c.claimedBeyond);
    const std::string path = dir.Write("tone.wav", WavFile(c.spec, samples, stated));

    OSound bank;
    ASSERT_TRUE(bank.SetDirectSound(nullptr, OSound::DirectSound));
    ASSERT_TRUE(bank.Load(1, path.c_str()));
    EXPECT_EQ(bank.sounds.at(1).soundData == nullptr, c.claimedBeyond > 0);
    {
        // A claim of gigabytes must cost nothing like it, even where the
        // system would grant the memory.
        AddressSpaceCap cap(uint64_t{1} << 30);
        bank.Play(1, false);
    }
    const std::vector<int16_t> recorded = capture.Finish();

    for (int channel = 0; channel < 2; ++channel) {
        SCOPED_TRACE(channel);
        const double hz = channel == 1 && c.rightHz > 0 ? c.rightHz : c.leftHz;
        const RecordedTrack track{recorded, 2, channel, 44100};
        const auto [first, end] = track.SoundingSpan();
        ASSERT_GT(end, first) << "nothing was heard";
        EXPECT_NEAR(static_cast<double>(end - first), seconds * 44100, 0.02 * seconds * 44100);
        EXPECT_NEAR(track.ZeroCrossingHz(first, end), hz, 0.01 * hz);
        EXPECT_NEAR(track.ToneAmplitude(first, end - first, hz), 0.25, 0.03);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, OSoundToneTest,
                         testing::Values(ToneCase{"Unsigned8BitMono11025", {1, 1, 11025, 8}, 440, 0, 0},
                                         ToneCase{"Signed16BitMono22050", {1, 1, 22050, 16}, 440, 0, 0},
                                         ToneCase{"Stereo44100", {1, 2, 44100, 16}, 440, 660, 0},
                                         ToneCase{"TruncatedFromMemory", {1, 1, 22050, 16}, 440, 0, 4000},
                                         ToneCase{"ClaimingGigabytesFromMemory", {1, 1, 22050, 16}, 440, 0, 0xFFF00000u}),
                         [](const auto& info) { return std::string(info.param.name); });

struct InterruptCase {
    const char* name;
    bool directSound;
    bool interrupt;
    double firstWindowsMin, firstWindowsMax;  // of the 440 Hz sound, id 1
    double secondWindowsMin, secondWindowsMax;  // of the 1000 Hz sound, id 2
};

void PrintTo(const InterruptCase& c, std::ostream* os)
{
    *os << c.name;
}

class OSoundInterruptTest : public OSoundPlaybackTest, public testing::WithParamInterface<InterruptCase> {};

TEST_P(OSoundInterruptTest, InterruptDecidesWhatHappensToThePlayingSound)
{
    const InterruptCase& c = GetParam();
    const std::string a = WriteTone("a.wav", WavSpec{}, kToneSeconds, 440);
    const std::string b = WriteTone("b.wav", WavSpec{}, kToneSeconds, 1000);
    OSound bank;
    if (c.directSound) {
        ASSERT_TRUE(bank.SetDirectSound(nullptr, OSound::DirectSound));
    }
    ASSERT_TRUE(bank.Load(1, a.c_str()));
    ASSERT_TRUE(bank.Load(2, b.c_str()));
    // With id 1 asked twice its own buffer decides; the shared channel decides for id 2.
    const int second = c.directSound ? 1 : 2;
    ASSERT_NO_FATAL_FAILURE(PlayOverFirst(bank, second, c.interrupt));
    const std::vector<int16_t> recorded = capture.Finish();

    const RecordedTrack track = Left(recorded);
    const double first = static_cast<double>(track.WindowsWithTone(440));
    const double other = static_cast<double>(track.WindowsWithTone(1000));
    EXPECT_GE(first, c.firstWindowsMin);
    EXPECT_LE(first, c.firstWindowsMax);
    EXPECT_GE(other, c.secondWindowsMin);
    EXPECT_LE(other, c.secondWindowsMax);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, OSoundInterruptTest,
    testing::Values(
        // The sound runs on: one tone's length.
        InterruptCase{"OwnBufferRunsOn", true, false, kToneWindows - 1, kToneWindows + 1, 0, 0},
        // Restarted after about ten to twenty windows: longer than one tone
        // (a loaded machine may start the first sound late, so the lower bound
        // only asks for a clear restart).
        InterruptCase{"OwnBufferRestarts", true, true, kToneWindows + 2, kToneWindows + 22, 0, 0},
        // The new sound is dropped; the first plays whole.
        InterruptCase{"SharedChannelDrops", false, false, kToneWindows - 1, kToneWindows + 1, 0, 0},
        // The new sound cuts the first short and plays whole.
        InterruptCase{"SharedChannelReplaces", false, true, 1, 21, kToneWindows - 1, kToneWindows + 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OSoundPlaybackTest, DifferentIdsOnTheirOwnBuffersMix)
{
    const std::string a = WriteTone("a.wav", WavSpec{}, 0.4, 440);
    const std::string b = WriteTone("b.wav", {1, 1, 11025, 8}, 0.4, 1000);
    OSound bank;
    ASSERT_TRUE(bank.SetDirectSound(nullptr, OSound::DirectSound));
    // As many sounds as the program's bank holds; the last two play.
    for (int id = 0; id < 19; ++id) {
        ASSERT_TRUE(bank.Load(id, id == 18 ? b.c_str() : a.c_str()));
        ASSERT_NE(bank.sounds.at(id).soundData, nullptr);
    }
    bank.Play(17, true);
    bank.Play(18, true);
    const std::vector<int16_t> recorded = capture.Finish();

    const RecordedTrack track = Left(recorded);
    size_t both = 0;
    for (size_t f = 0; f + DiskAudioCapture::kWindow <= track.Frames(); f += DiskAudioCapture::kWindow)
        both += track.ToneAmplitude(f, DiskAudioCapture::kWindow, 440) > 0.2 &&
                track.ToneAmplitude(f, DiskAudioCapture::kWindow, 1000) > 0.2;
    EXPECT_GE(both, 15u);  // of 17 windows each tone fills
}

struct SilenceCase {
    const char* name;
    bool directSound;
    uint8_t enabled;
    int playedId;
    WavSpec spec;  // of id 1's file: 4410 frames of a tone
};

void PrintTo(const SilenceCase& c, std::ostream* os)
{
    *os << c.name;
}

class OSoundSilenceTest : public OSoundPlaybackTest, public testing::WithParamInterface<SilenceCase> {};

TEST_P(OSoundSilenceTest, NothingIsHeard)
{
    const SilenceCase& c = GetParam();
    // A tenth of the rate: a tone at any rate, even one sample a second.
    const std::string path = WriteTone("tone.wav", c.spec, 4410.0 / c.spec.rate, c.spec.rate / 10.0);
    OSound bank;
    if (c.directSound) {
        ASSERT_TRUE(bank.SetDirectSound(nullptr, OSound::DirectSound));
    }
    ASSERT_TRUE(bank.Load(1, path.c_str()));
    bank.enabled = c.enabled;
    const uint64_t start = capture.FramesWritten();
    bank.Play(c.playedId, false);
    bank.Play(c.playedId, true);
    ASSERT_TRUE(capture.WaitForFrames(start + 12 * DiskAudioCapture::kWindow));
    const std::vector<int16_t> recorded = capture.Finish();

    ASSERT_GE(recorded.size(), 2 * 12 * DiskAudioCapture::kWindow);
    const auto loudest = std::max_element(recorded.begin(), recorded.end(),
                                          [](int16_t x, int16_t y) { return std::abs(x) < std::abs(y); });
    EXPECT_EQ(*loudest, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, OSoundSilenceTest,
                         testing::Values(SilenceCase{"Disabled", true, 0, 1, {}},
                                         SilenceCase{"DisabledPlaySoundMode", false, 0, 1, {}},
                                         SilenceCase{"UnknownId", true, 1, 9, {}},
                                         SilenceCase{"UndecodableFromMemory", false, 1, 1, {0x1234, 1, 22050, 16}},
                                         // Rates no buffer takes, in either mode: far
                                         // below, the resampler asked for gigabytes.
                                         SilenceCase{"RateOfOneFromMemory", false, 1, 1, {1, 1, 1, 8}},
                                         SilenceCase{"RateBelowTheRangeFromMemory", false, 1, 1, {1, 1, 3999, 16}},
                                         SilenceCase{"RateAboveTheRangeFromMemory", false, 1, 1, {1, 1, 192001, 16}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
