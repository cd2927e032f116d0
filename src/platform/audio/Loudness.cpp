#include "platform/audio/Loudness.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kNone = -std::numeric_limits<double>::infinity();
// The game sends its mono mix to both channels; two equal channels add 3 dB.
constexpr double kChannels = 2;

struct Stage {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// The two K-weighting stages (a high shelf for the head, a high pass below 38 Hz), designed
// for any sample rate from their analogue prototypes.
std::vector<double> kWeighted(const std::vector<float>& in, int rate) {
    double K = std::tan(kPi * 1681.974450955533 / rate);
    const double Vh = std::pow(10.0, 3.999843853973347 / 20);
    const double Vb = std::pow(Vh, 0.4996667741545416);
    double Q = 0.7071752369554196;
    double a0 = 1 + K / Q + K * K;
    Stage shelf{(Vh + Vb * K / Q + K * K) / a0, 2 * (K * K - Vh) / a0,
                (Vh - Vb * K / Q + K * K) / a0, 2 * (K * K - 1) / a0, (1 - K / Q + K * K) / a0};
    K = std::tan(kPi * 38.13547087602444 / rate);
    Q = 0.5003270373238773;
    a0 = 1 + K / Q + K * K;
    Stage high{1, -2, 1, 2 * (K * K - 1) / a0, (1 - K / Q + K * K) / a0};
    std::vector<double> out(in.size());
    for (size_t i = 0; i < in.size(); ++i) out[i] = high.run(shelf.run(in[i]));
    return out;
}

double lufs(double meanSquare) {
    return meanSquare > 0 ? -0.691 + 10 * std::log10(kChannels * meanSquare) : kNone;
}

// Peak between samples too: 4x oversampling through a windowed sinc.
double truePeak(const std::vector<float>& s) {
    constexpr int kUp = 4, kTaps = 12;  // taps either side, in input samples
    // taps[k - 1][t]: weight of sample i - kTaps + 1 + t for the point k/kUp past sample i.
    static const auto taps = [] {
        std::array<std::array<double, 2 * kTaps>, kUp - 1> w{};
        for (int k = 1; k < kUp; ++k)
            for (int t = 0; t < 2 * kTaps; ++t) {
                const double x = double(kTaps - 1 - t) + double(k) / kUp;
                w[k - 1][t] =
                    std::sin(kPi * x) / (kPi * x) * (0.5 + 0.5 * std::cos(kPi * x / kTaps));
            }
        return w;
    }();
    double peak = 0;
    for (float v : s) peak = std::max(peak, double(std::fabs(v)));
    // Between two samples both 12 dB under the peak, the wave cannot rise above it.
    const double near = peak / 4;
    const auto n = static_cast<long>(s.size());
    for (long i = 0; i < n; ++i) {
        const auto at = static_cast<size_t>(i);
        if (std::fabs(s[at]) < near && (i + 1 >= n || std::fabs(s[at + 1]) < near)) continue;
        for (int k = 1; k < kUp; ++k) {
            double v = 0;
            for (int t = 0; t < 2 * kTaps; ++t) {
                const long j = i - kTaps + 1 + t;
                if (j >= 0 && j < n) v += s[static_cast<size_t>(j)] * taps[k - 1][t];
            }
            peak = std::max(peak, std::fabs(v));
        }
    }
    return peak;
}

double db(double amplitude) {
    return amplitude > 0 ? 20 * std::log10(amplitude) : kNone;
}
}  // namespace

Loudness measureLoudness(const std::vector<float>& samples, int rate) {
    Loudness out{kNone, kNone, kNone, kNone, kNone};
    if (samples.empty() || rate <= 0) return out;
    const std::vector<double> k = kWeighted(samples, rate);

    // 400 ms blocks every 100 ms; a sound shorter than a block is one block, padded.
    const auto block = static_cast<size_t>(0.4 * rate);
    const auto hop = std::max<size_t>(1, block / 4);
    std::vector<double> prefix(k.size() + 1, 0);
    for (size_t i = 0; i < k.size(); ++i) prefix[i + 1] = prefix[i] + k[i] * k[i];
    std::vector<double> blocks;
    for (size_t at = 0; at == 0 || at + block <= k.size(); at += hop) {
        const size_t end = std::min(at + block, k.size());
        blocks.push_back((prefix[end] - prefix[at]) / double(block));
    }
    for (double b : blocks) out.maxMomentary = std::max(out.maxMomentary, lufs(b));

    // Gating: drop blocks under -70 LUFS, then those 10 LU under the mean of the rest.
    auto gatedMean = [&](double gate) {
        double sum = 0;
        size_t count = 0;
        for (double b : blocks)
            if (lufs(b) > gate) sum += b, ++count;
        return count ? sum / double(count) : 0.0;
    };
    const double firstMean = gatedMean(-70);
    if (firstMean > 0) out.integrated = lufs(gatedMean(std::max(-70.0, lufs(firstMean) - 10)));

    double peak = 0, sum = 0;
    for (float s : samples) peak = std::max(peak, double(std::fabs(s))), sum += double(s) * s;
    out.samplePeak = db(peak);
    out.rms = db(std::sqrt(sum / double(samples.size())));
    out.truePeak = db(truePeak(samples));
    return out;
}

}  // namespace engine
