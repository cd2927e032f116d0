#include "battle/Pickup.hpp"

#include "platform/input/Input.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Physics2D.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/World.hpp"

namespace hillhold {

namespace {

constexpr float kShortestLife = 15;
constexpr float kLongestLife = 30;

// The pointer went down this frame on the collider that physics reports on top, and that
// collider is on the pickup's own object.
bool pressedOn(engine::Component& pickup) {
    engine::World& world = pickup.world();
    if (!world.system<engine::Input>().pointerDown()) return false;
    const engine::Camera* camera = engine::Camera::main(world);
    if (!camera) return false;
    const engine::Vec3 at = camera->screenToWorld(world.system<engine::Input>().downPosition());
    const engine::Collider2D* hit = world.system<engine::Physics2D>().pointQuery(at.xy());
    return hit && &hit->gameObject() == &pickup.gameObject();
}

}  // namespace

void Pickup::begin() {
    DespawnTime = world().random().range(kShortestLife, kLongestLife);
    startRoutine(expire());
}

void Pickup::tick() {
    // Collected once: later presses during the short collection add nothing.
    if (collected_ || !pressedOn(*this)) return;
    collected_ = true;
    startRoutine(collect());
}

}  // namespace hillhold
