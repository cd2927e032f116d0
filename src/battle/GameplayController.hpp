#pragma once

#include <string>
#include <vector>

#include "platform/content/Template.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/time/Routine.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace hillhold {

class EnemyController;
class GuardController;

// The hub of one mission: its tuning values, the battlefield and HUD it drives, and the
// battle's running state (wave timer, waves, energy, coins found, troop stance, spell flags,
// the registries of living enemies and troops, the end of the mission). Every battle component
// reaches it through `instance`.
//
// Fields follow one order throughout. Those marked "working state" are set by code only;
// content cannot write them (they are registered read-only).
class GameplayController : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    static inline engine::Ref<GameplayController> instance;

    // The four enemy paths, waypoints in walking order; enemies copy them at their begin.
    std::vector<ObjectRef> waypoints;
    std::vector<ObjectRef> waypoints1;
    std::vector<ObjectRef> waypoints2;
    std::vector<ObjectRef> waypoints3;
    ObjectRef caslte;
    // Waves draw from the first NumberOfEnemies of these.
    std::vector<const engine::Template*> enemies;
    int AddEnemiesWave2 = 0;
    int AddEnemiesWave3 = 0;
    int AddEnemiesWave1 = 0;
    int EnemiesPerWave = 0;
    int EnemyCounter = 0;
    float waitingTime = 0;
    float waitingTimeBetweenWaves = 0;  // the wave period
    int NumberOfEnemies = 0;
    int enemiesToAddEachWave = 0;
    ObjectRef SpawnPoint;
    int waveNumber = 0;  // working state
    int TotalKilled = 0;
    engine::Ref<engine::Image> playerLife;     // working state: found by name at begin
    engine::Ref<engine::Image> WaveLength;     // working state
    engine::Ref<engine::Image> EnergyBar;      // working state
    engine::Ref<engine::Text> PercentageText;  // working state
    float WaveLengthTime = 0;
    float timeRemaing = 0;  // working state
    float DisplayEnergy = 0;
    float Energy = 0;
    float EnergyPercentage = 100;
    float EnergyFraction = 0;  // working state: energy units per percent
    bool HasEnough = false;
    bool PlayerBought = false;
    ObjectRef PlayerButton;
    ObjectRef PlayerBoughtImage;
    ObjectRef Player;
    ObjectRef PlayerStand;
    bool SlowTime = false;
    float SlowTimeLength = 0;  // working state
    ObjectRef Fire;
    bool IsUpgraded = false;
    float replenAmount = 0;  // working state
    ObjectRef WinPanel;
    ObjectRef losePanel;
    int WinBouns = 0;
    engine::Ref<engine::Text> MoneyText;
    engine::Ref<engine::Text> TotalMoney;
    engine::Ref<engine::Text> MoneyFound;
    engine::Ref<engine::Text> LoseMoneyFound;
    int moneyFound = 0;
    engine::Ref<engine::Text> DisplayedMoneyFound;
    int totalMoney = 0;  // working state: the payout counted on the win panel
    ObjectRef BackToMenuButton;
    int TotalEnemies = 0;
    bool Attack = false;
    ObjectRef AttackButton;
    ObjectRef DefendButton;
    ObjectRef AdButton;
    ObjectRef AdNotLoaded;
    int hasAdPlayed = 0;  // working state
    ObjectRef PauseMenu;
    ObjectRef addenergyAnim;
    int CurrentLevel = 0;
    bool CanAttack = true;
    int CHecker = 0;  // working state: 1 while a retreat timer runs
    const engine::Template* Boss = nullptr;
    bool BossRound = false;
    std::vector<engine::Ref<GuardController>> GuardList;
    std::vector<engine::Ref<EnemyController>> EnemyList;

    void init() override;
    void begin() override;
    void tick() override;

    // Why the spawner could not run this mission's numbers, or empty when it can. Registered
    // as the type's content check, so content that fails it does not load.
    std::string contentProblem() const;

    // --- the battle hub ---
    void makeInstance();
    void RegisterEnemy(engine::Ref<EnemyController> enemy);
    void RemoveFromList(engine::Ref<EnemyController> enemy);
    void UnRegisterEnemy(engine::Ref<EnemyController> enemy);
    void RegisterGuard(engine::Ref<GuardController> guard);
    void RemoveGuardFromList(engine::Ref<GuardController> guard);
    void UnRegisterGuard(engine::Ref<GuardController> guard);
    void CheckIfGameIsOver();
    void PlayerLifeCounter(float fillPercentage);
    void EnergyCounter(float fillPercentage);
    void waveCounter(float fillPercentage);
    float WaveProgressCounter() const;
    // Esc, a lost focus or a hidden page pause a running battle; Esc on the pause menu goes on.
    void followWindow();
    void Pause();
    void unpause();
    void RestartMission();
    void BackToMenu();
    void attackButton();
    void Retreat();
    engine::Routine RetreatTimer();

    // --- waves ---
    void AddEnemies();
    engine::Routine spawnEnemy();
    engine::Routine WaitForTenSecsWave2();
    engine::Routine WaitForTenSecsWave3();
    void SpawnBoss();

    // --- energy and coins ---
    void AddEnergy();
    void AddEnergyDrop();
    engine::Routine AddEnergyAnim();
    void SubMoney(float amount);
    void BuyPlayer(float amount);
    void CancelBuy();
    void DisplayFoundCoins();

    // --- mission end ---
    engine::Routine Win();
    void ActivateWinPanel();
    engine::Routine WinPanelFunctions();
    void DoubleCoins();
    void Adx2();
    void AddMoney();
    engine::Routine LoseDelay();
    void LostGame();

    // --- spell casting (battle/SpellCasting.cpp) ---
    // Each takes the spell button's cooldown overlay, shows it and hides it 117 s later.
    void FireSpell(ObjectRef CoolDownObj);
    void SlowTimeSpell(ObjectRef CoolDownObj);
    void UpgradeTroopsButton(ObjectRef CoolDownObj);
    void stoneFallButton(ObjectRef CoolDownObj);
    void EnergyButton(ObjectRef CoolDownObj);
    void StartCooldown(ObjectRef CoolDownObj);
    engine::Routine Recharge(ObjectRef CoolDownObj);
    engine::Routine fireTime();
    engine::Routine timeLength();

    // The energy number as the HUD shows it: at most seven significant digits, no trailing
    // zeros, never an exponent.
    static std::string energyText(float units);

  private:
    void gainEnergy(float percent);
    void showEnergy();
    void loadScene(int build);
    void beginWave(int size);
};

}  // namespace hillhold
