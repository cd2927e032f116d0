/*
 * Turns calls from flames and stones into triggers on the animator of the same object. The
 * animator is looked up at begin, or earlier by the first trigger that needs it.
 */
#include "spells/SpellAnim.hpp"

#include "platform/reflect/Registry.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered =
    engine::define<SpellAnim>("SpellAnim")
        .property<engine::Ref<engine::Animator>>("Anim", [](const SpellAnim& a) { return a.Anim; })
        .op("FireOff", &SpellAnim::FireOff)
        .op("StoneHit", &SpellAnim::StoneHit);

void SpellAnim::begin() {
    Anim = getComponent<engine::Animator>();
}

engine::Animator* SpellAnim::animator() {
    // A stone can land in its first physics step, before this driver's begin.
    if (!Anim) Anim = getComponent<engine::Animator>();
    // Null when the object has no animator; both triggers then do nothing.
    return Anim.get();
}

void SpellAnim::FireOff() {
    if (engine::Animator* a = animator()) a->setTrigger("FireOff");
}

void SpellAnim::StoneHit() {
    if (engine::Animator* a = animator()) a->setTrigger("Hit");
}

}  // namespace hillhold
