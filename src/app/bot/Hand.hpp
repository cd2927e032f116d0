#pragma once

#include <deque>
#include <vector>

#include "platform/input/Input.hpp"

namespace bot {

// The bot's finger: pointer events queued on the input, a frame's worth at a time, exactly as
// a touch screen delivers them. A gesture spans several frames; the hand is busy until its
// last event has been queued.
class Hand {
  public:
    explicit Hand(engine::Input& input) : input_(input) {}

    bool busy() const { return !frames_.empty(); }
    // Down, and up on the next frame: a press of a button, a pickup or a build point.
    void tap(engine::Vec2 screen);
    // Down where the crosshair should go, held a frame so the crosshair follows, then let go
    // there: a shot.
    void drag(engine::Vec2 from, engine::Vec2 to);

    // Before each frame: queues that frame's events.
    void beforeFrame();

  private:
    engine::Input& input_;
    std::deque<std::vector<engine::PointerEvent>> frames_;
};

}  // namespace bot
