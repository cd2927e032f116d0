#include "units/EnemyAnim.hpp"

#include "platform/reflect/Registry.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered =
    engine::define<EnemyAnim>("EnemyAnim")
        .property<engine::Ref<engine::Animator>>("Anim", [](const EnemyAnim& a) { return a.Anim; })
        .op("Hurt", &EnemyAnim::Hurt)
        .op("Attack", &EnemyAnim::Attack)
        .op("Die", &EnemyAnim::Die)
        .op("Idle", &EnemyAnim::Idle);

void EnemyAnim::begin() {
    Anim = getComponent<engine::Animator>();
}

void EnemyAnim::Hurt() {
    if (Anim) Anim->setTrigger("Hurt");
}

void EnemyAnim::Attack() {
    if (Anim) Anim->setTrigger("Attacking");
}

void EnemyAnim::Die() {
    if (Anim) Anim->setBool("IsDead", true);
}

void EnemyAnim::Idle() {
    if (Anim) Anim->setBool("Idle", true);
}

}  // namespace hillhold
