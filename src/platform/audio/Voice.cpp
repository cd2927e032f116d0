/*
 * Renders one voice sample by sample and mixes it into the caller's buffer. Each sample goes
 * through the envelope, the slide and vibrato, the oscillator, then saturation, filter and gain.
 * The running state (phases, noise state, filter history, last level before release) lives in
 * locals of render, so the voice itself never changes and equal arguments give equal samples.
 * Samples are added to what the buffer already holds, so several voices can share one buffer.
 */
#include "platform/audio/Voice.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kMinRelease = 0.005;
constexpr size_t kFilterStep = 16;  // samples between recomputed filter coefficients

// Smooths the jump of a saw or square edge, so high notes do not alias into noise.
double polyBlep(double t, double dt) {
    if (dt <= 0) return 0;
    // Just after the wrap the correction climbs from -1 to 0. With dt = 0.1 and t = 0.05, t
    // becomes 0.5 and the result is -0.25.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    // Just before the wrap it climbs from 0 to 1: t = 0.95 with dt = 0.1 gives 0.25.
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// xorshift: the same noise on every platform.
float nextNoise(uint32_t& state) {
    // A state of zero would stay zero for good, which is why render swaps a zero seed for 1.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

// Direct form I biquad after the well-known cookbook formulas.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    // Replaces the coefficients but keeps the sample history, so a sweep does not restart the
    // filter.
    void set(Voice::Filter type, double cutoff, double q, int rate) {
        // Stays below half the sample rate: at 48000 the ceiling is 21600 Hz.
        const double f = std::clamp(cutoff, 10.0, 0.45 * rate);
        const double w = 2 * kPi * f / rate;
        const double alpha = std::sin(w) / (2 * std::max(q, 0.05));
        const double c = std::cos(w);
        const double a0 = 1 + alpha;
        switch (type) {
            case Voice::Filter::Lowpass:
                b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2;
                break;
            case Voice::Filter::Highpass:
                b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2;
                break;
            case Voice::Filter::Bandpass:
                b0 = alpha, b1 = 0, b2 = -alpha;
                break;
            case Voice::Filter::None:
                b0 = a0, b1 = 0, b2 = 0;
                break;
        }
        b0 /= a0, b1 /= a0, b2 /= a0;
        a1 = -2 * c / a0;
        a2 = (1 - alpha) / a0;
    }
    double run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};
}  // namespace

double Voice::fade() const {
    return std::max(release, kMinRelease);
}

void Voice::render(float* out, size_t frames, int rate, double pitch, double gate, double velocity,
                   uint32_t noiseSeed) const {
    if (rate <= 0 || frames == 0) return;
    const double scale = (pitch / freq) * std::exp2(detune / 1200);
    const double f0 = freq * scale;
    const double f1 = (freqEnd > 0 ? freqEnd : freq) * scale;
    const double fadeTime = fade();
    const double total = gate + fadeTime;
    const double slideTime = slide > 0 ? slide : total;
    // Scales tanh so that an input of 1 still comes out as 1, whatever the drive.
    const double driveNorm = drive > 0 ? 1 / std::tanh(drive) : 1;
    const double cut1 = cutoffEnd > 0 ? cutoffEnd : cutoff;
    uint32_t noise = noiseSeed ? noiseSeed : 1;
    float held = nextNoise(noise);
    double phase = 0, modPhase = 0, holdPhase = 0;
    double gateLevel = 1;
    Biquad bq;

    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        if (t >= total) break;

        // Envelope: attack, decay toward sustain, then the release from wherever it stood.
        double level = attack > 0 && t < attack ? t / attack : 1.0;
        // Starts at 1 when the attack ends, so the two stages join. With sustain 0.5, one decay
        // time later the level is about 0.68.
        if (decay > 0 && t >= attack)
            level = sustain + (1 - sustain) * std::exp(-(t - attack) / decay);
        if (t < gate) {
            gateLevel = level;
        } else {
            // Squared, so halfway through the fade a quarter of the level is left.
            const double left = 1 - (t - gate) / fadeTime;
            level = gateLevel * left * left;
        }

        // Pitch.
        const double s = std::min(t / slideTime, 1.0);
        // From 200 to 800 Hz, the halfway point is 400 when sliding by ratio and 500 when sliding
        // in Hz.
        double f = expSlide ? f0 * std::pow(f1 / f0, s) : f0 + (f1 - f0) * s;
        if (vibrato > 0 && vibratoDepth != 0)
            f *= std::exp2(vibratoDepth * std::sin(2 * kPi * vibrato * t) / 12);
        const double dt = f / rate;

        double p = phase;
        if (fm > 0 && fmDepth > 0) {
            p += fmDepth * level * std::sin(2 * kPi * modPhase) / (2 * kPi);
            p -= std::floor(p);
            modPhase += f * fm / rate;
            modPhase -= std::floor(modPhase);
        }

        double x = 0;
        switch (wave) {
            case Wave::Sine:
                x = std::sin(2 * kPi * p);
                break;
            case Wave::Square: {
                // Phase counted from the falling edge: with duty 0.25 and p = 0.3 it is 0.05.
                double q2 = p + 1 - duty;
                q2 -= std::floor(q2);
                // Less the pulse's mean, so a narrow pulse carries no DC.
                x = (p < duty ? 1.0 : -1.0) + polyBlep(p, dt) - polyBlep(q2, dt) - (2 * duty - 1);
                break;
            }
            case Wave::Triangle:
                x = p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
                break;
            case Wave::Saw:
                x = 2 * p - 1 - polyBlep(p, dt);
                break;
            case Wave::Noise:
                if (hold > 0) {
                    // A hold of 8000 at a rate of 48000 adds 1/6 per sample, so a value lasts six
                    // samples.
                    holdPhase += hold / rate;
                    if (holdPhase >= 1) holdPhase -= std::floor(holdPhase), held = nextNoise(noise);
                    x = held;
                } else {
                    x = nextNoise(noise);
                }
                break;
        }
        if (drive > 0) x = std::tanh(drive * x) * driveNorm;
        if (filter != Filter::None) {
            // Sample 0 passes this test, so the coefficients are set before the filter first runs.
            if (i % kFilterStep == 0)
                bq.set(filter, cutoff + (cut1 - cutoff) * (t / total), q, rate);
            x = bq.run(x);
        }
        out[i] += static_cast<float>(x * level * volume * velocity);

        phase += dt;
        phase -= std::floor(phase);
    }
}

}  // namespace engine
