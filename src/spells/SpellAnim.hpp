#pragma once

#include "platform/anim/Animator.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace hillhold {

// The animation driver of the flames and the falling stones.
class SpellAnim : public engine::Component {
  public:
    engine::Ref<engine::Animator> Anim;  // taken from the own object at begin

    void begin() override;

    // The end of a burn.
    void FireOff();
    // A stone that lands.
    void StoneHit();

  private:
    engine::Animator* animator();
};

}  // namespace hillhold
