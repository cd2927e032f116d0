#pragma once

#include <string>

namespace engine {
class World;
}

namespace app {

// Draws the world as it is now through the real GL backend, offscreen, into a PNG of
// width x height pixels, and counts the draw calls the frame took. False, with why, when no GL
// context can be had or the file cannot be written. contentDir is where sprite images are read.
using FrameGrab = bool (*)(engine::World& world, const std::string& contentDir,
                           const std::string& file, int width, int height, int& drawCalls,
                           std::string& error);

// The window backend installs its grab when it is built in (the console has no window of its
// own); null without one.
FrameGrab frameGrab();
void setFrameGrab(FrameGrab grab);

}  // namespace app
