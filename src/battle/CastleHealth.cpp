/*
 * Keeps the castle's damage in two parallel values, hit points and a percentage, and swaps its
 * looks as they fall. begin sets the hit points and derives the points per percent from them, so
 * it has to run before damage arrives. In DealDamage the percentage picks the broken look, while
 * the hit points decide the destroyed look and the defeat.
 */
#include "battle/CastleHealth.hpp"

#include "battle/GameplayController.hpp"
#include "core/GameManager.hpp"
#include "platform/reflect/Registry.hpp"
#include "sound/AudioManager.hpp"

namespace hillhold {

using C = CastleHealth;

[[maybe_unused]] static const bool kRegistered =
    engine::define<C>("CastleHealth")
        .field("Health", &C::Health)
        .property<float>("PercentageHealth", [](const C& c) { return c.PercentageHealth; })
        .property<float>("EnergyFraction", [](const C& c) { return c.EnergyFraction; })
        .field("CastleFull", &C::CastleFull)
        .field("CastleBroken", &C::CastleBroken)
        .field("CastleDestroyed", &C::CastleDestroyed)
        .field("Castlenest1", &C::Castlenest1)
        .field("Castlenest2", &C::Castlenest2)
        .field("Castlenest3", &C::Castlenest3)
        .field("Castlenest4", &C::Castlenest4)
        .property<int>("oneTime", [](const C& c) { return c.oneTime; })
        .op("DealDamage", &C::DealDamage)
        .op("SubHealth", &C::SubHealth);

namespace {

constexpr float kStartingHealth[] = {200, 300, 500, 750, 1000};  // by castle level
constexpr float kBrokenBelow = 40;                               // percent
constexpr double kTolerance = 0.01;                              // percent a hit may overdraw

void setActive(const CastleHealth::ObjectRef& go, bool active) {
    if (go) go->setActive(active);
}

}  // namespace

void CastleHealth::begin() {
    GameManager* gm = GameManager::instance.get();
    // Level 2 gives 500 points; without a profile, or at a level outside the table, the scene's
    // Health stands.
    if (gm && gm->CastleLevel >= 0 && gm->CastleLevel <= 4)
        Health = kStartingHealth[gm->CastleLevel];
    setActive(CastleFull, true);
    const ObjectRef* nests[] = {&Castlenest1, &Castlenest2, &Castlenest3, &Castlenest4};
    const int hidden = gm ? gm->CastleBuildPoints : 0;
    // 2 build points hide Castlenest1 and Castlenest2; a count outside 1 to 4 hides none.
    if (hidden >= 1 && hidden <= 4)
        for (int i = 0; i < hidden; ++i) setActive(*nests[i], false);
    // 500 points make 5 per percent, so a hit of 20 costs 4 percent.
    EnergyFraction = Health / 100;
}

// A share larger than what is left (beyond the tolerance) leaves the percentage as it is.
void CastleHealth::lowerPercentage(float amount) {
    const float d = amount / EnergyFraction;
    // The tolerance absorbs float rounding, so the last share can still be taken; the percentage
    // may end up to 0.01 below 0.
    if (static_cast<double>(PercentageHealth) + kTolerance >= static_cast<double>(d))
        PercentageHealth -= d;
}

void CastleHealth::DealDamage(float Damage) {
    Health -= Damage;
    GameplayController* gc = GameplayController::instance.get();
    // The bar shows the percentage before this hit.
    if (gc) gc->PlayerLifeCounter(PercentageHealth);
    lowerPercentage(Damage);
    if (PercentageHealth < kBrokenBelow && PercentageHealth > 0) {
        setActive(CastleBroken, true);
        setActive(CastleFull, false);
    }
    // Less than one whole point counts as destroyed: 0.5 left does not keep the castle standing.
    if (Health < 1) {
        setActive(CastleBroken, false);
        setActive(CastleDestroyed, true);
        // Hits may go on after the fall; oneTime keeps them from starting the defeat and its sound
        // again.
        if (oneTime == 0) {
            if (gc) gc->startRoutine(gc->LoseDelay());
            if (AudioManager* a = AudioManager::instance.get()) a->GameOverSound();
            oneTime = 1;
        }
    }
}

void CastleHealth::SubHealth(float amount) {
    lowerPercentage(amount);
}

}  // namespace hillhold
