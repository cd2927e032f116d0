#pragma once

#include <optional>

#include "platform/content/ContentError.hpp"

namespace engine {
class World;
}

// Loads scene `build` over the scene running in `world` (its SceneManager holding the content)
// in each way there is: at once, at the end of a frame, in the background. Each must fail
// alike, naming the same fault, with the running scene left running (a test failure when
// not). Returns the fault, or none when the scene loads at once (it is then the running one).
std::optional<engine::ContentError> sceneFault(engine::World& world, int build);
