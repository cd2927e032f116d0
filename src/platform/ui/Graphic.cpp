/*
 * Registers the fields its derived graphics share and looks up the RectTransform on the same
 * object, which callers check for null.
 */
#include "platform/ui/Graphic.hpp"

#include "platform/reflect/Registry.hpp"
#include "platform/ui/RectTransform.hpp"

namespace engine {

[[maybe_unused]] static const bool kRegistered =
    define<Graphic>("Graphic")
        .field("color", &Graphic::color)
        .field("raycastTarget", &Graphic::raycastTarget);

RectTransform* Graphic::rectTransform() const {
    return getComponent<RectTransform>();
}

}  // namespace engine
