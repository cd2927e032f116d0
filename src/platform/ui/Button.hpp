#pragma once

#include <string>
#include <vector>

#include "platform/scene/Ref.hpp"
#include "platform/ui/BindingList.hpp"
#include "platform/ui/Selectable.hpp"

namespace engine {

class Graphic;

// Fires its onClick bindings when the pointer is released over the button it went down on.
class Button : public Selectable {
  public:
    Ref<Graphic> targetGraphic;
    // "TARGET/PATH:Type.Operation [ARG]" each; see BindingList.
    std::vector<std::string> onClick;

    // Fires the bindings now, as a click would (only when interactable).
    void press();

  private:
    void pressEnded(Vec2, bool over) override;
    BindingList calls_;
};

}  // namespace engine
