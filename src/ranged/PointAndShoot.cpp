/*
 * Puts the crosshair at the pointer's world position and turns the archer towards it.
 * ShootScreenButton runs moveMouse first and takes its angle from the target stored there, so the
 * turn follows the current pointer.
 */
#include "ranged/PointAndShoot.hpp"

#include <cmath>

#include "platform/input/Input.hpp"
#include "platform/math/StableMath.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/World.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered =
    engine::define<PointAndShoot>("PointAndShoot")
        .field("crosshairs", &PointAndShoot::crosshairs)
        .field("player", &PointAndShoot::player)
        .field("outOfBounds", &PointAndShoot::outOfBounds)
        .field("NotAllowed", &PointAndShoot::NotAllowed)
        .field("bulletSpeed", &PointAndShoot::bulletSpeed)
        .field("target", &PointAndShoot::target)
        .op("MakeInstance", &PointAndShoot::MakeInstance)
        .op("moveMouse", &PointAndShoot::moveMouse)
        .op("ShootScreenButton", &PointAndShoot::ShootScreenButton);

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
}

void PointAndShoot::init() {
    MakeInstance();
}

// The first one of the scene keeps it; one left from another world is as good as none.
void PointAndShoot::MakeInstance() {
    if (!instance || &instance->world() != &world()) instance = this;
}

void PointAndShoot::begin() {
    world().system<engine::Input>().setCursorVisible(false);
}

void PointAndShoot::moveMouse() {
    // A camera on this object goes before the world's main one; with neither, target keeps its
    // last value.
    engine::Camera* camera = getComponent<engine::Camera>();
    if (!camera) camera = engine::Camera::main(world());
    if (!camera) return;
    target = camera->screenToWorld(world().system<engine::Input>().pointerPosition());
    // Only x and y are taken over; the crosshair stays at z 0.
    if (crosshairs) crosshairs->transform().setPosition({target.x, target.y, 0});
}

void PointAndShoot::ShootScreenButton() {
    moveMouse();
    if (!player) return;
    const engine::Vec3 archer = player->transform().position();
    // With the archer at (0, 0) and the target at (3, 3) this gives 0.785 radians, set below as 45
    // degrees.
    const float angle = engine::stableAtan2(target.y - archer.y, target.x - archer.x);
    player->transform().setRotation(angle * kDegreesPerRadian);
}

}  // namespace hillhold
