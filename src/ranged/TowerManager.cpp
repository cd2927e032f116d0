#include "ranged/TowerManager.hpp"

#include "platform/reflect/Registry.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered =
    engine::define<TowerManager>("TowerManager")
        .op("DisableDragSprite", &TowerManager::DisableDragSprite);

void TowerManager::DisableDragSprite() {}

}  // namespace hillhold
