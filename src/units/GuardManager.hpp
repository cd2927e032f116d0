#pragma once

#include <vector>

#include "core/Singleton.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/time/Routine.hpp"

namespace hillhold {

class GuardButton;

// Troop deployment of one battle: the spawn and rally points and the short cooldown after a
// deployment, during which the battle refuses every energy payment.
class GuardManager : public Singleton<GuardManager> {
  public:
    // Every troop object deployed in this battle, in order of deployment; never pruned.
    std::vector<engine::Ref<engine::GameObject>> GuardList;
    engine::Ref<engine::GameObject> TroopChillPoint;  // the rally point of all troops
    engine::Ref<engine::GameObject> TroopSpawnPoint;
    bool cooldown = false;

    // The troop button pressed last.
    GuardButton* guardButton() const { return guardButton_.get(); }
    void setGuardButton(engine::Ref<GuardButton> b) { guardButton_ = std::move(b); }

    // A troop button's press: the button's object, whose GuardButton is taken.
    void selectedTower(engine::GameObject* button);
    void selectedTower(engine::Ref<GuardButton> GuardSelected);
    void buyTower(float Price);
    void SpawnGuard();
    void RegisterTower(engine::GameObject* guard);
    void ChangePrice(float ThisPrice);

  private:
    engine::Routine CoolDown();

    engine::Ref<GuardButton> guardButton_;
};

}  // namespace hillhold
