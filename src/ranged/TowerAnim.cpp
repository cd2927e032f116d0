#include "ranged/TowerAnim.hpp"

#include "platform/reflect/Registry.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered = engine::define<TowerAnim>("TowerAnim")
                                                     .field("anim", &TowerAnim::anim)
                                                     .op("Shoot", &TowerAnim::Shoot);

void TowerAnim::begin() {
    anim = getComponent<engine::Animator>();
}

void TowerAnim::Shoot() {
    // The tower may fire before this driver has begun (both made in one frame).
    if (!anim) anim = getComponent<engine::Animator>();
    if (anim) anim->setTrigger("Shoot");
}

}  // namespace hillhold
