/*
 * Adds the echo by running the dry sound through delay lines. Each input sample goes to all the
 * combs, their outputs are summed, and the sum passes through the allpasses in turn before it is
 * scaled by wet and added to the dry sample. The lines start silent and live for one call.
 */
#include "platform/audio/Reverb.hpp"

#include <cmath>
#include <cstddef>

namespace engine {

namespace {
// Delays in samples at 44.1 kHz, mutually prime so their echoes do not line up.
constexpr int kCombs[] = {1116, 1277, 1422, 1557};
constexpr int kAllpasses[] = {556, 341};
constexpr double kDamping = 0.35;

struct Comb {
    std::vector<float> line;
    size_t at = 0;
    double feedback = 0, low = 0;
    float run(float x) {
        const float y = line[at];
        // A one-pole lowpass inside the loop, so high frequencies die away faster than low ones.
        low = y * (1 - kDamping) + low * kDamping;
        line[at] = static_cast<float>(x + low * feedback);
        at = (at + 1) % line.size();
        return y;
    }
};

struct Allpass {
    std::vector<float> line;
    size_t at = 0;
    float run(float x) {
        const float b = line[at];
        line[at] = x + b * 0.5f;
        at = (at + 1) % line.size();
        return b - x;
    }
};
}  // namespace

void addReverb(std::vector<float>& samples, int rate, double wet, double seconds, bool loop) {
    if (wet <= 0 || seconds <= 0 || samples.empty() || rate <= 0) return;
    const double scale = rate / 44100.0;
    std::vector<Comb> combs;
    for (int d : kCombs) {
        Comb c;
        // At least one sample, as run takes the index modulo the line's size. At 22050 Hz the 1116
        // becomes 558.
        c.line.assign(static_cast<size_t>(std::max(1.0, d * scale)), 0.0f);
        // Each pass round the comb loses 60 dB over `seconds`.
        c.feedback = std::pow(10.0, -3.0 * static_cast<double>(c.line.size()) / (seconds * rate));
        combs.push_back(std::move(c));
    }
    std::vector<Allpass> allpasses;
    for (int d : kAllpasses) {
        Allpass a;
        a.line.assign(static_cast<size_t>(std::max(1.0, d * scale)), 0.0f);
        allpasses.push_back(std::move(a));
    }
    const std::vector<float> dry = samples;
    const auto gain = static_cast<float>(wet / 4);
    // Pass 0 only fills the lines and writes nothing; without loop it is skipped.
    for (int pass = loop ? 0 : 1; pass < 2; ++pass)
        for (size_t i = 0; i < dry.size(); ++i) {
            float y = 0;
            for (auto& c : combs) y += c.run(dry[i]);
            for (auto& a : allpasses) y = a.run(y);
            if (pass == 1) samples[i] = dry[i] + y * gain;
        }
}

}  // namespace engine
