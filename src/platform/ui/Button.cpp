/*
 * Turns a finished press into a click: pressEnded() passes on only a release over this same
 * button, and press() fires the onClick texts through the binding list.
 */
#include "platform/ui/Button.hpp"

#include "platform/reflect/Binding.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/ui/Graphic.hpp"

namespace engine {

[[maybe_unused]] static const bool kRegistered = define<Button>("Button")
                                                     .base<Selectable>()
                                                     .field("targetGraphic", &Button::targetGraphic)
                                                     .field("onClick", &Button::onClick)
                                                     .check(checkBindings);

void Button::press() {
    // Tested at the release, so a button switched off while held fires nothing.
    if (isInteractable()) calls_.fire(world(), onClick);
}

void Button::pressEnded(Vec2, bool over) {
    if (over) press();
}

}  // namespace engine
