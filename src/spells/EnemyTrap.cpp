#include "spells/EnemyTrap.hpp"

#include "platform/reflect/Registry.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered =
    engine::define<EnemyTrap>("EnemyTrap")
        .field("FireWall", &EnemyTrap::FireWall)
        .property<int>("AlreadyAlight", [](const EnemyTrap& t) { return t.AlreadyAlight; });

namespace {
constexpr double kBurnTime = 20;
}

void EnemyTrap::contactBegin(engine::Collider2D& other) {
    if (other.gameObject().compareTag("Guard")) startRoutine(FireTime());
}

engine::Routine EnemyTrap::FireTime() {
    // Later troops find it burning: the wall goes out 20 s after it was lit, whatever they do.
    if (AlreadyAlight == 1) co_return;
    AlreadyAlight = 1;
    if (FireWall) FireWall->setActive(true);
    co_await engine::seconds(kBurnTime);
    if (FireWall) FireWall->setActive(false);
    AlreadyAlight = 0;
}

}  // namespace hillhold
