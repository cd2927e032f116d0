#pragma once

#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/content/Template.hpp"
#include "platform/math/Vec.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/time/Routine.hpp"

namespace hillhold {

class EnemyController;
class TowerAnim;

// An archer nest on a build point: picks the nearest living enemy within its reach, fires a
// projectile at the point where that enemy stood when the shot left, waits its time between
// attacks and fires again. The kinds differ only in their template's values.
class Tower : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    float ProjetileSpeed = 0;
    float TimeBetweenAttacks = 0;
    float AttackRadius = 0;
    const engine::Template* Projectile = nullptr;
    engine::Ref<EnemyController> targetEnemy;
    float AttackCounter = 0;  // may run below 0 while the tower waits for a target
    bool IsAttacking = false;
    ObjectRef spawnPoint;
    bool isArcher = false;
    bool IsFreezeTower = false;
    const engine::AudioClip* audioClip = nullptr;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Vec3 enemyPos;  // where the last shot is going
    engine::Ref<TowerAnim> anim;
    engine::Vec3 target;  // the point the tower last turned to

    void begin() override;
    void tick() override;

    void CheckIfCanAttack();
    void attack();
    std::vector<EnemyController*> GetEnemiesInRange() const;
    EnemyController* GetNearestEnemyInRange() const;
    engine::Routine Shoot(ObjectRef projectile);
    void ShootScreenButton();

  private:
    float distanceTo(const EnemyController& enemy) const;
    EnemyController* livingTarget() const;
};

}  // namespace hillhold
