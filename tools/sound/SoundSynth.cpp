/*
 * Adds voices sample by sample into one buffer of doubles and turns the sum into 16-bit samples.
 * Add accumulates, so voices may overlap. LowPass changes only what is in the buffer at that
 * moment, so it belongs after the Add calls it should cover. Pcm16 rescales the whole buffer by
 * its loudest sample, so voice levels matter only relative to each other.
 */
#include "tools/sound/SoundSynth.h"

#include <algorithm>
#include <cmath>

#include "tools/core/SeededNoise.h"
#include "tools/sound/WavWriter.h"

namespace {

constexpr double kRate = WavWriter::kSampleRate;

double Oscillator(SoundSynth::Wave wave, double phase)
{
    // Phase counts whole cycles, not radians: 3.25 is a quarter of the way through a cycle.
    const double cycle = phase - std::floor(phase);
    switch (wave) {
    case SoundSynth::Wave::Sine:
        return std::sin(2 * M_PI * cycle);
    case SoundSynth::Wave::Square:
        return cycle < 0.5 ? 0.8 : -0.8;
    case SoundSynth::Wave::Saw:
        return 2 * cycle - 1;
    case SoundSynth::Wave::Triangle:
        // Rises from -1 to 1 at half a cycle and falls back: both branches give 1 at 0.5.
        return cycle < 0.5 ? 4 * cycle - 1 : 3 - 4 * cycle;
    case SoundSynth::Wave::Noise:
        break;
    }
    return 0;
}

}  // namespace

SoundSynth::SoundSynth(double seconds) : samples(static_cast<size_t>(seconds * kRate), 0.0) {}

void SoundSynth::Add(const Voice& voice)
{
    const size_t first = static_cast<size_t>(voice.start * kRate);
    const size_t count = static_cast<size_t>(voice.length * kRate);
    SeededNoise noise(voice.seed);
    double phase = 0;
    double held = noise.Between(-1, 1);
    double next = noise.Between(-1, 1);
    // The part of a voice beyond the buffer's end is dropped; the buffer never grows.
    for (size_t i = 0; i < count && first + i < samples.size(); ++i) {
        const double t = i / kRate;
        const double progress = static_cast<double>(i) / count;
        // Equal times give equal pitch ratios: from 880 to 220 Hz the halfway pitch is 440. Both
        // pitches must be above zero.
        double hz = voice.fromHz * std::pow(voice.toHz / voice.fromHz, progress);
        if (voice.vibratoDepth > 0)
            hz *= 1 + voice.vibratoDepth * std::sin(2 * M_PI * voice.vibratoHz * t);
        // Summing the steps keeps the wave continuous while the pitch changes.
        phase += hz / kRate;
        double value;
        if (voice.wave == Wave::Noise) {
            // Sample-and-hold noise, smoothed between values: its rate sets the pitch.
            while (phase >= 1) {
                phase -= 1;
                held = next;
                next = noise.Between(-1, 1);
            }
            value = held + (next - held) * phase;
        } else {
            value = Oscillator(voice.wave, phase);
        }
        double envelope = voice.attack > 0 ? std::min(1.0, t / voice.attack) : 1.0;
        if (voice.decay > 0 && t > voice.attack)
            envelope *= std::exp(-voice.decay * (t - voice.attack));
        // The release is timed from the voice's own end, not the buffer's.
        const double left = voice.length - t;
        if (voice.release > 0 && left < voice.release)
            envelope *= std::max(0.0, left / voice.release);
        samples[first + i] += voice.level * envelope * value;
    }
}

void SoundSynth::LowPass(double cutoffHz)
{
    // The share of the distance to the new sample covered in each step: about 0.76 for a 5000 Hz
    // cutoff, less for a lower one.
    const double alpha = 1 - std::exp(-2 * M_PI * cutoffHz / kRate);
    double state = 0;
    for (double& sample : samples) {
        state += alpha * (sample - state);
        sample = state;
    }
}

std::vector<int16_t> SoundSynth::Pcm16(double peak) const
{
    double loudest = 0;
    for (double sample : samples)
        loudest = std::max(loudest, std::fabs(sample));
    // A silent buffer stays silent instead of dividing by zero.
    const double scale = loudest > 0 ? peak * 32767 / loudest : 0;
    std::vector<int16_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i] * scale, -32767.0, 32767.0)));
    return out;
}
