#pragma once

#include "platform/math/Vec.hpp"

namespace console {

class Args;
class ScriptConsole;

// Reads "X Y [world]": screen pixels of the 1920 x 1080 reference (origin top-left, y down),
// or world units with `world`, converted through the main camera either way as needed.
// Throws ScriptError when a conversion needs a camera and the scene has none.
engine::Vec2 readScreenPoint(ScriptConsole& console, Args& args);
engine::Vec2 readWorldPoint(ScriptConsole& console, Args& args);

}  // namespace console
