#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <string>
#include <vector>

class AudioDevice;

// Records what the mixer plays: points SDL at its disk audio driver, which
// writes the mixed 16-bit samples to a file in real time, and holds the
// device open from construction, so the recording starts then. The audio
// settings of the environment come back when it goes.
class DiskAudioCapture {
public:
    static constexpr size_t kWindow = 1024;  // frames; the device's buffer size

    explicit DiskAudioCapture(const std::string& file);
    ~DiskAudioCapture();
    DiskAudioCapture(const DiskAudioCapture&) = delete;
    DiskAudioCapture& operator=(const DiskAudioCapture&) = delete;

    bool Opened() const { return device != nullptr; }
    int Rate() const;
    int Channels() const;

    uint64_t FramesWritten() const;
    // False when the timeout passed first.
    bool WaitForFrames(uint64_t frames, int timeoutMs = 10000) const;
    // Waits until nothing plays and what played is in the file, then answers
    // every sample recorded, interleaved.
    std::vector<int16_t> Finish();

private:
    std::string file;
    AudioDevice* device = nullptr;
    std::vector<std::pair<std::string, std::optional<std::string>>> savedEnv;
};

// Analysis of one channel of interleaved samples.
struct RecordedTrack {
    const std::vector<int16_t>& samples;
    int channels;
    int channel;
    int rate;

    size_t Frames() const { return samples.size() / static_cast<size_t>(channels); }
    double At(size_t frame) const { return samples[frame * channels + channel] / 32768.0; }
    // Amplitude (fraction of full scale) of the hz component over the frames.
    double ToneAmplitude(size_t first, size_t count, double hz) const;
    // Windows of kWindow frames whose hz component reaches minAmplitude.
    size_t WindowsWithTone(double hz, double minAmplitude = 0.125) const;
    // First and one past the last frame above the threshold; {0, 0} when none.
    std::pair<size_t, size_t> SoundingSpan(double threshold = 0.01) const;
    // Frequency counted from sign changes inside [first, end).
    double ZeroCrossingHz(size_t first, size_t end) const;
};
