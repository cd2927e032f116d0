#pragma once

#include "core/Singleton.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/time/Routine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace hillhold {

class GameManager;

// The main menu scene's controller: coins, statistics board and campaign progress, the music,
// despawn and frame-rate switches, the shop windows, hard mode and the resets. Shop pages,
// challenge cards and coin packs find it through Instance() after every change of coins.
class MainMenuController : public Singleton<MainMenuController> {
  public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    using TextRef = engine::Ref<engine::Text>;
    using ButtonRef = engine::Ref<engine::Button>;

    TextRef Money;
    TextRef TotalKills;
    TextRef TotalUpgrades;
    TextRef TotalDeaths;
    TextRef TotalDefeats;
    TextRef TotalWins;
    ObjectRef UpgradeMenu;
    ObjectRef CastleUpgradeMenu;
    ObjectRef TowerUpgradeMenu;
    ObjectRef TroopUpgradeMenu;
    ObjectRef MagicUpgradeMenu;
    ObjectRef IAPShop;
    ObjectRef GoToShopButton;
    ObjectRef ChallengeMenu;
    ObjectRef WarningMsg;
    ButtonRef DespawnToggleButton;
    const engine::Sprite* DespawnOnSprite = nullptr;
    const engine::Sprite* DespawnOffSprite = nullptr;
    engine::Ref<engine::AudioSource> Music;
    ButtonRef MusicToggleButton;
    const engine::Sprite* musicOnSprite = nullptr;
    const engine::Sprite* musicOffSprite = nullptr;
    ObjectRef ReadMeMsg;
    ObjectRef ArcherNestMsg;
    ObjectRef Arrow1;
    ObjectRef Arrow2;
    ButtonRef FPSToggleButton;
    const engine::Sprite* FPSOnSprite = nullptr;
    const engine::Sprite* FPSOffSprite = nullptr;
    TextRef FPSText;
    engine::Ref<engine::Image> ProgressBar;
    float CurrentProgress = 125;
    float progress = 0;
    float progressFraction = 0;
    ObjectRef StartButton;
    ObjectRef HardModeButton;
    ObjectRef HardModeSky;
    ObjectRef HardModeMessage;
    ObjectRef ThankYouMessage;
    ObjectRef Finished;

    void begin() override;

    // Refreshes the coins label and the statistics board.
    void UpdateMoney();
    void UpdateTheScoreBoard();
    void UpdateIcon();
    void ToogleSoundBtnImg();
    void updateFPSimg();
    void LevelProgressCounter(float fillPercentage);
    // Show / hide the button to the coin-pack shop after a purchase attempt; each clicks.
    void ActivateGTSB();
    void DeactivateGTSB();
    void openIAPShop();
    void closeIAPShop();
    void OpenUpgradeMenu();
    void closeUpgradeMenu();
    void OpenCaslteUpgradeMenu();
    void OpenTowerUpgradeMenu();
    void OpenTroopUpgradeMenu();
    void OpenMagicUpgradeMenu();
    void ToggleSoundon();
    void MuteMusic();
    void DespawnEnemies();
    void DepswanToggle();
    void QualityChange();
    void ToggleQualityChange();
    void GoToHardMode();
    void MasterResetMode();
    void MoneyResetMode();
    void upgradesResetMode();
    void openTwitter();
    void Quit();

    engine::Routine HardModeTranform();
    engine::Routine MasterResetTranform();
    engine::Routine ResetWithMoneyTranform();
    engine::Routine ResetWithUpgradesTranform();

  private:
    engine::Routine resetThenRestart(void (GameManager::*reset)());
    void showPage(const ObjectRef& page);
    void setFrameRateCap(int fps);
};

}  // namespace hillhold
