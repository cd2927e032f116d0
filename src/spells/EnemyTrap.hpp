#pragma once

#include "platform/physics/Collider2D.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/time/Routine.hpp"

namespace hillhold {

// A fire trap on the battlefield: a troop that touches it lights its fire wall for 20 s.
class EnemyTrap : public engine::Component {
  public:
    engine::Ref<engine::GameObject> FireWall;  // shown while the trap burns
    int AlreadyAlight = 0;                     // 1 while the trap burns

    void contactBegin(engine::Collider2D& other) override;

  private:
    engine::Routine FireTime();
};

}  // namespace hillhold
