/*
 * Carries out the player's five spells for the battle controller. A cast shows the cooldown
 * overlay it was given, starts its effect and leaves a timer that hides the overlay again; the
 * waits run as routines, so the button call itself does not block. The fire wall and slow time
 * both write their length to SlowTimeLength, which is why each sets it just before starting the
 * routine that reads it.
 */
#include "spells/SpellCasting.hpp"

#include <algorithm>

#include "battle/GameplayController.hpp"
#include "core/ByLevel.hpp"
#include "core/GameManager.hpp"
#include "sound/AudioManager.hpp"
#include "spells/StoneFall.hpp"

namespace hillhold {

namespace spellcasting {

float fireWallLength(int level, float current) {
    static constexpr float kByLevel[] = {25, 30, 35, 40};
    return byLevel(kByLevel, level, current);
}

float slowTimeLength(int level, float current) {
    static constexpr float kByLevel[] = {30, 35, 40, 45};
    return byLevel(kByLevel, level, current);
}

float replenishPercent(int level, float current) {
    static constexpr float kByLevel[] = {60, 70, 80, 90, 100};
    return byLevel(kByLevel, level, current);
}

}  // namespace spellcasting

namespace {

const GameManager* profile() {
    return GameManager::instance.get();
}

AudioManager* sound() {
    return AudioManager::instance.get();
}

void show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->setActive(shown);
}

}  // namespace

void GameplayController::FireSpell(ObjectRef CoolDownObj) {
    show(CoolDownObj, true);
    if (const GameManager* gm = profile())
        SlowTimeLength = spellcasting::fireWallLength(gm->FireSpell, SlowTimeLength);
    startRoutine(fireTime());
    // The reference is moved only in this last use, since show needed it above.
    startRoutine(Recharge(std::move(CoolDownObj)));
}

engine::Routine GameplayController::fireTime() {
    show(Fire, true);
    if (AudioManager* a = sound()) a->FireSpellSound();
    // With a length of 25 the wall is hidden after 27 seconds. The sum is taken once, so a later
    // cast that changes the field does not alter a wait already under way.
    co_await engine::seconds(SlowTimeLength + spellcasting::kFireWallAfterglow);
    show(Fire, false);
}

void GameplayController::SlowTimeSpell(ObjectRef CoolDownObj) {
    if (AudioManager* a = sound()) a->tickTockSound();
    show(CoolDownObj, true);
    if (const GameManager* gm = profile())
        SlowTimeLength = spellcasting::slowTimeLength(gm->TimeSpell, SlowTimeLength);
    startRoutine(timeLength());
    startRoutine(Recharge(std::move(CoolDownObj)));
}

engine::Routine GameplayController::timeLength() {
    // A running slow time is neither extended nor renewed.
    if (SlowTime) co_return;
    // Set before the wait, so that a second cast in the meantime stops at the test above. Enemies
    // poll this flag in their physics tick.
    SlowTime = true;
    co_await engine::seconds(SlowTimeLength);
    SlowTime = false;
}

void GameplayController::UpgradeTroopsButton(ObjectRef CoolDownObj) {
    if (AudioManager* a = sound()) a->upgradeSound();
    show(CoolDownObj, true);
    // Troops start their boost on their next tick; the first whose boost ends clears it.
    IsUpgraded = true;
    startRoutine(Recharge(std::move(CoolDownObj)));
}

void GameplayController::stoneFallButton(ObjectRef CoolDownObj) {
    show(CoolDownObj, true);
    if (AudioManager* a = sound()) a->RockfallSound();
    if (StoneFall* stones = Singleton<StoneFall>::Instance()) stones->StartStoneFall();
    startRoutine(Recharge(std::move(CoolDownObj)));
}

void GameplayController::EnergyButton(ObjectRef CoolDownObj) {
    show(CoolDownObj, true);
    if (const GameManager* gm = profile())
        replenAmount = spellcasting::replenishPercent(gm->EnergyReplen, replenAmount);
    // Unlike regeneration it runs on a full bar too: the effect and the sound always play.
    DisplayEnergy += EnergyFraction * replenAmount;
    // At 70 percent, a refill of 60 would give 130 and is cut to 100. DisplayEnergy gets the same
    // gain scaled by EnergyFraction and is capped at Energy.
    EnergyPercentage = std::min(EnergyPercentage + replenAmount, 100.0f);
    if (DisplayEnergy >= Energy) DisplayEnergy = Energy;
    EnergyCounter(EnergyPercentage);
    showEnergy();
    startRoutine(AddEnergyAnim());
    startRoutine(Recharge(std::move(CoolDownObj)));
    if (AudioManager* a = sound()) a->energySound();
}

void GameplayController::StartCooldown(ObjectRef CoolDownObj) {
    startRoutine(Recharge(std::move(CoolDownObj)));
}

// Takes the reference by value, so the routine holds its own copy through the wait, after the
// button call has returned.
engine::Routine GameplayController::Recharge(ObjectRef CoolDownObj) {
    co_await engine::seconds(spellcasting::kRechargeTime);
    show(CoolDownObj, false);
}

}  // namespace hillhold
