/*
 * Maps the pointer's x along the slider's rectangle to a value: presses and moves both go through
 * dragTo() to setValue(), which clamps, stores and fires.
 */
#include "platform/ui/Slider.hpp"

#include <algorithm>

#include "platform/reflect/Binding.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/ui/RectTransform.hpp"

namespace engine {

[[maybe_unused]] static const bool kRegistered =
    define<Slider>("Slider")
        .base<Selectable>()
        .field("value", &Slider::value)
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("onValueChanged", &Slider::onValueChanged)
        .check(checkBindings);

void Slider::setValue(float v) {
    // std::clamp needs its low bound first, and minValue may be the larger one.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (v == value) return;
    // Stored before firing, so a binding that sets the same value again stops at the test above.
    value = v;
    calls_.fire(world(), onValueChanged, Value(value));
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::pressBegan(Vec2 screen) {
    dragTo(screen);
}

void Slider::pressMoved(Vec2 screen) {
    dragTo(screen);
}

void Slider::dragTo(Vec2 screen) {
    const RectTransform* rt = getComponent<RectTransform>();
    if (!isInteractable() || !rt) return;
    const Rect r = rt->rect();
    // With r.x 100, width 200 and the pointer at 150, t is 0.25; a range of 0..10 then gives 2.5.
    const float t = r.w > 0 ? std::clamp((screen.x - r.x) / r.w, 0.0f, 1.0f) : 0.0f;
    setValue(minValue + t * (maxValue - minValue));
}

}  // namespace engine
