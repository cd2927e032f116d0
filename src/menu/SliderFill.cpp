/*
 * Copies the slider's normalized value into the image's fill amount on begin and on each tick,
 * skipping the copy while either reference is empty.
 */
#include "menu/SliderFill.hpp"

#include "platform/reflect/Registry.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered = engine::define<SliderFill>("SliderFill")
                                                     .field("slider", &SliderFill::slider)
                                                     .field("fill", &SliderFill::fill);

void SliderFill::tick() {
    if (slider && fill) fill->setFillAmount(slider->normalizedValue());
}

}  // namespace hillhold
