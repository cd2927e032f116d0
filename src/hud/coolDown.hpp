#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/time/Routine.hpp"

namespace hillhold {

class GameplayController;

// The readiness of one spell button. A press while ready casts the spell through the battle
// controller, handing it the button's overlay; further presses are refused until
// CoolDownTime seconds of game time have passed. Each button recharges on its own.
class coolDown : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    int CoolDown = 0;  // 0 ready, 1 recharging
    float CoolDownTime = 117;

    void FireWall(ObjectRef CooldDownObj);
    void Energy(ObjectRef CoolDownObj);
    void TroopBuff(ObjectRef CooldDownObj);
    void TimeSpell(ObjectRef CooldDownObj);
    void RockFall(ObjectRef CooldDownObj);

    engine::Routine WaitForRecharge();

  private:
    void cast(void (GameplayController::*spell)(ObjectRef), ObjectRef overlay);
};

}  // namespace hillhold
