/*
 * Draws integers and floats from one state that each draw advances, so results depend on the seed
 * and on the order of calls.
 */
#include "platform/math/Random.hpp"

namespace engine {

void Random::setSeed(uint64_t seed) {
    state_ = 0;
    // The low bit keeps the increment odd, which the generator needs for its full period.
    inc_ = (seed << 1u) | 1u;
    nextU32();
    state_ += seed;
    nextU32();
}

uint32_t Random::nextU32() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    // The mask turns a shift of 32 into 0 when rot is 0; shifting by the full width is undefined.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(hi) - lo);
    // Lemire's multiply-and-reject: unbiased and the same everywhere.
    uint64_t m = uint64_t(nextU32()) * span;
    auto low = static_cast<uint32_t>(m);
    if (low < span) {
        // This is 2^32 mod span: for a span of 10 it is 6, so low parts 0 to 5 are redrawn.
        const uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = uint64_t(nextU32()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int>(lo + static_cast<int64_t>(m >> 32));
}

float Random::value() {
    // 24 bits over 2^24 - 1 steps, so both 0 and 1 can come out.
    return static_cast<float>(nextU32() >> 8) / 16777215.0f;
}

float Random::range(float lo, float hi) {
    return lo + (hi - lo) * value();
}

}  // namespace engine
