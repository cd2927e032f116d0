#pragma once

#include "platform/anim/Animator.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace hillhold {

// Drives an enemy's animation state machine through its named parameters.
class EnemyAnim : public engine::Component {
  public:
    engine::Ref<engine::Animator> Anim;  // taken from the own object at begin or first use

    void begin() override;

    void Hurt();
    void Attack();
    void Die();
    // Nothing in code calls it; the scene or an animation may.
    void Idle();

  private:
    engine::Animator* animator();
};

}  // namespace hillhold
