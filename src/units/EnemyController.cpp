/*
 * Runs one enemy from its first frame to its removal. Each tick it picks the nearest living troop
 * and closes in on it when near enough; otherwise it follows its waypoint path and then heads for
 * the castle. Contacts advance the path, deal damage and take it, while the physics tick applies
 * and lifts the slow-time spell. These parts meet in moveSpeed, the speed of the moment, and
 * StartingMoveSpeed, the speed it returns to. Contacts that arrive before begin are queued and
 * replayed once the enemy is set up.
 */
#include "units/EnemyController.hpp"

#include "units/NearestUnit.hpp"

#include <cstdint>
#include <utility>

#include "battle/CastleHealth.hpp"
#include "battle/GameplayController.hpp"
#include "battle/GameplayStats.hpp"
#include "battle/ProType.hpp"
#include "battle/Projectile.hpp"
#include "core/ByLevel.hpp"
#include "core/Coins.hpp"
#include "core/GameManager.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"
#include "sound/AudioManager.hpp"
#include "units/EnemyAnim.hpp"
#include "units/FieldUnit.hpp"
#include "units/GuardController.hpp"

namespace hillhold {

using E = EnemyController;

// Members registered through a getter are read-only from outside, as the code here fills them in;
// IsDead is computed by a call rather than read from a field.
[[maybe_unused]] static const bool kRegistered =
    engine::define<E>("EnemyController")
        .field("target", &E::target)
        .field("isDead", &E::isDead)
        .property<std::vector<E::ObjectRef>>("waypoints", [](const E& e) { return e.waypoints; })
        .property<std::vector<E::ObjectRef>>("waypoints1", [](const E& e) { return e.waypoints1; })
        .property<std::vector<E::ObjectRef>>("waypoints2", [](const E& e) { return e.waypoints2; })
        .property<std::vector<E::ObjectRef>>("waypoints3", [](const E& e) { return e.waypoints3; })
        .property<E::ObjectRef>("castle", [](const E& e) { return e.castle; })
        .property<engine::Ref<GuardController>>("TargetGuard",
                                                [](const E& e) { return e.TargetGuard; })
        .field("PathChooser", &E::PathChooser)
        .field("moveSpeed", &E::moveSpeed)
        .field("healthPoints", &E::healthPoints)
        .field("DamagePoints", &E::DamagePoints)
        .property<engine::Ref<EnemyAnim>>("Anim", [](const E& e) { return e.Anim; })
        .property<float>("StartingMoveSpeed", [](const E& e) { return e.StartingMoveSpeed; })
        .property<float>("RepairMoveSpeed", [](const E& e) { return e.RepairMoveSpeed; })
        .property<engine::Ref<engine::SpriteRenderer>>("sortingLayer",
                                                       [](const E& e) { return e.sortingLayer; })
        .property<std::string>("DeadSortingLayer", [](const E& e) { return e.DeadSortingLayer; })
        .property<int>("StopSlowSpeed", [](const E& e) { return e.StopSlowSpeed; })
        .property<int>("willIdropACoin", [](const E& e) { return e.willIdropACoin; })
        .property<int>("willDropEnergy", [](const E& e) { return e.willDropEnergy; })
        .field("Coin", &E::Coin)
        .field("EnergyDrop", &E::EnergyDrop)
        .property<int>("AlreadySlowed", [](const E& e) { return e.AlreadySlowed; })
        .field("IsBoss", &E::IsBoss)
        .property<bool>("IsDead", [](const E& e) { return e.IsDead(); })
        .op("EnemyHit", &E::EnemyHit)
        .op("EnemyHitByTroop", &E::EnemyHitByTroop)
        .op("DefinateFlinch", &E::DefinateFlinch)
        .op("Die", &E::Die)
        .op("isTimeSpellActivated", &E::isTimeSpellActivated);

namespace {

constexpr float kEngageRange = 4.0f;    // a living troop nearer than this is engaged
constexpr float kStrikeRange = 0.2f;    // close enough to stand and swing
constexpr float kFacingMargin = 0.15f;  // dead zone of the facing test
constexpr float kFlinchSlow = 0.5f;
constexpr double kFlinchTime = 1.0;
constexpr double kBossFlinchTime = 0.45;
constexpr float kBossSlowSpeed = 0.12f;
constexpr double kCorpseTime = 3.0;
constexpr float kCoinDepth = -5.0f;
constexpr int kCoinRoll = 5;    // of 1 to 9
constexpr int kEnergyRoll = 7;  // of 1 to 249
constexpr int kBossPath = 3;

using units::battle;
using units::clampToInt;
using units::profile;
using units::sound;

// One level's effect: amount is subtracted from the walking speed, and floor is the lowest speed
// that may result.
struct SlowStep {
    float amount;
    float floor;
};

// The slow-time spell by its level; levels it does not list slow nothing.
const SlowStep* slowStep(int level) {
    static constexpr SlowStep kSteps[] = {
        {0.45f, 0.35f}, {0.65f, 0.27f}, {0.85f, 0.19f}, {1.2f, 0.12f}};
    return rowByLevel(kSteps, level);
}

// Damage of one fire-wall contact by the spell's level; 0 for levels it does not list.
int fireDamage(int level) {
    static constexpr int kByLevel[] = {5, 10, 25, 50};
    return byLevel(kByLevel, level, 0);
}

}  // namespace

void EnemyController::begin() {
    // A stone can flinch an enemy in the physics step before its begin; its walking speed is
    // still the template's, not the flinch's.
    StartingMoveSpeed = moveSpeed + earlyFlinchSlow_;
    // Keeps the unslowed speed. Slow time lowers StartingMoveSpeed itself, so the way back needs a
    // separate copy.
    RepairMoveSpeed = StartingMoveSpeed;
    GameplayController* gc = battle();
    if (gc) {
        waypoints = gc->waypoints;
        waypoints1 = gc->waypoints1;
        waypoints2 = gc->waypoints2;
        waypoints3 = gc->waypoints3;
        castle = gc->caslte;
    }
    // The upper bound is exclusive, so this gives paths 1 to 4. A boss has its path replaced
    // further down.
    PathChooser = world().random().range(1, 5);
    if (gc) gc->RegisterEnemy(this);
    enemy = &transform();
    Anim = getComponent<EnemyAnim>();
    sortingLayer = getComponent<engine::SpriteRenderer>();
    // Both drops are decided here and only compared in Die: a coin has a chance of 1 in 9, energy
    // 1 in 249.
    willIdropACoin = world().random().range(1, 10);
    willDropEnergy = world().random().range(1, 250);
    units::count(&GameplayStats::EnemyNumber, 1);
    if (IsBoss) PathChooser = kBossPath;
    if (GameManager* gm = profile(); gm && gm->HardMode == 1) {
        // Hard mode adds a fifth, rounded down: 50 becomes 60, and 4 stays 4. The sum is made in
        // 64 bits so that it cannot overflow before it is brought back to int.
        healthPoints = clampToInt(int64_t{healthPoints} + healthPoints / 5);
        DamagePoints += 1;
    }
    // Must be set before the replay, or the contact methods would queue the same contacts again.
    begun_ = true;
    // The queue is emptied first and then replayed in order of arrival, so a begin and its end
    // keep their sequence. Colliders that have gone in the meantime are skipped.
    for (auto& [collider, began] : std::exchange(early_, {})) {
        if (!collider) continue;
        if (began)
            contactBegin(*collider);
        else
            contactEnd(*collider);
    }
}

void EnemyController::tick() {
    // A corpse neither walks nor attacks, even if a routine or contact still changes its
    // moveSpeed.
    if (isDead) return;
    Move();
    Positioning();
}

void EnemyController::Positioning() {
    units::keepDepthByHeight(*this);
}

// Applies no distance limit despite its name: it lists each living troop of the battle, and is
// empty without a battle controller.
std::vector<GuardController*> EnemyController::GetEnemiesInRange() const {
    std::vector<GuardController*> found;
    if (GameplayController* gc = battle())
        for (const auto& guard : gc->GuardList)
            if (guard && !guard->isDead) found.push_back(guard.get());
    return found;
}

// What a scan of GetEnemiesInRange in list order gives, through the shared neighbourhood query.
GuardController* EnemyController::GetNearestEnemyInRange() const {
    GameplayController* gc = battle();
    if (!gc) return nullptr;
    // Searches at any range; Move applies the engage range to the result.
    return nearestUnit(world(), gc->GuardList, transform().localPosition().xy(),
                       NearestUnit::kAnyRange, true, TargetGuard.get());
}

// Measures in x and y only, so a difference in depth does not make a troop count as farther away.
float EnemyController::distanceTo(const GuardController& guard) const {
    return (guard.transform().localPosition().xy() - transform().localPosition().xy()).length();
}

// Has to stay matched with pathTag: choice 3 walks waypoints2 and advances on contacts tagged
// "Waypoint2". A choice outside 1 to 4 gives null, and Move then leaves the enemy standing.
const std::vector<EnemyController::ObjectRef>* EnemyController::chosenPath() const {
    switch (PathChooser) {
        case 1:
            return &waypoints;
        case 2:
            return &waypoints1;
        case 3:
            return &waypoints2;
        case 4:
            return &waypoints3;
        default:
            return nullptr;
    }
}

const char* EnemyController::pathTag() const {
    switch (PathChooser) {
        case 1:
            return "Waypoint";
        case 2:
            return "Waypoint1";
        case 3:
            return "Waypoint2";
        case 4:
            return "Waypoint3";
        default:
            return nullptr;
    }
}

// Troops come before the path. While one is within the engage range the method returns early, so
// target stays put and the walk resumes at the same waypoint afterwards.
void EnemyController::Move() {
    TargetGuard = GetNearestEnemyInRange();
    if (TargetGuard) {
        const float d = distanceTo(*TargetGuard);
        if (d <= kEngageRange) {
            if (d < kEngageRange) attackGuard();
            return;
        }
    }
    const std::vector<ObjectRef>* path = chosenPath();
    if (!path) {
        moveSpeed = StartingMoveSpeed;
        return;
    }
    // Once target has passed the last index the castle is the goal: with five waypoints, 0 to 4
    // are walked to and 5 means the castle.
    if (target >= 0 && static_cast<size_t>(target) < path->size()) {
        // A waypoint that is gone leaves the enemy standing until something else moves it.
        if (const engine::GameObject* waypoint = (*path)[target].get()) {
            units::stepTowards(*this, moveSpeed, waypoint->transform().position());
            CheckWaypointSpriteFlip(*waypoint);
        }
    } else if (castle) {
        units::stepTowards(*this, moveSpeed, castle->transform().position());
        CheckSpriteFlip();
    }
    // Restored after the step, so that a speed lowered by a flinch or a contact since the last
    // tick still counts for this one.
    moveSpeed = StartingMoveSpeed;
}

void EnemyController::attackGuard() {
    if (!TargetGuard) return;
    // At a distance of 0.1 the enemy stands and swings; at 2 it walks closer. The swing is
    // animation only, since damage to a troop is dealt in contactBegin.
    if (distanceTo(*TargetGuard) < kStrikeRange) {
        moveSpeed = 0;
        if (EnemyAnim* a = animDriver()) a->Attack();
        return;
    }
    moveSpeed = StartingMoveSpeed;
    const engine::Vec3 at = TargetGuard->transform().position();
    units::stepTowards(*this, moveSpeed, at);
    faceTowards(at);
}

// Turns the sprite by setting the x scale to -1 for a point on the right and 1 for one on the
// left. From x = 2, a point at 2.1 lies inside the margin and changes nothing, while 2.2 gives -1.
// The margin keeps the sprite from flipping back and forth when the point is almost level with it.
void EnemyController::faceTowards(engine::Vec3 point) {
    const float x = transform().localPosition().x;
    engine::Vec3 scale = transform().localScale();
    if (point.x > x + kFacingMargin)
        scale.x = -1;
    else if (point.x < x - kFacingMargin)
        scale.x = 1;
    else
        return;
    transform().setLocalScale(scale);
}

void EnemyController::CheckWaypointSpriteFlip(const engine::GameObject& waypoint) {
    faceTowards(waypoint.transform().position());
}

void EnemyController::CheckSpriteFlip() {
    if (castle) faceTowards(castle->transform().position());
}

void EnemyController::physicsTick() {
    GameplayController* gc = battle();
    const bool slow = gc && gc->SlowTime;
    if (slow) {
        // The slowdown subtracts from the speed, so it may be applied only once per spell.
        // AlreadySlowed guards that, and StopSlowSpeed records that there is something to undo.
        if (AlreadySlowed == 0) {
            AlreadySlowed = 1;
            isTimeSpellActivated();
            StopSlowSpeed = 1;
        }
    } else if (StopSlowSpeed == 1) {
        AlreadySlowed = 0;
        StopSlowSpeed = 0;
        // Both speeds are restored, because the slowdown lowered both.
        moveSpeed = RepairMoveSpeed;
        StartingMoveSpeed = RepairMoveSpeed;
    }
}

void EnemyController::isTimeSpellActivated() {
    GameplayController* gc = battle();
    if (!gc || !gc->SlowTime) return;
    // A boss drops to one fixed speed, whatever the spell's level.
    if (IsBoss) {
        moveSpeed = kBossSlowSpeed;
        StartingMoveSpeed = kBossSlowSpeed;
        return;
    }
    GameManager* gm = profile();
    const SlowStep* s = gm ? slowStep(gm->TimeSpell) : nullptr;
    if (!s) return;
    moveSpeed -= s->amount;
    StartingMoveSpeed -= s->amount;
    // With the first step, a speed of 1.0 becomes 0.55 and stands; 0.7 would become 0.25 and is
    // raised to the floor of 0.35.
    if (moveSpeed < s->floor) {
        moveSpeed = s->floor;
        StartingMoveSpeed = s->floor;
    }
}

void EnemyController::contactBegin(engine::Collider2D& other) {
    // Before begin the path, the target lists and the health for hard mode are not set up, so the
    // contact waits in the queue.
    if (!begun_) {
        early_.emplace_back(&other, true);
        return;
    }
    engine::GameObject& go = other.gameObject();

    // Only waypoints of the enemy's own path count; touching another path's waypoint does not
    // advance it.
    if (const char* tag = pathTag(); tag && go.compareTag(tag)) target += 1;

    if (go.compareTag("Projectile")) {
        const Projectile* p = go.getComponent<Projectile>();
        if (p && !isDead) {
            // A red projectile has a 1 in 20 chance of a flinch on top of the one EnemyHit may
            // start.
            if (p->ProjectileType() == ProType::Red && world().random().range(0, 20) == 2)
                startRoutine(HitSlowDown2());
            EnemyHit(p->AttackStrength());
        }
    }

    if (go.compareTag("Barricade")) {
        moveSpeed = 0;
        if (EnemyAnim* a = animDriver()) a->Attack();
    }

    if (go.compareTag("Castle")) {
        moveSpeed = 0;
        if (EnemyAnim* a = animDriver()) a->Attack();
        if (AudioManager* a = sound()) a->EnemyHitsounds();
        // Dealt once per contact that begins, not for as long as the enemy stays at the castle.
        if (CastleHealth* c = go.getComponent<CastleHealth>()) c->DealDamage(DamagePoints);
    }

    if (go.compareTag("Guard")) {
        GuardController* guard = go.getComponent<GuardController>();
        if (guard && !isDead) {
            if (AudioManager* a = sound()) a->EnemyHitsounds();
            if (EnemyAnim* a = animDriver()) a->Attack();
            guard->DealDamage(DamagePoints);
        }
    }

    if (go.compareTag("FireSpell")) {
        GameManager* gm = profile();
        // Zero damage is filtered out because EnemyHit would start a flinch even for a hit of 0.
        if (const int damage = gm ? fireDamage(gm->FireSpell) : 0; damage > 0) EnemyHit(damage);
    }
}

void EnemyController::contactEnd(engine::Collider2D& other) {
    if (!begun_) {
        early_.emplace_back(&other, false);
        return;
    }
    const engine::GameObject& go = other.gameObject();
    if (go.compareTag("Barricade") && !isDead) moveSpeed = StartingMoveSpeed;
    if (go.compareTag("Guard")) moveSpeed = StartingMoveSpeed;
}

// True when the hit is lethal: the last positive value stays in healthPoints.
bool EnemyController::lowerHealth(int HitPoints) {
    // With 30 points left, a hit of 45 gives -15: the enemy dies and healthPoints stays 30. A hit
    // of 10 stores 20.
    const int64_t left = int64_t{healthPoints} - HitPoints;
    if (left <= 0) {
        Die();
        return true;
    }
    healthPoints = clampToInt(left);
    return false;
}

// Looks the component up on demand, because a stone can cause a hit or a flinch before begin has
// filled the field.
EnemyAnim* EnemyController::animDriver() {
    if (!Anim) Anim = getComponent<EnemyAnim>();
    return Anim.get();
}

engine::SpriteRenderer* EnemyController::renderer() {
    if (!sortingLayer) sortingLayer = getComponent<engine::SpriteRenderer>();
    return sortingLayer.get();
}

void EnemyController::EnemyHit(int HitPoints) {
    // The second test matters for corpses: a small hit on one is not lethal by the numbers, yet
    // must not start a flinch.
    if (!lowerHealth(HitPoints) && !isDead) startRoutine(HitSlowDown2());
}

// Unlike EnemyHit, a troop's blow costs health without making the enemy flinch.
void EnemyController::EnemyHitByTroop(int HitPoints) {
    lowerHealth(HitPoints);
}

// Skips the damage but not the boss's roll, so a boss still flinches only 1 time in 36.
void EnemyController::DefinateFlinch() {
    startRoutine(HitSlowDown2());
}

// Before begin, the loss is also noted so that begin can add it back: a speed of 1.0 flinched to
// 0.5 gives 0.5 + 0.5 = 1.0 as the walking speed.
void EnemyController::flinchSlow() {
    moveSpeed -= kFlinchSlow;
    if (!begun_) earlyFlinchSlow_ += kFlinchSlow;
}

engine::Routine EnemyController::HitSlowDown2() {
    if (IsBoss) {
        if (world().random().range(0, 36) != 1) co_return;
        flinchSlow();
        if (EnemyAnim* a = animDriver()) a->Hurt();
        co_await engine::seconds(kBossFlinchTime);
    } else {
        flinchSlow();
        if (EnemyAnim* a = animDriver()) a->Hurt();
        co_await engine::seconds(kFlinchTime);
    }
    // Sets the walking speed instead of adding the loss back, so overlapping flinches cannot add
    // up and a slow-time reduction stays in force.
    moveSpeed = StartingMoveSpeed;
}

void EnemyController::Die() {
    if (isDead) return;
    // Set before anything else, so that further lethal hits return at once and the drops and kill
    // counts happen a single time.
    isDead = true;
    const engine::Vec3 at = transform().position();
    // The coin gets a fixed depth of its own, while the energy drop appears at the enemy's exact
    // position.
    if (willIdropACoin == kCoinRoll && Coin) instantiate(*Coin, {at.x, at.y, kCoinDepth});
    if (willDropEnergy == kEnergyRoll && EnergyDrop) instantiate(*EnergyDrop, at);
    moveSpeed = 0;
    if (EnemyAnim* a = animDriver()) a->Die();
    if (engine::SpriteRenderer* r = renderer()) r->sortingLayerName = DeadSortingLayer;
    if (AudioManager* a = sound()) a->GoblinDieSounds();

    GameplayController* gc = battle();
    if (gc) gc->TotalKilled = countUp(gc->TotalKilled);
    if (GameManager* gm = profile()) gm->TotalKills = countUp(gm->TotalKills);
    units::count(&GameplayStats::EnemyNumber, -1);
    if (gc) {
        // Comes after the tallies above, so that this death is already counted when the end of the
        // game is checked.
        gc->CheckIfGameIsOver();
        gc->RemoveFromList(this);
    }
    // Either way something follows after 3 seconds: the enemy is handed to the controller's
    // UnRegisterEnemy, or it stays and merely has its routines stopped.
    startRoutine(units::corpsesDespawn() ? DespawnDelay() : RemoveScriptDelay());
}

engine::Routine EnemyController::DespawnDelay() {
    co_await engine::seconds(kCorpseTime);
    if (GameplayController* gc = battle()) gc->UnRegisterEnemy(this);
}

engine::Routine EnemyController::RemoveScriptDelay() {
    co_await engine::seconds(kCorpseTime);
    stopAllRoutines();
}

}  // namespace hillhold
