/*
 * Runs a troop from deployment to corpse. Each tick a living troop picks the nearest enemy, then
 * chases it, stands and strikes, or walks back to the rally point, and afterwards its depth is
 * set. Contacts and damage arrive from outside the tick and are queued until begin has taken the
 * starting values. moveSpeed is the speed of the moment and drops to 0 when standing;
 * startingMoveSpeed is what walking returns to, and RepairMoveSpeed and StartingDamage are what
 * the end of a boost returns to. Flinches, boosts and the time as a corpse run as routines.
 */
#include "units/GuardController.hpp"

#include <cmath>
#include <cstdint>
#include <utility>

#include "battle/GameplayController.hpp"
#include "battle/GameplayStats.hpp"
#include "core/ByLevel.hpp"
#include "core/Coins.hpp"
#include "core/GameManager.hpp"
#include "core/Singleton.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"
#include "sound/AudioManager.hpp"
#include "units/EnemyController.hpp"
#include "units/FieldUnit.hpp"
#include "units/GuardAnim.hpp"
#include "units/GuardManager.hpp"
#include "units/Level2TroopDamage.hpp"
#include "units/Level3TroopDamage.hpp"
#include "units/Level4TroopDamage.hpp"
#include "units/NearestUnit.hpp"

namespace hillhold {

using G = GuardController;

[[maybe_unused]] static const bool kRegistered =
    engine::define<G>("GuardController")
        .field("isDead", &G::isDead)
        .field("Health", &G::Health)
        .field("moveSpeed", &G::moveSpeed)
        .field("damage", &G::damage)
        .property<float>("startingMoveSpeed", [](const G& g) { return g.startingMoveSpeed; })
        .property<engine::Ref<GuardAnim>>("Anim", [](const G& g) { return g.Anim; })
        .property<engine::Ref<EnemyController>>("TargetEnemy",
                                                [](const G& g) { return g.TargetEnemy; })
        .property<engine::Ref<engine::GameObject>>("TroopChillPoint",
                                                   [](const G& g) { return g.TroopChillPoint; })
        .property<float>("ChillDistance", [](const G& g) { return g.ChillDistance; })
        .property<engine::Ref<engine::SpriteRenderer>>("sortingLayer",
                                                       [](const G& g) { return g.sortingLayer; })
        .property<std::string>("DeadSortingLayer", [](const G& g) { return g.DeadSortingLayer; })
        .field("UpgradeSymbol", &G::UpgradeSymbol)
        .property<float>("UpgradeTimeLength", [](const G& g) { return g.UpgradeTimeLength; })
        .property<float>("RepairMoveSpeed", [](const G& g) { return g.RepairMoveSpeed; })
        .property<int>("StartingDamage", [](const G& g) { return g.StartingDamage; })
        .property<int>("CoolDown", [](const G& g) { return g.CoolDown; })
        .op("DealDamage", &G::DealDamage)
        .op("Die", &G::Die)
        .op("UpgradedTime", &G::UpgradedTime)
        .op("StopUpgradedTime", &G::StopUpgradedTime);

namespace {

constexpr float kStrikeRange = 0.2f;  // stands and fights within this
constexpr float kDefendRange = 2.0f;  // in defend mode, engages only nearer enemies
constexpr float kLeftMargin = 0.4f;   // dead zone of facing an enemy on the left
constexpr float kRallyMargin = 0.3f;  // dead zone of facing the rally point
// Each troop draws its own stopping distance between these two, so a group does not halt at one
// common distance from the rally point.
constexpr float kMinChill = 0.5f;
constexpr float kMaxChill = 3.0f;
constexpr float kFlameDamage = 5.0f;
constexpr float kFlinchSlow = 0.5f;
constexpr double kFlinchTime = 0.45;
constexpr double kCorpseTime = 3.0;

using units::battle;
using units::profile;
using units::sound;

// One level's row: how many seconds the boost lasts and what it adds to damage, walking speed and
// health.
struct Boost {
    float time;
    int damage;
    float speed;
    float health;
};

// The troop-boost spell by its level; levels it does not list change nothing.
const Boost* boostFor(int level) {
    static constexpr Boost kBoosts[] = {{20, 1, 0.2f, 25},
                                        {25, 2, 0.25f, 50},
                                        {30, 2, 0.3f, 75},
                                        {30, 2, 0.35f, 100},
                                        {30, 3, 0.4f, 125}};
    return rowByLevel(kBoosts, level);
}

// Does nothing when the troop lacks the component, so begin can try all three levels in turn.
template <class L>
void writeLevelFirst(const GuardController& guard) {
    if (L* level = guard.getComponent<L>()) level->WriteLevel();
}

}  // namespace

// Sets both speeds, so a troop that has stopped sets off again at the new one. The values a
// boost's end restores are not touched here; begin copies them afterwards.
void GuardController::TakeLevelStats(float health, int dmg, float speed) {
    Health = health;
    damage = dmg;
    moveSpeed = speed;
    startingMoveSpeed = speed;
}

// Finds the component on demand, since Die can be called before begin has stored it. The result
// may be null, and callers check it.
GuardAnim* GuardController::anim() {
    if (!Anim) Anim = getComponent<GuardAnim>();
    return Anim.get();
}

void GuardController::begin() {
    // The level row goes in before the values a boost's end restores are taken.
    writeLevelFirst<Level2TroopDamage>(*this);
    writeLevelFirst<Level3TroopDamage>(*this);
    writeLevelFirst<Level4TroopDamage>(*this);

    startingMoveSpeed = moveSpeed;
    if (GameplayController* gc = battle()) gc->RegisterGuard(this);
    Anim = getComponent<GuardAnim>();
    // Without a manager the rally point is left as it was; if that is empty, the troop behaves as
    // if already there.
    if (GuardManager* manager = Singleton<GuardManager>::Instance())
        TroopChillPoint = manager->TroopChillPoint;
    ChillDistance = world().random().range(kMinChill, kMaxChill);
    sortingLayer = getComponent<engine::SpriteRenderer>();
    RepairMoveSpeed = moveSpeed;
    StartingDamage = damage;
    units::count(&GameplayStats::TroopsNumber, 1);

    // Set before the replay, or DealDamage and contactBegin would queue the same entries again.
    // The exchange empties the queue first, and entries run in the order they came; a contact
    // entry whose collider reference is empty is skipped.
    begun_ = true;
    for (Early& e : std::exchange(early_, {})) {
        if (e.hit)
            DealDamage(e.amount);
        else if (e.contact)
            contactBegin(*e.contact);
    }
}

void GuardController::tick() {
    if (isDead) return;
    // Move comes before Positioning because a step resets depth to 0.
    Move();
    Positioning();
    if (GameplayController* gc = battle(); gc && gc->IsUpgraded) UpgradedTime();
}

void GuardController::Positioning() {
    units::keepDepthByHeight(*this);
}

// Searches without a range limit; Move judges the distance afterwards. Without a battle there is
// no target.
void GuardController::GetNearestEnemyInRange() {
    GameplayController* gc = battle();
    TargetEnemy = gc ? nearestUnit(world(), gc->EnemyList, transform().localPosition().xy(),
                                   NearestUnit::kAnyRange, false, TargetEnemy.get())
                     : nullptr;
}

void GuardController::stepToRally() {
    if (const engine::GameObject* rally = TroopChillPoint.get())
        units::stepTowards(*this, moveSpeed, rally->transform().position());
}

// Without a rally point the troop counts as standing on it.
float GuardController::rallyDistance() const {
    const engine::GameObject* rally = TroopChillPoint.get();
    if (!rally) return 0;
    return engine::planarDistance(rally->transform().position(), transform().position());
}

// CanAttack belongs to the battle, not to this troop, so one arrival lets other troops engage as
// well. The zero speed is also the mark by which returnToRally knows that the troop is standing.
void GuardController::arriveAtRally() {
    if (GameplayController* gc = battle()) gc->CanAttack = true;
    moveSpeed = 0;
    if (GuardAnim* a = anim()) a->Idle();
}

// A troop at x = 1.0 turns right only for a rally point beyond 1.3 and left only below 0.7. In
// between it keeps its facing, which prevents flickering when it stands almost level with the
// point.
void GuardController::faceRally() {
    const engine::GameObject* rally = TroopChillPoint.get();
    if (!rally) return;
    const float rx = rally->transform().position().x;
    const float x = transform().localPosition().x;
    engine::Vec3 scale = transform().localScale();
    if (rx > x + kRallyMargin)
        scale.x = 1;
    else if (rx < x - kRallyMargin)
        scale.x = -1;
    else
        return;
    transform().setLocalScale(scale);
}

void GuardController::Move() {
    GetNearestEnemyInRange();
    GameplayController* gc = battle();
    GuardAnim* a = anim();
    EnemyController* target = TargetEnemy.get();

    // Until a troop has reached the rally point and set CanAttack, enemies are ignored and the
    // walk to the rally point goes on.
    if (target && gc && gc->CanAttack) {
        const float d =
            (target->transform().localPosition().xy() - transform().localPosition().xy()).length();
        // In defend mode an enemy 1.2 away is chased and one 3.0 away is left alone; in attack
        // mode both are chased. At 0.1 either mode stands and strikes.
        if ((d > kStrikeRange && d < kDefendRange) || (gc->Attack && d > kStrikeRange)) {
            if (a) a->Move();
            // Standing or a contact may have left the speed at 0, so it is restored before the
            // step.
            moveSpeed = startingMoveSpeed;
            if (a) a->stopAttacking();
            const engine::Vec3 at = target->transform().position();
            units::stepTowards(*this, moveSpeed, at);
            // Read after the step, so facing follows the new position. Turning right has no
            // margin, but an enemy 0.3 to the left does not turn the troop.
            const float x = transform().localPosition().x;
            engine::Vec3 scale = transform().localScale();
            if (at.x > x) {
                scale.x = 1;
                transform().setLocalScale(scale);
            } else if (at.x < x - kLeftMargin) {
                scale.x = -1;
                transform().setLocalScale(scale);
            }
            return;
        }
        if (d <= kDefendRange) {
            moveSpeed = 0;
            if (a) a->Attack();
            return;
        }
        // Defend mode and the nearest enemy too far: back to the rally point.
        if (a) a->stopAttacking();
        returnToRally(a, kDefendRange);
        return;
    }
    returnToRally(a, ChillDistance);
}

// A second arrival in the same tick changes nothing, so both callers share the check after
// setting off again.
void GuardController::returnToRally(GuardAnim* a, float restartBeyond) {
    // The first step uses the current speed, so a standing troop stays put and a walking one
    // advances. With a ChillDistance of 1.0 and a restart distance of 2.0, a troop standing 1.5
    // away remains there, while one 2.5 away sets off in this same tick. The gap between the two
    // distances keeps it from alternating between stopping and starting.
    stepToRally();
    if (rallyDistance() <= ChillDistance) arriveAtRally();
    if (moveSpeed == 0 && rallyDistance() > restartBeyond) {
        moveSpeed = startingMoveSpeed;
        if (a) {
            a->stopAttacking();
            a->Move();
        }
        stepToRally();
        if (rallyDistance() <= ChillDistance) arriveAtRally();
    }
    faceRally();
}

void GuardController::contactBegin(engine::Collider2D& other) {
    if (!begun_) {
        early_.push_back({&other, false, 0});
        return;
    }
    engine::GameObject& go = other.gameObject();
    // Touching an enemy strikes it once per contact, with the current damage including any boost.
    // A dead troop no longer strikes.
    if (go.compareTag("Enemy")) {
        EnemyController* enemy = go.getComponent<EnemyController>();
        if (enemy && !isDead) {
            if (AudioManager* s = sound()) s->playerHitSounds();
            moveSpeed = 0;
            if (GuardAnim* a = anim()) a->Attack();
            enemy->EnemyHitByTroop(damage);
        }
    }
    if (go.compareTag("EnemyFlame")) DealDamage(kFlameDamage);
}

void GuardController::DealDamage(float Damage) {
    if (!begun_) {
        // Hurt before begin: the flinch must not lower the walking speed begin takes.
        early_.push_back({nullptr, true, Damage});
        return;
    }
    // Die runs before the flinch check, so a killing blow starts no flinch. Further hits on a
    // corpse still lower Health, but Die returns at once.
    Health -= Damage;
    if (Health <= 0) Die();
    if (!isDead) startRoutine(HitSlowDown());
}

// A draw of 1 skips the flinch. Otherwise the speed is set back from startingMoveSpeed instead of
// adding the loss back, so overlapping flinches cannot leave a lasting reduction.
engine::Routine GuardController::HitSlowDown() {
    if (world().random().range(0, 2) == 1) co_return;
    moveSpeed -= kFlinchSlow;
    if (GuardAnim* a = anim()) a->Hurt();
    co_await engine::seconds(kFlinchTime);
    moveSpeed = startingMoveSpeed;
}

void GuardController::Die() {
    // Keeps a second call from counting the death twice or starting another corpse routine.
    if (isDead) return;
    isDead = true;
    if (AudioManager* s = sound()) s->DieSounds();
    if (UpgradeSymbol) UpgradeSymbol->setActive(false);
    moveSpeed = 0;
    if (GuardAnim* a = anim()) a->Die();
    // begin may not have stored the renderer yet.
    if (!sortingLayer) sortingLayer = getComponent<engine::SpriteRenderer>();
    if (sortingLayer) sortingLayer->sortingLayerName = DeadSortingLayer;
    GameManager* gm = profile();
    if (gm) gm->TotalDeaths = countUp(gm->TotalDeaths);
    units::count(&GameplayStats::TroopsNumber, -1);
    startRoutine(units::corpsesDespawn() ? DespawnDelay() : RemoveScriptDelay());
}

engine::Routine GuardController::DespawnDelay() {
    co_await engine::seconds(kCorpseTime);
    // The battle is looked up after the wait, since it may have ended meanwhile.
    if (GameplayController* gc = battle()) gc->UnRegisterGuard(this);
}

engine::Routine GuardController::RemoveScriptDelay() {
    co_await engine::seconds(kCorpseTime);
    // The corpse stays in the field; this ends routines still waiting on it, such as a boost's
    // countdown.
    stopAllRoutines();
}

void GuardController::UpgradedTime() {
    // tick calls this every frame while the battle's flag is set; CoolDown stays 1 during a boost,
    // so the gains are added only once.
    if (CoolDown != 0) return;
    if (UpgradeSymbol) UpgradeSymbol->setActive(true);
    CoolDown = 1;
    const GameManager* gm = profile();
    if (const Boost* b = boostFor(gm ? gm->TroopBuffSpell : 0)) {
        UpgradeTimeLength = b->time;
        // With the second row, damage 3 becomes 5, speed 1.0 becomes 1.25 and health 40 becomes
        // 90. Both speeds rise, so the gain survives a stop.
        damage = countUp(damage, b->damage);
        moveSpeed += b->speed;
        startingMoveSpeed += b->speed;
        Health += b->health;
    }
    startRoutine(FinishUpgradedTime());
}

engine::Routine GuardController::FinishUpgradedTime() {
    co_await engine::seconds(UpgradeTimeLength);
    StopUpgradedTime();
}

// Returns to the values taken at begin instead of subtracting the gains; Health keeps what the
// boost added. The battle's flag is cleared along with CoolDown, because with the flag still set
// the next tick would start another boost.
void GuardController::StopUpgradedTime() {
    if (UpgradeSymbol) UpgradeSymbol->setActive(false);
    moveSpeed = RepairMoveSpeed;
    startingMoveSpeed = RepairMoveSpeed;
    damage = StartingDamage;
    if (GameplayController* gc = battle()) gc->IsUpgraded = false;
    CoolDown = 0;
}

}  // namespace hillhold
