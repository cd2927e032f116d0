#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace hillhold {

// The player profile: everything that outlives a mission. One live copy per run, reached
// through `instance`; other components read and write its fields directly and call
// SaveGameData after a change that must last. Every int field is persisted under its own name.
class GameManager : public engine::Component {
  public:
    static inline engine::Ref<GameManager> instance;

    int PlayerArrow = 0;
    int CastleLevel = 0;
    int CastleBuildPoints = 0;
    int Archer = 0;
    int Crossbow = 0;
    int Longbow = 0;
    int Red = 0;
    int Level1Troop = 0;
    int Level2Troop = 0;
    int Level3Troop = 0;
    int Level4Troop = 0;
    bool Save = false;  // scene switch: save every frame while on
    int TimeSpell = 0;
    int FireSpell = 0;
    int TroopBuffSpell = 0;
    int StoneFall = 0;
    int EnergyReplen = 0;
    int Money = 0;
    int LevelCompleted = 0;
    int Energy = 0;
    int Slot1 = 0;
    int Slot2 = 0;
    int Despawn = 0;
    int TotalKills = 0;
    int TotalDeaths = 0;
    int TotalDefeated = 0;
    int TotalUpgrades = 0;
    int KillChallenge = 0;
    int VictoryChallenge = 0;
    int UpgradeChallenge = 0;
    int MiscChallenge = 0;
    int TwitterChallenge = 0;
    int DiscordChallenge = 0;
    int IsQualityModeOn = 0;
    bool IsMusicOn = true;  // set by the main menu from its own "Music" key
    int HardMode = 0;

    void init() override;
    void begin() override;
    void tick() override;

    void MakeSingleton();
    void getGameData();
    void SaveGameData();
    void EnterHardMode();
    void MasterResetMode();
    void ResetWithMoney();
    void resetWithUpgrades();

    // Adds coins without ever wrapping past the largest int.
    void AddCoins(int amount);
    // The frame rate the frame-rate mode asks for: 30 in the 30-frames mode, else 60.
    int frameRateCap() const;
    // Energy storage 100 and the fire wall at level 1 in slot 1 where they are unset.
    void applyStartDefaults();

  private:
    bool live() const { return instance.get() == this; }
    void clearProgress();
    void clearUpgrades();
};

}  // namespace hillhold
