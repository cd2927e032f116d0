/*
 * Sets the world's time scale to 0 at begin; nothing here sets it back.
 */
#include "hud/Tutorial.hpp"

#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered = engine::define<Tutorial>("Tutorial");

void Tutorial::begin() {
    world().time().timeScale = 0;
}

}  // namespace hillhold
