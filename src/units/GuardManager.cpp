/*
 * Deploys a troop when a troop button is pressed. The press is remembered, its price is charged
 * through the battle's GameplayController, and a troop is spawned only if HasEnough then reads
 * true. A spawned troop is added to GuardList and starts a half-second cooldown, during which
 * SpawnGuard does nothing. SpawnGuard, ChangePrice and CoolDown all take the chosen button from
 * guardButton_, so a new press changes what they act on.
 */
#include "units/GuardManager.hpp"

#include "battle/GameplayController.hpp"
#include "platform/reflect/Registry.hpp"
#include "sound/AudioManager.hpp"
#include "units/GuardButton.hpp"

namespace hillhold {

using M = GuardManager;

[[maybe_unused]] static const bool kRegistered =
    engine::define<M>("GuardManager")
        .property<std::vector<engine::Ref<engine::GameObject>>>(
            "GuardList", [](const M& m) { return m.GuardList; })
        .property<engine::Ref<GuardButton>>(
            "guardButton", [](const M& m) { return engine::Ref<GuardButton>(m.guardButton()); },
            [](M& m, engine::Ref<GuardButton> b) { m.setGuardButton(std::move(b)); })
        .field("TroopChillPoint", &M::TroopChillPoint)
        .field("TroopSpawnPoint", &M::TroopSpawnPoint)
        .property<bool>("cooldown", [](const M& m) { return m.cooldown; })
        .op("selectedTower", static_cast<void (M::*)(engine::GameObject*)>(&M::selectedTower))
        .op("buyTower", &M::buyTower)
        .op("SpawnGuard", &M::SpawnGuard)
        .op("RegisterTower", &M::RegisterTower)
        .op("ChangePrice", &M::ChangePrice);

// A null button becomes an empty reference, which clears the selection in the other overload.
void GuardManager::selectedTower(engine::GameObject* button) {
    selectedTower(engine::Ref<GuardButton>(button ? button->getComponent<GuardButton>() : nullptr));
}

void GuardManager::selectedTower(engine::Ref<GuardButton> GuardSelected) {
    guardButton_ = GuardSelected;
    // A press that names no troop button has no price to pay and nothing to deploy.
    if (!GuardSelected) return;
    buyTower(GuardSelected->Price);
    // Read after buyTower so that it reflects this payment; without a GameplayController nothing
    // is deployed.
    if (GameplayController* gc = GameplayController::instance.get(); gc && gc->HasEnough)
        SpawnGuard();
}

void GuardManager::buyTower(float Price) {
    if (GameplayController* gc = GameplayController::instance.get()) gc->SubMoney(Price);
}

// Takes no payment itself: selectedTower pays before calling it.
void GuardManager::SpawnGuard() {
    if (cooldown) return;
    const GuardButton* button = guardButton_.get();
    if (!button || !button->Guard) return;
    // Without a spawn point the troop appears where the manager itself stands.
    const engine::Vec3 at =
        TroopSpawnPoint ? TroopSpawnPoint->transform().position() : transform().position();
    engine::GameObject& troop = instantiate(*button->Guard, at);
    if (AudioManager* s = AudioManager::instance.get()) s->SpawnButtonSound();
    RegisterTower(&troop);
    startRoutine(CoolDown());
}

void GuardManager::RegisterTower(engine::GameObject* guard) {
    if (guard) GuardList.emplace_back(guard);
}

// Changes the button pressed last and counts from its next press, as selectedTower reads Price
// anew each time.
void GuardManager::ChangePrice(float ThisPrice) {
    if (GuardButton* b = guardButton_.get()) b->Price = ThisPrice;
}

engine::Routine GuardManager::CoolDown() {
    // The indicator shown is the one hidden: a button pressed during the cooldown showed none,
    // and hiding its indicator instead would leave the deploying button's on for good.
    engine::Ref<engine::GameObject> indicator;
    if (const GuardButton* b = guardButton_.get()) indicator = b->GuardID;
    if (indicator) indicator->setActive(true);
    cooldown = true;
    co_await engine::seconds(0.5);
    cooldown = false;
    // Tested again because the object may have been destroyed during the wait.
    if (indicator) indicator->setActive(false);
}

}  // namespace hillhold
