#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/Voice.hpp"

namespace engine {

// A synthesised sound: layered voices, a little room, a level. Small enough to write by
// hand in a clips file.
struct ClipRecipe {
    float length = 0;           // seconds
    std::vector<Voice> voices;  // none: a silent clip
    float volume = 1;           // 0..1
    int sampleRate = 22050;
    uint32_t seed = 1;        // noise
    double reverb = 0;        // wet share, 0..1
    double reverbTime = 1.2;  // seconds for the tail to fall by 60 dB
    bool normalise = false;   // scale to `loudness`, within the peak ceiling
    double loudness = -18;    // LUFS: the loudest 400 ms as the game plays it

    // No voices gives no samples; otherwise length * sampleRate of them.
    std::vector<float> synthesize() const;
};

// Scales samples so that their loudness (loudest 400 ms, or the whole when `integrated`) is
// `target` LUFS, but never so far that the true peak passes -1 dBTP.
void normaliseLoudness(std::vector<float>& samples, int rate, double target, bool integrated);

}  // namespace engine
