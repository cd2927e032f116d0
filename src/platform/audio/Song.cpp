/*
 * Mixes a song's notes into one looping buffer, then adds the room's echo to that buffer in place.
 * The step method keeps its place in note_ and room_, so it can stop at a deadline and resume at
 * the next call. Song::render drives the same code with no deadline. The buffer is ready to take
 * only once step has returned true.
 */
#include "platform/audio/Song.hpp"

#include <cmath>
#include <cstdint>

#include "platform/audio/Reverb.hpp"

namespace engine {

size_t Song::frames() const {
    return static_cast<size_t>(std::lround(seconds() * sampleRate));
}

double Song::voiceFrames() const {
    const double beat = 60 / tempo;
    double sum = 0;
    for (const Note& n : notes)
        for (const Layer& l : instruments[n.instrument].layers)
            sum += (n.beats * beat * l.gate + l.voice.fade()) * sampleRate;
    return sum;
}

std::vector<float> Song::render() const {
    SongRender r(*this);
    // The deadline is never reached, so the first call runs to the end.
    while (!r.step(SongRender::Clock::time_point::max())) {
    }
    return r.take();
}

SongRender::SongRender(const Song& song) : song_(song) {}

bool SongRender::step(Clock::time_point until) {
    constexpr size_t kRoomSlice = 4096;  // samples of echo between looks at the clock
    // The loop's samples are taken when rendering starts, not when the content loads: a run
    // that never plays the song (headless, the bot) never holds them.
    if (!begun_) {
        out_.assign(song_.frames(), 0.0f);
        begun_ = true;
    }
    const size_t count = out_.size();
    // An empty loop is done at once; the wrap below would divide by zero.
    if (count == 0) return true;
    const double beat = 60 / song_.tempo;
    const int rate = song_.sampleRate;
    for (bool first = true; note_ < song_.notes.size(); first = false) {
        // The first note skips the clock, so a call whose deadline has passed still moves on.
        if (!first && Clock::now() >= until) return false;
        const size_t i = note_++;
        const Song::Note& n = song_.notes[i];
        const auto& layers = song_.instruments[n.instrument].layers;
        for (size_t l = 0; l < layers.size(); ++l) {
            const Song::Layer& layer = layers[l];
            const double gate = n.beats * beat * layer.gate;
            // The extra sample covers the fraction cut off: 0.505 s at 22050 Hz is 11135.25, so
            // 11136.
            const auto length = static_cast<size_t>((gate + layer.voice.fade()) * rate) + 1;
            // Cleared for each layer because Voice::render adds to what is there.
            voice_.assign(length, 0.0f);
            const double pitch = layer.fixedPitch || n.hit ? layer.voice.freq : n.pitch;
            const uint32_t seed = layer.voice.seed
                                      ? layer.voice.seed
                                      : static_cast<uint32_t>(i * 7919 + l * 104729 + 1);
            layer.voice.render(voice_.data(), length, rate, pitch, gate, n.velocity, seed);
            // What rings past the end of the loop sounds at its start.
            const auto from = static_cast<size_t>(std::lround(n.beat * beat * rate));
            // With a count of 88200, sample 300 of a note from 88000 lands at 100.
            for (size_t k = 0; k < length; ++k) out_[(from + k) % count] += voice_[k];
        }
        if (note_ == song_.notes.size()) {
            voice_ = {};
            room_.emplace(out_, rate, song_.reverb, song_.reverbTime, true);
            if (Clock::now() >= until) return false;
        }
    }
    if (!room_) room_.emplace(out_, rate, song_.reverb, song_.reverbTime, true);  // no notes
    for (bool first = true;; first = false) {
        if (!first && Clock::now() >= until) return false;
        if (room_->run(kRoomSlice)) return true;
    }
}

}  // namespace engine
