/*
 * Checks the shop page that sells the four troop kinds, in the same two ways for each step of its
 * price tables. Row cases compare what the page shows for each profile level from 0 to 5, and
 * direct calls to the Buy methods check what a purchase, a refusal and the top level do to the
 * profile, the stored values and the row. The price and the next text both depend on the level
 * held before the press.
 */
#include "menu/TroopUpgrade.hpp"

#include <gtest/gtest.h>

#include <string>

#include "fixtures/shop/ShopScene.hpp"

using hillhold::GameManager;
using hillhold::TroopUpgrade;
using shoptest::RowCase;

namespace {

const std::string kLevel1 = "Menu/Troop/Level1";
const std::string kLevel2 = "Menu/Troop/Level2";
const std::string kLevel3 = "Menu/Troop/Level3";
const std::string kLevel4 = "Menu/Troop/Level4";

class TroopUpgradeTest : public shoptest::ShopScene {
  protected:
    // Valid while the shop scene is loaded, since the page is a component in that scene.
    TroopUpgrade& page() { return component<TroopUpgrade>("Menu/Troop"); }
};

// Adds the row parameter to the page's fixture, so the table tests and the purchase tests run on
// the same scene.
class TroopRowTest : public TroopUpgradeTest, public ::testing::WithParamInterface<RowCase> {};

// Runs once for each row case below, 24 in all: four troops at six levels.
TEST_P(TroopRowTest, OpensWithTheLineOfTheProfileLevel) {
    expectRow(GetParam());
}

// The level-1 row's caption is the fixture's own ("Buy"), and its top reads "Max level".
INSTANTIATE_TEST_SUITE_P(
    Level1, TroopRowTest,
    ::testing::Values(
        RowCase{kLevel1, &GameManager::Level1Troop, 0, "Buy", "500", "Level 1", true},
        RowCase{kLevel1, &GameManager::Level1Troop, 1, "Buy", "1500", "Level 2", true},
        RowCase{kLevel1, &GameManager::Level1Troop, 2, "Buy", "2500", "Level 3", true},
        RowCase{kLevel1, &GameManager::Level1Troop, 3, "Buy", "3000", "Level 4", true},
        RowCase{kLevel1, &GameManager::Level1Troop, 4, "Buy", "4000", "Level 5", true},
        RowCase{kLevel1, &GameManager::Level1Troop, 5, "Buy", "Max level", "Level 6", false}));
// Here level 0 is a troop not yet unlocked, so the text shows the profile's own level from 1 on.
// The first troop needs no unlocking and its text is one ahead: profile level 5 reads "Level 6"
// there and "Level 5" here.
INSTANTIATE_TEST_SUITE_P(
    Level2, TroopRowTest,
    ::testing::Values(
        RowCase{kLevel2, &GameManager::Level2Troop, 0, "Unlock", "500", "Ok all-round", true},
        RowCase{kLevel2, &GameManager::Level2Troop, 1, "Upgrade", "1000", "Level 1", true},
        RowCase{kLevel2, &GameManager::Level2Troop, 2, "Upgrade", "1500", "Level 2", true},
        RowCase{kLevel2, &GameManager::Level2Troop, 3, "Upgrade", "2000", "Level 3", true},
        RowCase{kLevel2, &GameManager::Level2Troop, 4, "Upgrade", "3000", "Level 4", true},
        RowCase{kLevel2, &GameManager::Level2Troop, 5, "Upgrade", "Max Level", "Level 5", false}));
INSTANTIATE_TEST_SUITE_P(
    Level3, TroopRowTest,
    ::testing::Values(
        RowCase{kLevel3, &GameManager::Level3Troop, 0, "Unlock", "750", "Strong and Heavy", true},
        RowCase{kLevel3, &GameManager::Level3Troop, 1, "Upgrade", "1000", "Level 1", true},
        RowCase{kLevel3, &GameManager::Level3Troop, 2, "Upgrade", "1500", "Level 2", true},
        RowCase{kLevel3, &GameManager::Level3Troop, 3, "Upgrade", "2500", "Level 3", true},
        RowCase{kLevel3, &GameManager::Level3Troop, 4, "Upgrade", "3500", "Level 4", true},
        RowCase{kLevel3, &GameManager::Level3Troop, 5, "Upgrade", "Max Level", "Level 5", false}));
// The one troop whose price drops after the unlock, from 2000 to 1500, before it climbs again.
INSTANTIATE_TEST_SUITE_P(
    Level4, TroopRowTest,
    ::testing::Values(
        RowCase{kLevel4, &GameManager::Level4Troop, 0, "Unlock", "2000", "The Tank", true},
        RowCase{kLevel4, &GameManager::Level4Troop, 1, "Upgrade", "1500", "Level 1", true},
        RowCase{kLevel4, &GameManager::Level4Troop, 2, "Upgrade", "2000", "Level 2", true},
        RowCase{kLevel4, &GameManager::Level4Troop, 3, "Upgrade", "3000", "Level 3", true},
        RowCase{kLevel4, &GameManager::Level4Troop, 4, "Upgrade", "4000", "Level 4", true},
        RowCase{kLevel4, &GameManager::Level4Troop, 5, "Upgrade", "Max Level", "Level 5", false}));

TEST_F(TroopUpgradeTest, UnlockingTheTankCostsMoreThanItsFirstUpgrade) {
    // Just the unlock price, so a correct charge leaves 0; charging the next level's 1500 instead
    // would leave 500.
    profile().Money = 2000;
    frames(1);
    sounds();
    page().BuyLvl4Troop();
    EXPECT_EQ(profile().Money, 0);
    EXPECT_EQ(profile().Level4Troop, 1);
    EXPECT_EQ(profile().TotalUpgrades, 1);
    EXPECT_EQ(stored("Level4Troop"), 1);
    EXPECT_EQ(stored("Money"), 0);
    EXPECT_EQ(text(kLevel4 + "/Buy/Caption"), "Upgrade");
    // The row already shows the next step's price with no frame in between, so the purchase
    // refreshes the page itself.
    EXPECT_EQ(text(kLevel4 + "/Price"), "1500");
    EXPECT_EQ(text(kLevel4 + "/Stats"), "Level 1");
    EXPECT_EQ(message().rfind("Item Purchased", 0), 0u) << message();
    EXPECT_EQ(sounds().back(), "upgrade");
}

TEST_F(TroopUpgradeTest, LackingCoinsChangeNothing) {
    // Level 4 sells its upgrade for 3000, so 2999 is one coin short. A refusal must hold for an
    // owned troop as well as for a first unlock.
    profile().Level2Troop = 4;
    profile().Money = 2999;
    frames(1);
    sounds();
    page().BuyLvl2Troop();
    EXPECT_EQ(message().rfind("Not Enough money!", 0), 0u) << message();
    EXPECT_EQ(sounds().back(), "click");
    EXPECT_EQ(profile().Level2Troop, 4);
    EXPECT_EQ(profile().Money, 2999);
    // The coins were set on the profile only, so -1, never stored, shows that the refused press
    // did not save the profile.
    EXPECT_EQ(stored("Money"), -1);
}

TEST_F(TroopUpgradeTest, TheLevel1TroopStopsAtMaxLevel) {
    profile().Level1Troop = 4;
    // The last upgrade costs 4000 and leaves 1000.
    profile().Money = 5000;
    frames(1);
    page().BuyLvl1Troop();
    EXPECT_EQ(profile().Level1Troop, 5);
    EXPECT_EQ(profile().Money, 1000);
    // This row writes "level" with a small letter, unlike the other three, and the comparison is
    // exact.
    EXPECT_EQ(text(kLevel1 + "/Price"), "Max level");
    EXPECT_EQ(text(kLevel1 + "/Stats"), "Level 6");
    EXPECT_FALSE(shown(kLevel1 + "/Buy"));
    // A press at the top level must change neither the level nor the coins, even when it does not
    // come from the button, which is hidden by now.
    page().BuyLvl1Troop();
    EXPECT_EQ(profile().Level1Troop, 5);
    EXPECT_EQ(profile().Money, 1000);
}

}  // namespace
