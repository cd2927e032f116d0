#pragma once

#include "platform/anim/Animator.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace hillhold {

// The archer's recoil when the bow fires.
class PlayerAnim : public engine::Component {
  public:
    engine::Ref<engine::Animator> Anim;

    void begin() override;

    void RecoilAnim();
};

}  // namespace hillhold
