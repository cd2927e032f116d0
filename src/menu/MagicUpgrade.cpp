/*
 * Runs the spell page of the shop, where five spells are unlocked, upgraded and put into two
 * slots. One table, kSpells, ties each spell to its level in the profile, its price rows and its
 * widgets, and the buy, equip and redraw code all work from it. Buying and equipping change the
 * profile, and the page is then redrawn from the profile as a whole. A spell is known by its
 * number, 1 to 5, which is its place in the table plus one; 0 stands for an empty slot.
 */
#include "menu/MagicUpgrade.hpp"

#include <array>

#include "core/GameManager.hpp"
#include "menu/ShopPurchase.hpp"
#include "menu/ShopRow.hpp"
#include "platform/reflect/Registry.hpp"

namespace hillhold {

using M = MagicUpgrade;

[[maybe_unused]] static const bool kRegistered =
    engine::define<M>("MagicUpgrade")
        .field("FireWallUpgradeButton", &M::FireWallUpgradeButton)
        .field("TimeUpgradeButton", &M::TimeUpgradeButton)
        .field("TroopBoostUpgradeButton", &M::TroopBoostUpgradeButton)
        .field("RockFallUpgradeButton", &M::RockFallUpgradeButton)
        .field("EnergyReplenUpgradeButton", &M::EnergyReplenUpgradeButton)
        .field("FireWallSelectButton", &M::FireWallSelectButton)
        .field("TimeSelectButton", &M::TimeSelectButton)
        .field("TroopBoostSelectButton", &M::TroopBoostSelectButton)
        .field("RockFallSelectButton", &M::RockFallSelectButton)
        .field("EnergyReplenSelectButton", &M::EnergyReplenSelectButton)
        .field("FireWallSelectImg", &M::FireWallSelectImg)
        .field("TimeSelectImg", &M::TimeSelectImg)
        .field("TroopBoostSelectImg", &M::TroopBoostSelectImg)
        .field("RockFallSelectImg", &M::RockFallSelectImg)
        .field("EnergyReplenSelectImg", &M::EnergyReplenSelectImg)
        .field("S2FireWallSelectImg", &M::S2FireWallSelectImg)
        .field("S2TimeSelectImg", &M::S2TimeSelectImg)
        .field("S2TroopBoostSelectImg", &M::S2TroopBoostSelectImg)
        .field("S2RockFallSelectImg", &M::S2RockFallSelectImg)
        .field("S2EnergyReplenSelectImg", &M::S2EnergyReplenSelectImg)
        .field("FireWallPrice", &M::FireWallPrice)
        .field("FirewallStats", &M::FirewallStats)
        .field("FireWallButtonText", &M::FireWallButtonText)
        .field("TimePrice", &M::TimePrice)
        .field("TimeStats", &M::TimeStats)
        .field("TimeButtonText", &M::TimeButtonText)
        .field("TroopBoostPrice", &M::TroopBoostPrice)
        .field("TroopBoostStats", &M::TroopBoostStats)
        .field("TroopBoostButtonText", &M::TroopBoostButtonText)
        .field("RockFallPrice", &M::RockFallPrice)
        .field("RockFallStats", &M::RockFallStats)
        .field("RockFallButtonText", &M::RockFallButtonText)
        .field("EnergyPrice", &M::EnergyPrice)
        .field("EnergyStats", &M::EnergyStats)
        .field("EnergyButtonText", &M::EnergyButtonText)
        .property<int>("FireWallAmount", [](const M& m) { return m.FireWallAmount; })
        .property<int>("TimeAmount", [](const M& m) { return m.TimeAmount; })
        .property<int>("TroopBoostAmount", [](const M& m) { return m.TroopBoostAmount; })
        .property<int>("RockFallAmount", [](const M& m) { return m.RockFallAmount; })
        .property<int>("EnergyAmount", [](const M& m) { return m.EnergyAmount; })
        .op("CheckLevelAndStatsAndEquiptedSpells", &M::CheckLevelAndStatsAndEquiptedSpells)
        .op("BuyFireWall", &M::BuyFireWall)
        .op("BuyTime", &M::BuyTime)
        .op("BuyTroopBoost", &M::BuyTroopBoost)
        .op("BuyRockFall", &M::BuyRockFall)
        .op("BuyEnergyReplen", &M::BuyEnergyReplen)
        .op("EquiptSlot1", &M::EquiptSlot1)
        .op("EquiptSlot2", &M::EquiptSlot2);

namespace {

// The fire wall and slow time stop at level 4, the other three at 5. Level 0 is locked.
constexpr ShopRow kFireWall[] = {
    {"Unlock", "100", 100, "Ignites a flaming wall"},
    {"Upgrade", "750", 750, "Level 1"},
    {"Upgrade", "2000", 2000, "Level 2"},
    {"Upgrade", "3000", 3000, "Level 3"},
    {"Upgrade", "Max Level", 0, "Level 4"},
};
// A row's index is the spell's current level, and its price is for the step to the next one: at
// level 2 the slow time spell asks 1500 to reach level 3. The price is written twice, as label and
// as number, so a change must be made to both.
constexpr ShopRow kTime[] = {
    {"Unlock", "250", 250, "Slows Down Enemies"}, {"Upgrade", "500", 500, "Level 1"},
    {"Upgrade", "1500", 1500, "Level 2"},         {"Upgrade", "2500", 2500, "Level 3"},
    {"Upgrade", "Max Level", 0, "Level 4"},
};
// Six rows for levels 0 to 5. The last has no further step, so its label replaces the price and
// its number is 0.
constexpr ShopRow kTroopBoost[] = {
    {"Unlock", "500", 500, "Temporary Boosts Troops"},
    {"Upgrade", "750", 750, "Level 1"},
    {"Upgrade", "1500", 1500, "Level 2"},
    {"Upgrade", "2500", 2500, "Level 3"},
    {"Upgrade", "3000", 3000, "Level 4"},
    {"Upgrade", "Max Level", 0, "Level 5"},
};
constexpr ShopRow kRockFall[] = {
    {"Unlock", "750", 750, "Drops Deadly Stones"}, {"Upgrade", "1000", 1000, "Level 1"},
    {"Upgrade", "1500", 1500, "Level 2"},          {"Upgrade", "3000", 3000, "Level 3"},
    {"Upgrade", "4500", 4500, "Level 4"},          {"Upgrade", "Max Level", 0, "Level 5"},
};
constexpr ShopRow kEnergyReplen[] = {
    {"Unlock", "1000", 1000, "Replenishes Energy"}, {"Upgrade", "1250", 1250, "Level 1"},
    {"Upgrade", "2000", 2000, "Level 2"},           {"Upgrade", "3000", 3000, "Level 3"},
    {"Upgrade", "4000", 4000, "Level 4"},           {"Upgrade", "Max Level", 0, "Level 5"},
};

// A spell's row, its select button and its markers in the two slots; in spell-number order.
struct Spell {
    // The members are pointers to members, not widgets, so the table can be constant and is
    // applied to whichever page is passed in.
    PageRow<M> row;
    M::ObjectRef M::*select;
    M::ObjectRef M::*slot1;
    M::ObjectRef M::*slot2;
};
// The order is fixed by the profile: Slot1 and Slot2 store spell numbers, so moving an entry would
// make a saved slot mean another spell. The Buy methods also pick their entries by index.
constexpr std::array<Spell, 5> kSpells = {{
    {{&GameManager::FireSpell, kFireWall, &M::FireWallUpgradeButton, &M::FireWallPrice,
      &M::FirewallStats, &M::FireWallButtonText, &M::FireWallAmount},
     &M::FireWallSelectButton,
     &M::FireWallSelectImg,
     &M::S2FireWallSelectImg},
    {{&GameManager::TimeSpell, kTime, &M::TimeUpgradeButton, &M::TimePrice, &M::TimeStats,
      &M::TimeButtonText, &M::TimeAmount},
     &M::TimeSelectButton,
     &M::TimeSelectImg,
     &M::S2TimeSelectImg},
    {{&GameManager::TroopBuffSpell, kTroopBoost, &M::TroopBoostUpgradeButton, &M::TroopBoostPrice,
      &M::TroopBoostStats, &M::TroopBoostButtonText, &M::TroopBoostAmount},
     &M::TroopBoostSelectButton,
     &M::TroopBoostSelectImg,
     &M::S2TroopBoostSelectImg},
    {{&GameManager::StoneFall, kRockFall, &M::RockFallUpgradeButton, &M::RockFallPrice,
      &M::RockFallStats, &M::RockFallButtonText, &M::RockFallAmount},
     &M::RockFallSelectButton,
     &M::RockFallSelectImg,
     &M::S2RockFallSelectImg},
    {{&GameManager::EnergyReplen, kEnergyReplen, &M::EnergyReplenUpgradeButton, &M::EnergyPrice,
      &M::EnergyStats, &M::EnergyButtonText, &M::EnergyAmount},
     &M::EnergyReplenSelectButton,
     &M::EnergyReplenSelectImg,
     &M::S2EnergyReplenSelectImg},
}};

constexpr int kSpellCount = static_cast<int>(kSpells.size());

// A slot's markers: the one of the spell in it shown, the others hidden, and that spell's
// select button hidden. A value that is no spell number changes nothing.
void showSlot(M& page, int spell, M::ObjectRef M::*Spell::*marker) {
    // 0 passes this test and matches no entry below, so an empty slot hides all five of its
    // markers.
    if (spell < 0 || spell > kSpellCount) return;
    for (int n = 1; n <= kSpellCount; ++n) {
        const Spell& s = kSpells[static_cast<size_t>(n - 1)];
        // Resolved in two steps: s.*marker picks the slot's column in the table, and page.* then
        // finds that widget on the page. For spell 3 the troop boost marker is shown and the other
        // four are hidden.
        setShown(page.*(s.*marker), n == spell);
        if (n == spell) setShown(page.*s.select, false);
    }
}

void buy(M& page, const Spell& spell) {
    // The redraw covers the whole page, not just the bought row, because a purchase can change
    // more than that: unlocking a spell also brings back its select button.
    buyRow(page, spell.row, [&page] { page.CheckLevelAndStatsAndEquiptedSpells(); });
}

// Puts a spell into a slot and saves; a number that is no spell (nor 0) is refused unsaved.
void equip(M& page, int GameManager::*slot, int spell) {
    GameManager* gm = GameManager::instance.get();
    if (!gm || spell < 0 || spell > kSpellCount) return;
    // The slot is set before the redraw, which reads it from the profile to place the markers.
    // Passing 0 empties the slot.
    gm->*slot = spell;
    gm->SaveGameData();
    page.CheckLevelAndStatsAndEquiptedSpells();
    playClick();
}

}  // namespace

void MagicUpgrade::begin() {
    CheckLevelAndStatsAndEquiptedSpells();
}

void MagicUpgrade::CheckLevelAndStatsAndEquiptedSpells() {
    if (GameManager* gm = GameManager::instance.get()) {
        // The order matters. All select buttons are shown first, and the later steps only hide
        // them: showSlot for an equipped spell, the loop below for a locked one. Resetting them
        // later would bring those buttons back. With spell 1 in the first slot, the second empty,
        // and only spells 1 and 2 unlocked, just the button of spell 2 remains.
        for (const Spell& s : kSpells) setShown(this->*s.select, true);
        showSlot(*this, gm->Slot1, &Spell::slot1);
        showSlot(*this, gm->Slot2, &Spell::slot2);
        for (const Spell& s : kSpells) {
            const ShopRow* line = s.row.show(*this, *gm);
            // Level 0 is a spell not yet unlocked, which can be bought here but not selected.
            if (line && gm->*s.row.level == 0) setShown(this->*s.select, false);
        }
    }
    // Stands outside the profile test, so it runs even when there is no profile and the rows were
    // left as they were.
    refreshMenuCoins();
}

void MagicUpgrade::BuyFireWall() {
    buy(*this, kSpells[0]);
}
void MagicUpgrade::BuyTime() {
    buy(*this, kSpells[1]);
}
void MagicUpgrade::BuyTroopBoost() {
    buy(*this, kSpells[2]);
}
void MagicUpgrade::BuyRockFall() {
    buy(*this, kSpells[3]);
}
void MagicUpgrade::BuyEnergyReplen() {
    buy(*this, kSpells[4]);
}

// The argument is a spell number, not a table index: 3 equips kSpells[2], the troop boost.
void MagicUpgrade::EquiptSlot1(int Spell) {
    equip(*this, &GameManager::Slot1, Spell);
}
void MagicUpgrade::EquiptSlot2(int Spell) {
    equip(*this, &GameManager::Slot2, Spell);
}

}  // namespace hillhold
