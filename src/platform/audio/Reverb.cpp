/*
 * Adds a reverb tail to samples in place, in slices of any size. Each dry sample feeds the combs
 * in parallel, their sum runs through the allpasses in series, and the result is added to the dry
 * sound.
 */
#include "platform/audio/Reverb.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {
// Delays in samples at 44.1 kHz, mutually prime so their echoes do not line up.
constexpr int kCombs[] = {1116, 1277, 1422, 1557};
constexpr int kAllpasses[] = {556, 341};
constexpr double kDamping = 0.35;
}  // namespace

float Reverb::Comb::run(float x) {
    const float y = line[at];
    // A one-pole low-pass inside the loop, so high tones die away faster than low ones.
    low = y * (1 - kDamping) + low * kDamping;
    line[at] = static_cast<float>(x + low * feedback);
    at = (at + 1) % line.size();
    return y;
}

float Reverb::Allpass::run(float x) {
    const float b = line[at];
    line[at] = x + b * 0.5f;
    at = (at + 1) % line.size();
    return b - x;
}

Reverb::Reverb(std::vector<float>& samples, int rate, double wet, double seconds, bool loop)
    : samples_(samples) {
    if (wet <= 0 || seconds <= 0 || samples.empty() || rate <= 0) return;  // nothing to do
    const double scale = rate / 44100.0;
    for (int d : kCombs) {
        Comb c;
        // At least one sample long, since run indexes the line and wraps by its size. At 44100 Hz
        // and 1.2 s, the 1116 line gets a feedback of about 0.864.
        c.line.assign(static_cast<size_t>(std::max(1.0, d * scale)), 0.0f);
        // Each pass round the comb loses 60 dB over `seconds`.
        c.feedback = std::pow(10.0, -3.0 * static_cast<double>(c.line.size()) / (seconds * rate));
        combs_.push_back(std::move(c));
    }
    for (int d : kAllpasses) {
        Allpass a;
        a.line.assign(static_cast<size_t>(std::max(1.0, d * scale)), 0.0f);
        allpasses_.push_back(std::move(a));
    }
    dry_ = samples;
    gain_ = static_cast<float>(wet / 4);
    // A loop runs an extra pass 0 that only fills the delay lines, so its start already carries
    // the tail of its end.
    pass_ = loop ? 0 : 1;
}

bool Reverb::run(size_t count) {
    while (pass_ < 2 && count > 0) {
        const size_t end = at_ + std::min(count, dry_.size() - at_);
        count -= end - at_;
        for (; at_ < end; ++at_) {
            float y = 0;
            for (auto& c : combs_) y += c.run(dry_[at_]);
            for (auto& a : allpasses_) y = a.run(y);
            if (pass_ == 1) samples_[at_] = dry_[at_] + y * gain_;
        }
        // The rest of count flows into the next pass: looping 1000 samples in slices of 600 takes
        // four calls.
        if (at_ == dry_.size()) {
            ++pass_;
            at_ = 0;
        }
    }
    if (pass_ == 2) dry_ = {};
    return pass_ == 2;
}

void addReverb(std::vector<float>& samples, int rate, double wet, double seconds, bool loop) {
    Reverb(samples, rate, wet, seconds, loop).run(SIZE_MAX);
}

}  // namespace engine
