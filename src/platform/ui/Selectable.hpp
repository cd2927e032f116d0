#pragma once

#include "platform/math/Vec.hpp"
#include "platform/scene/Component.hpp"

namespace engine {

// Something a press can belong to (a button, a slider). UIEvents gives a press to the nearest
// selectable at or above the graphic that was hit, and follows it until the release.
class Selectable : public Component {
  public:
    bool interactable = true;

    bool isInteractable() const { return interactable && isActiveAndEnabled(); }

  protected:
    Selectable() = default;

  private:
    friend class UIEvents;
    // Positions are screen pixels. `over`: the release was over this same selectable.
    virtual void pressBegan(Vec2) {}
    virtual void pressMoved(Vec2) {}
    virtual void pressEnded(Vec2, bool /*over*/) {}
};

}  // namespace engine
