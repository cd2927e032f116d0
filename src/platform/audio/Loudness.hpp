#pragma once

#include <vector>

namespace engine {

// Loudness of a mono sound as the game plays it, the same on both speakers, measured the way
// broadcast and platform loudness rules measure (K-weighting, 400 ms blocks, gating).
struct Loudness {
    double integrated;    // LUFS, gated; -inf when nothing passes the -70 LUFS gate
    double maxMomentary;  // LUFS, loudest 400 ms window (a shorter sound counts as padded)
    double truePeak;      // dBTP, from 4x oversampling
    double samplePeak;    // dBFS
    double rms;           // dBFS over the whole sound
};

Loudness measureLoudness(const std::vector<float>& samples, int rate);

}  // namespace engine
