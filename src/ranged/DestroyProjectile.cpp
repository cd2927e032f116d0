/*
 * Gives a projectile a fixed lifetime: begin() schedules DestroySelf(), while touching an enemy
 * only calls ArrowHit() and leaves that timer running.
 */
#include "ranged/DestroyProjectile.hpp"

#include "platform/physics/Collider2D.hpp"
#include "platform/reflect/Registry.hpp"
#include "ranged/ProjectileAnim.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered =
    engine::define<DestroyProjectile>("DestroyProjectile")
        .field("proAnim", &DestroyProjectile::proAnim)
        .op("DestroySelf", &DestroyProjectile::DestroySelf);

namespace {
constexpr double kLifetime = 5;
}

void DestroyProjectile::begin() {
    invoke(&DestroyProjectile::DestroySelf, "DestroySelf", kLifetime);
    proAnim = getComponent<ProjectileAnim>();
}

void DestroyProjectile::contactBegin(engine::Collider2D& other) {
    // Contacts with anything not tagged as an enemy have no effect here.
    if (!other.gameObject().compareTag("Enemy")) return;
    // Contacts of the first fixed step arrive before begin.
    if (!proAnim) proAnim = getComponent<ProjectileAnim>();
    // A projectile without a ProjectileAnim simply flies on until its timer ends.
    if (proAnim) proAnim->ArrowHit();
}

void DestroyProjectile::DestroySelf() {
    destroy(gameObject());
}

}  // namespace hillhold
