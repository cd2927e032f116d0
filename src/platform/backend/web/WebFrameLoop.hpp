#pragma once

#include <functional>

namespace engine {

// The page's frame loop: `frame` runs once per animation frame, or once per timeout under a
// frame cap, until it returns false; then it is destroyed with what it holds. The page keeps
// running after main returns, so the loop owns the game from there.
class WebFrameLoop {
  public:
    static void run(std::function<bool()> frame);
    // 0: the display's refresh paces the loop; otherwise a timeout of 1000 / fps ms.
    static void setFrameCap(int fps);
};

}  // namespace engine
