#include "platform/audio/ClipRecipe.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kPi = 3.14159265358979323846;
// Fade at the very end so a sound cut at its length does not click.
constexpr double kRelease = 0.005;

float waveAt(ClipRecipe::Wave w, double phase, uint32_t& noise) {
    using W = ClipRecipe::Wave;
    switch (w) {
        case W::Sine:
            return static_cast<float>(std::sin(2 * kPi * phase));
        case W::Square:
            return phase < 0.5 ? 1.0f : -1.0f;
        case W::Triangle:
            return static_cast<float>(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase);
        case W::Saw:
            return static_cast<float>(2 * phase - 1);
        case W::Noise:
            // xorshift: the same noise on every platform.
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            return static_cast<float>(noise) / 2147483648.0f - 1.0f;
        case W::Silence:
            break;
    }
    return 0;
}
}  // namespace

std::vector<float> ClipRecipe::synthesize() const {
    if (wave == Wave::Silence || sampleRate <= 0 || length <= 0) return {};
    const auto count = static_cast<size_t>(std::lround(double(length) * sampleRate));
    std::vector<float> out(count);
    uint32_t noise = seed ? seed : 1;
    double phase = 0;
    const double end = freqEnd > 0 ? freqEnd : freq;
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / sampleRate;
        const double f = freq + (end - freq) * (t / length);
        double level = attack > 0 && t < attack ? t / attack : 1.0;
        if (decay > 0 && t > attack) level *= std::exp(-(t - attack) / decay);
        level *= std::clamp((length - t) / kRelease, 0.0, 1.0);
        out[i] = waveAt(wave, phase, noise) * static_cast<float>(level) * volume;
        phase += f / sampleRate;
        phase -= std::floor(phase);
    }
    return out;
}

}  // namespace engine
