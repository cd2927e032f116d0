/*
 * Holds the player's profile in memory and moves it to and from the settings store. At init the
 * object claims `instance` and loads its fields; at begin the live one sets the frame rate and
 * fills in start values that are still 0. From then on the fields are the working copy: coins and
 * resets change only them, and nothing reaches the store until SaveGameData runs, by a call or
 * from tick while Save is on. One table of keys and fields drives both loading and saving, so the
 * two cannot drift apart.
 */
#include "core/GameManager.hpp"

#include <iterator>

#include "core/Coins.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"
#include "platform/services/Application.hpp"
#include "platform/services/SettingsStore.hpp"

namespace hillhold {

namespace {

// The persisted fields in declaration order; each one's key is its name.
struct Persisted {
    const char* key;
    // A pointer to member, so that one table serves whichever profile object is loading or saving.
    int GameManager::*field;
};
// A key is the link to values already saved: renamed, its field would load as 0. Save and
// IsMusicOn are bools and have no row here.
const Persisted kPersisted[] = {
    {"PlayerArrow", &GameManager::PlayerArrow},
    {"CastleLevel", &GameManager::CastleLevel},
    {"CastleBuildPoints", &GameManager::CastleBuildPoints},
    {"Archer", &GameManager::Archer},
    {"Crossbow", &GameManager::Crossbow},
    {"Longbow", &GameManager::Longbow},
    {"Red", &GameManager::Red},
    {"Level1Troop", &GameManager::Level1Troop},
    {"Level2Troop", &GameManager::Level2Troop},
    {"Level3Troop", &GameManager::Level3Troop},
    {"Level4Troop", &GameManager::Level4Troop},
    {"TimeSpell", &GameManager::TimeSpell},
    {"FireSpell", &GameManager::FireSpell},
    {"TroopBuffSpell", &GameManager::TroopBuffSpell},
    {"StoneFall", &GameManager::StoneFall},
    {"EnergyReplen", &GameManager::EnergyReplen},
    {"Money", &GameManager::Money},
    {"LevelCompleted", &GameManager::LevelCompleted},
    {"Energy", &GameManager::Energy},
    {"Slot1", &GameManager::Slot1},
    {"Slot2", &GameManager::Slot2},
    {"Despawn", &GameManager::Despawn},
    {"TotalKills", &GameManager::TotalKills},
    {"TotalDeaths", &GameManager::TotalDeaths},
    {"TotalDefeated", &GameManager::TotalDefeated},
    {"TotalUpgrades", &GameManager::TotalUpgrades},
    {"KillChallenge", &GameManager::KillChallenge},
    {"VictoryChallenge", &GameManager::VictoryChallenge},
    {"UpgradeChallenge", &GameManager::UpgradeChallenge},
    {"MiscChallenge", &GameManager::MiscChallenge},
    {"TwitterChallenge", &GameManager::TwitterChallenge},
    {"DiscordChallenge", &GameManager::DiscordChallenge},
    {"IsQualityModeOn", &GameManager::IsQualityModeOn},
    {"HardMode", &GameManager::HardMode},
};
// The number is kept by hand: a new int field needs its row above and this count raised with it.
static_assert(std::size(kPersisted) == 34, "every int field of the profile is persisted");

}  // namespace

[[maybe_unused]] static const bool kRegistered =
    engine::define<GameManager>("GameManager")
        .field("PlayerArrow", &GameManager::PlayerArrow)
        .field("CastleLevel", &GameManager::CastleLevel)
        .field("CastleBuildPoints", &GameManager::CastleBuildPoints)
        .field("Archer", &GameManager::Archer)
        .field("Crossbow", &GameManager::Crossbow)
        .field("Longbow", &GameManager::Longbow)
        .field("Red", &GameManager::Red)
        .field("Level1Troop", &GameManager::Level1Troop)
        .field("Level2Troop", &GameManager::Level2Troop)
        .field("Level3Troop", &GameManager::Level3Troop)
        .field("Level4Troop", &GameManager::Level4Troop)
        .field("Save", &GameManager::Save)
        .field("TimeSpell", &GameManager::TimeSpell)
        .field("FireSpell", &GameManager::FireSpell)
        .field("TroopBuffSpell", &GameManager::TroopBuffSpell)
        .field("StoneFall", &GameManager::StoneFall)
        .field("EnergyReplen", &GameManager::EnergyReplen)
        .field("Money", &GameManager::Money)
        .field("LevelCompleted", &GameManager::LevelCompleted)
        .field("Energy", &GameManager::Energy)
        .field("Slot1", &GameManager::Slot1)
        .field("Slot2", &GameManager::Slot2)
        .field("Despawn", &GameManager::Despawn)
        .field("TotalKills", &GameManager::TotalKills)
        .field("TotalDeaths", &GameManager::TotalDeaths)
        .field("TotalDefeated", &GameManager::TotalDefeated)
        .field("TotalUpgrades", &GameManager::TotalUpgrades)
        .field("KillChallenge", &GameManager::KillChallenge)
        .field("VictoryChallenge", &GameManager::VictoryChallenge)
        .field("UpgradeChallenge", &GameManager::UpgradeChallenge)
        .field("MiscChallenge", &GameManager::MiscChallenge)
        .field("TwitterChallenge", &GameManager::TwitterChallenge)
        .field("DiscordChallenge", &GameManager::DiscordChallenge)
        .field("IsQualityModeOn", &GameManager::IsQualityModeOn)
        .field("IsMusicOn", &GameManager::IsMusicOn)
        .field("HardMode", &GameManager::HardMode)
        // What the frame loops cap at now (-1: uncapped), for scripts to read.
        .property<int>("targetFrameRate",
                       [](const GameManager& g) {
                           auto* app = g.world().findSystem<engine::Application>();
                           // A world without an Application reads as -1 too, the same as uncapped.
                           return app ? app->targetFrameRate() : -1;
                       })
        .op("MakeSingleton", &GameManager::MakeSingleton)
        .op("getGameData", &GameManager::getGameData)
        .op("SaveGameData", &GameManager::SaveGameData)
        .op("EnterHardMode", &GameManager::EnterHardMode)
        .op("MasterResetMode", &GameManager::MasterResetMode)
        .op("ResetWithMoney", &GameManager::ResetWithMoney)
        .op("resetWithUpgrades", &GameManager::resetWithUpgrades);

// The claim comes first, but a refused copy still goes on to load its fields, since MakeSingleton
// only returns here. That is why begin and tick test live() before they act.
void GameManager::init() {
    MakeSingleton();
    getGameData();
}

// A profile of another world (a test, a second console session) is another run's.
void GameManager::MakeSingleton() {
    // Refuses this copy only when another one of the same world holds `instance`. Without the
    // return, the refused copy would take over `instance` and be kept across scene loads.
    if (instance && !live() && &instance->world() == &world()) {
        destroy(gameObject());
        return;
    }
    instance = this;
    world().dontDestroyOnLoad(gameObject());
}

// A key not yet in the store gives 0, which applyStartDefaults treats as unset for Energy and
// FireSpell. Calling this again later drops changes that were not saved and does not fill in the
// start values.
void GameManager::getGameData() {
    const auto& store = world().system<engine::SettingsStore>();
    for (const auto& p : kPersisted) this->*p.field = store.getInt(p.key, 0);
}

void GameManager::SaveGameData() {
    auto& store = world().system<engine::SettingsStore>();
    for (const auto& p : kPersisted) store.setInt(p.key, this->*p.field);
}

// A refused copy lives until the end of its frame; it must not cap the frame rate from stale
// values or, with Save on, write them over the live profile's.
void GameManager::begin() {
    if (!live()) return;
    // Relies on init having loaded the fields: both the cap and the start values are decided from
    // them.
    world().system<engine::Application>().setTargetFrameRate(frameRateCap());
    applyStartDefaults();
}

int GameManager::frameRateCap() const {
    return IsQualityModeOn != 0 ? 30 : 60;
}

// A new player's energy storage and fire wall; also right after a reset, which would otherwise
// leave the run without energy or fire wall until the program is started again.
void GameManager::applyStartDefaults() {
    if (Energy == 0) Energy = 100;
    // Slot1 is set only together with the fire wall and loses whatever it held; 1 is the fire
    // button's number in the HUD's slots. A profile with FireSpell 2 and Slot1 0 keeps its empty
    // slot.
    if (FireSpell == 0) {
        Slot1 = 1;
        FireSpell = 1;
    }
}

void GameManager::tick() {
    if (Save && live()) SaveGameData();
}

// With Money at 2147483600 and an amount of 100, the total stops at 2147483647. A negative amount
// lowers Money and may take it below zero.
void GameManager::AddCoins(int amount) {
    Money = addCoins(Money, amount);
}

// Campaign progress, statistics and challenge counters: cleared by every reset.
void GameManager::clearProgress() {
    HardMode = 0;
    LevelCompleted = 0;
    // Money, Despawn and IsQualityModeOn are neither here nor in clearUpgrades, so they outlast
    // ResetWithMoney. A new field is cleared by a reset only if it is added to one of the two
    // lists.
    for (int* f : {&TotalKills, &TotalDeaths, &TotalDefeated, &TotalUpgrades, &KillChallenge,
                   &VictoryChallenge, &UpgradeChallenge, &MiscChallenge, &TwitterChallenge,
                   &DiscordChallenge})
        *f = 0;
}

// Everything bought in the shop, the energy storage and the equipped spells.
void GameManager::clearUpgrades() {
    // Leaves Energy and FireSpell at 0, so a caller has to run applyStartDefaults afterwards, as
    // ResetWithMoney does.
    for (int* f : {&PlayerArrow, &CastleLevel, &CastleBuildPoints, &Archer, &Crossbow, &Longbow,
                   &Red, &Level1Troop, &Level2Troop, &Level3Troop, &Level4Troop, &TimeSpell,
                   &FireSpell, &TroopBuffSpell, &StoneFall, &EnergyReplen, &Energy, &Slot1, &Slot2})
        *f = 0;
}

// HardMode has to be set after the reset, because clearProgress zeroes it.
void GameManager::EnterHardMode() {
    ResetWithMoney();
    HardMode = 1;
}

void GameManager::MasterResetMode() {
    ResetWithMoney();
    Money = 0;
}

// Coins stay. The clears run first so that the start values find zeros to replace: the profile
// comes out with Energy 100, FireSpell 1, Slot1 1 and Slot2 0.
void GameManager::ResetWithMoney() {
    clearProgress();
    clearUpgrades();
    applyStartDefaults();
}

// Keeps coins, purchases, energy storage and slots, and ends hard mode. The start values need no
// refill, as nothing they test is cleared.
void GameManager::resetWithUpgrades() {
    clearProgress();
}

}  // namespace hillhold
