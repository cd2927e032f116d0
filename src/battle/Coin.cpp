/*
 * Gives the coin its two endings: left alone it is destroyed after DespawnTime, while collecting
 * credits it at once and destroys it only kCollectTime later.
 */
#include "battle/Coin.hpp"

#include "battle/GameplayController.hpp"
#include "platform/reflect/Registry.hpp"
#include "sound/AudioManager.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered = engine::define<Coin>("Coin").property<float>(
    "DespawnTime", [](const Coin& c) { return c.DespawnTime; });

engine::Routine Coin::DestroyCoinAfterWait() {
    co_await engine::seconds(DespawnTime);
    destroy(gameObject());
}

engine::Routine Coin::DestroyCoin() {
    if (AudioManager* a = AudioManager::instance.get()) a->MoneySounds();
    if (GameplayController* gc = GameplayController::instance.get()) {
        // Counted before the display call, which shows the hub's current number.
        gc->moneyFound += 1;
        gc->DisplayFoundCoins();
    }
    co_await engine::seconds(kCollectTime);
    destroy(gameObject());
}

}  // namespace hillhold
