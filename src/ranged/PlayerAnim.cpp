/*
 * Plays the archer's recoil by setting the animator's Shot trigger; the animator is cached at
 * begin and looked up again at the shot while the reference is empty.
 */
#include "ranged/PlayerAnim.hpp"

#include "platform/reflect/Registry.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered = engine::define<PlayerAnim>("PlayerAnim")
                                                     .field("Anim", &PlayerAnim::Anim)
                                                     .op("RecoilAnim", &PlayerAnim::RecoilAnim);

void PlayerAnim::begin() {
    Anim = getComponent<engine::Animator>();
}

void PlayerAnim::RecoilAnim() {
    if (!Anim) Anim = getComponent<engine::Animator>();
    if (Anim) Anim->setTrigger("Shot");
}

}  // namespace hillhold
