/*
 * Looks up a GuardController on the component's own object if needed and gives it the stats of the
 * level held in GameManager.
 */
#include "units/TroopDamageLevel.hpp"

#include "core/GameManager.hpp"
#include "units/GuardController.hpp"

namespace hillhold {

void writeTroopLevel(engine::Component& self, engine::Ref<GuardController>& guard,
                     std::span<const TroopLevelRow> rows, int GameManager::*level) {
    if (!guard) guard = self.getComponent<GuardController>();
    const GameManager* gm = GameManager::instance.get();
    if (!guard || !gm) return;
    // The loop has no early exit, so a repeated level is handed over again.
    for (const TroopLevelRow& r : rows)
        if (r.level == gm->*level) guard->TakeLevelStats(r.health, r.damage, r.speed);
}

}  // namespace hillhold
