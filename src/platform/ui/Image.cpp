/*
 * Registers the image's fields; reflected writes to fillAmount go through the setter, so they obey
 * the same limits as code.
 */
#include "platform/ui/Image.hpp"

#include <algorithm>
#include <cmath>

#include "platform/reflect/Registry.hpp"
#include "platform/render/Sprite.hpp"

namespace engine {

[[maybe_unused]] static const bool kRegistered =
    define<Image>("Image")
        .base<Graphic>()
        .field("sprite", &Image::sprite)
        .field("imageType", &Image::type, {"Simple", "Filled"})
        .property<float>(
            "fillAmount", [](const Image& i) { return i.fillAmount(); },
            [](Image& i, float f) { i.setFillAmount(f); });

void Image::setFillAmount(float f) {
    // NaN fails both comparisons in std::clamp and would pass through it.
    fillAmount_ = std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, 1.0f);
}

}  // namespace engine
