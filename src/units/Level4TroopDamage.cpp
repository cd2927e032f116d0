/*
 * Maps the profile's Level4Troop to a row of health, damage and speed, written when the component
 * begins. From level 2 to 4 health climbs from 800 to 1700 while speed stays at 0.5.
 */
#include "units/Level4TroopDamage.hpp"

#include "core/GameManager.hpp"
#include "platform/reflect/Registry.hpp"
#include "units/GuardController.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered =
    engine::define<Level4TroopDamage>("Level4TroopDamage")
        .field("Guard", &Level4TroopDamage::Guard);

namespace {

// Health / damage / speed by the profile's Level4Troop; other levels keep the template's.
constexpr TroopLevelRow kRows[] = {{1, 500, 2, 0.45f},
                                   {2, 800, 3, 0.5f},
                                   {3, 1200, 4, 0.5f},
                                   {4, 1700, 5, 0.5f},
                                   {5, 2500, 6, 0.55f}};

}  // namespace

// Rows are matched by their first number, the level, which starts at 1 here.
Level4TroopDamage::Level4TroopDamage() : TroopDamageLevel(kRows, &GameManager::Level4Troop) {}

void Level4TroopDamage::begin() {
    WriteLevel();
}

}  // namespace hillhold
