#include "units/Level1TroopDamage.hpp"

#include "core/GameManager.hpp"
#include "platform/reflect/Registry.hpp"
#include "units/GuardController.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered =
    engine::define<Level1TroopDamage>("Level1TroopDamage")
        .field("Guard", &Level1TroopDamage::Guard);

namespace {

struct Row {
    int level;
    float health;
    int damage;
    float speed;
};

// Health / damage / speed by the profile's Level1Troop; other levels keep the template's.
constexpr Row kRows[] = {{0, 50, 1, 1.2f},   {1, 100, 2, 1.25f}, {2, 200, 4, 1.3f},
                         {3, 350, 6, 1.35f}, {4, 500, 9, 1.4f},  {5, 600, 11, 1.45f}};

}  // namespace

void Level1TroopDamage::init() {
    WriteLevel();
}

void Level1TroopDamage::WriteLevel() {
    if (written_) return;
    written_ = true;
    if (!Guard) Guard = getComponent<GuardController>();
    const GameManager* gm = GameManager::instance.get();
    if (!Guard || !gm) return;
    for (const Row& r : kRows)
        if (r.level == gm->Level1Troop) Guard->TakeLevelStats(r.health, r.damage, r.speed);
}

}  // namespace hillhold
