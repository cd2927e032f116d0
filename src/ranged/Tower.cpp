/*
 * Runs a tower's cycle of waiting, targeting and firing. Each tick lowers AttackCounter, lets
 * CheckIfCanAttack set IsAttacking and keep, drop or choose the target, and then calls attack if
 * the tower is ready. attack restarts the wait, stores the aim point in enemyPos and hands the
 * projectile to the Shoot routine, which flies it over the following frames independently of the
 * tower's next target.
 */
#include "ranged/Tower.hpp"

#include <cmath>

#include "battle/GameplayController.hpp"
#include "platform/math/StableMath.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"
#include "ranged/ProjectileAnim.hpp"
#include "ranged/TowerAnim.hpp"
#include "units/EnemyController.hpp"
#include "units/NearestUnit.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered =
    engine::define<Tower>("Tower")
        .field("ProjetileSpeed", &Tower::ProjetileSpeed)
        .field("TimeBetweenAttacks", &Tower::TimeBetweenAttacks)
        .field("AttackRadius", &Tower::AttackRadius)
        .field("Projectile", &Tower::Projectile)
        .property<engine::Ref<EnemyController>>("targetEnemy",
                                                [](const Tower& t) { return t.targetEnemy; })
        .property<float>("AttackCounter", [](const Tower& t) { return t.AttackCounter; })
        .property<bool>("IsAttacking", [](const Tower& t) { return t.IsAttacking; })
        .field("spawnPoint", &Tower::spawnPoint)
        .field("isArcher", &Tower::isArcher)
        .field("IsFreezeTower", &Tower::IsFreezeTower)
        .field("audioClip", &Tower::audioClip)
        .field("audioSource", &Tower::audioSource)
        .property<engine::Vec3>("enemyPos", [](const Tower& t) { return t.enemyPos; })
        .property<engine::Ref<TowerAnim>>("anim", [](const Tower& t) { return t.anim; })
        .property<engine::Vec3>("target", [](const Tower& t) { return t.target; })
        .op("CheckIfCanAttack", &Tower::CheckIfCanAttack)
        .op("attack", &Tower::attack)
        .op("ShootScreenButton", &Tower::ShootScreenButton);

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
// World units: a projectile with less than this left to go counts as arrived.
constexpr float kArrived = 0.1f;

float degreesTowards(engine::Vec3 from, engine::Vec3 to) {
    return engine::stableAtan2(to.y - from.y, to.x - from.x) * kDegreesPerRadian;
}

}  // namespace

void Tower::begin() {
    anim = getComponent<TowerAnim>();
}

void Tower::tick() {
    // Lowered before the check, so the tower can fire in the very frame in which the wait runs
    // out.
    AttackCounter -= static_cast<float>(world().time().deltaTime);
    CheckIfCanAttack();
    if (IsAttacking) attack();
}

// Enemies stand at the root, as the nearest-unit query reads them.
float Tower::distanceTo(const EnemyController& enemy) const {
    return (enemy.transform().localPosition().xy() - transform().position().xy()).length();
}

EnemyController* Tower::livingTarget() const {
    EnemyController* t = targetEnemy.get();
    // A dead target counts as none, which lets CheckIfCanAttack choose another in the same frame.
    return t && !t->isDead ? t : nullptr;
}

void Tower::CheckIfCanAttack() {
    // Means that the wait is over, not that there is a target; attack checks for one itself.
    IsAttacking = AttackCounter <= 0;
    // A living target is kept while it stays within the radius, even if another enemy comes
    // nearer.
    if (EnemyController* t = livingTarget()) {
        // The next target is chosen on the following frame.
        if (distanceTo(*t) > AttackRadius) targetEnemy = nullptr;
        return;
    }
    EnemyController* nearest = GetNearestEnemyInRange();
    // Measured with distanceTo, as when a target is dropped, so an enemy at exactly AttackRadius
    // is both accepted and kept.
    if (nearest && distanceTo(*nearest) <= AttackRadius) targetEnemy = nearest;
}

std::vector<EnemyController*> Tower::GetEnemiesInRange() const {
    std::vector<EnemyController*> found;
    GameplayController* battle = GameplayController::instance.get();
    if (!battle) return found;
    for (const auto& enemy : battle->EnemyList)
        if (enemy && !enemy->isDead && distanceTo(*enemy) <= AttackRadius)
            found.push_back(enemy.get());
    return found;
}

// The shared neighbourhood query gives what a scan of GetEnemiesInRange in list order gives:
// the strictly nearest wins, so of equal distances the earlier registered.
EnemyController* Tower::GetNearestEnemyInRange() const {
    GameplayController* battle = GameplayController::instance.get();
    if (!battle) return nullptr;
    return nearestUnit(world(), battle->EnemyList, transform().position().xy(), AttackRadius, true);
}

void Tower::attack() {
    // Stays ready: the first frame with a living target fires.
    EnemyController* t = livingTarget();
    if (!t) return;
    IsAttacking = false;
    // Set afresh, not added: with a time of 2 and a counter at -0.5 the next wait is 2, not 1.5.
    AttackCounter = TimeBetweenAttacks;
    ObjectRef shot;
    // Without a template or spawn point no projectile flies, but the wait, animation and sound
    // still happen.
    if (Projectile && spawnPoint) {
        const engine::Transform& at = spawnPoint->transform();
        shot = &instantiate(*Projectile, at.position(), at.localRotation());
    }
    // Has to be written before the routine starts, because Shoot copies its point from here.
    enemyPos = t->transform().position();
    if (shot) startRoutine(Shoot(shot));
    if (!anim) anim = getComponent<TowerAnim>();
    if (anim) anim->Shoot();
    if (audioSource) audioSource->playOneShot(audioClip, 1);
}

// Straight and at one speed to the point fixed at the shot: it does not follow the enemy, and
// a later shot (enemyPos moves on) does not turn it either.
engine::Routine Tower::Shoot(ObjectRef projectile) {
    const engine::Vec3 point = enemyPos;
    // Tested again after each frame's wait, so the flight ends if the projectile is destroyed on
    // its way.
    while (projectile) {
        engine::Transform& t = projectile->transform();
        t.setRotation(degreesTowards(transform().position(), point));

        const engine::Vec2 from = t.position().xy();
        const engine::Vec2 to = point.xy();
        const engine::Vec2 gap = to - from;
        const float distance = gap.length();
        const float step = ProjetileSpeed * static_cast<float>(world().time().deltaTime);
        // At speed 10 and a frame of 0.02 s the step is 0.2: with 5 to go it covers 0.2 / 5 of the
        // gap, with 0.15 to go it lands exactly on the point. Taking the point itself also avoids
        // dividing by a distance of 0.
        const engine::Vec2 next = distance <= step ? to : from + gap * (step / distance);
        t.setPosition({next.x, next.y, 0});

        if ((to - next).length() < kArrived) {
            if (auto* hit = projectile->getComponent<ProjectileAnim>()) hit->ArrowHit();
            co_return;  // let go: it stays where it is
        }
        co_await engine::nextFrame();
    }
}

void Tower::ShootScreenButton() {
    target = enemyPos;
    // Turns the tower to the last shot's point, not to where the target stands now.
    transform().setRotation(degreesTowards(transform().position(), enemyPos));
}

}  // namespace hillhold
