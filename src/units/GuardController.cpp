#include "units/GuardController.hpp"

#include "platform/reflect/Registry.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered =
    engine::define<GuardController>("GuardController")
        .field("isDead", &GuardController::isDead)
        .field("Health", &GuardController::Health)
        .field("moveSpeed", &GuardController::moveSpeed)
        .field("damage", &GuardController::damage)
        .op("DealDamage", &GuardController::DealDamage);

void GuardController::DealDamage(float Damage) {
    Health -= Damage;
    if (Health <= 0) isDead = true;
}

}  // namespace hillhold
