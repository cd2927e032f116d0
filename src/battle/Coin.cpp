#include "battle/Coin.hpp"

#include "battle/GameplayController.hpp"
#include "hud/AudioManager.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Physics2D.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/World.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered = engine::define<Coin>("Coin").property<float>(
    "DespawnTime", [](const Coin& c) { return c.DespawnTime; });

namespace {

constexpr float kShortestLife = 15;
constexpr float kLongestLife = 30;
constexpr double kCollectTime = 0.1;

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

void Coin::begin() {
    DespawnTime = world().random().range(kShortestLife, kLongestLife);
    startRoutine(DestroyCoinAfterWait());
}

void Coin::tick() {
    // Collected once: later presses during the short collection add nothing.
    if (collected_ || !pressedOn(*this)) return;
    collected_ = true;
    startRoutine(DestroyCoin());
}

engine::Routine Coin::DestroyCoinAfterWait() {
    co_await engine::seconds(DespawnTime);
    destroy(gameObject());
}

engine::Routine Coin::DestroyCoin() {
    if (AudioManager* a = AudioManager::instance.get()) a->MoneySounds();
    if (GameplayController* gc = GameplayController::instance.get()) {
        gc->moneyFound += 1;
        gc->DisplayFoundCoins();
    }
    co_await engine::seconds(kCollectTime);
    destroy(gameObject());
}

}  // namespace hillhold
