/*
 * Sets the Hit trigger on the projectile's animator and, as a separate step, plays the arrow-hit
 * sound through the audio hub. Either one does nothing when its animator or hub is missing.
 */
#include "ranged/ProjectileAnim.hpp"

#include "platform/reflect/Registry.hpp"
#include "sound/AudioManager.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered = engine::define<ProjectileAnim>("ProjectileAnim")
                                                     .field("anim", &ProjectileAnim::anim)
                                                     .op("ArrowHit", &ProjectileAnim::ArrowHit)
                                                     .op("HitSound", &ProjectileAnim::HitSound);

void ProjectileAnim::begin() {
    anim = getComponent<engine::Animator>();
}

void ProjectileAnim::ArrowHit() {
    // A shooter may ask in the arrow's first frame, before its begin.
    if (!anim) anim = getComponent<engine::Animator>();
    if (anim) anim->setTrigger("Hit");
}

void ProjectileAnim::HitSound() {
    // The hub is looked up at each call, so no reference to it is kept here.
    if (AudioManager* hub = AudioManager::instance.get()) hub->ArrowHitSound();
}

}  // namespace hillhold
