#pragma once

#include "platform/anim/Animator.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace hillhold {

// Drives a troop's animation state machine through its named parameters.
class GuardAnim : public engine::Component {
  public:
    engine::Ref<engine::Animator> Anim;  // taken from the own object at begin

    void begin() override;

    void Hurt();
    void Attack();
    void Die();
    void stopAttacking();
    void Idle();
    void Move();

  private:
    engine::Animator* animator();
};

}  // namespace hillhold
