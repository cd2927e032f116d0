#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Text.hpp"

namespace hillhold {

// The castle page of the upgrade shop: castle health, archer nests (build points), energy
// storage and the turret (the player's arrow), each a row with a level text, a price label and
// a buy button. Every decision reads the profile; a purchase is saved before the page redraws.
class CastleUpgrade : public engine::Component {
  public:
    using TextRef = engine::Ref<engine::Text>;
    using ObjectRef = engine::Ref<engine::GameObject>;

    TextRef HealthLevel;
    TextRef healthPriceText;
    ObjectRef healthButton;
    int Health = 0;  // castle hit points shown for the current level
    TextRef SpotLevel;
    TextRef SpotPriceText;
    ObjectRef BuySpotButton;
    TextRef energyStorageAmount;
    TextRef EnergyPriceText;
    ObjectRef BuytratorageButton;
    TextRef TurretLevel;
    TextRef TurretPriceText;
    ObjectRef TurretButton;

    // Working state, set by code only (registered read-only): the prices the last purchase
    // attempt of each row charged or would have charged, and the arrow damage shown.
    int healthPrice = 0;
    int SpotPrice = 0;
    int EnergyUpgradePrice = 0;
    int TurretPrice = 0;
    int attackStrength = 0;

    void begin() override;

    void BuyHealth();
    void BuyBuildPoints();
    void BuyEnergyStorage();
    void BuyTurretUpgrade();

    void CheckCaslteHealth();
    void CheckBuildPoints();
    void CheckEnergyStorageAmount();
    void CheckTurretDamageAndLevel();
    void UpdateHealthText();
    void UpdateBuildPointText();
    void UpdateStorageAmountText();
    void UpdateTurretLevelText();
};

}  // namespace hillhold
