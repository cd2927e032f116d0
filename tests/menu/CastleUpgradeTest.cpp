/*
 * Opens the castle page of the shop scene and checks its four rows, health, nests, storage and
 * turret, each of which sells the next step of one profile field. Opening the page or buying turns
 * the field's value into a price, a level text and a visible or hidden buy button. A purchase
 * takes the coins, raises the field, counts in TotalUpgrades and is saved, while a refused one
 * leaves the profile as it was. Tests that check what an opening page shows must set the profile
 * before the first frame; the buy methods read it again on each press, so later changes count as
 * well.
 */
#include "menu/CastleUpgrade.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "fixtures/shop/ShopScene.hpp"

using hillhold::CastleUpgrade;
using hillhold::GameManager;

namespace {

const std::string kPage = "Menu/Castle";

class CastleUpgradeTest : public shoptest::ShopScene {
  protected:
    CastleUpgrade& page() { return component<CastleUpgrade>(kPage); }
    std::string level(const std::string& row) { return text(kPage + "/" + row + "/Level"); }
    std::string price(const std::string& row) { return text(kPage + "/" + row + "/Price"); }
    bool buyable(const std::string& row) { return shown(kPage + "/" + row + "/Buy"); }
};

// What a row shows when the page opens at one profile value.
struct RowCase {
    std::string row;
    // A pointer to the profile member, so one test body can set whichever field the row is about.
    int GameManager::*field;
    int value;
    std::string price;
    std::string level;
    bool buyable;
};

// Adds the parameter to the shared fixture, which leaves CastleUpgradeTest itself free for the
// plain tests below.
class CastleRowTest : public CastleUpgradeTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(CastleRowTest, OpensWithTheLineOfTheProfileValue) {
    const RowCase& c = GetParam();
    profile().*c.field = c.value;
    frames(1);
    EXPECT_EQ(price(c.row), c.price);
    EXPECT_EQ(level(c.row), c.level);
    EXPECT_EQ(buyable(c.row), c.buyable);
}

// The level text tells what the player has and the price what the next step costs: at value 1 the
// row reads Level 2 with 300HP, and 500 buys Level 3. Only the top value has no next step, so it
// shows no button.
INSTANTIATE_TEST_SUITE_P(
    Health, CastleRowTest,
    ::testing::Values(
        RowCase{"Health", &GameManager::CastleLevel, 0, "150", "Level 1    200HP", true},
        RowCase{"Health", &GameManager::CastleLevel, 1, "500", "Level 2    300HP", true},
        RowCase{"Health", &GameManager::CastleLevel, 2, "1000", "Level 3    500HP", true},
        RowCase{"Health", &GameManager::CastleLevel, 3, "5000", "Level 4    750HP", true},
        RowCase{"Health", &GameManager::CastleLevel, 4, "Max Level", "Level 5    1000HP", false}));
// The field counts from 0 and the text from 1, so value 0 reads 1/5 and value 4 is the full 5/5.
INSTANTIATE_TEST_SUITE_P(
    Nests, CastleRowTest,
    ::testing::Values(
        RowCase{"Nests", &GameManager::CastleBuildPoints, 0, "100", "Archer Nests : 1/5", true},
        RowCase{"Nests", &GameManager::CastleBuildPoints, 1, "250", "Archer Nests : 2/5", true},
        RowCase{"Nests", &GameManager::CastleBuildPoints, 2, "500", "Archer Nests : 3/5", true},
        RowCase{"Nests", &GameManager::CastleBuildPoints, 3, "750", "Archer Nests : 4/5", true},
        RowCase{"Nests", &GameManager::CastleBuildPoints, 4, "Max Level", "Archer Nests : 5/5",
                false}));
// Unlike the other rows, this field holds the size itself, in steps of 50 from 100 to 400, and not
// a level number.
INSTANTIATE_TEST_SUITE_P(
    Storage, CastleRowTest,
    ::testing::Values(
        RowCase{"Storage", &GameManager::Energy, 100, "500", "Storage Size : 100", true},
        RowCase{"Storage", &GameManager::Energy, 150, "1500", "Storage Size : 150", true},
        RowCase{"Storage", &GameManager::Energy, 200, "2500", "Storage Size : 200", true},
        RowCase{"Storage", &GameManager::Energy, 250, "4000", "Storage Size : 250", true},
        RowCase{"Storage", &GameManager::Energy, 300, "6500", "Storage Size : 300", true},
        RowCase{"Storage", &GameManager::Energy, 350, "10000", "Storage Size : 350", true},
        RowCase{"Storage", &GameManager::Energy, 400, "Max Level", "Storage Size : 400", false},
        // Below the first step (a reset's 0, a broken save) the row reads as 100.
        RowCase{"Storage", &GameManager::Energy, -50, "500", "Storage Size : 100", true}));
INSTANTIATE_TEST_SUITE_P(
    Turret, CastleRowTest,
    ::testing::Values(
        RowCase{"Turret", &GameManager::PlayerArrow, 0, "250", "Level 1    50 DP", true},
        RowCase{"Turret", &GameManager::PlayerArrow, 1, "1000", "Level 2    100 DP", true},
        RowCase{"Turret", &GameManager::PlayerArrow, 2, "2000", "Level 3    200 DP", true},
        RowCase{"Turret", &GameManager::PlayerArrow, 3, "3000", "Level 4    250 DP", true},
        RowCase{"Turret", &GameManager::PlayerArrow, 4, "Max Level", "Level 5    300 DP", false}));

TEST_F(CastleUpgradeTest, LackingCoinsRefusesWithTheMessageAndAClickAndSavesNothing) {
    // One coin short of the first price, 150.
    profile().Money = 149;
    frames(1);
    sounds();
    page().BuyHealth();
    // Finding the text at position 0 means that the message starts with it; whatever follows is
    // left open.
    EXPECT_EQ(message().rfind("Not Enough money!", 0), 0u) << message();
    const auto played = sounds();
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back(), "click");
    EXPECT_EQ(std::count(played.begin(), played.end(), "upgrade"), 0);
    EXPECT_EQ(profile().CastleLevel, 0);
    EXPECT_EQ(profile().Money, 149);
    EXPECT_EQ(profile().TotalUpgrades, 0);
    // stored() gives -1 for a value that has not been saved, so this shows that the refusal wrote
    // nothing.
    EXPECT_EQ(stored("Money"), -1);
    EXPECT_EQ(price("Health"), "150");
}

TEST_F(CastleUpgradeTest, ExactCoinsBuyAndSaveBeforeTheRowRedraws) {
    profile().Money = 150;
    frames(1);
    sounds();
    page().BuyHealth();
    EXPECT_EQ(profile().Money, 0);
    EXPECT_EQ(profile().CastleLevel, 1);
    EXPECT_EQ(profile().TotalUpgrades, 1);
    // The saved values must match the profile after the purchase: level 1, no coins left from 150,
    // one upgrade counted.
    EXPECT_EQ(stored("CastleLevel"), 1);
    EXPECT_EQ(stored("Money"), 0);
    EXPECT_EQ(stored("TotalUpgrades"), 1);
    EXPECT_EQ(price("Health"), "500");
    EXPECT_EQ(level("Health"), "Level 2    300HP");
    EXPECT_EQ(page().Health, 300);
    // The page keeps the price just paid, 150, although the label already asks 500 for the next
    // step.
    EXPECT_EQ(page().healthPrice, 150);
    EXPECT_EQ(message().rfind("Item Purchased", 0), 0u) << message();
    EXPECT_EQ(sounds().back(), "upgrade");
}

// Each row bought at its last priced line: its top line, the button gone, the field at its top.
struct TopCase {
    std::string row;
    void (CastleUpgrade::*buy)();
    int GameManager::*field;
    int from;
    // Exactly the price of the last step, so a correct purchase leaves 0.
    int coins;
    int top;
    std::string level;
};

TEST_F(CastleUpgradeTest, BuyingTheLastLineReachesTheTop) {
    const TopCase cases[] = {
        {"Health", &CastleUpgrade::BuyHealth, &GameManager::CastleLevel, 3, 5000, 4,
         "Level 5    1000HP"},
        {"Nests", &CastleUpgrade::BuyBuildPoints, &GameManager::CastleBuildPoints, 3, 750, 4,
         "Archer Nests : 5/5"},
        {"Storage", &CastleUpgrade::BuyEnergyStorage, &GameManager::Energy, 350, 10000, 400,
         "Storage Size : 400"},
        {"Turret", &CastleUpgrade::BuyTurretUpgrade, &GameManager::PlayerArrow, 3, 3000, 4,
         "Level 5    300 DP"},
    };
    // The page opens with the starting profile, and the loop changes the fields afterwards. A
    // purchase must therefore go by the profile's present value, not by what the row showed on
    // opening.
    frames(1);
    for (const TopCase& c : cases) {
        SCOPED_TRACE(c.row);
        profile().*c.field = c.from;
        profile().Money = c.coins;
        (page().*c.buy)();
        EXPECT_EQ(profile().*c.field, c.top);
        EXPECT_EQ(profile().Money, 0);
        EXPECT_EQ(price(c.row), "Max Level");
        EXPECT_EQ(level(c.row), c.level);
        EXPECT_FALSE(buyable(c.row));
        // A press that still reaches the row buys nothing more.
        profile().Money = 100000;
        (page().*c.buy)();
        EXPECT_EQ(profile().*c.field, c.top);
        EXPECT_EQ(profile().Money, 100000);
    }
    // One for each row: the second presses at the top were not counted.
    EXPECT_EQ(profile().TotalUpgrades, 4);
}

TEST_F(CastleUpgradeTest, OpeningWithEveryRowAtTheTopHidesEveryButton) {
    profile().CastleLevel = 4;
    profile().CastleBuildPoints = 4;
    // The storage top is the size 400, where the other three fields end at 4.
    profile().Energy = 400;
    profile().PlayerArrow = 4;
    frames(1);
    for (const char* row : {"Health", "Nests", "Storage", "Turret"}) EXPECT_FALSE(buyable(row));
}

// After a reset the storage is 0 until the next start: the row sells the first step.
TEST_F(CastleUpgradeTest, StorageBelowTheFirstStepSellsAndChargesTheFirstLine) {
    frames(1);
    // The 0 is treated as the first size, 100, so the press charges 500, leaves 100 of the 600
    // coins and goes straight to 150.
    profile().Energy = 0;
    profile().Money = 600;
    page().BuyEnergyStorage();
    EXPECT_EQ(profile().Energy, 150);
    EXPECT_EQ(profile().Money, 100);
    EXPECT_EQ(page().EnergyUpgradePrice, 500);
    EXPECT_EQ(price("Storage"), "1500");
    EXPECT_EQ(level("Storage"), "Storage Size : 150");
}

// A value no line lists has no price: pressing buys nothing and says nothing; past the top the
// button goes as at the top.
TEST_F(CastleUpgradeTest, ValuesOffTheTablesSellNothing) {
    frames(1);
    sounds();
    // With this many coins, a lack of money cannot be the reason that nothing is sold.
    profile().Money = 100000;
    // Lies between the steps 100 and 150 and matches neither; it is not rounded to one of them.
    profile().Energy = 125;
    page().BuyEnergyStorage();
    EXPECT_EQ(profile().Energy, 125);
    profile().CastleLevel = -1;
    page().BuyHealth();
    EXPECT_EQ(profile().CastleLevel, -1);
    profile().PlayerArrow = 9;
    page().BuyTurretUpgrade();
    EXPECT_EQ(profile().PlayerArrow, 9);
    EXPECT_FALSE(buyable("Turret"));
    EXPECT_EQ(profile().Money, 100000);
    EXPECT_EQ(profile().TotalUpgrades, 0);
    // No message at all, not even the one for too few coins, since there is no price to compare
    // with.
    EXPECT_EQ(message(), "");
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(stored("Money"), -1);
}

}  // namespace
