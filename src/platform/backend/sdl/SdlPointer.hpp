#pragma once

#include <cstdint>
#include <optional>

#include "platform/backend/gl/Letterbox.hpp"
#include "platform/math/Vec.hpp"

union SDL_Event;

namespace engine {

class Input;

// Feeds SDL's mouse and touch events to Input as the one primary pointer, in reference pixels.
// The left mouse button presses; of several fingers the first one down is the pointer until it
// lifts. The mouse events SDL makes up from touches are dropped, so a tap counts once.
class SdlPointer {
  public:
    // box: the letterbox of the window in window points (the space of mouse events).
    // False for an event that is not a pointer event.
    bool feed(const SDL_Event& e, Input& input, const Letterbox& box, Vec2 windowSize);

  private:
    std::optional<int64_t> finger_;  // an SDL_FingerID
};

}  // namespace engine
