#pragma once

#include <string>
#include <vector>

#include "platform/math/Vec.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/time/Routine.hpp"

namespace hillhold {

class EnemyController;
class GuardAnim;

// A troop in the field: walks to the rally point and waits there, a little apart from the
// others; fights the nearest enemy when it comes near (anywhere, in attack mode); is hurt by
// enemies and the fire trap; can be boosted for a while; dies, then despawns or stays a corpse.
class GuardController : public engine::Component {
  public:
    bool isDead = false;
    float Health = 0;             // may go below 0
    float moveSpeed = 0;          // the speed of the next step
    int damage = 0;               // of one contact hit on an enemy
    float startingMoveSpeed = 0;  // the walking speed
    engine::Ref<GuardAnim> Anim;
    engine::Ref<EnemyController> TargetEnemy;
    engine::Ref<engine::GameObject> TroopChillPoint;  // the rally point
    float ChillDistance = 0;  // how close to the rally point the troop stops
    engine::Ref<engine::SpriteRenderer> sortingLayer;
    std::string DeadSortingLayer = "Dead";
    engine::Ref<engine::GameObject> UpgradeSymbol;  // shown while boosted
    float UpgradeTimeLength = 0;
    float RepairMoveSpeed = 0;  // restored when a boost ends
    int StartingDamage = 0;     // restored when a boost ends
    int CoolDown = 0;           // 1 while boosted

    void begin() override;
    void tick() override;
    void contactBegin(engine::Collider2D& other) override;

    void DealDamage(float Damage);
    void Die();
    void UpgradedTime();
    void StopUpgradedTime();

    // A level component's row: health, damage and a speed that goes into both speeds.
    void TakeLevelStats(float health, int dmg, float speed);

  private:
    void Move();
    void Positioning();
    void GetNearestEnemyInRange();
    void stepToRally();
    // Back to the rally point; a troop standing more than `restartBeyond` from it sets off again.
    void returnToRally(GuardAnim* a, float restartBeyond);
    float rallyDistance() const;
    void faceRally();
    void arriveAtRally();
    GuardAnim* anim();

    engine::Routine HitSlowDown();
    engine::Routine DespawnDelay();
    engine::Routine RemoveScriptDelay();
    engine::Routine FinishUpgradedTime();

    // Contacts and hits that come in the physics step before begin (a troop made inside an
    // enemy's reach), handled in order at the end of begin.
    struct Early {
        engine::Ref<engine::Collider2D> contact;
        bool hit = false;  // a hit of `amount` rather than a contact
        float amount = 0;
    };
    bool begun_ = false;
    std::vector<Early> early_;
};

}  // namespace hillhold
