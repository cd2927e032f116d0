#pragma once

#include "platform/content/Template.hpp"
#include "platform/scene/Component.hpp"

namespace hillhold {

// On a tower button of the HUD: which tower it builds and what it costs in energy.
class TowerButton : public engine::Component {
  public:
    const engine::Template* towerObject = nullptr;
    float towerPrice = 0;

    float TowerPrice() const { return towerPrice; }
    void setTowerPrice(float price) { towerPrice = price; }
    const engine::Template* TowerObject() const { return towerObject; }
};

}  // namespace hillhold
