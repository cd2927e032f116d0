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

// Contacts that came before the enemy's first frame are replayed from its controller's begin,
// which may run before this one's.
engine::Animator* EnemyAnim::animator() {
    if (!Anim) Anim = getComponent<engine::Animator>();
    return Anim.get();
}

void EnemyAnim::Hurt() {
    if (auto* a = animator()) a->setTrigger("Hurt");
}

void EnemyAnim::Attack() {
    if (auto* a = animator()) a->setTrigger("Attacking");
}

void EnemyAnim::Die() {
    if (auto* a = animator()) a->setBool("IsDead", true);
}

void EnemyAnim::Idle() {
    if (auto* a = animator()) a->setBool("Idle", true);
}

}  // namespace hillhold
