/*
 * Renders a recipe's voices into one sample buffer, adds reverb, fades the end and optionally sets
 * the level. synthesize() runs these steps in order on the same buffer; normaliseLoudness() also
 * serves samples made elsewhere.
 */
#include "platform/audio/ClipRecipe.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/Loudness.hpp"
#include "platform/audio/Reverb.hpp"

namespace engine {

namespace {
constexpr double kPeakCeiling = -1.0;  // dBTP
constexpr double kEndFade = 0.005;     // seconds: a sound cut at its length does not click
}  // namespace

void normaliseLoudness(std::vector<float>& samples, int rate, double target, bool integrated) {
    const Loudness m = measureLoudness(samples, rate);
    const double now = integrated ? m.integrated : m.maxMomentary;
    // Silence measures as minus infinity and no gain brings it to the target, so it stays as it
    // is.
    if (!std::isfinite(now) || !std::isfinite(m.truePeak)) return;
    // The smaller gain wins: from -30 to -18 LUFS needs 12 dB, but a true peak of -6 dBTP allows
    // only 5.
    const double gainDb = std::min(target - now, kPeakCeiling - m.truePeak);
    const auto gain = static_cast<float>(std::pow(10.0, gainDb / 20));
    for (float& s : samples) s *= gain;
}

std::vector<float> ClipRecipe::synthesize() const {
    if (voices.empty() || sampleRate <= 0 || length <= 0) return {};
    const auto count = static_cast<size_t>(std::lround(double(length) * sampleRate));
    std::vector<float> out(count);
    for (size_t v = 0; v < voices.size(); ++v) {
        const Voice& voice = voices[v];
        const auto from = static_cast<size_t>(std::lround(voice.start * sampleRate));
        // Past this check count - from is above zero and cannot wrap round.
        if (from >= count) continue;
        const double span = voice.length > 0 ? voice.length : length - voice.start;
        const double gate = std::max(0.0, span - voice.fade());
        // Layers without their own seed get different noise: with seed 1 the third uses 1 + 2 *
        // 7919 = 15839.
        const uint32_t noise = voice.seed ? voice.seed : seed + static_cast<uint32_t>(v) * 7919u;
        voice.render(out.data() + from, count - from, sampleRate, voice.freq, gate, 1, noise);
    }
    addReverb(out, sampleRate, reverb, reverbTime, false);
    for (size_t i = 0; i < count; ++i) {
        const double left = (length - double(i) / sampleRate) / kEndFade;
        out[i] *= volume * static_cast<float>(std::clamp(left, 0.0, 1.0));
    }
    // Measured last, so that reverb, fade and volume are part of the level.
    if (normalise) normaliseLoudness(out, sampleRate, loudness, false);
    return out;
}

}  // namespace engine
