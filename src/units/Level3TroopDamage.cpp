/*
 * Keeps the statistics table for the profile's Level3Troop and has the matching row written at
 * begin. Level 4, for example, selects 1200 health, 6 damage and 0.75 speed.
 */
#include "units/Level3TroopDamage.hpp"

#include "core/GameManager.hpp"
#include "platform/reflect/Registry.hpp"
#include "units/GuardController.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered =
    engine::define<Level3TroopDamage>("Level3TroopDamage")
        .field("Guard", &Level3TroopDamage::Guard);

namespace {

// Health / damage / speed by the profile's Level3Troop; other levels keep the template's.
constexpr TroopLevelRow kRows[] = {{1, 500, 3, 0.55f},
                                   {2, 650, 4, 0.6f},
                                   {3, 900, 5, 0.7f},
                                   {4, 1200, 6, 0.75f},
                                   {5, 1500, 7, 0.8f}};

}  // namespace

Level3TroopDamage::Level3TroopDamage() : TroopDamageLevel(kRows, &GameManager::Level3Troop) {}

void Level3TroopDamage::begin() {
    // The troop's begin may have called this already; the row is written only once, so the order
    // doesn't matter.
    WriteLevel();
}

}  // namespace hillhold
