#pragma once

#include "platform/anim/Animator.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace hillhold {

// Animation driver of a projectile: the shooter and contacts ask it for the hit animation.
class ProjectileAnim : public engine::Component {
  public:
    engine::Ref<engine::Animator> anim;

    void begin() override;

    void ArrowHit();
    // For the hit animation's event.
    void HitSound();
};

}  // namespace hillhold
