#pragma once

#include "platform/scene/Component.hpp"

namespace hillhold {

// A troop in the field. Enemies pick the nearest living one from the battle's GuardList and
// hurt it by contact.
class GuardController : public engine::Component {
  public:
    bool isDead = false;
    float Health = 0;
    float moveSpeed = 0;
    int damage = 0;

    // A hit by an enemy; health may go below 0.
    void DealDamage(float Damage);
};

}  // namespace hillhold
