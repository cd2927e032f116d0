/*
 * Runs the shop's four castle rows: hit points, build points, energy storage and turret damage.
 * Each row has a price table indexed by its profile level: the Check methods write the price from
 * it, the Update methods write the level line and refresh the coins, and the Buy methods go
 * through buyStep. For health and turret the Check has to precede the Update, since the first
 * fills Health or attackStrength and the second prints it. The start and the refresh passed with
 * each purchase keep that order. Without a profile nothing can be bought.
 */
#include "menu/CastleUpgrade.hpp"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "core/GameManager.hpp"
#include "menu/ShopPurchase.hpp"
#include "menu/ShopRow.hpp"
#include "platform/reflect/Registry.hpp"

namespace hillhold {

using C = CastleUpgrade;

[[maybe_unused]] static const bool kRegistered =
    engine::define<C>("CastleUpgrade")
        .field("HealthLevel", &C::HealthLevel)
        .field("healthPriceText", &C::healthPriceText)
        .field("healthButton", &C::healthButton)
        .property<int>("healthPrice", [](const C& c) { return c.healthPrice; })
        .field("Health", &C::Health)
        .field("SpotLevel", &C::SpotLevel)
        .field("SpotPriceText", &C::SpotPriceText)
        .field("BuySpotButton", &C::BuySpotButton)
        .property<int>("SpotPrice", [](const C& c) { return c.SpotPrice; })
        .field("energyStorageAmount", &C::energyStorageAmount)
        .field("EnergyPriceText", &C::EnergyPriceText)
        .field("BuytratorageButton", &C::BuytratorageButton)
        .property<int>("EnergyUpgradePrice", [](const C& c) { return c.EnergyUpgradePrice; })
        .field("TurretLevel", &C::TurretLevel)
        .field("TurretPriceText", &C::TurretPriceText)
        .field("TurretButton", &C::TurretButton)
        .property<int>("TurretPrice", [](const C& c) { return c.TurretPrice; })
        .property<int>("attackStrength", [](const C& c) { return c.attackStrength; })
        .op("BuyHealth", &C::BuyHealth)
        .op("BuyBuildPoints", &C::BuyBuildPoints)
        .op("BuyEnergyStorage", &C::BuyEnergyStorage)
        .op("BuyTurretUpgrade", &C::BuyTurretUpgrade)
        .op("CheckCaslteHealth", &C::CheckCaslteHealth)
        .op("CheckBuildPoints", &C::CheckBuildPoints)
        .op("CheckEnergyStorageAmount", &C::CheckEnergyStorageAmount)
        .op("CheckTurretDamageAndLevel", &C::CheckTurretDamageAndLevel)
        .op("UpdateHealthText", &C::UpdateHealthText)
        .op("UpdateBuildPointText", &C::UpdateBuildPointText)
        .op("UpdateStorageAmountText", &C::UpdateStorageAmountText)
        .op("UpdateTurretLevelText", &C::UpdateTurretLevelText);

namespace {

// A castle row's line: the value it shows (hit points, arrow damage) and its price.
struct CastleRow {
    // Left at 0 in the tables whose Check method passes no target for it.
    int shown;
    // Shown as it stands and separate from the price charged, so a new price has to be entered in
    // both.
    const char* priceLabel;
    int price;  // 0 on the top line
};

// Line n is the state at CastleLevel n, and its price buys line n + 1: level 2 shows 500 and asks
// 1000, and the purchase leads to 750. The last index, 4, is also the top that BuyHealth gives to
// buyStep, so a longer table needs a higher top there.
constexpr CastleRow kHealth[] = {
    {200, "150", 150},   {300, "500", 500},      {500, "1000", 1000},
    {750, "5000", 5000}, {1000, "Max Level", 0},
};
constexpr CastleRow kBuildPoints[] = {
    {0, "100", 100}, {0, "250", 250}, {0, "500", 500}, {0, "750", 750}, {0, "Max Level", 0},
};
// By energy storage 100, 150, ... 400.
constexpr CastleRow kEnergy[] = {
    {0, "500", 500},   {0, "1500", 1500},   {0, "2500", 2500},   {0, "4000", 4000},
    {0, "6500", 6500}, {0, "10000", 10000}, {0, "Max Level", 0},
};
constexpr CastleRow kTurret[] = {
    {50, "250", 250},    {100, "1000", 1000},   {200, "2000", 2000},
    {250, "3000", 3000}, {300, "Max Level", 0},
};

// Serves both to find the line and as the purchase step, so a purchase made on a line lands on the
// next one.
constexpr int kEnergyStep = 50;

// A storage below the first row (0 right after a reset) sells and shows as the first row.
int storageOf(const GameManager& gm) {
    // Without this floor a storage of 0 would give line -2, which has no price.
    return std::max(gm.Energy, 100);
}

// The energy table's line number for a storage: -1 off the steps of 50.
int energyLine(int storage) {
    return storage % kEnergyStep == 0 ? (storage - 100) / kEnergyStep : -1;
}

// Writes a row's price label and shown value; on the top line "Max Level" and the button
// hidden. A line the table lacks changes nothing.
void check(std::span<const CastleRow> table, int line, const C::TextRef& priceText,
           const C::ObjectRef& button, int* shown) {
    const CastleRow* row = rowAt(table, line);
    if (!row) return;
    setLabel(priceText, row->priceLabel);
    if (shown) *shown = row->shown;
    if (row->price == 0) setShown(button, false);
}

// "Level N    V" + unit, N one above the profile level (wide: a broken save may hold any int).
std::string levelText(int level, int shown, const char* unit) {
    // Level 2 with 500 and "HP" reads as level 3 with 500HP. The widening comes before the
    // addition, as adding one to the largest int would overflow.
    return "Level " + std::to_string(static_cast<int64_t>(level) + 1) + "    " +
           std::to_string(shown) + unit;
}

// One purchase of a row: `field` goes from `from` to `from + step`. At or past its top the
// button goes and nothing is bought; a level the table lacks sells nothing (it has no price).
void buyStep(int& field, int from, int step, int top, std::span<const CastleRow> table, int line,
             const C::ObjectRef& button, int& price, const std::function<void()>& refresh) {
    // Tests the saved field, and with >= so that a level beyond the table is caught too. Coming
    // first, it also keeps `from + step` far from overflow.
    if (field >= top) {
        setShown(button, false);
        return;
    }
    const CastleRow* row = rowAt(table, line);
    // A negative level or a storage off the steps of 50 ends here, with the button left as it is.
    if (!row || row->price == 0) return;
    // `price` refers to the component's own field, such as healthPrice, so that field holds the
    // price of the last purchase tried, not the one on the label.
    price = row->price;
    buyUpgrade(field, from + step, price, refresh);
}

}  // namespace

void CastleUpgrade::begin() {
    CheckCaslteHealth();
    CheckBuildPoints();
    CheckEnergyStorageAmount();
    CheckTurretDamageAndLevel();
    UpdateHealthText();
    UpdateBuildPointText();
    UpdateStorageAmountText();
    UpdateTurretLevelText();
}

void CastleUpgrade::BuyHealth() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    // At CastleLevel 3 this asks 5000 and aims for level 4; at 4 it only hides the button.
    buyStep(gm->CastleLevel, gm->CastleLevel, 1, 4, kHealth, gm->CastleLevel, healthButton,
            healthPrice, [this] {
                CheckCaslteHealth();
                UpdateHealthText();
            });
}

void CastleUpgrade::BuyBuildPoints() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    buyStep(gm->CastleBuildPoints, gm->CastleBuildPoints, 1, 4, kBuildPoints, gm->CastleBuildPoints,
            BuySpotButton, SpotPrice, [this] {
                CheckBuildPoints();
                UpdateBuildPointText();
            });
}

void CastleUpgrade::BuyEnergyStorage() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    const int storage = storageOf(*gm);
    // Starts from the floored storage, not from gm->Energy: with Energy 0 the first purchase asks
    // 500 and aims for 150, where 0 + 50 would fall below the first line.
    buyStep(gm->Energy, storage, kEnergyStep, 400, kEnergy, energyLine(storage), BuytratorageButton,
            EnergyUpgradePrice, [this] {
                CheckEnergyStorageAmount();
                UpdateStorageAmountText();
            });
}

void CastleUpgrade::BuyTurretUpgrade() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    buyStep(gm->PlayerArrow, gm->PlayerArrow, 1, 4, kTurret, gm->PlayerArrow, TurretButton,
            TurretPrice, [this] {
                CheckTurretDamageAndLevel();
                UpdateTurretLevelText();
            });
}

void CastleUpgrade::CheckCaslteHealth() {
    if (GameManager* gm = GameManager::instance.get())
        check(kHealth, gm->CastleLevel, healthPriceText, healthButton, &Health);
}

void CastleUpgrade::CheckBuildPoints() {
    if (GameManager* gm = GameManager::instance.get())
        check(kBuildPoints, gm->CastleBuildPoints, SpotPriceText, BuySpotButton, nullptr);
}

// Uses the floored storage just as the purchase does, so the price on the label is the one asked.
void CastleUpgrade::CheckEnergyStorageAmount() {
    if (GameManager* gm = GameManager::instance.get())
        check(kEnergy, energyLine(storageOf(*gm)), EnergyPriceText, BuytratorageButton, nullptr);
}

void CastleUpgrade::CheckTurretDamageAndLevel() {
    if (GameManager* gm = GameManager::instance.get())
        check(kTurret, gm->PlayerArrow, TurretPriceText, TurretButton, &attackStrength);
}

void CastleUpgrade::UpdateHealthText() {
    if (GameManager* gm = GameManager::instance.get())
        setLabel(HealthLevel, levelText(gm->CastleLevel, Health, "HP"));
    refreshMenuCoins();
}

// Counts from one: CastleBuildPoints 0 reads 1/5, and 4, the top, reads 5/5.
void CastleUpgrade::UpdateBuildPointText() {
    if (GameManager* gm = GameManager::instance.get())
        setLabel(SpotLevel, "Archer Nests : " +
                                std::to_string(static_cast<int64_t>(gm->CastleBuildPoints) + 1) +
                                "/5");
    refreshMenuCoins();
}

void CastleUpgrade::UpdateStorageAmountText() {
    if (GameManager* gm = GameManager::instance.get())
        setLabel(energyStorageAmount, "Storage Size : " + std::to_string(storageOf(*gm)));
    refreshMenuCoins();
}

// For a level the table lacks, attackStrength still holds its earlier value, and that is what gets
// printed.
void CastleUpgrade::UpdateTurretLevelText() {
    if (GameManager* gm = GameManager::instance.get())
        setLabel(TurretLevel, levelText(gm->PlayerArrow, attackStrength, " DP"));
    refreshMenuCoins();
}

}  // namespace hillhold
