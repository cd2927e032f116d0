/*
 * Mixes a song down to one buffer of frames() samples. render makes each layer of each note alone
 * in a scratch buffer, adds it to the loop at the note's beat, then runs the reverb over the sum.
 * The notes' instrument indices must be valid and the tempo above 0 beforehand.
 */
#include "platform/audio/Song.hpp"

#include <cmath>

#include "platform/audio/Reverb.hpp"

namespace engine {

size_t Song::frames() const {
    return static_cast<size_t>(std::lround(seconds() * sampleRate));
}

// Counts the work without rendering: a one-beat note at tempo 120 with gate 0.5 and no fade takes
// 0.25 s, or 5512.5 samples at 22050 Hz.
double Song::voiceFrames() const {
    const double beat = 60 / tempo;
    double sum = 0;
    for (const Note& n : notes)
        for (const Layer& l : instruments[n.instrument].layers)
            sum += (n.beats * beat * l.gate + l.voice.fade()) * sampleRate;
    return sum;
}

std::vector<float> Song::render() const {
    const size_t count = frames();
    std::vector<float> out(count);
    if (count == 0) return out;
    const double beat = 60 / tempo;
    std::vector<float> voice;
    for (size_t i = 0; i < notes.size(); ++i) {
        const Note& n = notes[i];
        const auto& layers = instruments[n.instrument].layers;
        for (size_t l = 0; l < layers.size(); ++l) {
            const Layer& layer = layers[l];
            const double gate = n.beats * beat * layer.gate;
            const auto length = static_cast<size_t>((gate + layer.voice.fade()) * sampleRate) + 1;
            voice.assign(length, 0.0f);
            const double pitch = layer.fixedPitch || n.hit ? layer.voice.freq : n.pitch;
            // Mixing both indices gives repeated notes different seeds, the same at every render;
            // the 1 keeps the first from being 0.
            const uint32_t seed = layer.voice.seed
                                      ? layer.voice.seed
                                      : static_cast<uint32_t>(i * 7919 + l * 104729 + 1);
            layer.voice.render(voice.data(), length, sampleRate, pitch, gate, n.velocity, seed);
            // What rings past the end of the loop sounds at its start.
            const auto from = static_cast<size_t>(std::lround(n.beat * beat * sampleRate));
            for (size_t k = 0; k < length; ++k) out[(from + k) % count] += voice[k];
        }
    }
    addReverb(out, sampleRate, reverb, reverbTime, true);
    return out;
}

}  // namespace engine
