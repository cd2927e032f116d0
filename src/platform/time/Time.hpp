#pragma once

#include <cstdint>

namespace engine {

// Times summed frame by frame are not exact in binary: a deadline within this much of the clock
// has come, so that a wait lands on the same frame whenever it started.
constexpr double kTimeSlack = 1e-9;

// The clock of one world. Scaled values stop when timeScale is 0; unscaled ones never do.
struct Time {
    double time = 0;          // scaled seconds since the world started
    double unscaledTime = 0;  // real seconds since the world started
    double deltaTime = 0;     // scaled delta of this frame
    double unscaledDeltaTime = 0;
    double timeScale = 1;
    double fixedDeltaTime = 0.02;  // 50 Hz
    double fixedTime = 0;          // scaled time of the last fixed step
    uint64_t frameCount = 0;
    bool inFixedStep = false;  // deltaTime reads as fixedDeltaTime there
};

}  // namespace engine
