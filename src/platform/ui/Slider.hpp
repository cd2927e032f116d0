#pragma once

#include <string>
#include <vector>

#include "platform/ui/BindingList.hpp"
#include "platform/ui/Selectable.hpp"

namespace engine {

// A horizontal slider: a press on it, and dragging while held, set the value from where the
// pointer is along its rectangle (left is minValue, right is maxValue).
class Slider : public Selectable {
  public:
    // Setting the field directly (content, console) fires nothing; setValue does.
    float value = 0;
    float minValue = 0;
    float maxValue = 1;
    // Bindings called with the new value (those without an argument of their own).
    std::vector<std::string> onValueChanged;

    // Clamps to [minValue, maxValue] and fires onValueChanged when the value changed.
    void setValue(float v);
    // The value as 0..1 of the range.
    float normalizedValue() const;

  private:
    void pressBegan(Vec2 screen) override;
    void pressMoved(Vec2 screen) override;
    void dragTo(Vec2 screen);
    BindingList calls_;
};

}  // namespace engine
