/*
 * Runs a battle from the first wave to the win or lose panel, as the hub that other objects reach
 * through one shared instance. Repeating calls started in begin drive the energy gain and three
 * waves; spawning is a chain of routines that share EnemyCounter, EnemiesPerWave and waitingTime.
 * Energy is kept twice, in units and in percent, and gains and payments change both together. When
 * the kills equal TotalEnemies, the win panel counts up the payout coin by coin; a defeat shows
 * the lose panel and then freezes time.
 */
#include "battle/GameplayController.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "core/Coins.hpp"
#include "core/GameManager.hpp"
#include "platform/content/ContentLibrary.hpp"
#include "platform/content/SceneManager.hpp"
#include "platform/input/Input.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Button.hpp"
#include "ranged/TowerManager.hpp"
#include "sound/AudioManager.hpp"
#include "units/EnemyController.hpp"
#include "units/GuardController.hpp"
#include "units/GuardManager.hpp"

namespace hillhold {

using G = GameplayController;

// The bool exists so that a static initialiser carries out the registration. Entries given only a
// getter are values the code works out itself.
[[maybe_unused]] static const bool kRegistered =
    engine::define<G>("GameplayController")
        .field("waypoints", &G::waypoints)
        .field("waypoints1", &G::waypoints1)
        .field("waypoints2", &G::waypoints2)
        .field("waypoints3", &G::waypoints3)
        .field("caslte", &G::caslte)
        .field("enemies", &G::enemies)
        .field("AddEnemiesWave2", &G::AddEnemiesWave2)
        .field("AddEnemiesWave3", &G::AddEnemiesWave3)
        .field("AddEnemiesWave1", &G::AddEnemiesWave1)
        .field("EnemiesPerWave", &G::EnemiesPerWave)
        .field("EnemyCounter", &G::EnemyCounter)
        .field("waitingTime", &G::waitingTime)
        .field("waitingTimeBetweenWaves", &G::waitingTimeBetweenWaves)
        .field("NumberOfEnemies", &G::NumberOfEnemies)
        .field("enemiesToAddEachWave", &G::enemiesToAddEachWave)
        .field("SpawnPoint", &G::SpawnPoint)
        .property<int>("waveNumber", [](const G& g) { return g.waveNumber; })
        .field("TotalKilled", &G::TotalKilled)
        .property<engine::Ref<engine::Image>>("playerLife", [](const G& g) { return g.playerLife; })
        .property<engine::Ref<engine::Image>>("WaveLength", [](const G& g) { return g.WaveLength; })
        .property<engine::Ref<engine::Image>>("EnergyBar", [](const G& g) { return g.EnergyBar; })
        .property<engine::Ref<engine::Text>>("PercentageText",
                                             [](const G& g) { return g.PercentageText; })
        .field("WaveLengthTime", &G::WaveLengthTime)
        .property<float>("timeRemaing", [](const G& g) { return g.timeRemaing; })
        .field("DisplayEnergy", &G::DisplayEnergy)
        .field("Energy", &G::Energy)
        .field("EnergyPercentage", &G::EnergyPercentage)
        .property<float>("EnergyFraction", [](const G& g) { return g.EnergyFraction; })
        .field("HasEnough", &G::HasEnough)
        .field("PlayerBought", &G::PlayerBought)
        .field("PlayerButton", &G::PlayerButton)
        .field("PlayerBoughtImage", &G::PlayerBoughtImage)
        .field("Player", &G::Player)
        .field("PlayerStand", &G::PlayerStand)
        .field("SlowTime", &G::SlowTime)
        .property<float>("SlowTimeLength", [](const G& g) { return g.SlowTimeLength; })
        .field("Fire", &G::Fire)
        .field("IsUpgraded", &G::IsUpgraded)
        .property<float>("replenAmount", [](const G& g) { return g.replenAmount; })
        .field("WinPanel", &G::WinPanel)
        .field("losePanel", &G::losePanel)
        .field("WinBouns", &G::WinBouns)
        .field("MoneyText", &G::MoneyText)
        .field("TotalMoney", &G::TotalMoney)
        .field("MoneyFound", &G::MoneyFound)
        .field("LoseMoneyFound", &G::LoseMoneyFound)
        .field("moneyFound", &G::moneyFound)
        .field("DisplayedMoneyFound", &G::DisplayedMoneyFound)
        .property<int>("totalMoney", [](const G& g) { return g.totalMoney; })
        .field("BackToMenuButton", &G::BackToMenuButton)
        .field("TotalEnemies", &G::TotalEnemies)
        .field("Attack", &G::Attack)
        .field("AttackButton", &G::AttackButton)
        .field("DefendButton", &G::DefendButton)
        .field("AdButton", &G::AdButton)
        .field("AdNotLoaded", &G::AdNotLoaded)
        .property<int>("hasAdPlayed", [](const G& g) { return g.hasAdPlayed; })
        .field("PauseMenu", &G::PauseMenu)
        .field("addenergyAnim", &G::addenergyAnim)
        .field("CurrentLevel", &G::CurrentLevel)
        .field("CanAttack", &G::CanAttack)
        .property<int>("CHecker", [](const G& g) { return g.CHecker; })
        .field("Boss", &G::Boss)
        .field("BossRound", &G::BossRound)
        .property<std::vector<engine::Ref<GuardController>>>("GuardList",
                                                             [](const G& g) { return g.GuardList; })
        .property<std::vector<engine::Ref<EnemyController>>>("EnemyList",
                                                             [](const G& g) { return g.EnemyList; })
        .property<float>("WaveProgressCounter", [](const G& g) { return g.WaveProgressCounter(); })
        .op("makeInstance", &G::makeInstance)
        .op("RegisterEnemy", &G::RegisterEnemy)
        .op("RemoveFromList", &G::RemoveFromList)
        .op("UnRegisterEnemy", &G::UnRegisterEnemy)
        .op("RegisterGuard", &G::RegisterGuard)
        .op("RemoveGuardFromList", &G::RemoveGuardFromList)
        .op("UnRegisterGuard", &G::UnRegisterGuard)
        .op("CheckIfGameIsOver", &G::CheckIfGameIsOver)
        .op("PlayerLifeCounter", &G::PlayerLifeCounter)
        .op("EnergyCounter", &G::EnergyCounter)
        .op("waveCounter", &G::waveCounter)
        .op("Pause", &G::Pause)
        .op("unpause", &G::unpause)
        .op("RestartMission", &G::RestartMission)
        .op("BackToMenu", &G::BackToMenu)
        .op("attackButton", &G::attackButton)
        .op("Retreat", &G::Retreat)
        .op("AddEnemies", &G::AddEnemies)
        .op("SpawnBoss", &G::SpawnBoss)
        .op("AddEnergy", &G::AddEnergy)
        .op("AddEnergyDrop", &G::AddEnergyDrop)
        .op("SubMoney", &G::SubMoney)
        .op("BuyPlayer", &G::BuyPlayer)
        .op("CancelBuy", &G::CancelBuy)
        .op("DisplayFoundCoins", &G::DisplayFoundCoins)
        .op("ActivateWinPanel", &G::ActivateWinPanel)
        .op("DoubleCoins", &G::DoubleCoins)
        .op("Adx2", &G::Adx2)
        .op("AddMoney", &G::AddMoney)
        .op("LostGame", &G::LostGame)
        .op("FireSpell", &G::FireSpell)
        .op("SlowTimeSpell", &G::SlowTimeSpell)
        .op("UpgradeTroopsButton", &G::UpgradeTroopsButton)
        .op("stoneFallButton", &G::stoneFallButton)
        .op("EnergyButton", &G::EnergyButton)
        .op("StartCooldown", &G::StartCooldown)
        .validate(&G::contentProblem);

namespace {

constexpr const char* kAddEnergy = "AddEnergy";
constexpr const char* kAddEnemies = "AddEnemies";
constexpr double kFirstCall = 10;      // seconds from begin to the first regeneration and wave
constexpr double kEnergyPeriod = 3;    // seconds between two regenerations
constexpr double kWaveGap = 10;        // the pause before waves 2 and 3
constexpr double kRetreatLength = 10;  // how long troops fall back
constexpr float kRegenPercent = 2;
constexpr float kDropPercent = 26;
constexpr double kPayTolerance = 0.01;  // percent a payment may overdraw
constexpr float kPlayerPrice = 10;
constexpr int kMenuScene = 1;

GameManager* profile() {
    return GameManager::instance.get();
}

AudioManager* sound() {
    return AudioManager::instance.get();
}

// An unset reference counts as not shown.
bool shows(const engine::Ref<engine::GameObject>& go) {
    return go && go->activeSelf();
}

// Lets callers pass references the scene has left unset: nothing happens then. setText does the
// same for labels.
void setActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->setActive(active);
}

void setText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

// The first active object of that name, anywhere in the tree, in scene order.
engine::GameObject* findActive(const engine::Transform& t, std::string_view name) {
    engine::GameObject& go = t.gameObject();
    // An inactive or dying object ends the search of its whole subtree, so an active child below
    // it is not found either.
    if (!go.activeInHierarchy() || go.destroyPending()) return nullptr;
    if (go.name() == name) return &go;
    for (const engine::Transform* child : t.children())
        if (engine::GameObject* found = findActive(*child, name)) return found;
    return nullptr;
}

// The first active object with the name decides: if it has no T the result is null, and later
// objects of the same name are not tried.
template <class T>
T* findByName(engine::World& world, std::string_view name) {
    for (engine::GameObject* root : world.roots())
        if (engine::GameObject* go = findActive(root->transform(), name))
            return go->getComponent<T>();
    return nullptr;
}

// Doubles a payout term without wrapping past the largest int.
int doubled(int x) {
    return addCoins(x, x);
}

// Takes out one entry at most, so an item listed twice stays listed once; an item that is not
// listed is no error. The order of the rest is kept.
template <class T>
void removeFirst(std::vector<engine::Ref<T>>& list, const engine::Ref<T>& item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

}  // namespace

// --- lifecycle -------------------------------------------------------------------------------

void GameplayController::init() {
    // An instance already present in this world is kept, so the first controller there stays the
    // hub.
    makeInstance();
    if (GameManager* gm = profile()) Energy = static_cast<float>(gm->Energy);
}

void GameplayController::begin() {
    // Hard mode adds a fifth, in whole tens: 250 gains 25 x 2 = 50, 255 also gains 50, and a bonus
    // below 10 gains nothing.
    if (GameManager* gm = profile(); gm && gm->HardMode == 1) WinBouns += (WinBouns / 10) * 2;

    DisplayEnergy = Energy;
    // Units per percent of a full bar: with Energy at 50 one percent is 0.5 units. Gains and
    // prices are converted with it, so it has to be set before either happens.
    EnergyFraction = Energy / 100;

    invokeRepeating(&G::AddEnergy, kAddEnergy, kFirstCall, kEnergyPeriod);
    // With a period of 30 s the calls come at 10, 40 and 70 s; the one at 100 s finds waveNumber
    // at 3 and does nothing.
    invokeRepeating(&G::AddEnemies, kAddEnemies, kFirstCall, waitingTimeBetweenWaves);

    engine::World& w = world();
    // These four are found by object name, so renaming one in the scene disconnects its display
    // without an error; the code that draws on them accepts null.
    playerLife = findByName<engine::Image>(w, "Life Full");
    WaveLength = findByName<engine::Image>(w, "WaveLength");
    EnergyBar = findByName<engine::Image>(w, "Energy Ball");
    PercentageText = findByName<engine::Text>(w, "PercentageText");

    // Only buttons catch touches; every other picture lets presses through to the battlefield.
    for (engine::Image* image : w.findAll<engine::Image>()) image->raycastTarget = false;
    // Has to follow the loop that clears every image, or its work would be undone. The button's
    // target graphic takes the presses; when that is not an Image, the one on the button's own
    // object does.
    for (engine::Button* button : w.findAll<engine::Button>()) {
        auto* image = dynamic_cast<engine::Image*>(button->targetGraphic.get());
        if (!image) image = button->getComponent<engine::Image>();
        if (image) image->raycastTarget = true;
    }

    // The wave bar spans the first delay and three periods: with 30 s per wave, 10 + 3 x 30 = 100
    // s.
    WaveLengthTime = timeRemaing = static_cast<float>(kFirstCall) + 3 * waitingTimeBetweenWaves;
    showEnergy();
    // The boss counts as one more kill needed for the win: waves of 5, 8 and 12 with a boss make
    // 26.
    TotalEnemies = countUp(countUp(countUp(AddEnemiesWave1, AddEnemiesWave2), AddEnemiesWave3),
                           BossRound ? 1 : 0);
    DisplayFoundCoins();
    setActive(BackToMenuButton, false);
}

void GameplayController::tick() {
    followWindow();
    // The fill shows the time left before this frame's share is taken off, and the test keeps the
    // division away from zero.
    if (WaveLength && WaveLengthTime > 0) WaveLength->setFillAmount(timeRemaing / WaveLengthTime);
    if (timeRemaing > 0) timeRemaing -= static_cast<float>(world().time().deltaTime);
    // Stops the countdown at exactly 0, so the bar's fraction cannot go negative.
    if (timeRemaing <= 0) timeRemaing = 0;
}

std::string GameplayController::contentProblem() const {
    auto number = [](float f) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
        return std::string(buf);
    };
    // Wave 2 begins 10 s after its AddEnemies call and only then raises waveNumber. With a period
    // of 10 s or less the next call could still find the old number and start the same wave again.
    // The negated form refuses NaN as well.
    if (!(waitingTimeBetweenWaves > static_cast<float>(kWaveGap)))
        return "waitingTimeBetweenWaves: the wave period must be more than 10 s, not " +
               number(waitingTimeBetweenWaves);
    if (AddEnemiesWave1 < 0 || AddEnemiesWave2 < 0 || AddEnemiesWave3 < 0)
        return "AddEnemiesWave1/2/3: a wave cannot have fewer than 0 enemies";
    const int templates = static_cast<int>(enemies.size());
    int largest = 0;
    for (int wave = 0; wave < 3; ++wave) {
        // Summed in 64 bits, so extreme values cannot wrap past the check. With 3 templates at
        // first and 2 more each wave the pools are 3, 5 and 7, so the list needs at least 7
        // entries.
        const int64_t pool = int64_t{NumberOfEnemies} + int64_t{wave} * enemiesToAddEachWave;
        if (pool < 1 || pool > templates)
            return "NumberOfEnemies: wave " + std::to_string(wave + 1) + " draws from " +
                   std::to_string(pool) + " templates, but enemies lists " +
                   std::to_string(templates) +
                   " (NumberOfEnemies + 2 x enemiesToAddEachWave "
                   "must stay within the list, and at least 1)";
        // enemiesToAddEachWave may be negative while the pools stay at 1 or more, so the largest
        // pool need not be the last one.
        largest = std::max(largest, static_cast<int>(pool));
    }
    // Entries beyond the largest pool may stay empty, as no wave draws from them.
    for (int i = 0; i < largest; ++i)
        if (!enemies[static_cast<size_t>(i)])
            return "enemies: entry " + std::to_string(i) + " is empty but waves draw from it";
    if (BossRound && !Boss) return "Boss: BossRound is set but there is no boss template";
    if (!SpawnPoint) return "SpawnPoint: the waves need a spawn point";
    return {};
}

// --- the battle hub --------------------------------------------------------------------------

void GameplayController::makeInstance() {
    // A controller left from another world (a test, a console session) counts as none.
    if (!instance || &instance->world() != &world()) instance = this;
}

// Duplicates are not checked: an enemy registered twice needs two removals.
void GameplayController::RegisterEnemy(engine::Ref<EnemyController> enemy) {
    EnemyList.push_back(std::move(enemy));
}

// Only takes the enemy off the list; its object lives on, unlike in UnRegisterEnemy.
void GameplayController::RemoveFromList(engine::Ref<EnemyController> enemy) {
    if (enemy) removeFirst(EnemyList, enemy);
}

// Takes the enemy off the list before destroying its object, so the list does not keep an entry
// for a dying enemy. One that was not listed is destroyed all the same.
void GameplayController::UnRegisterEnemy(engine::Ref<EnemyController> enemy) {
    if (!enemy) return;
    removeFirst(EnemyList, enemy);
    destroy(enemy->gameObject());
}

// Guards follow the same rules as enemies: no duplicate check here, RemoveGuardFromList leaves the
// object alive, and UnRegisterGuard destroys it.
void GameplayController::RegisterGuard(engine::Ref<GuardController> guard) {
    GuardList.push_back(std::move(guard));
}

void GameplayController::RemoveGuardFromList(engine::Ref<GuardController> guard) {
    if (guard) removeFirst(GuardList, guard);
}

void GameplayController::UnRegisterGuard(engine::Ref<GuardController> guard) {
    if (!guard) return;
    removeFirst(GuardList, guard);
    destroy(guard->gameObject());
}

// Tests for equality, so it has to be called after the kill that completes the count has been
// added, and once for it: a call made while the numbers are equal starts a Win.
void GameplayController::CheckIfGameIsOver() {
    if (TotalKilled == TotalEnemies) startRoutine(Win());
}

// The image takes a fraction, so 40 percent becomes a fill of 0.4; the two counters below convert
// in the same way.
void GameplayController::PlayerLifeCounter(float fillPercentage) {
    if (playerLife) playerLife->setFillAmount(fillPercentage / 100);
}

void GameplayController::EnergyCounter(float fillPercentage) {
    if (EnergyBar) EnergyBar->setFillAmount(fillPercentage / 100);
}

// tick writes the same fill from the remaining time, so a value set here lasts only until the next
// tick that does so.
void GameplayController::waveCounter(float fillPercentage) {
    if (WaveLength) WaveLength->setFillAmount(fillPercentage / 100);
}

// Runs from 1 at the start down to 0; begin sets the divisor, so the result means nothing before
// that.
float GameplayController::WaveProgressCounter() const {
    return timeRemaing / WaveLengthTime;
}

// A back press opens and closes the pause menu, while a lost focus can only open it: with the menu
// already shown, losing focus leaves the game paused.
void GameplayController::followWindow() {
    const auto& input = world().system<engine::Input>();
    if (!input.backPressed() && !input.focusLost()) return;
    if (shows(PauseMenu)) {
        if (input.backPressed()) unpause();
        return;
    }
    // A lesson's freeze, a defeat and a won battle keep what they show.
    if (world().time().timeScale == 0 || shows(WinPanel) || shows(losePanel)) return;
    Pause();
}

void GameplayController::Pause() {
    setActive(PauseMenu, true);
    // followWindow reads a scale of 0 as a sign that the game is already frozen.
    world().time().timeScale = 0;
    if (AudioManager* a = sound()) a->ClickButtonSound();
}

void GameplayController::unpause() {
    setActive(PauseMenu, false);
    world().time().timeScale = 1;
    if (AudioManager* a = sound()) a->ClickButtonSound();
}

void GameplayController::RestartMission() {
    // The pause menu and a defeat leave the time scale at 0, so it is put back to 1 before the
    // scene is loaded again.
    world().time().timeScale = 1;
    loadScene(world().activeScene());
    if (AudioManager* a = sound()) a->ClickButtonSound();
}

void GameplayController::BackToMenu() {
    world().time().timeScale = 1;
    if (GameManager* gm = profile()) {
        // totalMoney is what the win panel has counted up so far; it is credited and saved before
        // the menu scene is requested.
        gm->AddCoins(totalMoney);
        gm->SaveGameData();
    }
    loadScene(kMenuScene);
    if (AudioManager* a = sound()) a->ClickButtonSound();
}

void GameplayController::loadScene(int build) {
    auto* scenes = world().findSystem<engine::SceneManager>();
    // Without a scene manager, content or a scene of that number nothing is requested, and the
    // current scene goes on.
    if (!scenes || !scenes->content() || !scenes->content()->hasScene(build)) return;
    scenes->requestLoad(build);
}

// Attack holds the chosen mode, and the button on show is the one that leads to the other mode.
// Choosing defence starts a timed retreat; choosing attack sets CanAttack at once, even in the
// middle of a retreat.
void GameplayController::attackButton() {
    if (Attack) {
        Attack = false;
        setActive(AttackButton, true);
        setActive(DefendButton, false);
        if (AudioManager* a = sound()) a->DefendSound();
        Retreat();
    } else {
        Attack = true;
        CanAttack = true;
        setActive(AttackButton, false);
        setActive(DefendButton, true);
        if (AudioManager* a = sound()) a->AttackSound();
    }
}

void GameplayController::Retreat() {
    // CHecker is 1 while a retreat runs, so another call within those 10 s neither restarts nor
    // lengthens it.
    if (CHecker != 0) return;
    CanAttack = false;
    CHecker = 1;
    startRoutine(RetreatTimer());
}

engine::Routine GameplayController::RetreatTimer() {
    co_await engine::seconds(kRetreatLength);
    // Comes back whatever the mode, so CanAttack can be true while Attack is false.
    CanAttack = true;
    CHecker = 0;
}

// --- waves -----------------------------------------------------------------------------------

void GameplayController::AddEnemies() {
    // waveNumber counts the waves begun. Wave 1 starts within this call; for waves 2 and 3 the
    // number rises only in beginWave, 10 s later.
    switch (waveNumber) {
        case 0:
            waveNumber = 1;
            EnemiesPerWave = AddEnemiesWave1;
            // With a 30 s period and 10 enemies the gap is 30 / 10 - 0.22 = 2.78 s, so the tenth
            // comes 9 x 2.78 = 25.02 s after the first, inside the period.
            waitingTime = waitingTimeBetweenWaves / static_cast<float>(AddEnemiesWave1) - 0.22f;
            startRoutine(spawnEnemy());
            break;
        case 1:
            // Comes at the start of the pause, 10 s ahead of wave 2.
            if (BossRound) SpawnBoss();
            startRoutine(WaitForTenSecsWave2());
            break;
        case 2:
            startRoutine(WaitForTenSecsWave3());
            break;
        default:
            break;
    }
}

engine::Routine GameplayController::WaitForTenSecsWave2() {
    co_await engine::seconds(kWaveGap);
    beginWave(AddEnemiesWave2);
}

engine::Routine GameplayController::WaitForTenSecsWave3() {
    co_await engine::seconds(kWaveGap);
    beginWave(AddEnemiesWave3);
}

void GameplayController::beginWave(int size) {
    EnemiesPerWave = size;
    // Starting again from 0 also drops the boss that SpawnBoss counted during the pause, so it
    // takes no place from wave 2.
    EnemyCounter = 0;
    waveNumber += 1;
    // Raised before the first spawn, so the whole wave draws from the larger pool that
    // contentProblem has checked.
    NumberOfEnemies = countUp(NumberOfEnemies, enemiesToAddEachWave);
    // A size of 0 makes this infinite, but spawnEnemy then returns before it waits.
    waitingTime = waitingTimeBetweenWaves / static_cast<float>(size) - 0.1f;
    startRoutine(spawnEnemy());
}

// Spawns one enemy, waits, and starts a new routine for the next, until EnemyCounter reaches
// EnemiesPerWave. The counter and the gap are members, so beginWave must set them before it starts
// the chain.
engine::Routine GameplayController::spawnEnemy() {
    if (EnemyCounter >= EnemiesPerWave) co_return;
    // The content checker keeps the pool within the list; a pick never reads past its end.
    const int pool = std::min(NumberOfEnemies, static_cast<int>(enemies.size()));
    const int pick = world().random().range(0, pool);
    if (pick < static_cast<int>(enemies.size()) && enemies[static_cast<size_t>(pick)]) {
        // Without a spawn point the enemy appears at the default position.
        const engine::Vec3 at = SpawnPoint ? SpawnPoint->transform().position() : engine::Vec3{};
        instantiate(*enemies[static_cast<size_t>(pick)], at);
    }
    // Counted even when the picked entry was empty, so the chain still comes to an end.
    EnemyCounter = countUp(EnemyCounter);
    co_await engine::seconds(waitingTime);
    startRoutine(spawnEnemy());
}

void GameplayController::SpawnBoss() {
    if (Boss) {
        const engine::Vec3 at = SpawnPoint ? SpawnPoint->transform().position() : engine::Vec3{};
        instantiate(*Boss, at);
    }
    EnemyCounter = countUp(EnemyCounter);
}

// --- energy and coins ------------------------------------------------------------------------

std::string GameplayController::energyText(float units) {
    if (units == 0) return "0";  // also -0
    if (std::isnan(units)) return "NaN";
    if (std::isinf(units)) return units > 0 ? "Infinity" : "-Infinity";
    // Seven significant digits and the decimal exponent, then written out without it.
    char buf[32];
    // 12.5 prints as 1.250000e+01, which gives the digits 1250000 and the exponent 1. Trimming
    // leaves 125, and exponent + 1 = 2 whole digits make it 12.5.
    std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(units));
    const std::string_view e(buf);
    const bool negative = e[0] == '-';
    const size_t first = negative ? 1 : 0;
    std::string digits;
    digits += e[first];
    const size_t mark = e.find('e');
    digits += e.substr(first + 2, mark - first - 2);
    const int exponent = std::atoi(buf + mark + 1);
    // Zero was answered above, so the leading digit is not 0 and at least one digit stays.
    digits.erase(digits.find_last_not_of('0') + 1);

    std::string out = negative ? "-" : "";
    if (exponent < 0) {
        // 0.05 has the digit 5 and the exponent -2, so 2 - 1 = 1 zero goes between the point and
        // the digit.
        out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else {
        const size_t whole = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            // 200 is trimmed to the digit 2 with exponent 2: three whole digits are due, so two
            // zeros are put back and no point is written.
            out += digits + std::string(whole - digits.size(), '0');
        } else {
            out += digits.substr(0, whole) + "." + digits.substr(whole);
        }
    }
    return out;
}

void GameplayController::showEnergy() {
    setText(PercentageText, energyText(DisplayEnergy));
}

void GameplayController::gainEnergy(float percent) {
    // A full bar gains nothing and stays quiet, without the animation or the sound.
    if (EnergyPercentage < 100) {
        // Percent and units rise together, each cut at its own limit. With Energy at 50, a drop of
        // 26 percent adds 26 x 0.5 = 13 units; from 90 percent the bar stops at 100.
        EnergyPercentage = std::min(EnergyPercentage + percent, 100.0f);
        DisplayEnergy += percent * EnergyFraction;
        if (DisplayEnergy >= Energy) DisplayEnergy = Energy;
        EnergyCounter(EnergyPercentage);
        showEnergy();
        startRoutine(AddEnergyAnim());
        if (AudioManager* a = sound()) a->energySound();
    }
    // Outside the test above, so values already over the limit are cut back even when nothing was
    // gained.
    if (EnergyPercentage >= 100) EnergyPercentage = 100;
    if (DisplayEnergy >= Energy) DisplayEnergy = Energy;
}

void GameplayController::AddEnergy() {
    gainEnergy(kRegenPercent);
}

void GameplayController::AddEnergyDrop() {
    gainEnergy(kDropPercent);
}

engine::Routine GameplayController::AddEnergyAnim() {
    setActive(addenergyAnim, true);
    co_await engine::seconds(0.5);
    setActive(addenergyAnim, false);
}

void GameplayController::SubMoney(float amount) {
    // During the guards' cooldown nothing is paid and HasEnough keeps its earlier value, so it
    // does not tell how this call went.
    if (GuardManager* guards = Singleton<GuardManager>::Instance(); guards && guards->cooldown)
        return;
    // Prices are in units but the test is in percent: with Energy at 50, a price of 10 needs 10 /
    // 0.5 = 20 percent.
    const float percent = amount / EnergyFraction;
    // The tolerance lets a payment of exactly what is left pass despite float rounding; the
    // percentage may then end up to 0.01 below 0.
    if (static_cast<double>(EnergyPercentage) + kPayTolerance >= static_cast<double>(percent)) {
        EnergyPercentage -= percent;
        DisplayEnergy -= amount;
        EnergyCounter(EnergyPercentage);
        HasEnough = true;
        showEnergy();
    } else {
        HasEnough = false;
    }
}

// The argument is ignored and the price is fixed at 10 units. Unlike SubMoney this neither looks
// at the cooldown nor changes HasEnough; success shows in PlayerBought.
void GameplayController::BuyPlayer(float /*amount*/) {
    const float percent = kPlayerPrice / EnergyFraction;
    // The negated form also turns the purchase down when the sum is NaN.
    if (!(static_cast<double>(EnergyPercentage) + kPayTolerance >= static_cast<double>(percent)))
        return;
    EnergyPercentage -= percent;
    DisplayEnergy -= kPlayerPrice;
    EnergyCounter(EnergyPercentage);
    PlayerBought = true;
    setActive(PlayerButton, false);
    setActive(PlayerBoughtImage, true);
    setActive(Player, true);
    setActive(PlayerStand, true);
    showEnergy();
    if (AudioManager* a = sound()) a->BuildPlayerSound();
}

void GameplayController::CancelBuy() {
    if (TowerManager* towers = Singleton<TowerManager>::Instance()) towers->DisableDragSprite();
}

void GameplayController::DisplayFoundCoins() {
    setText(DisplayedMoneyFound, std::to_string(moneyFound));
}

// --- mission end -----------------------------------------------------------------------------

engine::Routine GameplayController::Win() {
    // The last kill stays on view for 3 s before the panel covers the battle.
    co_await engine::seconds(3);
    if (AudioManager* a = sound()) a->GameCompletedSound();
    ActivateWinPanel();
    // Replaying a mission that isNextLevel turns down leaves the progress as it is. Nothing is
    // saved here; BackToMenu and AddMoney do that.
    if (GameManager* gm = profile(); gm && isNextLevel(CurrentLevel, gm->LevelCompleted))
        gm->LevelCompleted = CurrentLevel;
}

void GameplayController::ActivateWinPanel() {
    setActive(WinPanel, true);
    setText(MoneyText, std::to_string(WinBouns));
    setText(MoneyFound, std::to_string(moneyFound));
    // Starts the count only after both of its terms are on the panel.
    startRoutine(WinPanelFunctions());
}

// Adds one coin to totalMoney in each run and starts itself again after 0.007 s. A bonus of 50
// with 7 coins found stops at 57, after about 57 x 0.007 = 0.4 s or more, as frames allow.
engine::Routine GameplayController::WinPanelFunctions() {
    if (totalMoney < addCoins(WinBouns, moneyFound)) {
        totalMoney += 1;
        setText(TotalMoney, std::to_string(totalMoney));
        co_await engine::seconds(0.007);
        startRoutine(WinPanelFunctions());
        co_return;
    }
    // begin hides this button, so it first appears when the count is complete and leaving by it
    // credits the whole payout.
    setActive(BackToMenuButton, true);
    // Marked as soon as the offer is shown, so the second count, after DoubleCoins, does not make
    // it again.
    if (hasAdPlayed == 0) {
        setActive(AdButton, true);
        hasAdPlayed = 1;
    }
}

// Doubles the two terms and leaves totalMoney alone, so the count goes on from where it stood: 50
// + 7 already counted to 57 gets the new target 100 + 14 = 114, and 57 more coins are added.
void GameplayController::DoubleCoins() {
    moneyFound = doubled(moneyFound);
    WinBouns = doubled(WinBouns);
    setText(TotalMoney, std::to_string(totalMoney));
    startRoutine(WinPanelFunctions());
}

void GameplayController::Adx2() {
    DoubleCoins();
}

// Credits and saves as BackToMenu does, but stays in the scene.
void GameplayController::AddMoney() {
    if (GameManager* gm = profile()) {
        gm->AddCoins(totalMoney);
        gm->SaveGameData();
    }
}

// Starts from the castle's fall as well as from LostGame. The panel comes up first, and the battle
// runs on behind it for 1.4 s.
engine::Routine GameplayController::LoseDelay() {
    setActive(losePanel, true);
    GameManager* gm = profile();
    if (gm) gm->AddCoins(totalMoney);
    setText(LoseMoneyFound, std::to_string(moneyFound));
    if (gm) {
        // Counts a defeat only on a mission that could have advanced LevelCompleted, by the same
        // test that Win uses.
        if (isNextLevel(CurrentLevel, gm->LevelCompleted))
            gm->TotalDefeated = countUp(gm->TotalDefeated);
        // Saved before the wait, so a game closed during those 1.4 s keeps the result.
        gm->SaveGameData();
    }
    co_await engine::seconds(1.4);
    // Freezes the battle behind the panel; RestartMission and BackToMenu set the scale back to 1.
    world().time().timeScale = 0;
}

void GameplayController::LostGame() {
    startRoutine(LoseDelay());
}

}  // namespace hillhold
