#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace hillhold {

class ProjectileAnim;

// Removes its projectile 5 s after it begins and plays the hit animation on touching an enemy.
class DestroyProjectile : public engine::Component {
  public:
    engine::Ref<ProjectileAnim> proAnim;

    void begin() override;
    void contactBegin(engine::Collider2D& other) override;

    void DestroySelf();
};

}  // namespace hillhold
