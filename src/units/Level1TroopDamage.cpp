#include "units/Level1TroopDamage.hpp"

#include "core/GameManager.hpp"
#include "platform/reflect/Registry.hpp"
#include "units/GuardController.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered =
    engine::define<Level1TroopDamage>("Level1TroopDamage")
        .field("Guard", &Level1TroopDamage::Guard);

namespace {

// Health / damage / speed by the profile's Level1Troop; other levels keep the template's.
constexpr TroopLevelRow kRows[] = {{0, 50, 1, 1.2f},   {1, 100, 2, 1.25f}, {2, 200, 4, 1.3f},
                                   {3, 350, 6, 1.35f}, {4, 500, 9, 1.4f},  {5, 600, 11, 1.45f}};

}  // namespace

Level1TroopDamage::Level1TroopDamage() : TroopDamageLevel(kRows, &GameManager::Level1Troop) {}

void Level1TroopDamage::init() {
    WriteLevel();
}

}  // namespace hillhold
