/*
 * Checks the shop page that sells the four tower weapons. The table tests set a profile level,
 * open the page and compare the row's caption, price, stats and button. The others call the page's
 * Buy methods directly and follow one purchase through the profile, the stored settings, the row's
 * texts, the message and the sound. Levels run from 0 to 5, and each level has its own line of
 * price and stats.
 */
#include "menu/TowerUpgrade.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/shop/ShopScene.hpp"

using hillhold::GameManager;
using hillhold::TowerUpgrade;
using shoptest::RowCase;

namespace {

const std::string kArcher = "Menu/Tower/Archer";
const std::string kCrossbow = "Menu/Tower/Crossbow";
const std::string kLongbow = "Menu/Tower/Longbow";
const std::string kRed = "Menu/Tower/Red";

class TowerUpgradeTest : public shoptest::ShopScene {
  protected:
    // Looks the component up on each call, so a test holds no reference to it between steps.
    TowerUpgrade& page() { return component<TowerUpgrade>("Menu/Tower"); }
};

// Takes the parameter through WithParamInterface because the shop fixture is already a gtest
// fixture; TestWithParam would bring in a second Test base.
class TowerRowTest : public TowerUpgradeTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(TowerRowTest, OpensWithTheLineOfTheProfileLevel) {
    // A row case names the row's path, the profile field, the level to put in it, then the
    // expected caption, price and stats, and whether the Buy button shows.
    expectRow(GetParam());
}

// The archer row's caption is the fixture's own ("Buy"): the page has no caption for it.
INSTANTIATE_TEST_SUITE_P(
    Archer, TowerRowTest,
    ::testing::Values(
        RowCase{kArcher, &GameManager::Archer, 0, "Buy", "300", "Level 1      5 DP", true},
        RowCase{kArcher, &GameManager::Archer, 1, "Buy", "750", "Level 2      10 DP", true},
        RowCase{kArcher, &GameManager::Archer, 2, "Buy", "1500", "Level 3      15 DP", true},
        RowCase{kArcher, &GameManager::Archer, 3, "Buy", "2000", "Level 4      20 DP", true},
        RowCase{kArcher, &GameManager::Archer, 4, "Buy", "3000", "Level 5      50 DP", true},
        RowCase{kArcher, &GameManager::Archer, 5, "Buy", "Max Level", "Level 6      150 DP",
                false}));
// Level 0 means not owned: the caption is "Unlock" and a short description stands in for the
// stats. From 1 on, the level in the text equals the profile's. The archer is owned from the
// start, so its text runs one ahead, profile level 0 reading "Level 1".
INSTANTIATE_TEST_SUITE_P(Crossbow, TowerRowTest,
                         ::testing::Values(RowCase{kCrossbow, &GameManager::Crossbow, 0, "Unlock",
                                                   "250", "High Damage", true},
                                           RowCase{kCrossbow, &GameManager::Crossbow, 1, "Upgrade",
                                                   "750", "Level 1      50 DP", true},
                                           RowCase{kCrossbow, &GameManager::Crossbow, 2, "Upgrade",
                                                   "1500", "Level 2      100 DP", true},
                                           RowCase{kCrossbow, &GameManager::Crossbow, 3, "Upgrade",
                                                   "2000", "Level 3      225 DP", true},
                                           RowCase{kCrossbow, &GameManager::Crossbow, 4, "Upgrade",
                                                   "4000", "Level 4      350 DP", true},
                                           RowCase{kCrossbow, &GameManager::Crossbow, 5, "Upgrade",
                                                   "Max Level", "Level 5      600 DP", false}));
// Unlocking costs 1000 but the first upgrade only 500, so prices do not simply rise with the
// level.
INSTANTIATE_TEST_SUITE_P(
    Longbow, TowerRowTest,
    ::testing::Values(
        RowCase{kLongbow, &GameManager::Longbow, 0, "Unlock", "1000", "Massive Range", true},
        RowCase{kLongbow, &GameManager::Longbow, 1, "Upgrade", "500", "Level 1      50 DP", true},
        RowCase{kLongbow, &GameManager::Longbow, 2, "Upgrade", "1000", "Level 2      100 DP", true},
        RowCase{kLongbow, &GameManager::Longbow, 3, "Upgrade", "2500", "Level 3      200 DP", true},
        RowCase{kLongbow, &GameManager::Longbow, 4, "Upgrade", "4000", "Level 4      300 DP", true},
        RowCase{kLongbow, &GameManager::Longbow, 5, "Upgrade", "Max Level", "Level 5      400 DP",
                false}));
INSTANTIATE_TEST_SUITE_P(
    Red, TowerRowTest,
    ::testing::Values(
        RowCase{kRed, &GameManager::Red, 0, "Unlock", "2000", "Super Fast Fire Rate", true},
        RowCase{kRed, &GameManager::Red, 1, "Upgrade", "1500", "Level 1      5 DP", true},
        RowCase{kRed, &GameManager::Red, 2, "Upgrade", "2500", "Level 2      8 DP", true},
        RowCase{kRed, &GameManager::Red, 3, "Upgrade", "3000", "Level 3      10 DP", true},
        RowCase{kRed, &GameManager::Red, 4, "Upgrade", "5000", "Level 4      15 DP", true},
        RowCase{kRed, &GameManager::Red, 5, "Upgrade", "Max Level", "Level 5      20 DP", false}));

TEST_F(TowerUpgradeTest, UnlockingWithExactCoinsTurnsTheRowIntoAnUpgrade) {
    // Exactly the unlock price: having just enough must be accepted and leave 0.
    profile().Money = 1000;
    frames(1);
    sounds();
    page().BuyLongbow();
    EXPECT_EQ(profile().Money, 0);
    EXPECT_EQ(profile().Longbow, 1);
    EXPECT_EQ(profile().TotalUpgrades, 1);
    // Read with no frame after the press, so the purchase itself has to store the level, the coins
    // and the count.
    EXPECT_EQ(stored("Longbow"), 1);
    EXPECT_EQ(stored("Money"), 0);
    EXPECT_EQ(stored("TotalUpgrades"), 1);
    EXPECT_EQ(text(kLongbow + "/Buy/Caption"), "Upgrade");
    EXPECT_EQ(text(kLongbow + "/Price"), "500");
    EXPECT_EQ(text(kLongbow + "/Stats"), "Level 1      50 DP");
    EXPECT_EQ(page().LongbowAmount, 500);
    // The line is picked at random, so only the shared beginning is checked; rfind from position 0
    // returns 0 just when the text starts with it.
    EXPECT_EQ(message().rfind("Item Purchased", 0), 0u) << message();
    EXPECT_EQ(sounds().back(), "upgrade");
}

TEST_F(TowerUpgradeTest, LackingCoinsChangeNothing) {
    // One coin short of the 2000 the unlock costs.
    profile().Money = 1999;
    frames(1);
    sounds();
    page().BuyRed();
    EXPECT_EQ(message().rfind("Not Enough money!", 0), 0u) << message();
    EXPECT_EQ(sounds().back(), "click");
    EXPECT_EQ(profile().Red, 0);
    EXPECT_EQ(profile().Money, 1999);
    EXPECT_EQ(profile().TotalUpgrades, 0);
    // -1 is the answer for a key never stored, which tells a refusal that writes nothing from one
    // that writes the old 0 back.
    EXPECT_EQ(stored("Red"), -1);
    EXPECT_EQ(text(kRed + "/Buy/Caption"), "Unlock");
}

TEST_F(TowerUpgradeTest, TheLastUpgradeHidesTheButtonAndLaterPressesBuyNothing) {
    // Set before the frame, so the page opens on the last level that can still be bought. It costs
    // 3000, taking 10000 down to 7000.
    profile().Archer = 4;
    profile().Money = 10000;
    frames(1);
    page().BuyArcher();
    EXPECT_EQ(profile().Archer, 5);
    EXPECT_EQ(profile().Money, 7000);
    EXPECT_EQ(text(kArcher + "/Price"), "Max Level");
    EXPECT_EQ(text(kArcher + "/Stats"), "Level 6      150 DP");
    EXPECT_FALSE(shown(kArcher + "/Buy"));
    // Calls the method directly, past the hidden button, so the page itself has to refuse at the
    // top level.
    page().BuyArcher();
    EXPECT_EQ(profile().Archer, 5);
    EXPECT_EQ(profile().Money, 7000);
    EXPECT_EQ(profile().TotalUpgrades, 1);
}

// A refresh is the only way the price field changes, but the level can change without one (a
// reset, a script): the charge follows the level, not a stale price.
TEST_F(TowerUpgradeTest, ThePriceChargedIsTheCurrentLevelsLine) {
    profile().Money = 10000;
    frames(1);
    // Set after the page has opened on level 0, whose price is 250. The charge must be level 3's
    // 2000, leaving 8000; charging the price on show would leave 9750.
    profile().Crossbow = 3;
    page().BuyCrossbow();
    EXPECT_EQ(profile().Crossbow, 4);
    EXPECT_EQ(profile().Money, 8000);
    // Beyond the top level of 5, so the lookup must handle levels outside its table as well as the
    // last one.
    profile().Red = 12;  // a broken save: no line, nothing to sell
    page().BuyRed();
    EXPECT_EQ(profile().Red, 12);
    EXPECT_EQ(profile().Money, 8000);
}

}  // namespace
