#pragma once

#include <chrono>

namespace app {

// Real time between frames for the loop, and the wait that a frame cap asks for.
class FrameClock {
  public:
    // A longer frame (a stall, a dragged window) counts as this much, so that the game does
    // not jump; the fixed steps drop the rest of the backlog anyway.
    static constexpr double kMaxDelta = 0.25;

    // Seconds since the last tick; the first tick gives one frame at 60 Hz.
    double tick();
    // Sleeps until 1/fps seconds after the last tick.
    void waitForNextFrame(int fps) const;

  private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point last_{};
    bool started_ = false;
};

}  // namespace app
