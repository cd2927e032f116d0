/*
 * Opens the magic page of the shop scene and checks its five spell rows and the two slots that
 * carry spells into battle. Buying raises a spell's level in the profile, from unlocking at 0 up
 * to that spell's own top, and equipping writes the spell's number into Slot1 or Slot2, where 0
 * means empty. Both are saved and followed by a refresh that sets captions, prices, slot markers
 * and select buttons from the profile. The two actions are separate: unlocking equips nothing, but
 * it is what makes a spell selectable.
 */
#include "menu/MagicUpgrade.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "fixtures/shop/ShopScene.hpp"

using hillhold::GameManager;
using hillhold::MagicUpgrade;
using shoptest::RowCase;

namespace {

using Sounds = std::vector<std::string>;

// The rows in spell-number order (1 fire wall ... 5 energy replenish).
const std::array<std::string, 5> kRows = {"Menu/Magic/FireWall", "Menu/Magic/Time",
                                          "Menu/Magic/TroopBoost", "Menu/Magic/RockFall",
                                          "Menu/Magic/EnergyReplen"};
// Spell numbers start at 1 and the array at 0, so spell 2 is kRows[1]. The number must be 1 to 5,
// as the index is not checked.
const std::string& row(int spell) {
    return kRows[static_cast<size_t>(spell - 1)];
}

class MagicUpgradeTest : public shoptest::ShopScene {
  protected:
    MagicUpgrade& page() { return component<MagicUpgrade>("Menu/Magic"); }
    bool selectable(int spell) { return shown(row(spell) + "/Select"); }
    bool inSlot1(int spell) { return shown(row(spell) + "/InSlot1"); }
    bool inSlot2(int spell) { return shown(row(spell) + "/InSlot2"); }
    // The spells whose select button ("/Select") or slot marker ("/InSlot1", "/InSlot2")
    // is shown.
    std::vector<int> spells(const std::string& part) {
        // Collected in rising order, so tests can compare with a plain list such as {1, 2}.
        std::vector<int> out;
        for (int n = 1; n <= 5; ++n)
            if (shown(row(n) + part)) out.push_back(n);
        return out;
    }
};

class MagicRowTest : public MagicUpgradeTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(MagicRowTest, OpensWithTheLineOfTheProfileLevel) {
    expectRow(GetParam());
}

// The fire wall's level 0 cannot open the page: the profile's start-up makes it 1 (tested below).
INSTANTIATE_TEST_SUITE_P(
    FireWall, MagicRowTest,
    ::testing::Values(
        RowCase{kRows[0], &GameManager::FireSpell, 1, "Upgrade", "750", "Level 1", true},
        RowCase{kRows[0], &GameManager::FireSpell, 2, "Upgrade", "2000", "Level 2", true},
        RowCase{kRows[0], &GameManager::FireSpell, 3, "Upgrade", "3000", "Level 3", true},
        RowCase{kRows[0], &GameManager::FireSpell, 4, "Upgrade", "Max Level", "Level 4", false}));
// At level 0 the row offers to unlock and describes the spell; from level 1 on it offers an
// upgrade and shows the level. This spell ends at level 4.
INSTANTIATE_TEST_SUITE_P(
    Time, MagicRowTest,
    ::testing::Values(
        RowCase{kRows[1], &GameManager::TimeSpell, 0, "Unlock", "250", "Slows Down Enemies", true},
        RowCase{kRows[1], &GameManager::TimeSpell, 1, "Upgrade", "500", "Level 1", true},
        RowCase{kRows[1], &GameManager::TimeSpell, 2, "Upgrade", "1500", "Level 2", true},
        RowCase{kRows[1], &GameManager::TimeSpell, 3, "Upgrade", "2500", "Level 3", true},
        RowCase{kRows[1], &GameManager::TimeSpell, 4, "Upgrade", "Max Level", "Level 4", false}));
// Here level 4 still has a price, 3000, and the top is level 5.
INSTANTIATE_TEST_SUITE_P(
    TroopBoost, MagicRowTest,
    ::testing::Values(
        RowCase{kRows[2], &GameManager::TroopBuffSpell, 0, "Unlock", "500",
                "Temporary Boosts Troops", true},
        RowCase{kRows[2], &GameManager::TroopBuffSpell, 1, "Upgrade", "750", "Level 1", true},
        RowCase{kRows[2], &GameManager::TroopBuffSpell, 2, "Upgrade", "1500", "Level 2", true},
        RowCase{kRows[2], &GameManager::TroopBuffSpell, 3, "Upgrade", "2500", "Level 3", true},
        RowCase{kRows[2], &GameManager::TroopBuffSpell, 4, "Upgrade", "3000", "Level 4", true},
        RowCase{kRows[2], &GameManager::TroopBuffSpell, 5, "Upgrade", "Max Level", "Level 5",
                false}));
INSTANTIATE_TEST_SUITE_P(
    RockFall, MagicRowTest,
    ::testing::Values(
        RowCase{kRows[3], &GameManager::StoneFall, 0, "Unlock", "750", "Drops Deadly Stones", true},
        RowCase{kRows[3], &GameManager::StoneFall, 1, "Upgrade", "1000", "Level 1", true},
        RowCase{kRows[3], &GameManager::StoneFall, 2, "Upgrade", "1500", "Level 2", true},
        RowCase{kRows[3], &GameManager::StoneFall, 3, "Upgrade", "3000", "Level 3", true},
        RowCase{kRows[3], &GameManager::StoneFall, 4, "Upgrade", "4500", "Level 4", true},
        RowCase{kRows[3], &GameManager::StoneFall, 5, "Upgrade", "Max Level", "Level 5", false}));
INSTANTIATE_TEST_SUITE_P(
    EnergyReplen, MagicRowTest,
    ::testing::Values(
        RowCase{kRows[4], &GameManager::EnergyReplen, 0, "Unlock", "1000", "Replenishes Energy",
                true},
        RowCase{kRows[4], &GameManager::EnergyReplen, 1, "Upgrade", "1250", "Level 1", true},
        RowCase{kRows[4], &GameManager::EnergyReplen, 2, "Upgrade", "2000", "Level 2", true},
        RowCase{kRows[4], &GameManager::EnergyReplen, 3, "Upgrade", "3000", "Level 3", true},
        RowCase{kRows[4], &GameManager::EnergyReplen, 4, "Upgrade", "4000", "Level 4", true},
        RowCase{kRows[4], &GameManager::EnergyReplen, 5, "Upgrade", "Max Level", "Level 5",
                false}));

TEST_F(MagicUpgradeTest, ANewPlayerHasTheFireWallInSlot1AndEverythingElseLocked) {
    frames(1);
    EXPECT_EQ(text(row(1) + "/Buy/Caption"), "Upgrade");
    EXPECT_EQ(text(row(1) + "/Price"), "750");
    EXPECT_EQ(text(row(1) + "/Stats"), "Level 1");
    // The fire wall is left out because it starts at level 1 and so already offers an upgrade.
    for (int n = 2; n <= 5; ++n) EXPECT_EQ(text(row(n) + "/Buy/Caption"), "Unlock") << n;
    EXPECT_EQ(spells("/InSlot1"), std::vector<int>{1});
    EXPECT_TRUE(spells("/InSlot2").empty());
    // The only unlocked spell already stands in a slot, which leaves nothing to select.
    EXPECT_TRUE(spells("/Select").empty());
}

// After a reset the fire wall is at 0 until the next start.
TEST_F(MagicUpgradeTest, ALockedFireWallShowsItsUnlockLineAndCannotBeSelected) {
    frames(1);
    // Set after the page has opened, because start-up would raise the 0 to 1 again. The page does
    // not notice such a change by itself, so the refresh is called directly.
    profile().FireSpell = 0;
    profile().Slot1 = 0;
    page().CheckLevelAndStatsAndEquiptedSpells();
    EXPECT_EQ(text(row(1) + "/Buy/Caption"), "Unlock");
    EXPECT_EQ(text(row(1) + "/Price"), "100");
    EXPECT_EQ(text(row(1) + "/Stats"), "Ignites a flaming wall");
    EXPECT_FALSE(selectable(1));
    EXPECT_TRUE(spells("/InSlot1").empty());
}

TEST_F(MagicUpgradeTest, UnlockingASpellMakesItSelectableButEquipsNothing) {
    // Exactly the unlock price, so the purchase leaves 0.
    profile().Money = 250;
    frames(1);
    sounds();
    page().BuyTime();
    EXPECT_EQ(profile().TimeSpell, 1);
    EXPECT_EQ(profile().Money, 0);
    EXPECT_EQ(profile().TotalUpgrades, 1);
    EXPECT_EQ(stored("TimeSpell"), 1);
    EXPECT_EQ(stored("Money"), 0);
    EXPECT_EQ(text(row(2) + "/Buy/Caption"), "Upgrade");
    EXPECT_EQ(text(row(2) + "/Price"), "500");
    EXPECT_EQ(spells("/Select"), std::vector<int>{2});
    // The slots stay as they were, the fire wall in the first and nothing in the second, even
    // though the second had room.
    EXPECT_EQ(profile().Slot1, 1);
    EXPECT_EQ(profile().Slot2, 0);
    EXPECT_EQ(message().rfind("Item Purchased", 0), 0u) << message();
    EXPECT_EQ(sounds().back(), "upgrade");
}

TEST_F(MagicUpgradeTest, LackingCoinsChangeNothing) {
    // One coin short of the 750 that unlocks the rock fall.
    profile().Money = 749;
    frames(1);
    sounds();
    page().BuyRockFall();
    EXPECT_EQ(message().rfind("Not Enough money!", 0), 0u) << message();
    EXPECT_EQ(sounds().back(), "click");
    EXPECT_EQ(profile().StoneFall, 0);
    EXPECT_EQ(profile().Money, 749);
    EXPECT_EQ(stored("Money"), -1);
}

TEST_F(MagicUpgradeTest, SelectButtonsEquipAndEmptyTheSlotsAndSave) {
    profile().TimeSpell = 1;
    frames(1);
    sounds();
    // Goes through the scene's button instead of calling the method, so its binding and the spell
    // number it passes are tested too.
    press(row(2) + "/Select/Slot2");
    EXPECT_EQ(profile().Slot2, 2);
    EXPECT_EQ(stored("Slot2"), 2);
    EXPECT_EQ(spells("/InSlot2"), std::vector<int>{2});
    EXPECT_FALSE(selectable(2));
    // Equipping plays a single click, and reading it here clears the list for the next press.
    EXPECT_EQ(sounds(), Sounds{"click"});

    press("Menu/Magic/EmptySlot1");
    EXPECT_EQ(profile().Slot1, 0);
    EXPECT_EQ(stored("Slot1"), 0);
    EXPECT_TRUE(spells("/InSlot1").empty());
    // The fire wall is unlocked and now in neither slot, so it can be selected again; spell 2
    // still stands in slot 2 and cannot.
    EXPECT_EQ(spells("/Select"), std::vector<int>{1});
    EXPECT_EQ(sounds(), Sounds{"click"});
}

// Neither slot checks the other: one spell may stand in both.
TEST_F(MagicUpgradeTest, OneSpellMayStandInBothSlots) {
    frames(1);
    // Called directly because the fire wall, already in slot 1, shows no select button to press.
    page().EquiptSlot2(1);
    EXPECT_EQ(profile().Slot1, 1);
    EXPECT_EQ(profile().Slot2, 1);
    EXPECT_TRUE(inSlot1(1));
    EXPECT_TRUE(inSlot2(1));
    EXPECT_FALSE(selectable(1));
}

// A binding that passes no spell number must not leave the battle a slot it cannot show.
TEST_F(MagicUpgradeTest, ANumberThatIsNoSpellIsRefusedUnsaved) {
    frames(1);
    sounds();
    // 6 is just past the last spell and -1 just below the 0 of an empty slot. Both slots keep
    // their values and no click is heard.
    page().EquiptSlot1(6);
    page().EquiptSlot2(-1);
    EXPECT_EQ(profile().Slot1, 1);
    EXPECT_EQ(profile().Slot2, 0);
    EXPECT_EQ(stored("Slot1"), -1);
    EXPECT_TRUE(sounds().empty());
}

TEST_F(MagicUpgradeTest, EachSpellStopsAtItsOwnTop) {
    // All three start at level 3 and gain one level, which is the top for the first two but not
    // for the troop boost.
    profile().FireSpell = 3;
    profile().TimeSpell = 3;
    profile().TroopBuffSpell = 3;
    profile().Money = 100000;
    frames(1);
    page().BuyFireWall();
    page().BuyTime();
    page().BuyTroopBoost();
    EXPECT_EQ(profile().FireSpell, 4);
    EXPECT_EQ(profile().TimeSpell, 4);
    EXPECT_EQ(profile().TroopBuffSpell, 4);
    EXPECT_EQ(text(row(1) + "/Price"), "Max Level");
    EXPECT_FALSE(shown(row(1) + "/Buy"));
    EXPECT_FALSE(shown(row(2) + "/Buy"));
    EXPECT_TRUE(shown(row(3) + "/Buy"));
    // These presses come at the top, so they must change neither level nor coins.
    page().BuyFireWall();
    page().BuyTime();
    EXPECT_EQ(profile().FireSpell, 4);
    EXPECT_EQ(profile().TimeSpell, 4);
    // One purchase each: 8000 coins spent, 92000 left.
    EXPECT_EQ(profile().Money, 100000 - 3000 - 2500 - 2500);
}

// After every refresh exactly the unlocked spells in neither slot can be selected.
TEST_F(MagicUpgradeTest, OnlyUnlockedSpellsInNeitherSlotAreSelectable) {
    // Covers each reason for a missing select button: spell 3 is still locked, 4 and 5 stand in
    // the slots, and only 1 and 2 remain.
    profile().FireSpell = 2;
    profile().TimeSpell = 2;
    profile().StoneFall = 1;
    profile().EnergyReplen = 5;
    profile().Slot1 = 4;
    profile().Slot2 = 5;
    frames(1);
    EXPECT_EQ(spells("/Select"), (std::vector<int>{1, 2}));
    EXPECT_EQ(spells("/InSlot1"), std::vector<int>{4});
    EXPECT_EQ(spells("/InSlot2"), std::vector<int>{5});
}

}  // namespace
