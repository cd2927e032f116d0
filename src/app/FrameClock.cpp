/*
 * Measures and paces frames from one stored moment, the last tick, which the wait reads but does
 * not move.
 */
#include "app/FrameClock.hpp"

#include <algorithm>
#include <thread>

namespace app {

double FrameClock::tick() {
    const Clock::time_point now = Clock::now();
    const double dt = started_ ? std::chrono::duration<double>(now - last_).count() : 1.0 / 60;
    last_ = now;
    started_ = true;
    return std::clamp(dt, 0.0, kMaxDelta);
}

void FrameClock::waitForNextFrame(int fps) const {
    if (fps <= 0) return;
    // At 50 fps, 15 ms of work since the tick leaves about 5 ms to sleep; a deadline already past
    // does not wait.
    std::this_thread::sleep_until(last_ + std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(1.0 / fps)));
}

}  // namespace app
