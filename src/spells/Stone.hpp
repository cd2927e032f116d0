#pragma once

#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/time/Routine.hpp"

namespace hillhold {

class SpellAnim;

// One stone of the rock fall: falls under gravity, hurts and staggers the enemies it touches,
// comes to rest on the first enemy or the ground and is gone 3 s after it was made.
class Stone : public engine::Component {
  public:
    engine::Ref<SpellAnim> Anim;
    int damage = 0;  // hit points taken from each enemy it touches
    engine::Ref<engine::Rigidbody2D> RB;

    void init() override;
    void contactBegin(engine::Collider2D& other) override;

  private:
    void rest();
    engine::Routine DestroyTimer();
};

}  // namespace hillhold
