#pragma once

#include "platform/backend/gl/Letterbox.hpp"
#include "platform/backend/sdl/SdlPointer.hpp"
#include "platform/math/Vec.hpp"

namespace engine {

class Input;

// What the window's events of one frame asked of the loop.
struct WindowEvents {
    bool closed = false;      // the window was closed, or the process asked to stop
    bool resized = false;     // the drawable changed size
    bool fullscreen = false;  // F11: between a window and the whole screen
    bool saveReplay = false;  // F5: keep the session so far as a replay
};

// Takes SDL's pending events once a frame: pointer events, Esc (Input::queueBack) and a lost
// focus (Input::queueFocusLost) go to Input, the rest are summed up for the frame loop.
class SdlEvents {
  public:
    // box: the letterbox of the window in window points (the space of mouse events).
    WindowEvents poll(Input& input, const Letterbox& box, Vec2 windowSize);

  private:
    SdlPointer pointer_;
};

}  // namespace engine
