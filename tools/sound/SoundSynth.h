#pragma once

#include <cstdint>
#include <vector>

// A small additive synthesiser for the sound effects: voices (an oscillator
// or noise with a pitch glide, vibrato and an envelope) are summed into one
// buffer, which is then filtered and scaled to 16-bit samples.
class SoundSynth {
public:
    enum class Wave { Sine, Square, Saw, Triangle, Noise };

    struct Voice {
        Wave wave = Wave::Sine;
        double start = 0;        // seconds
        double length = 0.1;     // seconds
        double fromHz = 440;     // pitch at the start; for noise, the rate of new values
        double toHz = 440;       // pitch at the end (an exponential glide)
        double level = 1.0;
        double attack = 0.005;   // seconds of rise
        double decay = 0.0;      // exponential fall per second after the attack (0: none)
        double release = 0.01;   // seconds of fall at the end
        double vibratoHz = 0;
        double vibratoDepth = 0; // fraction of the pitch
        uint32_t seed = 1;       // for noise
    };

    explicit SoundSynth(double seconds);

    void Add(const Voice& voice);
    // A one-pole low-pass over the whole buffer.
    void LowPass(double cutoffHz);
    // Scaled so that the loudest sample reaches peak (0..1) of full scale.
    std::vector<int16_t> Pcm16(double peak) const;

private:
    std::vector<double> samples;
};
