// The sound bank "wav/i0.wav" .. "wav/i18.wav": one short effect per event
// (ids 0-3 for the interface, 4-18 for the game), each synthesised here.

#include <functional>
#include <string>
#include <vector>

#include "tools/core/DataSet.h"
#include "tools/core/Producers.h"
#include "tools/sound/SoundSynth.h"
#include "tools/sound/WavWriter.h"

namespace {

using Wave = SoundSynth::Wave;
using Voice = SoundSynth::Voice;

// Pitches in Hz. An octave doubles the pitch, so G4 / 2 in ProduceUiSounds is the G below C4.
constexpr double C4 = 261.63, E4 = 329.63, G4 = 392.00, C5 = 523.25, E5 = 659.25, G5 = 783.99, C6 = 1046.50;

std::vector<int16_t> Click()
{
    SoundSynth s(0.045);
    // The values follow the order of Voice's fields: wave, start, length, fromHz, toHz, level,
    // attack, decay, release, vibratoHz, vibratoDepth, seed. Voices that leave out the tail get no
    // vibrato and seed 1. Here a decay of 250 brings the noise down to about 6 % within its 12 ms,
    // even before the release is counted.
    s.Add({Wave::Noise, 0, 0.012, 9000, 9000, 0.7, 0.0005, 250, 0.004, 0, 0, 11});
    s.Add({Wave::Sine, 0, 0.04, 2200, 1500, 0.6, 0.001, 90, 0.01});
    return s.Pcm16(0.7);
}

// Four notes, each a square with a sine an octave up for brightness.
std::vector<int16_t> Fanfare(const double (&notes)[4], double last)
{
    SoundSynth s(0.95);
    for (int i = 0; i < 4; ++i) {
        const double start = i * 0.14;
        // Notes start 0.14 s apart but last 0.16 s, so each runs into the next. The last starts at
        // 0.42 s; with last at 0.5 it ends at 0.92 s, inside the 0.95 s buffer. A longer last
        // needs a longer buffer.
        const double length = i == 3 ? last : 0.16;
        s.Add({Wave::Square, start, length, notes[i], notes[i], 0.5, 0.01, 2.5, 0.05, 5.5, 0.006});
        s.Add({Wave::Sine, start, length, notes[i] * 2, notes[i] * 2, 0.25, 0.01, 3, 0.05});
    }
    // Takes the edge off the squares' upper harmonics.
    s.LowPass(5000);
    return s.Pcm16(0.8);
}

std::vector<int16_t> Tick()
{
    SoundSynth s(0.03);
    s.Add({Wave::Sine, 0, 0.025, 1250, 1180, 1.0, 0.001, 160, 0.008});
    // The lowest peak in the bank. With a single voice, this number alone sets the loudness, as
    // Pcm16 scales the voice's level away.
    return s.Pcm16(0.45);
}

std::vector<int16_t> Bullet()
{
    SoundSynth s(0.1);
    // The pitch drops by almost two octaves in 0.09 s, while the short noise covers only the
    // start.
    s.Add({Wave::Square, 0, 0.09, 1400, 380, 0.7, 0.001, 18, 0.02});
    s.Add({Wave::Noise, 0, 0.03, 7000, 5000, 0.4, 0.001, 80, 0.01, 0, 0, 4});
    s.LowPass(6000);
    return s.Pcm16(0.75);
}

std::vector<int16_t> Rocket()
{
    SoundSynth s(0.45);
    // The noise rate climbs from 900 to 3500 values per second, so the hiss brightens as it goes;
    // Explosion runs its noise the other way.
    s.Add({Wave::Noise, 0, 0.45, 900, 3500, 0.9, 0.05, 2, 0.12, 0, 0, 5});
    s.Add({Wave::Saw, 0, 0.4, 110, 330, 0.35, 0.04, 2, 0.1});
    s.LowPass(2500);
    return s.Pcm16(0.8);
}

std::vector<int16_t> Laser()
{
    SoundSynth s(0.28);
    // The 45 Hz vibrato is fast enough to roughen the tone rather than be heard as a wobble. The
    // square below starts an octave lower.
    s.Add({Wave::Sine, 0, 0.26, 2400, 320, 0.8, 0.002, 4, 0.04, 45, 0.06});
    s.Add({Wave::Square, 0, 0.2, 1200, 160, 0.25, 0.002, 6, 0.04});
    return s.Pcm16(0.75);
}

std::vector<int16_t> Explosion()
{
    SoundSynth s(0.75);
    s.Add({Wave::Noise, 0, 0.75, 1800, 300, 1.0, 0.002, 4.5, 0.1, 0, 0, 7});
    // The falling sine supplies the low rumble under the noise, well below the cutoff.
    s.Add({Wave::Sine, 0, 0.5, 90, 38, 0.8, 0.003, 5, 0.1});
    s.LowPass(1600);
    return s.Pcm16(0.9);
}

std::vector<int16_t> MonsterDies()
{
    SoundSynth s(0.35);
    s.Add({Wave::Triangle, 0, 0.33, 650, 140, 0.8, 0.005, 3, 0.06, 28, 0.12});
    s.Add({Wave::Noise, 0, 0.12, 2500, 800, 0.3, 0.002, 20, 0.03, 0, 0, 8});
    return s.Pcm16(0.75);
}

std::vector<int16_t> HeroDies()
{
    SoundSynth s(0.8);
    // The sine below has half these pitches with the same length and vibrato, so the two stay
    // exactly an octave apart all the way down. Change their timing together.
    s.Add({Wave::Square, 0, 0.78, 880, 90, 0.6, 0.01, 1.2, 0.12, 7, 0.04});
    s.Add({Wave::Sine, 0, 0.78, 440, 45, 0.5, 0.01, 1.2, 0.12, 7, 0.04});
    s.LowPass(3500);
    return s.Pcm16(0.8);
}

std::vector<int16_t> DoorOpens()
{
    SoundSynth s(0.5);
    s.Add({Wave::Saw, 0, 0.45, 95, 160, 0.6, 0.03, 1, 0.1, 9, 0.08});
    s.Add({Wave::Noise, 0.02, 0.4, 400, 700, 0.4, 0.05, 1.5, 0.1, 0, 0, 9});
    // A short low thud near the end, starting before the saw and the noise have faded out.
    s.Add({Wave::Sine, 0.38, 0.1, 180, 120, 0.5, 0.002, 25, 0.03});
    s.LowPass(1800);
    return s.Pcm16(0.75);
}

std::vector<int16_t> WallBreaks()
{
    SoundSynth s(0.42);
    // Four overlapping bursts, each duller and quieter: the last starts at 0.21 s with a rate of
    // 1400 and a level of 0.45. Each has its own seed, so they are not copies of one noise.
    for (int i = 0; i < 4; ++i)
        s.Add({Wave::Noise, i * 0.07, 0.14, 2600.0 - i * 400, 900, 0.9 - i * 0.15, 0.001, 22, 0.03, 0, 0,
               static_cast<uint32_t>(20 + i)});
    s.Add({Wave::Sine, 0, 0.3, 140, 70, 0.5, 0.002, 9, 0.05});
    s.LowPass(3000);
    return s.Pcm16(0.85);
}

std::vector<int16_t> Birth()
{
    SoundSynth s(0.4);
    s.Add({Wave::Sine, 0, 0.38, 180, 900, 0.8, 0.02, 2, 0.08, 16, 0.15});
    // Enters 0.05 s later and higher than the first voice, and both climb.
    s.Add({Wave::Triangle, 0.05, 0.3, 360, 1400, 0.3, 0.02, 3, 0.06, 16, 0.1});
    return s.Pcm16(0.7);
}

std::vector<int16_t> ChainMonsterDies()
{
    SoundSynth s(0.45);
    s.Add({Wave::Square, 0, 0.2, 520, 390, 0.5, 0.005, 6, 0.04});
    // Starts when the first square ends and at the pitch it reached, 390 Hz, so the fall goes on,
    // with a fresh attack marking a second step.
    s.Add({Wave::Square, 0.2, 0.24, 390, 200, 0.5, 0.005, 6, 0.06});
    s.Add({Wave::Noise, 0, 0.4, 1200, 300, 0.25, 0.01, 5, 0.05, 0, 0, 13});
    s.LowPass(3500);
    return s.Pcm16(0.75);
}

std::vector<int16_t> SmallPickUp()
{
    SoundSynth s(0.07);
    s.Add({Wave::Sine, 0, 0.065, 1500, 1650, 1.0, 0.002, 30, 0.015});
    return s.Pcm16(0.6);
}

std::vector<int16_t> PickUp()
{
    SoundSynth s(0.15);
    s.Add({Wave::Triangle, 0, 0.07, 880, 880, 0.9, 0.002, 10, 0.01});
    // 1320 is one and a half times 880, a fifth up, and starts as the first note ends.
    s.Add({Wave::Triangle, 0.07, 0.08, 1320, 1320, 0.9, 0.002, 10, 0.02});
    return s.Pcm16(0.7);
}

std::vector<int16_t> BigPickUp()
{
    SoundSynth s(0.32);
    const double notes[] = {C5, E5, G5, C6};
    // The notes start 0.06 s apart and last at least 0.12 s, so they ring together as a chord.
    for (int i = 0; i < 4; ++i)
        s.Add({Wave::Triangle, i * 0.06, 0.12 + (i == 3 ? 0.1 : 0), notes[i], notes[i], 0.9, 0.002, 8, 0.03});
    return s.Pcm16(0.75);
}

std::vector<int16_t> KeyTaken()
{
    SoundSynth s(0.4);
    // A bell: a fundamental with inharmonic partials, all decaying.
    s.Add({Wave::Sine, 0, 0.4, 1760, 1760, 1.0, 0.001, 7, 0.05});
    // The higher the partial, the quicker its decay (7, 12, 18), so the ring grows purer as it
    // fades. The highest, 1760 * 5.4 = 9504 Hz, is still below half the sample rate, 11025 Hz;
    // above that it would fold back to a wrong pitch.
    s.Add({Wave::Sine, 0, 0.3, 1760 * 2.76, 1760 * 2.76, 0.4, 0.001, 12, 0.05});
    s.Add({Wave::Sine, 0, 0.2, 1760 * 5.4, 1760 * 5.4, 0.2, 0.001, 18, 0.05});
    s.Add({Wave::Sine, 0.08, 0.3, 2637, 2637, 0.5, 0.001, 8, 0.05});
    return s.Pcm16(0.7);
}

std::vector<int16_t> DoorLocked()
{
    SoundSynth s(0.28);
    s.Add({Wave::Square, 0, 0.1, 110, 105, 0.8, 0.003, 2, 0.02});
    // Starts 0.04 s after the first buzz ends, so two separate knocks are heard.
    s.Add({Wave::Square, 0.14, 0.12, 98, 92, 0.8, 0.003, 2, 0.03});
    s.LowPass(1200);
    return s.Pcm16(0.8);
}

}  // namespace

void ProduceUiSounds(DataSet& out)
{
    const double rising[4] = {C4, E4, G4, C5};
    const double falling[4] = {G4, E4, C4, G4 / 2};
    // The position in this list is the sound's id and file number, and GameSoundId relies on 4 to
    // 18. Inserting or removing an entry shifts all ids after it. The lambdas hold references to
    // rising and falling, which is fine as they are called before this function returns.
    const std::vector<std::function<std::vector<int16_t>()>> sounds = {
        Click,                                  // 0 a dialog control clicked
        [&] { return Fanfare(rising, 0.5); },   // 1 the level set completed
        [&] { return Fanfare(falling, 0.5); },  // 2 game over
        Tick,                                   // 3 the dialog selection moved
        Bullet,                                 // 4
        Rocket,                                 // 5
        Laser,                                  // 6
        Explosion,                              // 7
        MonsterDies,                            // 8
        HeroDies,                               // 9
        DoorOpens,                              // 10
        WallBreaks,                             // 11 a reinforced wall breaks
        Birth,                                  // 12 a nest breeds a monster
        ChainMonsterDies,                       // 13 a lone chain monster dies
        SmallPickUp,                            // 14
        PickUp,                                 // 15
        BigPickUp,                              // 16
        KeyTaken,                               // 17
        DoorLocked,                             // 18
    };
    for (size_t id = 0; id < sounds.size(); ++id)
        out.Add("wav/i" + std::to_string(id) + ".wav", WavWriter::Mono16(sounds[id]()));
}
