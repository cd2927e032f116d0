/*
 * Checks the battle's energy economy: what regeneration and pickups add, what troops and the
 * archer cost, and what the bar, the text and the sounds show for it. The controller keeps energy
 * as a percentage of the storage, and the units on display are that percentage times
 * EnergyFraction, which is the storage divided by 100. Most tests put the controller in a known
 * state, make one call or let time run, and compare both figures. A test that sets these fields by
 * hand has to keep them in step with each other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/GameplayController.hpp"
#include "fixtures/battle/BattleScene.hpp"
#include "units/GuardManager.hpp"

using namespace battletest;
using hillhold::GuardManager;

namespace {

class EconomyTest : public BattleScene {
  protected:
    // A started mission with this storage, the bar at `percent`.
    void mission(float storage, float percent) {
        battle->Energy = storage;
        // Begin fills the bar to 100 percent and derives EnergyFraction from the storage, so the
        // storage goes in before it and the wanted percentage after it.
        start();
        battle->EnergyPercentage = percent;
        battle->DisplayEnergy = percent * battle->EnergyFraction;
        // Empties the sounds recorded so far, so that a test hears its own actions only.
        sounds();
    }
    GuardManager& guards() { return world.createObject("Guards").addComponent<GuardManager>(); }
};

TEST_F(EconomyTest, GainsFillTheBarUpToFullAndAFullBarGainsNothingSilently) {
    start();
    struct Case {
        const char* what;
        float storage, percent;
        bool drop;  // an energy pickup, else regeneration
        float percentAfter, unitsAfter;
        bool effect;
    };
    // Regeneration adds 2 percent and a pickup 26, both cut off at 100. With a storage of 150, 50
    // percent becomes 52, which is 52 * 1.5 = 78 units; a pickup takes 10 percent of 100 to 36.
    for (Case c : {
             Case{"regeneration at 99 percent", 200, 99, false, 100, 200, true},
             Case{"regeneration at 50 percent", 150, 50, false, 52, 78, true},
             Case{"regeneration on a full bar", 200, 100, false, 100, 200, false},
             Case{"a pickup at 90 percent", 300, 90, true, 100, 300, true},
             Case{"a pickup at 10 percent", 100, 10, true, 36, 36, true},
         }) {
        SCOPED_TRACE(c.what);
        // Stops what an earlier case left running and hides the effect, so that an effect seen
        // below comes from this case.
        battle->stopAllRoutines();
        battle->addenergyAnim->setActive(false);
        battle->Energy = c.storage;
        battle->EnergyFraction = c.storage / 100;
        battle->EnergyPercentage = c.percent;
        battle->DisplayEnergy = c.percent * battle->EnergyFraction;
        sounds();
        if (c.drop)
            battle->AddEnergyDrop();
        else
            battle->AddEnergy();
        EXPECT_FLOAT_EQ(battle->EnergyPercentage, c.percentAfter);
        EXPECT_FLOAT_EQ(battle->DisplayEnergy, c.unitsAfter);
        EXPECT_EQ(active(battle->addenergyAnim), c.effect);
        EXPECT_EQ(sounds(),
                  c.effect ? std::vector<std::string>{"energy"} : std::vector<std::string>{});
        if (c.effect) {
            EXPECT_FLOAT_EQ(energyBar->fillAmount(), c.percentAfter / 100);
            EXPECT_EQ(energyText->text, GameplayController::energyText(c.unitsAfter));
        }
    }
}

TEST_F(EconomyTest, RegenerationStartsAfterTenSecondsAndRepeatsEveryThree) {
    mission(100, 0);
    // The checks sit just before and after the expected calls: at 9.9 and 10.1 s for the first, at
    // 12.9 and 13.1 s for the second.
    run(9.9);
    EXPECT_FLOAT_EQ(battle->EnergyPercentage, 0);
    run(0.2);
    EXPECT_FLOAT_EQ(battle->EnergyPercentage, 2);
    run(2.8);
    EXPECT_FLOAT_EQ(battle->EnergyPercentage, 2);
    run(0.2);
    EXPECT_FLOAT_EQ(battle->EnergyPercentage, 4);
    // Two calls have given 4 percent by now, and 48 more at 2 percent each fill the bar.
    run(3 * 48);
    EXPECT_FLOAT_EQ(battle->EnergyPercentage, 100) << "an empty bar is full after 50 calls";
    EXPECT_FLOAT_EQ(battle->DisplayEnergy, 100);
    EXPECT_EQ(energyText->text, "100");
}

TEST_F(EconomyTest, TheGainEffectShowsForHalfASecond) {
    mission(100, 50);
    battle->AddEnergy();
    run(0.48);
    EXPECT_TRUE(active(battle->addenergyAnim));
    run(0.04);
    EXPECT_FALSE(active(battle->addenergyAnim));
}

TEST_F(EconomyTest, PaymentsTakeTheirShareOfTheBarWithinATolerance) {
    struct Case {
        const char* what;
        float storage, percent, price;
        bool paid;
        float percentAfter, unitsAfter;
    };
    // A price is turned into percent before it is compared: 30 units of 150 are 30 / 1.5 = 20
    // percent, so 50 drops to 30, while 60 units are 40 percent and more than the 30 left. The
    // tolerance is 0.01: 9.995 may pay 10 and ends slightly below zero, 9.98 may not. With no
    // storage even a price of 0 is refused.
    for (Case c : {
             Case{"a troop of 30 units at half of 150", 150, 50, 30, true, 30, 45},
             Case{"60 units with 45 left", 150, 30, 60, false, 30, 45},
             Case{"10 percent at 9.995 percent", 100, 9.995f, 10, true, -0.005f, -0.005f},
             Case{"10 percent at 9.98 percent", 100, 9.98f, 10, false, 9.98f, 9.98f},
             Case{"a free troop on an empty bar", 100, 0, 0, true, 0, 0},
             Case{"anything with no storage", 0, 100, 10, false, 100, 0},
             Case{"nothing with no storage", 0, 100, 0, false, 100, 0},
         }) {
        SCOPED_TRACE(c.what);
        battle->Energy = c.storage;
        battle->EnergyFraction = c.storage / 100;
        battle->EnergyPercentage = c.percent;
        battle->DisplayEnergy = c.percent * battle->EnergyFraction;
        // Starts as the opposite of the expected answer, so a call that left the flag alone would
        // fail the check.
        battle->HasEnough = !c.paid;
        battle->SubMoney(c.price);
        EXPECT_EQ(battle->HasEnough, c.paid);
        EXPECT_NEAR(battle->EnergyPercentage, c.percentAfter, 1e-4);
        EXPECT_NEAR(battle->DisplayEnergy, c.unitsAfter, 1e-4);
    }
}

TEST_F(EconomyTest, APaymentShowsTheNewEnergy) {
    mission(150, 50);
    battle->SubMoney(30);
    EXPECT_FLOAT_EQ(energyBar->fillAmount(), 0.3f);
    EXPECT_EQ(energyText->text, "45");
}

TEST_F(EconomyTest, DuringTheTroopCooldownNothingIsPaidAndTheLastResultStands) {
    GuardManager& deployment = guards();
    mission(100, 50);
    deployment.cooldown = true;
    // Both earlier results are tried, because a call that cleared or set the flag during the
    // cooldown would pass with one of them.
    for (bool previous : {true, false}) {
        battle->HasEnough = previous;
        battle->SubMoney(10);
        EXPECT_EQ(battle->HasEnough, previous);
        EXPECT_FLOAT_EQ(battle->EnergyPercentage, 50);
        EXPECT_FLOAT_EQ(battle->DisplayEnergy, 50);
    }
    deployment.cooldown = false;
    battle->SubMoney(10);
    EXPECT_TRUE(battle->HasEnough);
    EXPECT_FLOAT_EQ(battle->EnergyPercentage, 40);
}

TEST_F(EconomyTest, TheArcherIsBoughtOnceForTenUnitsWhateverTheCooldown) {
    guards().cooldown = true;
    mission(200, 50);
    battle->HasEnough = false;
    battle->BuyPlayer(999);  // the price is fixed; the argument is not used
    EXPECT_TRUE(battle->PlayerBought);
    // Ten units of a storage of 200 are 5 percent, so 50 drops to 45, and 45 * 2 gives 90 units.
    EXPECT_FLOAT_EQ(battle->EnergyPercentage, 45);
    EXPECT_FLOAT_EQ(battle->DisplayEnergy, 90);
    EXPECT_FALSE(battle->HasEnough) << "buying the archer is no troop payment";
    EXPECT_FALSE(active(battle->PlayerButton));
    EXPECT_TRUE(active(battle->PlayerBoughtImage));
    EXPECT_TRUE(active(battle->Player));
    EXPECT_TRUE(active(battle->PlayerStand));
    EXPECT_EQ(energyText->text, "90");
    EXPECT_EQ(sounds(), std::vector<std::string>{"build"});
}

TEST_F(EconomyTest, TheArcherCannotBeBoughtShortOfEnergyOrWithoutStorage) {
    for (float storage : {100.0f, 0.0f}) {
        SCOPED_TRACE(storage);
        battle->Energy = storage;
        battle->EnergyFraction = storage / 100;
        // With a storage of 100 the bar holds 9.9 units, short of the price by more than the
        // tolerance. With no storage the bar is full, yet that percentage is worth 0 units and
        // must not buy anything.
        battle->EnergyPercentage = storage > 0 ? 9.9f : 100;
        battle->DisplayEnergy = battle->EnergyPercentage * battle->EnergyFraction;
        battle->BuyPlayer(10);
        EXPECT_FALSE(battle->PlayerBought);
        EXPECT_TRUE(active(battle->PlayerButton));
        EXPECT_FALSE(active(battle->Player));
    }
}

TEST_F(EconomyTest, AnEmptyStorageShowsZeroAndGainsNothingVisible) {
    // The controller takes its storage from the profile as soon as it is added, so the profile has
    // to change first.
    profile->Energy = 0;
    GameplayController& fresh = world.createObject("Fresh").addComponent<GameplayController>();
    fresh.waitingTimeBetweenWaves = 30;
    object->setActive(false);  // the shared controller stays out of it
    start();
    EXPECT_EQ(fresh.Energy, 0);
    EXPECT_EQ(energyText->text, "0");
    // The percentage may still move, but times a fraction of 0 it stays at 0 units, and that is
    // what the text shows.
    fresh.EnergyPercentage = 50;
    fresh.AddEnergy();
    EXPECT_EQ(fresh.DisplayEnergy, 0);
    EXPECT_EQ(energyText->text, "0");
}

TEST_F(EconomyTest, FoundCoinsAreShownAsAPlainNumber) {
    start();
    battle->moneyFound = 12;
    battle->DisplayFoundCoins();
    EXPECT_EQ(coinText->text, "12");
}

TEST(EnergyText, GeneralFormWithSevenSignificantDigitsAndNoExponent) {
    struct Case {
        float units;
        const char* text;
    };
    // Digits past the seventh are rounded and then replaced by zeros, so 12345678 reads 12345680,
    // and 399.99997 rounds up to 400 with no decimals left. A small value is written out in full
    // instead of with an exponent, and negative zero loses its sign while -0.005 keeps it.
    for (Case c :
         {Case{150, "150"}, Case{100.5f, "100.5"}, Case{45, "45"},
          Case{0.3f, "0.3"},  // float 0.3 is 0.30000001...: seven digits hide it
          Case{1.0f / 3, "0.3333333"}, Case{2.0f / 3 * 100, "66.66667"}, Case{-0.005f, "-0.005"},
          Case{0, "0"}, Case{-0.0f, "0"}, Case{0.00001234f, "0.00001234"},
          Case{12345678, "12345680"}, Case{399.99997f, "400"}}) {
        EXPECT_EQ(GameplayController::energyText(c.units), c.text) << c.units;
    }
}

}  // namespace
