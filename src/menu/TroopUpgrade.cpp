/*
 * Shows the four troop kinds with their current level and next price, and sells upgrades for them.
 * Data flows one way: a GameManager level selects a line of that row's table, and the line goes to
 * the labels and to the page's stored amount. Buying goes through buyRow, which is handed the row
 * and a callback to UpdatePriceAndStats. The same refresh runs in begin, so the page follows the
 * profile from its start. The tables carry prices and texts, while kRows binds them to profile
 * fields and widgets.
 */
#include "menu/TroopUpgrade.hpp"

#include <array>

#include "core/GameManager.hpp"
#include "menu/ShopPurchase.hpp"
#include "menu/ShopRow.hpp"
#include "platform/reflect/Registry.hpp"

namespace hillhold {

using T = TroopUpgrade;

[[maybe_unused]] static const bool kRegistered =
    engine::define<T>("TroopUpgrade")
        .field("Lvl1TroopButton", &T::Lvl1TroopButton)
        .field("Lvl2TroopButton", &T::Lvl2TroopButton)
        .field("Lvl3TroopButton", &T::Lvl3TroopButton)
        .field("Lvl4TroopButton", &T::Lvl4TroopButton)
        .field("Lvl1Price", &T::Lvl1Price)
        .field("Lvl1Stats", &T::Lvl1Stats)
        .field("Lvl2Price", &T::Lvl2Price)
        .field("Lvl2Stats", &T::Lvl2Stats)
        .field("Lvl2ButtonText", &T::Lvl2ButtonText)
        .field("Lvl3Price", &T::Lvl3Price)
        .field("Lvl3Stats", &T::Lvl3Stats)
        .field("Lvl3ButtonText", &T::Lvl3ButtonText)
        .field("Lvl4Price", &T::Lvl4Price)
        .field("Lvl4Stats", &T::Lvl4Stats)
        .field("Lvl4ButtonText", &T::Lvl4ButtonText)
        .property<int>("Lvl1Amount", [](const T& t) { return t.Lvl1Amount; })
        .property<int>("Lvl2Amount", [](const T& t) { return t.Lvl2Amount; })
        .property<int>("Lvl3Amount", [](const T& t) { return t.Lvl3Amount; })
        .property<int>("Lvl4Amount", [](const T& t) { return t.Lvl4Amount; })
        .op("UpdatePriceAndStats", &T::UpdatePriceAndStats)
        .op("BuyLvl1Troop", &T::BuyLvl1Troop)
        .op("BuyLvl2Troop", &T::BuyLvl2Troop)
        .op("BuyLvl3Troop", &T::BuyLvl3Troop)
        .op("BuyLvl4Troop", &T::BuyLvl4Troop);

namespace {

// The level-1 row shows its level one up (level 0 is the troop's first level) and tops out at
// "Max level" with a lower-case l; the others show the level itself and sell the unlock at 0.
constexpr ShopRow kLevel1[] = {
    {nullptr, "500", 500, "Level 1"},   {nullptr, "1500", 1500, "Level 2"},
    {nullptr, "2500", 2500, "Level 3"}, {nullptr, "3000", 3000, "Level 4"},
    {nullptr, "4000", 4000, "Level 5"}, {nullptr, "Max level", 0, "Level 6"},
};
// At level 0 the troop is still locked and the line offers the unlock for 500. At level 1 the next
// step costs 1000, and at level 5 the price is 0 because nothing is left to buy.
constexpr ShopRow kLevel2[] = {
    {"Unlock", "500", 500, "Ok all-round"}, {"Upgrade", "1000", 1000, "Level 1"},
    {"Upgrade", "1500", 1500, "Level 2"},   {"Upgrade", "2000", 2000, "Level 3"},
    {"Upgrade", "3000", 3000, "Level 4"},   {"Upgrade", "Max Level", 0, "Level 5"},
};
// The six lines cover levels 0 to 5, and rowAt gives null for 6. A new level needs a line here,
// with the label and the number agreeing.
constexpr ShopRow kLevel3[] = {
    {"Unlock", "750", 750, "Strong and Heavy"}, {"Upgrade", "1000", 1000, "Level 1"},
    {"Upgrade", "1500", 1500, "Level 2"},       {"Upgrade", "2500", 2500, "Level 3"},
    {"Upgrade", "3500", 3500, "Level 4"},       {"Upgrade", "Max Level", 0, "Level 5"},
};
// Unlocking the tank costs more than its first upgrade.
constexpr ShopRow kLevel4[] = {
    {"Unlock", "2000", 2000, "The Tank"}, {"Upgrade", "1500", 1500, "Level 1"},
    {"Upgrade", "2000", 2000, "Level 2"}, {"Upgrade", "3000", 3000, "Level 3"},
    {"Upgrade", "4000", 4000, "Level 4"}, {"Upgrade", "Max Level", 0, "Level 5"},
};

// Position matters: BuyLvl1Troop uses entry 0 and BuyLvl4Troop entry 3. Within an entry the
// compiler accepts any member of the right type, so a mix-up between two troops' labels would
// still build.
constexpr std::array<PageRow<T>, 4> kRows = {{
    {&GameManager::Level1Troop, kLevel1, &T::Lvl1TroopButton, &T::Lvl1Price, &T::Lvl1Stats, nullptr,
     &T::Lvl1Amount},
    {&GameManager::Level2Troop, kLevel2, &T::Lvl2TroopButton, &T::Lvl2Price, &T::Lvl2Stats,
     &T::Lvl2ButtonText, &T::Lvl2Amount},
    {&GameManager::Level3Troop, kLevel3, &T::Lvl3TroopButton, &T::Lvl3Price, &T::Lvl3Stats,
     &T::Lvl3ButtonText, &T::Lvl3Amount},
    {&GameManager::Level4Troop, kLevel4, &T::Lvl4TroopButton, &T::Lvl4Price, &T::Lvl4Stats,
     &T::Lvl4ButtonText, &T::Lvl4Amount},
}};

// The callback refreshes the whole page and the coins, not just the row passed in.
void buy(T& page, const PageRow<T>& row) {
    buyRow(page, row, [&page] { page.UpdatePriceAndStats(); });
}

}  // namespace

void TroopUpgrade::begin() {
    UpdatePriceAndStats();
}

void TroopUpgrade::UpdatePriceAndStats() {
    if (GameManager* gm = GameManager::instance.get()) {
        for (const PageRow<T>& row : kRows) row.show(*this, *gm);
    }
    // Runs without a GameManager as well; the rows then keep their former texts and amounts.
    refreshMenuCoins();
}

void TroopUpgrade::BuyLvl1Troop() {
    buy(*this, kRows[0]);
}
void TroopUpgrade::BuyLvl2Troop() {
    buy(*this, kRows[1]);
}
void TroopUpgrade::BuyLvl3Troop() {
    buy(*this, kRows[2]);
}
void TroopUpgrade::BuyLvl4Troop() {
    buy(*this, kRows[3]);
}

}  // namespace hillhold
