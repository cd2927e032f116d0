#pragma once

#include <vector>

#include "core/Singleton.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

namespace hillhold {

// Troop deployment of one battle: the spawn and rally points and the short cooldown after a
// deployment, during which the battle refuses every energy payment.
class GuardManager : public Singleton<GuardManager> {
  public:
    // Every troop object deployed in this battle, in order of deployment.
    std::vector<engine::Ref<engine::GameObject>> GuardList;
    engine::Ref<engine::GameObject> TroopChillPoint;
    engine::Ref<engine::GameObject> TroopSpawnPoint;
    bool cooldown = false;
};

}  // namespace hillhold
