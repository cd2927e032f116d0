#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Text.hpp"

namespace hillhold {

// The tower page of the upgrade shop: the four archer-nest kinds, each a row with a stats
// text, a price label and a buy button. The archer nest is always available; the other three
// are unlocked by their first purchase.
class TowerUpgrade : public engine::Component {
  public:
    using TextRef = engine::Ref<engine::Text>;
    using ObjectRef = engine::Ref<engine::GameObject>;

    ObjectRef ArcherUpgradeButton;
    ObjectRef CrossbowUpgradeButton;
    ObjectRef LongbowUpgradeButton;
    ObjectRef RedUpgradeButton;
    TextRef ArcherPrice;
    TextRef ArcherStats;
    TextRef CrossbowPrice;
    TextRef CrossbowStats;
    TextRef CrossBowButtonText;
    TextRef LongbowPrice;
    TextRef LongbowStats;
    TextRef LongbowButtonText;
    TextRef RedPrice;
    TextRef RedStats;
    TextRef RedButtonText;

    // Working state, set by code only (registered read-only): the price of each row's next
    // purchase, as the last refresh found it.
    int ArcherAmount = 0;
    int CrossbowAmount = 0;
    int LongbowAmount = 0;
    int RedAmount = 0;

    void begin() override;

    void UpdatePriceAndStats();
    void BuyArcher();
    void BuyCrossbow();
    void BuyLongbow();
    void BuyRed();
};

}  // namespace hillhold
