#pragma once

#include "platform/content/Template.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

namespace hillhold {

// On a troop button of the HUD: the troop it deploys, its energy price, and the indicator shown
// during the cooldown after a deployment.
class GuardButton : public engine::Component {
  public:
    const engine::Template* Guard = nullptr;
    float Price = 0;
    engine::Ref<engine::GameObject> GuardID;

    float price() const { return Price; }
    void setPrice(float p) { Price = p; }
    const engine::Ref<engine::GameObject>& guardID() const { return GuardID; }
    const engine::Template* guard() const { return Guard; }
};

}  // namespace hillhold
