/*
 * Turns a troop's actions into Animator parameters: triggers for single events, booleans for
 * states that last. Every call fetches the Animator through one lookup and does nothing when the
 * object has none.
 */
#include "units/GuardAnim.hpp"

#include "platform/reflect/Registry.hpp"

namespace hillhold {

// The constant exists only so that registration runs during static initialisation.
[[maybe_unused]] static const bool kRegistered =
    engine::define<GuardAnim>("GuardAnim")
        .property<engine::Ref<engine::Animator>>("Anim", [](const GuardAnim& a) { return a.Anim; })
        .op("Hurt", &GuardAnim::Hurt)
        .op("Attack", &GuardAnim::Attack)
        .op("Die", &GuardAnim::Die)
        .op("stopAttacking", &GuardAnim::stopAttacking)
        .op("Idle", &GuardAnim::Idle)
        .op("Move", &GuardAnim::Move);

void GuardAnim::begin() {
    Anim = getComponent<engine::Animator>();
}

// A troop hurt or killed in the physics step before its first frame calls in before begin.
engine::Animator* GuardAnim::animator() {
    // Once found, the reference is kept, so the search repeats only while it is empty.
    if (!Anim) Anim = getComponent<engine::Animator>();
    return Anim.get();
}

void GuardAnim::Hurt() {
    if (auto* a = animator()) a->setTrigger("Hurt");
}

void GuardAnim::Attack() {
    if (auto* a = animator()) a->setBool("Attacking", true);
}

void GuardAnim::Die() {
    if (auto* a = animator()) a->setBool("isDead", true);
}

void GuardAnim::stopAttacking() {
    if (auto* a = animator()) {
        a->setBool("Attacking", false);
        a->setBool("StopAttacking", true);
    }
}

// The boolean holds the state until Move clears it, while the trigger fires the change once.
void GuardAnim::Idle() {
    if (auto* a = animator()) {
        a->setBool("Idle", true);
        a->setTrigger("Idling");
    }
}

void GuardAnim::Move() {
    if (auto* a = animator()) a->setBool("Idle", false);
}

}  // namespace hillhold
