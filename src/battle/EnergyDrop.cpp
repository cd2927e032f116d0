/*
 * Gives the energy pickup its two endings: destroyed after DespawnTime, or credited to the hub at
 * once and destroyed kCollectTime later.
 */
#include "battle/EnergyDrop.hpp"

#include "battle/GameplayController.hpp"
#include "platform/reflect/Registry.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered =
    engine::define<EnergyDrop>("EnergyDrop")
        .property<float>("DespawnTime", [](const EnergyDrop& e) { return e.DespawnTime; });

engine::Routine EnergyDrop::DestroyEnergyDropAfterWait() {
    co_await engine::seconds(DespawnTime);
    destroy(gameObject());
}

engine::Routine EnergyDrop::DestroyEnergyDrop() {
    if (GameplayController* gc = GameplayController::instance.get()) {
        // Adds nothing when the bar is already full; the drop is used up all the same.
        gc->AddEnergyDrop();
        gc->DisplayFoundCoins();
    }
    co_await engine::seconds(kCollectTime);
    destroy(gameObject());
}

}  // namespace hillhold
