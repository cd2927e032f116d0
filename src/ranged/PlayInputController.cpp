/*
 * Turns the pointer into aiming and shooting. While held it moves the crosshair and, over a
 * shootable collider, aims; a release over one fires if the archer is bought and reloaded. Shoot()
 * fixes the target in enemyPos and starts MoveArrow(), a routine that moves the arrow one step a
 * frame. CanShoot ties them together: a shot clears it, and the routine runs only while it stays
 * false.
 */
#include "ranged/PlayInputController.hpp"

#include <cmath>

#include "battle/GameplayController.hpp"
#include "platform/input/Input.hpp"
#include "platform/math/StableMath.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Physics2D.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/World.hpp"
#include "ranged/PlayerAnim.hpp"
#include "ranged/PointAndShoot.hpp"
#include "ranged/ProjectileAnim.hpp"
#include "sound/AudioManager.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered =
    engine::define<PlayInputController>("PlayInputController")
        .field("anim", &PlayInputController::anim)
        .field("Panim", &PlayInputController::Panim)
        .field("projectile", &PlayInputController::projectile)
        .field("spawnPoint", &PlayInputController::spawnPoint)
        .field("CrossHair", &PlayInputController::CrossHair)
        .field("enemyPos", &PlayInputController::enemyPos)
        .field("ProjetileSpeed", &PlayInputController::ProjetileSpeed)
        .field("CanShoot", &PlayInputController::CanShoot)
        .field("TimeBetweenAttacks", &PlayInputController::TimeBetweenAttacks)
        .field("AttackCounter", &PlayInputController::AttackCounter)
        .field("ReloadBar", &PlayInputController::ReloadBar)
        .op("Shoot", &PlayInputController::Shoot)
        .op("CheckIfCanShoot", &PlayInputController::CheckIfCanShoot);

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
// The square of 0.00001 units, compared with a squared distance to spare the root.
constexpr float kArrivedSquared = 1e-10f;

// Asked both while aiming and at the release, so the two accept the same colliders.
bool isShootable(const engine::Collider2D& c) {
    const engine::GameObject& go = c.gameObject();
    return !go.compareTag("Button Hub") && (go.compareTag("ShootMat") || go.compareTag("Enemy"));
}

bool archerBought() {
    GameplayController* battle = GameplayController::instance.get();
    return battle && battle->PlayerBought;
}

}  // namespace

void PlayInputController::begin() {
    anim = getComponent<PlayerAnim>();
}

engine::Collider2D* PlayInputController::underPointer() {
    engine::Camera* camera = engine::Camera::main(world());
    // Without a main camera there is no world point to query; callers treat that as nothing hit.
    if (!camera) return nullptr;
    const engine::Vec3 p = camera->screenToWorld(world().system<engine::Input>().pointerPosition());
    return world().system<engine::Physics2D>().pointQuery(p.xy());
}

void PlayInputController::tick() {
    AttackCounter -= static_cast<float>(world().time().deltaTime);
    const engine::Input& input = world().system<engine::Input>();
    PointAndShoot* aim = PointAndShoot::instance.get();

    if (input.pointerHeld()) {
        if (aim) aim->moveMouse();
        // Over a HUD area the crosshair follows but the archer keeps its aim.
        engine::Collider2D* hit = underPointer();
        if (hit && isShootable(*hit) && aim) aim->ShootScreenButton();
    }
    if (input.pointerUp()) {
        engine::Collider2D* hit = underPointer();
        // CanShoot still holds the previous tick's answer, so a reload that runs out in this tick
        // allows a shot from the next one.
        if (hit && isShootable(*hit) && archerBought() && CanShoot) {
            if (anim) anim->RecoilAnim();
            Shoot();
            // Set before the check below, which would otherwise turn CanShoot back on in this same
            // tick and end the arrow's flight.
            AttackCounter = TimeBetweenAttacks;
        }
    }
    CheckIfCanShoot();
}

void PlayInputController::CheckIfCanShoot() {
    // After a shot with 0.5 s between attacks and ticks of 0.2 s the counter reads 0.3, 0.1, -0.1,
    // so the third tick is the first to be ready.
    CanShoot = AttackCounter <= 0;
    if (ReloadBar) ReloadBar->setActive(AttackCounter > 0);
}

void PlayInputController::Shoot() {
    // Has to be false before MoveArrow() starts, or its loop would end at the first test.
    CanShoot = false;
    // The crosshair where the last late tick clamped it.
    if (CrossHair) enemyPos = CrossHair->transform().position();
    if (projectile && spawnPoint) {
        const engine::Transform& at = spawnPoint->transform();
        engine::GameObject& arrow = instantiate(*projectile, at.position(), at.localRotation());
        startRoutine(MoveArrow(&arrow));
    }
    if (AudioManager* hub = AudioManager::instance.get()) hub->PlayerShootSound();
}

// Straight and at one speed to the point fixed at the shot; the flight ends with the reload.
engine::Routine PlayInputController::MoveArrow(ObjectRef proj) {
    while (proj && !CanShoot) {
        engine::Transform& t = proj->transform();
        const engine::Vec3 bow = transform().localPosition();
        // Measured from the archer, not the arrow, so the angle stays defined once the arrow sits
        // on the target.
        const float angle = engine::stableAtan2(enemyPos.y - bow.y, enemyPos.x - bow.x);
        t.setRotation(angle * kDegreesPerRadian);

        const engine::Vec2 from = t.position().xy();
        const engine::Vec2 to = enemyPos.xy();
        const engine::Vec2 gap = to - from;
        const float distance = gap.length();
        const float step = ProjetileSpeed * static_cast<float>(world().time().deltaTime);
        // The last step lands on the target instead of passing it: 0.3 away with a step of 0.5
        // goes straight there, while 2 away covers a quarter of the gap. The zero test keeps the
        // division from dividing by 0.
        const engine::Vec2 next =
            distance <= step || distance == 0 ? to : from + gap * (step / distance);
        t.setPosition({next.x, next.y, 0});

        const engine::Vec3 d = t.position() - enemyPos;
        // z counts too, and the arrow is held at z 0, so the target must lie on that plane to be
        // reached.
        if (d.x * d.x + d.y * d.y + d.z * d.z < kArrivedSquared) {
            Panim = proj->getComponent<ProjectileAnim>();
            if (Panim) Panim->ArrowHit();
        }
        co_await engine::nextFrame();
    }
}

}  // namespace hillhold
