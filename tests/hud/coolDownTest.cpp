/*
 * Presses the spell buttons of the HUD scene and checks that a press casts the spell, plays its
 * sound and starts a recharge during which that button ignores further presses. A coolDown keeps
 * its own readiness in CoolDown, 0 when ready and 1 while recharging, whereas the effect shows up
 * elsewhere: in the battle controller, the stones or the fire object. The fixture therefore puts
 * those into a known state first, and the tests let time pass with run() before looking at either
 * side.
 */
#include "hud/coolDown.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/GameplayController.hpp"
#include "fixtures/hud/HudScene.hpp"
#include "spells/StoneFall.hpp"

using hillhold::coolDown;
using hillhold::GameplayController;
using hillhold::StoneFall;

namespace {

using Sounds = std::vector<std::string>;

// The HUD scene with a battle controller and a rock fall of one stone: every spell at level 1,
// the bar at half and kept there.
class coolDownTest : public hudtest::HudScene {
  protected:
    coolDownTest() {
        // The profile levels are set before the battle is added and the first frame runs, so
        // whatever begins in that frame already finds them.
        load(hudtest::kHudScene);
        profile().FireSpell = 1;
        profile().TimeSpell = 1;
        profile().EnergyReplen = 1;
        profile().Slot1 = 1;
        battle = &addBattle();
        stones = &world.createObject("Stones").addComponent<StoneFall>();
        stones->stones = {nullptr};  // a stone that counts but makes nothing
        stones->NumberOfStones = 1;
        stones->HowMany = 1;
        frames(1);
        // checkSpellSelection hid the other buttons; these tests press them all.
        for (const char* slot : {"S1", "S2"})
            for (const char* spell : {"Fire", "Time", "TroopBoost", "StoneWall", "Energy"})
                object(std::string("HUD/Spells/") + slot + spell).setActive(true);
        battle->cancelInvoke();  // no regeneration and no waves
        battle->EnergyPercentage = 50;
        // Reading the sounds also empties the list, so a test hears just what its own presses
        // play.
        sounds();
    }
    coolDown& button(const std::string& name) {
        return *object("HUD/Spells/" + name).getComponent<coolDown>();
    }
    bool overlay(const std::string& name) { return shown("HUD/Spells/" + name + "/Overlay"); }

    GameplayController* battle = nullptr;
    StoneFall* stones = nullptr;
};

TEST_F(coolDownTest, APressCastsItsSpellAndFurtherPressesOfThatButtonDoNothingAtAll) {
    struct Case {
        std::string spell;
        std::string sound;
        std::function<bool(const GameplayController&)> cast;  // the spell's effect is on
        std::function<void(GameplayController&)> undo;        // and this takes it back
    };
    auto fire = [this] { return world.find("Fire"); };
    const std::vector<Case> cases = {
        {"Fire", "fire", [&](const GameplayController&) { return fire()->activeSelf(); },
         [&](GameplayController&) { fire()->setActive(false); }},
        {"Time", "tickTock", [](const GameplayController& b) { return b.SlowTime; },
         [](GameplayController& b) { b.SlowTime = false; }},
        {"TroopBoost", "upgrade", [](const GameplayController& b) { return b.IsUpgraded; },
         [](GameplayController& b) { b.IsUpgraded = false; }},
        {"StoneWall", "rockFall",
         [&](const GameplayController&) { return stones->StoneCounter > 0; },
         [](GameplayController&) {}},
        {"Energy", "energy", [](const GameplayController& b) { return b.EnergyPercentage == 100; },
         [](GameplayController& b) { b.EnergyPercentage = 50; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spell);
        const std::string s1 = "S1" + c.spell, s2 = "S2" + c.spell;
        press("HUD/Spells/" + s1);
        EXPECT_EQ(button(s1).CoolDown, 1);
        EXPECT_TRUE(overlay(s1));
        EXPECT_TRUE(c.cast(*battle));
        EXPECT_EQ(sounds(), Sounds{c.sound});

        // Effect and overlay are taken back by hand, so that a second press doing anything would
        // show. After 100 s the button is still recharging, but the stones have finished by
        // themselves, which is why their undo is empty.
        c.undo(*battle);
        object("HUD/Spells/" + s1 + "/Overlay").setActive(false);
        run(100);
        press("HUD/Spells/" + s1);
        EXPECT_EQ(sounds(), Sounds{}) << "not even a sound";
        EXPECT_FALSE(overlay(s1));
        EXPECT_FALSE(c.cast(*battle));

        // The other slot's button for the same spell keeps its own readiness.
        EXPECT_EQ(button(s2).CoolDown, 0);
        press("HUD/Spells/" + s2);
        EXPECT_EQ(button(s2).CoolDown, 1);
        EXPECT_TRUE(overlay(s2));
        EXPECT_EQ(sounds(), Sounds{c.sound});
        c.undo(*battle);
    }
}

TEST_F(coolDownTest, AButtonIsReadyAgainAfterItsOwnRechargeTime) {
    // The first time equals the overlay's 117 s and the second is far shorter, which shows that
    // the two run separately: with 20, the button is ready at 20.1 s while the overlay is still
    // up.
    for (float time : {117.0f, 20.0f}) {
        SCOPED_TRACE(time);
        coolDown& b = button("S1TroopBoost");
        b.CoolDownTime = time;
        const double pressed = now();
        b.TroopBuff(world.find("HUD/Spells/S1TroopBoost/Overlay"));
        run(time - 0.1);
        EXPECT_EQ(b.CoolDown, 1);
        run(0.2);
        EXPECT_EQ(b.CoolDown, 0);
        // The overlay is the battle controller's: it stays for its 117 s whatever the button.
        EXPECT_EQ(overlay("S1TroopBoost"), now() < pressed + 117);
        // With 20 this waits the other 97 s, with 117 it waits nothing; either way the second
        // press comes about 117.1 s after the first, when the overlay is over too.
        run(117 - time);
        sounds();
        b.TroopBuff(world.find("HUD/Spells/S1TroopBoost/Overlay"));
        EXPECT_EQ(sounds(), Sounds{"upgrade"});
        // Lets the second press run out, so the next pass starts with a ready button.
        run(117.1);
    }
}

TEST_F(coolDownTest, TheRechargeRunsInGameTimeSoAPauseHaltsItAndSlowMotionStretchesIt) {
    coolDown& b = button("S2Energy");
    b.CoolDownTime = 10;
    press("HUD/Spells/S2Energy");
    world.time().timeScale = 0;
    run(50);
    EXPECT_EQ(b.CoolDown, 1);
    world.time().timeScale = 0.5;
    // The paused 50 s counted for nothing. At half speed 19.9 s give 9.95 s of game time, just
    // short of 10, and the next 0.2 s bring it to 10.05.
    run(19.9);
    EXPECT_EQ(b.CoolDown, 1);
    run(0.2);
    EXPECT_EQ(b.CoolDown, 0);
}

// Uses a bare world instead of the fixture, so no controller exists to cast the spell or show the
// overlay; the recharge has to work without one.
TEST(coolDownWithoutBattle, APressStillRechargesButCastsNothing) {
    engine::World world;
    world.makeCurrent();
    engine::GameObject& overlay = world.createObject("Overlay");
    overlay.setActive(false);
    auto& b = world.createObject("Button").addComponent<coolDown>();
    b.CoolDownTime = 1;
    world.step(hudtest::kDt);
    b.FireWall(&overlay);
    EXPECT_EQ(b.CoolDown, 1);
    EXPECT_FALSE(overlay.activeSelf());
    for (int i = 0; i < 55; ++i) world.step(hudtest::kDt);
    EXPECT_EQ(b.CoolDown, 0);
}

}  // namespace
