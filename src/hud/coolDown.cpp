/*
 * Turns presses of a spell button into casts on the battle controller, with a recharge between
 * them. The spell methods differ only in the GameplayController method they hand to cast, which
 * does the rest. They share one CoolDown flag, so after a press on one of them the whole component
 * refuses presses until WaitForRecharge clears it.
 */
#include "hud/coolDown.hpp"

#include "battle/GameplayController.hpp"
#include "platform/reflect/Registry.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered = engine::define<coolDown>("coolDown")
                                                     .field("CoolDown", &coolDown::CoolDown)
                                                     .field("CoolDownTime", &coolDown::CoolDownTime)
                                                     .op("FireWall", &coolDown::FireWall)
                                                     .op("Energy", &coolDown::Energy)
                                                     .op("TroopBuff", &coolDown::TroopBuff)
                                                     .op("TimeSpell", &coolDown::TimeSpell)
                                                     .op("RockFall", &coolDown::RockFall);

void coolDown::FireWall(ObjectRef CooldDownObj) {
    cast(&GameplayController::FireSpell, std::move(CooldDownObj));
}

void coolDown::Energy(ObjectRef CoolDownObj) {
    cast(&GameplayController::EnergyButton, std::move(CoolDownObj));
}

void coolDown::TroopBuff(ObjectRef CooldDownObj) {
    cast(&GameplayController::UpgradeTroopsButton, std::move(CooldDownObj));
}

void coolDown::TimeSpell(ObjectRef CooldDownObj) {
    cast(&GameplayController::SlowTimeSpell, std::move(CooldDownObj));
}

void coolDown::RockFall(ObjectRef CooldDownObj) {
    cast(&GameplayController::stoneFallButton, std::move(CooldDownObj));
}

void coolDown::cast(void (GameplayController::*spell)(ObjectRef), ObjectRef overlay) {
    // A press while recharging does nothing at all, not even a sound.
    if (CoolDown != 0) return;
    // Set before the spell is called, so a second press in the same frame is already refused.
    CoolDown = 1;
    startRoutine(WaitForRecharge());
    // The recharge is already running here, so it passes in full even when there is no battle
    // controller to cast with.
    if (GameplayController* battle = GameplayController::instance.get())
        (battle->*spell)(std::move(overlay));
}

engine::Routine coolDown::WaitForRecharge() {
    co_await engine::seconds(CoolDownTime);
    CoolDown = 0;
}

}  // namespace hillhold
