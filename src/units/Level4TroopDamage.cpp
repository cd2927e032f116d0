#include "units/Level4TroopDamage.hpp"

#include "core/GameManager.hpp"
#include "platform/reflect/Registry.hpp"
#include "units/GuardController.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered =
    engine::define<Level4TroopDamage>("Level4TroopDamage")
        .field("Guard", &Level4TroopDamage::Guard);

namespace {

struct Row {
    int level;
    float health;
    int damage;
    float speed;
};

// Health / damage / speed by the profile's Level4Troop; other levels keep the template's.
constexpr Row kRows[] = {{1, 500, 2, 0.45f},
                         {2, 800, 3, 0.5f},
                         {3, 1200, 4, 0.5f},
                         {4, 1700, 5, 0.5f},
                         {5, 2500, 6, 0.55f}};

}  // namespace

void Level4TroopDamage::begin() {
    WriteLevel();
}

void Level4TroopDamage::WriteLevel() {
    if (written_) return;
    written_ = true;
    if (!Guard) Guard = getComponent<GuardController>();
    const GameManager* gm = GameManager::instance.get();
    if (!Guard || !gm) return;
    for (const Row& r : kRows)
        if (r.level == gm->Level4Troop) Guard->TakeLevelStats(r.health, r.damage, r.speed);
}

}  // namespace hillhold
