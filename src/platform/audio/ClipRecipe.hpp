#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A synthesised sound: one waveform with an attack, an exponential decay and an optional
// pitch slide. Small enough to write by hand in a clips file.
struct ClipRecipe {
    enum class Wave { Silence, Sine, Square, Triangle, Saw, Noise };

    float length = 0;  // seconds
    Wave wave = Wave::Silence;
    float freq = 440;       // Hz at the start
    float freqEnd = 0;      // Hz at the end; 0 keeps freq
    float attack = 0.005f;  // seconds from silence to full
    float decay = 0;        // seconds for the level to fall to 1/e after the attack; 0: none
    float volume = 1;       // 0..1
    int sampleRate = 22050;
    uint32_t seed = 1;  // noise

    // Silence has no samples; everything else fills length * sampleRate of them.
    std::vector<float> synthesize() const;
};

}  // namespace engine
