/*
 * On a back press, found late in the frame, closes the first listed window whose own active flag
 * is set; the return leaves later windows for the next press.
 */
#include "menu/BackKey.hpp"

#include "menu/MenuUi.hpp"
#include "platform/input/Input.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered =
    engine::define<BackKey>("BackKey").field("windows", &BackKey::windows);

void BackKey::lateTick() {
    if (!world().system<engine::Input>().takeBack()) return;
    for (const auto& window : windows) {
        if (!window || !window->activeSelf()) continue;
        window->setActive(false);
        menu::clickSound();
        return;
    }
}

}  // namespace hillhold
