/*
 * Checks deployment through troop buttons: a press selects the button, and if no cooldown runs and
 * the energy covers the price, it pays, deploys a troop, shows the button's indicator and starts a
 * half-second cooldown. Selection happens even when the press is refused, so the selected button
 * and the one that started the cooldown can differ. The tests press through the manager directly
 * or through a parsed binding, then compare energy, troops, indicators and selection.
 */
#include "units/GuardManager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/troops/TroopScene.hpp"
#include "platform/reflect/Binding.hpp"
#include "units/GuardButton.hpp"
#include "units/GuardController.hpp"

namespace {

using engine::GameObject;
using hillhold::GuardButton;
using hillhold::GuardController;

// Gives each test two buttons with different prices, 30 and 20, so the energy left tells which of
// them was paid for.
class GuardManagerTest : public troop_fixture::TroopTest {
  protected:
    GuardManagerTest() {
        battle->EnergyFraction = 1;  // one percent is one energy unit
        battle->EnergyPercentage = 100;
        a = &button("ButtonA", 30);
        b = &button("ButtonB", 20);
    }
    // Builds a complete button whose indicator starts hidden, so a visible one must have been
    // switched on by the manager. The world holds the objects; the reference returned is to the
    // component.
    GuardButton& button(const std::string& name, float price) {
        GameObject& go = world.createObject(name);
        GuardButton& gb = go.addComponent<GuardButton>();
        gb.Guard = &basic;
        gb.Price = price;
        GameObject& indicator = world.createObject(name + "Cooldown");
        indicator.setActive(false);
        gb.GuardID = &indicator;
        return gb;
    }
    // Counts the troops present in the world, independently of the manager's list and the battle's
    // list, which are filled at different moments.
    size_t troops() { return world.findAll<GuardController>().size(); }
    bool shown(const GuardButton* gb) const { return gb->GuardID->activeSelf(); }

    GuardButton* a = nullptr;
    GuardButton* b = nullptr;
};

TEST_F(GuardManagerTest, APressPaysOnceAndDeploysOneTroopThenCoolsDownForHalfASecond) {
    manager->selectedTower(a);
    EXPECT_FLOAT_EQ(battle->EnergyPercentage, 70);
    ASSERT_EQ(troops(), 1u);
    ASSERT_EQ(manager->GuardList.size(), 1u);
    const engine::Vec3 p = manager->GuardList[0]->transform().position();
    // Read before any frame runs, so z is still the deployment value; once begun, a troop takes
    // its z from its height.
    EXPECT_EQ(p, (engine::Vec3{-6, 0.5f, 3}));
    EXPECT_EQ(plays(), (std::vector<std::string>{"spawn"}));
    EXPECT_TRUE(manager->cooldown);
    EXPECT_TRUE(shown(a));

    // Within the cooldown: neither paid nor deployed, by either button.
    manager->selectedTower(a);
    manager->selectedTower(b);
    EXPECT_FLOAT_EQ(battle->EnergyPercentage, 70);
    EXPECT_EQ(troops(), 1u);
    // The runs stop at 0.48 and 0.52 seconds, on either side of the half-second cooldown.
    run(0.48);
    EXPECT_TRUE(manager->cooldown);
    run(0.04);
    EXPECT_FALSE(manager->cooldown);

    // Ready again at once.
    manager->selectedTower(a);
    EXPECT_FLOAT_EQ(battle->EnergyPercentage, 40);
    EXPECT_EQ(troops(), 2u);
    EXPECT_EQ(manager->GuardList.size(), 2u);
    // The manager lists a troop at the press, but the battle's list grows only when the troop
    // begins, which needs a frame.
    frames(1);
    EXPECT_EQ(battle->GuardList.size(), 2u);  // the troops register themselves
}

TEST_F(GuardManagerTest, APressShortOfEnergyDeploysNothingAndCostsNothing) {
    battle->EnergyPercentage = 25;
    manager->selectedTower(a);
    EXPECT_FLOAT_EQ(battle->EnergyPercentage, 25);
    EXPECT_EQ(troops(), 0u);
    EXPECT_FALSE(manager->cooldown);
    EXPECT_TRUE(plays().empty());
    EXPECT_EQ(manager->guardButton(), a);  // still the selected button
    // The refused press started no cooldown, so this one is accepted at once and leaves 25 - 20 =
    // 5.
    manager->selectedTower(b);             // this one it can pay
    EXPECT_FLOAT_EQ(battle->EnergyPercentage, 5);
    EXPECT_EQ(troops(), 1u);
}

TEST_F(GuardManagerTest, TheCooldownHidesTheIndicatorItShowedWhoeverWasPressedLast) {
    manager->selectedTower(a);
    // Refused because of the cooldown, yet it moves the selection to B. Ending the cooldown must
    // therefore hide the indicator that was shown, not the selected button's.
    manager->selectedTower(b);
    EXPECT_EQ(manager->guardButton(), b);
    EXPECT_TRUE(shown(a));
    EXPECT_FALSE(shown(b));  // a press during the cooldown shows nothing
    run(0.52);
    EXPECT_FALSE(shown(a));  // not left on because B was pressed last
    EXPECT_FALSE(shown(b));
    EXPECT_EQ(manager->guardButton(), b);

    // Buttons that share one indicator turn it off together.
    a->GuardID->setActive(false);
    b->GuardID = a->GuardID;
    manager->selectedTower(a);
    manager->selectedTower(b);
    EXPECT_TRUE(shown(a));
    run(0.52);
    EXPECT_FALSE(shown(a));
}

TEST_F(GuardManagerTest, ButtonsReachTheManagerByTheirObjectAndCanChangeThePrice) {
    GameObject& bare = world.createObject("NoButton");
    const auto press = [&](const std::string& target) {
        const auto binding = engine::Binding::parse("Troops:GuardManager.selectedTower " + target);
        // A failed assertion here leaves just this lambda, not the test, so the checks after the
        // call still run.
        ASSERT_TRUE(binding);
        EXPECT_TRUE(binding->fire(world));
    };
    press(bare.name());  // not a troop button: selects none, pays nothing
    EXPECT_EQ(manager->guardButton(), nullptr);
    EXPECT_FLOAT_EQ(battle->EnergyPercentage, 100);

    press("ButtonB");
    EXPECT_EQ(manager->guardButton(), b);
    EXPECT_FLOAT_EQ(battle->EnergyPercentage, 80);
    EXPECT_EQ(troops(), 1u);

    // Acts on the selected button, here B, so its next press costs 45 and takes 80 down to 35.
    manager->ChangePrice(45);
    EXPECT_FLOAT_EQ(b->Price, 45);
    // Waits out the half-second cooldown from the previous press; otherwise the next one would be
    // refused and the new price not charged.
    run(0.6);
    press("ButtonB");
    EXPECT_FLOAT_EQ(battle->EnergyPercentage, 35);
}

TEST_F(GuardManagerTest, ADeployedTroopWalksToTheRallyPoint) {
    rallyAt({-2, 0.5f});
    manager->selectedTower(a);
    // From x = -6 to the rally point at -2 is 4 units, or 4 seconds at speed 1, and the troop
    // stops short of it, so 5 seconds are enough whatever stopping distance it picked.
    run(5);
    const GuardController& g = *world.findFirst<GuardController>();
    EXPECT_TRUE(g.TroopChillPoint == rallyPoint);
    EXPECT_LE(engine::planarDistance(g.transform().position(), rallyPoint->transform().position()),
              g.ChillDistance + 1e-4f);
    EXPECT_EQ(stats->TroopsNumber, 1);
}

}  // namespace
