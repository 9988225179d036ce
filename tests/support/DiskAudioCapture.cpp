/*
 * Captures the mixer's output in a file and measures what was played. The constructor redirects
 * SDL through environment variables before it opens the device; the destructor closes the device
 * and then restores them. Callers check Opened first, since the rate, the channel count and Finish
 * use the device unconditionally. Finish returns interleaved samples, which RecordedTrack examines
 * one channel at a time.
 */
#include "tests/support/DiskAudioCapture.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <thread>

#include "platform/AudioMixer.h"

namespace {

// Polls every 2 ms, testing the condition before the clock, so a condition that already holds
// succeeds even with a timeout of 0.
bool WaitFor(int timeoutMs, auto done)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace

DiskAudioCapture::DiskAudioCapture(const std::string& file) : file(file)
{
    for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE"}) {
        const char* value = std::getenv(name);
        // nullopt marks a variable that was not set, so the destructor unsets it instead of
        // leaving it empty.
        savedEnv.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    device = AudioDevice::Create();
}

DiskAudioCapture::~DiskAudioCapture()
{
    // The device goes first, while the settings it was opened under are still in place.
    delete device;
    for (const auto& [name, value] : savedEnv) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
}

int DiskAudioCapture::Rate() const
{
    return device->SampleRate();
}

int DiskAudioCapture::Channels() const
{
    return device->Channels();
}

uint64_t DiskAudioCapture::FramesWritten() const
{
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(file, error);
    // Each sample takes 2 bytes, so 4096 bytes in stereo are 1024 frames. A file that cannot be
    // measured counts as 0 frames.
    return error ? 0 : size / (2 * static_cast<uint64_t>(Channels()));
}

bool DiskAudioCapture::WaitForFrames(uint64_t frames, int timeoutMs) const
{
    return WaitFor(timeoutMs, [&] { return FramesWritten() >= frames; });
}

std::vector<int16_t> DiskAudioCapture::Finish()
{
    std::vector<int16_t> samples;
    if (!WaitFor(15000, [&] { return !device->Busy(); }))
        return samples;
    // The driver writes through a stdio buffer: a few more device buffers
    // push the last samples played into the file.
    if (!WaitForFrames(FramesWritten() + 4 * kWindow))
        return samples;
    std::ifstream in(file, std::ios::binary);
    const uint64_t frames = FramesWritten();
    samples.resize(frames * static_cast<uint64_t>(Channels()));
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
    // Trims the vector to what was really read, should the read come up short.
    samples.resize(static_cast<size_t>(in.gcount()) / 2);
    return samples;
}

// Correlates the samples with a cosine and a sine, so the tone's phase does not matter. The mean
// is doubled because a sine of amplitude 0.5 correlates to 0.25; over whole cycles the result is
// 0.5 again.
double RecordedTrack::ToneAmplitude(size_t first, size_t count, double hz) const
{
    double re = 0;
    double im = 0;
    for (size_t i = 0; i < count; ++i) {
        const double phase = 2 * std::numbers::pi * hz * static_cast<double>(i) / rate;
        re += At(first + i) * std::cos(phase);
        im += At(first + i) * std::sin(phase);
    }
    return count ? 2 * std::hypot(re, im) / static_cast<double>(count) : 0;
}

size_t RecordedTrack::WindowsWithTone(double hz, double minAmplitude) const
{
    size_t windows = 0;
    // Windows do not overlap and a partial last one is left out: 2500 frames give two windows.
    for (size_t first = 0; first + DiskAudioCapture::kWindow <= Frames(); first += DiskAudioCapture::kWindow)
        windows += ToneAmplitude(first, DiskAudioCapture::kWindow, hz) >= minAmplitude;
    return windows;
}

std::pair<size_t, size_t> RecordedTrack::SoundingSpan(double threshold) const
{
    size_t first = 0;
    size_t end = 0;
    bool found = false;
    for (size_t i = 0; i < Frames(); ++i) {
        if (std::fabs(At(i)) > threshold) {
            if (!found)
                first = i;
            found = true;
            end = i + 1;
        }
    }
    return {first, end};
}

double RecordedTrack::ZeroCrossingHz(size_t first, size_t end) const
{
    size_t crossings = 0;
    for (size_t i = first + 1; i < end; ++i)
        crossings += (At(i - 1) < 0) != (At(i) < 0);
    // A cycle crosses zero twice, so 880 crossings in 48000 frames at a rate of 48000 give 440 Hz.
    return end > first ? crossings / 2.0 * rate / static_cast<double>(end - first) : 0;
}
