/*
 * Ties the tower page's widgets to four level tables, one per nest kind, and sells the next level
 * of each. A refresh reads the profile levels from GameManager, and each PageRow uses its level to
 * pick a table line, fill the labels and store the price in the page. A buy method passes its row
 * to buyRow together with that same refresh as a callback. Member pointers in kRows let one code
 * path serve the four rows. The first refresh comes from begin, since the stored prices start at
 * 0.
 */
#include "menu/TowerUpgrade.hpp"

#include <array>

#include "core/GameManager.hpp"
#include "menu/ShopPurchase.hpp"
#include "menu/ShopRow.hpp"
#include "platform/reflect/Registry.hpp"

namespace hillhold {

using T = TowerUpgrade;

// The strings are independent of the member names, so renaming a member does not rename what is
// registered.
[[maybe_unused]] static const bool kRegistered =
    engine::define<T>("TowerUpgrade")
        .field("ArcherUpgradeButton", &T::ArcherUpgradeButton)
        .field("CrossbowUpgradeButton", &T::CrossbowUpgradeButton)
        .field("LongbowUpgradeButton", &T::LongbowUpgradeButton)
        .field("RedUpgradeButton", &T::RedUpgradeButton)
        .field("ArcherPrice", &T::ArcherPrice)
        .field("ArcherStats", &T::ArcherStats)
        .field("CrossbowPrice", &T::CrossbowPrice)
        .field("CrossbowStats", &T::CrossbowStats)
        .field("CrossBowButtonText", &T::CrossBowButtonText)
        .field("LongbowPrice", &T::LongbowPrice)
        .field("LongbowStats", &T::LongbowStats)
        .field("LongbowButtonText", &T::LongbowButtonText)
        .field("RedPrice", &T::RedPrice)
        .field("RedStats", &T::RedStats)
        .field("RedButtonText", &T::RedButtonText)
        .property<int>("ArcherAmount", [](const T& t) { return t.ArcherAmount; })
        .property<int>("CrossbowAmount", [](const T& t) { return t.CrossbowAmount; })
        .property<int>("LongbowAmount", [](const T& t) { return t.LongbowAmount; })
        .property<int>("RedAmount", [](const T& t) { return t.RedAmount; })
        .op("UpdatePriceAndStats", &T::UpdatePriceAndStats)
        .op("BuyArcher", &T::BuyArcher)
        .op("BuyCrossbow", &T::BuyCrossbow)
        .op("BuyLongbow", &T::BuyLongbow)
        .op("BuyRed", &T::BuyRed);

namespace {

// The archer row shows its level one up (level 0 is the nest's first level); the others show
// the level itself and sell the unlock at level 0. Damage texts start with six spaces.
constexpr ShopRow kArcher[] = {
    {nullptr, "300", 300, "Level 1      5 DP"},    {nullptr, "750", 750, "Level 2      10 DP"},
    {nullptr, "1500", 1500, "Level 3      15 DP"}, {nullptr, "2000", 2000, "Level 4      20 DP"},
    {nullptr, "3000", 3000, "Level 5      50 DP"}, {nullptr, "Max Level", 0, "Level 6      150 DP"},
};
// The level indexes the table directly: Crossbow at 2 picks the third line, with 100 DP and a
// price of 1500. Label and charge are separate columns, so a price change has to touch both.
constexpr ShopRow kCrossbow[] = {
    {"Unlock", "250", 250, "High Damage"},
    {"Upgrade", "750", 750, "Level 1      50 DP"},
    {"Upgrade", "1500", 1500, "Level 2      100 DP"},
    {"Upgrade", "2000", 2000, "Level 3      225 DP"},
    {"Upgrade", "4000", 4000, "Level 4      350 DP"},
    {"Upgrade", "Max Level", 0, "Level 5      600 DP"},
};
// Unlocking costs 1000 and the first upgrade 500, so prices do not rise steadily from line to
// line.
constexpr ShopRow kLongbow[] = {
    {"Unlock", "1000", 1000, "Massive Range"},
    {"Upgrade", "500", 500, "Level 1      50 DP"},
    {"Upgrade", "1000", 1000, "Level 2      100 DP"},
    {"Upgrade", "2500", 2500, "Level 3      200 DP"},
    {"Upgrade", "4000", 4000, "Level 4      300 DP"},
    {"Upgrade", "Max Level", 0, "Level 5      400 DP"},
};
constexpr ShopRow kRed[] = {
    {"Unlock", "2000", 2000, "Super Fast Fire Rate"},
    {"Upgrade", "1500", 1500, "Level 1      5 DP"},
    {"Upgrade", "2500", 2500, "Level 2      8 DP"},
    {"Upgrade", "3000", 3000, "Level 3      10 DP"},
    {"Upgrade", "5000", 5000, "Level 4      15 DP"},
    {"Upgrade", "Max Level", 0, "Level 5      20 DP"},
};

// The buy methods pick rows by position, so reordering these entries means changing their indices
// too. The archer's null caption makes show pass an empty TextRef.
constexpr std::array<PageRow<T>, 4> kRows = {{
    {&GameManager::Archer, kArcher, &T::ArcherUpgradeButton, &T::ArcherPrice, &T::ArcherStats,
     nullptr, &T::ArcherAmount},
    {&GameManager::Crossbow, kCrossbow, &T::CrossbowUpgradeButton, &T::CrossbowPrice,
     &T::CrossbowStats, &T::CrossBowButtonText, &T::CrossbowAmount},
    {&GameManager::Longbow, kLongbow, &T::LongbowUpgradeButton, &T::LongbowPrice, &T::LongbowStats,
     &T::LongbowButtonText, &T::LongbowAmount},
    {&GameManager::Red, kRed, &T::RedUpgradeButton, &T::RedPrice, &T::RedStats, &T::RedButtonText,
     &T::RedAmount},
}};

// PageRow has no member for the refresh, so it travels as a lambda, which holds the page by
// reference and is usable only while the page exists.
void buy(T& page, const PageRow<T>& row) {
    buyRow(page, row, [&page] { page.UpdatePriceAndStats(); });
}

}  // namespace

void TowerUpgrade::begin() {
    UpdatePriceAndStats();
}

void TowerUpgrade::UpdatePriceAndStats() {
    if (GameManager* gm = GameManager::instance.get()) {
        for (const PageRow<T>& row : kRows) row.show(*this, *gm);
    }
    // Outside the check, so the coin refresh is requested even when there is no GameManager.
    refreshMenuCoins();
}

void TowerUpgrade::BuyArcher() {
    buy(*this, kRows[0]);
}
void TowerUpgrade::BuyCrossbow() {
    buy(*this, kRows[1]);
}
void TowerUpgrade::BuyLongbow() {
    buy(*this, kRows[2]);
}
void TowerUpgrade::BuyRed() {
    buy(*this, kRows[3]);
}

}  // namespace hillhold
