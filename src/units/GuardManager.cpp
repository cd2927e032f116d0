#include "units/GuardManager.hpp"

#include "platform/reflect/Registry.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered =
    engine::define<GuardManager>("GuardManager")
        .field("GuardList", &GuardManager::GuardList)
        .field("TroopChillPoint", &GuardManager::TroopChillPoint)
        .field("TroopSpawnPoint", &GuardManager::TroopSpawnPoint)
        .field("cooldown", &GuardManager::cooldown);

}  // namespace hillhold
