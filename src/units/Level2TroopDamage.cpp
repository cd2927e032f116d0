/*
 * Supplies the health, damage and speed rows picked by the profile's Level2Troop and applies the
 * matching one when the component begins. At level 3, for example, the row is 550 health, 6 damage
 * and 0.95 speed.
 */
#include "units/Level2TroopDamage.hpp"

#include "core/GameManager.hpp"
#include "platform/reflect/Registry.hpp"
#include "units/GuardController.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered =
    engine::define<Level2TroopDamage>("Level2TroopDamage")
        .field("Guard", &Level2TroopDamage::Guard);

namespace {

// Health / damage / speed by the profile's Level2Troop; other levels keep the template's.
constexpr TroopLevelRow kRows[] = {{1, 250, 2, 0.75f},
                                   {2, 400, 4, 0.85f},
                                   {3, 550, 6, 0.95f},
                                   {4, 700, 8, 1.0f},
                                   {5, 900, 10, 1.1f}};

}  // namespace

// The member pointer tells the base which profile level selects the row.
Level2TroopDamage::Level2TroopDamage() : TroopDamageLevel(kRows, &GameManager::Level2Troop) {}

void Level2TroopDamage::begin() {
    WriteLevel();
}

}  // namespace hillhold
