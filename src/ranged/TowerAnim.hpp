#pragma once

#include "platform/anim/Animator.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace hillhold {

// Animation driver of a tower: the archer's draw when the tower fires.
class TowerAnim : public engine::Component {
  public:
    engine::Ref<engine::Animator> anim;

    void begin() override;

    void Shoot();
};

}  // namespace hillhold
