#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Text.hpp"

namespace hillhold {

// The troop page of the upgrade shop: the four troop kinds, each a row with a stats text, a
// price label and a buy button. The level-1 troop is always available; the other three are
// unlocked by their first purchase.
class TroopUpgrade : public engine::Component {
  public:
    using TextRef = engine::Ref<engine::Text>;
    using ObjectRef = engine::Ref<engine::GameObject>;

    ObjectRef Lvl1TroopButton;
    ObjectRef Lvl2TroopButton;
    ObjectRef Lvl3TroopButton;
    ObjectRef Lvl4TroopButton;
    TextRef Lvl1Price;
    TextRef Lvl1Stats;
    TextRef Lvl2Price;
    TextRef Lvl2Stats;
    TextRef Lvl2ButtonText;
    TextRef Lvl3Price;
    TextRef Lvl3Stats;
    TextRef Lvl3ButtonText;
    TextRef Lvl4Price;
    TextRef Lvl4Stats;
    TextRef Lvl4ButtonText;

    // Working state, set by code only (registered read-only): the price of each row's next
    // purchase, as the last refresh found it.
    int Lvl1Amount = 0;
    int Lvl2Amount = 0;
    int Lvl3Amount = 0;
    int Lvl4Amount = 0;

    void begin() override;

    void UpdatePriceAndStats();
    void BuyLvl1Troop();
    void BuyLvl2Troop();
    void BuyLvl3Troop();
    void BuyLvl4Troop();
};

}  // namespace hillhold
