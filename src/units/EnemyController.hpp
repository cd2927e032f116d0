#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/content/Template.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/time/Routine.hpp"

namespace hillhold {

class EnemyAnim;
class GuardController;

// A goblin or the boss: walks one of the four waypoint paths and then to the castle,
// engages the nearest living troop within reach, hurts troops and the castle by contact,
// is hurt by projectiles, troops, the fire wall and stones, and on death may drop a pickup.
class EnemyController : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    int target = 0;  // index of the next waypoint on the chosen path
    bool isDead = false;
    std::vector<ObjectRef> waypoints;  // paths 1 to 4, copied from the battle at begin
    std::vector<ObjectRef> waypoints1;
    std::vector<ObjectRef> waypoints2;
    std::vector<ObjectRef> waypoints3;
    ObjectRef castle;
    engine::Ref<GuardController> TargetGuard;
    int PathChooser = 0;                 // 1 to 4
    engine::Transform* enemy = nullptr;  // the own transform
    float moveSpeed = 0;                 // speed of the next walking step only
    int healthPoints = 0;
    float DamagePoints = 0;
    engine::Ref<EnemyAnim> Anim;
    float StartingMoveSpeed = 0;  // the walking speed moveSpeed returns to
    float RepairMoveSpeed = 0;    // the template speed, restored after slow time
    engine::Ref<engine::SpriteRenderer> sortingLayer;
    std::string DeadSortingLayer = "Dead";
    int StopSlowSpeed = 0;  // 1 while a slow-time reduction is applied
    int willIdropACoin = 0;
    int willDropEnergy = 0;
    const engine::Template* Coin = nullptr;
    const engine::Template* EnergyDrop = nullptr;
    int AlreadySlowed = 0;
    bool IsBoss = false;

    bool IsDead() const { return isDead; }

    void begin() override;
    void tick() override;
    void physicsTick() override;
    void contactBegin(engine::Collider2D& other) override;
    void contactEnd(engine::Collider2D& other) override;

    void EnemyHit(int HitPoints);
    void EnemyHitByTroop(int HitPoints);
    void DefinateFlinch();
    void Die();
    void isTimeSpellActivated();

  private:
    // Looked up on first use too: a stone, troop or arrow may hit before this enemy's begin.
    EnemyAnim* animDriver();
    engine::SpriteRenderer* renderer();
    void Move();
    void Positioning();
    std::vector<GuardController*> GetEnemiesInRange() const;
    GuardController* GetNearestEnemyInRange() const;
    void attackGuard();
    void CheckWaypointSpriteFlip(const engine::GameObject& waypoint);
    void CheckSpriteFlip();
    void faceTowards(engine::Vec3 point);
    const std::vector<ObjectRef>* chosenPath() const;
    const char* pathTag() const;
    float distanceTo(const GuardController& guard) const;
    bool lowerHealth(int HitPoints);

    engine::Routine HitSlowDown2();
    void flinchSlow();
    engine::Routine DespawnDelay();
    engine::Routine RemoveScriptDelay();

    // Contacts that physics reports before begin (a spawn point inside a waypoint's trigger),
    // handled in order once begin has chosen the path: true for a start, false for an end.
    bool begun_ = false;
    float earlyFlinchSlow_ = 0;  // what flinches before begin took off moveSpeed
    std::vector<std::pair<engine::Ref<engine::Collider2D>, bool>> early_;
};

}  // namespace hillhold
