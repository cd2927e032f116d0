#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Text.hpp"

namespace hillhold {

// The magic page of the upgrade shop: the five spells, each a row with a stats text, a price
// label, a buy button, a select button and a marker per battle slot; and the two slots the
// battle HUD offers (spell numbers 1 to 5, 0 for an empty slot).
class MagicUpgrade : public engine::Component {
  public:
    using TextRef = engine::Ref<engine::Text>;
    using ObjectRef = engine::Ref<engine::GameObject>;

    ObjectRef FireWallUpgradeButton;
    ObjectRef TimeUpgradeButton;
    ObjectRef TroopBoostUpgradeButton;
    ObjectRef RockFallUpgradeButton;
    ObjectRef EnergyReplenUpgradeButton;
    ObjectRef FireWallSelectButton;
    ObjectRef TimeSelectButton;
    ObjectRef TroopBoostSelectButton;
    ObjectRef RockFallSelectButton;
    ObjectRef EnergyReplenSelectButton;
    ObjectRef FireWallSelectImg;  // slot-1 markers
    ObjectRef TimeSelectImg;
    ObjectRef TroopBoostSelectImg;
    ObjectRef RockFallSelectImg;
    ObjectRef EnergyReplenSelectImg;
    ObjectRef S2FireWallSelectImg;  // slot-2 markers
    ObjectRef S2TimeSelectImg;
    ObjectRef S2TroopBoostSelectImg;
    ObjectRef S2RockFallSelectImg;
    ObjectRef S2EnergyReplenSelectImg;
    TextRef FireWallPrice;
    TextRef FirewallStats;
    TextRef FireWallButtonText;
    TextRef TimePrice;
    TextRef TimeStats;
    TextRef TimeButtonText;
    TextRef TroopBoostPrice;
    TextRef TroopBoostStats;
    TextRef TroopBoostButtonText;
    TextRef RockFallPrice;
    TextRef RockFallStats;
    TextRef RockFallButtonText;
    TextRef EnergyPrice;
    TextRef EnergyStats;
    TextRef EnergyButtonText;

    // Working state, set by code only (registered read-only): the price of each spell's next
    // purchase, as the last refresh found it.
    int FireWallAmount = 0;
    int TimeAmount = 0;
    int TroopBoostAmount = 0;
    int RockFallAmount = 0;
    int EnergyAmount = 0;

    void begin() override;

    void CheckLevelAndStatsAndEquiptedSpells();
    void BuyFireWall();
    void BuyTime();
    void BuyTroopBoost();
    void BuyRockFall();
    void BuyEnergyReplen();
    // Spell: 1 to 5, or 0 to empty the slot.
    void EquiptSlot1(int Spell);
    void EquiptSlot2(int Spell);
};

}  // namespace hillhold
