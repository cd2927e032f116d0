#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"

namespace hillhold {

// Draws a slider that code moves (the loading screen's): a filled image follows its value
// every frame, since the loader writes the value without telling anyone.
class SliderFill : public engine::Component {
  public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Image> fill;

    void begin() override { tick(); }
    void tick() override;
};

}  // namespace hillhold
