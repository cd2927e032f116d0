#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// One layer of a synthesised sound: an oscillator (or noise), an ADSR envelope, an optional
// pitch slide, vibrato and FM, soft drive and a sweeping biquad filter.
struct Voice {
    enum class Wave { Sine, Square, Triangle, Saw, Noise };
    enum class Filter { None, Lowpass, Highpass, Bandpass };

    Wave wave = Wave::Sine;
    double freq = 440;                     // Hz at the start
    double freqEnd = 0;                    // Hz at the end of the slide; 0 keeps freq
    bool expSlide = false;                 // slide evenly in pitch (octaves) rather than in Hz
    double slide = 0;                      // seconds the slide takes; 0: the whole voice
    double detune = 0;                     // cents
    double duty = 0.5;                     // square: part of the cycle spent high
    double vibrato = 0, vibratoDepth = 0;  // Hz, semitones
    double fm = 0, fmDepth = 0;  // modulator at freq * fm; phase index, scaled by the envelope
    double hold = 0;             // noise: new value this many times a second; 0: white
    double drive = 0;            // tanh saturation; 0: clean

    double attack = 0.005;  // seconds from silence to full
    double decay = 0;       // seconds for the level to fall by 1/e toward sustain; 0: holds
    double sustain = 0;     // level that the decay approaches
    double release = 0;     // seconds of fade at the end (never shorter than 5 ms)

    Filter filter = Filter::None;
    double cutoff = 1000, cutoffEnd = 0, q = 0.707;  // Hz, Hz (0: cutoff), resonance

    double volume = 1;
    double start = 0;   // seconds into the clip
    double length = 0;  // seconds; 0: to the end of the clip
    uint32_t seed = 0;  // noise pattern; 0: the clip's

    // Adds `frames` samples of this voice at `rate` into out. It sounds at `pitch` Hz (the
    // note; freq and freqEnd scale with it: a pitch of freq plays as written), holds for
    // `gate` seconds and then fades over its release, `gate + release` in all.
    void render(float* out, size_t frames, int rate, double pitch, double gate, double velocity,
                uint32_t noiseSeed) const;
    // The release as played: at least 5 ms, so that no voice ends in a click.
    double fade() const;
};

}  // namespace engine
