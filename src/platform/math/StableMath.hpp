#pragma once

#include <cmath>

namespace engine {

// Trigonometry that gives the same float with every compiler and C library. The C libraries
// differ in the last bit of their float functions (glibc natively, musl in the browser build),
// and a replay must come out the same everywhere; done in double and rounded once, their last-bit
// differences vanish in the rounding.
inline float stableAtan2(float y, float x) {
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}
inline float stableSin(float radians) {
    return static_cast<float>(std::sin(static_cast<double>(radians)));
}
inline float stableCos(float radians) {
    return static_cast<float>(std::cos(static_cast<double>(radians)));
}

}  // namespace engine
