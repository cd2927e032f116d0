#pragma once

#include "platform/content/Template.hpp"
#include "platform/math/Vec.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/time/Routine.hpp"

namespace engine {
class Collider2D;
}

namespace hillhold {

class PlayerAnim;
class ProjectileAnim;

// The player's bow on the castle: fires an arrow at the crosshair when the pointer is let go
// over the battlefield, flies it there in a straight line and reloads for 3 s.
class PlayInputController : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    engine::Ref<PlayerAnim> anim;
    engine::Ref<ProjectileAnim> Panim;  // of the last arrow that reached its point
    const engine::Template* projectile = nullptr;
    ObjectRef spawnPoint;
    ObjectRef CrossHair;
    engine::Vec3 enemyPos;
    float ProjetileSpeed = 35;
    bool CanShoot = false;
    float TimeBetweenAttacks = 3;
    float AttackCounter = 0;
    ObjectRef ReloadBar;

    void begin() override;
    void tick() override;

    void Shoot();
    void CheckIfCanShoot();
    engine::Routine MoveArrow(ObjectRef proj);

  private:
    engine::Collider2D* underPointer();
};

}  // namespace hillhold
