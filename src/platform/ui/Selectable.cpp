/*
 * Registers the interactable switch, which Button and Slider take over through base<Selectable>().
 */
#include "platform/ui/Selectable.hpp"

#include "platform/reflect/Registry.hpp"

namespace engine {

[[maybe_unused]] static const bool kRegistered =
    define<Selectable>("Selectable").field("interactable", &Selectable::interactable);

}  // namespace engine
