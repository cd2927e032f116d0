/*
 * Adds up unscaled frame time while enabled and deactivates its own object at the limit.
 */
#include "menu/AutoHide.hpp"

#include "platform/reflect/Registry.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered = engine::define<AutoHide>("AutoHide")
                                                     .field("Seconds", &AutoHide::Seconds)
                                                     .field("Watch", &AutoHide::Watch);

void AutoHide::onEnable() {
    // Without this reset, a message shown again would keep its full count and hide on its next
    // tick.
    shown_ = 0;
    seen_ = Watch ? Watch->text : std::string();
}

void AutoHide::tick() {
    // Compares contents, so writing the same text again adds no time; with Seconds 3, new text at
    // 2.5 hides it near 5.5.
    if (Watch && Watch->text != seen_) {
        seen_ = Watch->text;
        shown_ = 0;
        return;
    }
    shown_ += world().time().unscaledDeltaTime;
    if (shown_ >= Seconds) gameObject().setActive(false);
}

}  // namespace hillhold
