/*
 * Fits the reference resolution into the safe area and converts canvas rectangles to screen
 * pixels. The tighter axis decides one uniform scale, size() divides the area by it, and
 * toScreen() uses both.
 */
#include "platform/ui/Canvas.hpp"

#include <algorithm>

#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/UIEvents.hpp"

namespace engine {

[[maybe_unused]] static const bool kRegistered =
    define<Canvas>("Canvas")
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("sortingOrder", &Canvas::sortingOrder);

void Canvas::init() {
    world().system<UIEvents>();
}

Rect Canvas::safeArea() const {
    if (auto* ui = world().findSystem<UIEvents>()) return ui->safeArea();
    return {0, 0, kReferenceResolution.x, kReferenceResolution.y};
}

float Canvas::scaleFactor() const {
    const Rect area = safeArea();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // A 1920x1080 reference on a 2400x1080 area gives min(1.25, 1) = 1, so size() is 2400x1080.
    const float s = std::min(area.w / referenceResolution.x, area.h / referenceResolution.y);
    return s > 0 ? s : 1;
}

Vec2 Canvas::size() const {
    const Rect area = safeArea();
    const float s = scaleFactor();
    return {area.w / s, area.h / s};
}

Rect Canvas::toScreen(const Rect& r) const {
    const Rect area = safeArea();
    const float s = scaleFactor();
    // Flips y: on a canvas 1080 high, y 100 and h 50 give a top of 930.
    const float top = size().y - (r.y + r.h);
    return {area.x + r.x * s, area.y + top * s, r.w * s, r.h * s};
}

}  // namespace engine
