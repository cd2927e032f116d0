/*
 * Casts spells through the controller of a running battle and times what follows. A cast shows its
 * overlay, plays its sound and, where the spell has levels, takes its strength from the profile;
 * the overlay is hidden 117 s later, while the effect ends on a clock of its own. Tests note the
 * game time of the cast and check against times counted from it. Calling sounds() hands over the
 * sounds since the last call, so a test empties it before the part it wants to check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/GameplayController.hpp"
#include "fixtures/battle/BattleScene.hpp"
#include "platform/reflect/Registry.hpp"
#include "spells/StoneFall.hpp"

using namespace battletest;
using hillhold::StoneFall;

namespace {

using Sounds = std::vector<std::string>;

class SpellCastingTest : public BattleScene {
  protected:
    SpellCastingTest() {
        AudioManager& hub = *profile->getComponent<AudioManager>();
        // The spell sounds borrow the hub's GameCompletedAS source instead of getting one of their
        // own.
        hub.playerAttackAudioSource = hub.GameCompletedAS;
        hub.FireSpell = &clips.emplace_back("fire", 0.1f);
        hub.TickTock = &clips.emplace_back("tickTock", 0.1f);
        hub.UpgradeSound = &clips.emplace_back("upgrade", 0.1f);
        hub.RockFall = &clips.emplace_back("rockFall", 0.1f);
        fire = &hidden("FireWall");
        battle->Fire = fire;
        overlay = &hidden("Overlay");
        // Clips and the fire wall are wired before the battle starts. The call of sounds() after
        // it throws away what the start may have played, so tests begin with an empty list.
        start();
        sounds();
    }
    GameObject& hidden(const std::string& name) {
        GameObject& go = world.createObject(name);
        go.setActive(false);
        return go;
    }
    double now() const { return world.time().time; }
    // t is an absolute game time and has to lie ahead of now().
    void runTo(double t) { run(t - now()); }
    // Runs to just before and just after time t: shown, then hidden.
    void expectHiddenAt(const GameObject& go, double t) {
        // The clock is left at t + 0.05, so several such checks in one test must go in order of
        // time.
        runTo(t - 0.05);
        EXPECT_TRUE(go.activeSelf()) << "still shown just before " << t;
        runTo(t + 0.05);
        EXPECT_FALSE(go.activeSelf()) << "hidden just after " << t;
    }
    void expectSlowTimeEndsAt(double t) {
        runTo(t - 0.05);
        EXPECT_TRUE(battle->SlowTime) << "still slow just before " << t;
        runTo(t + 0.05);
        EXPECT_FALSE(battle->SlowTime) << "over just after " << t;
    }

    GameObject* fire = nullptr;
    GameObject* overlay = nullptr;
};

TEST_F(SpellCastingTest, AFireWallAtLevelThreeBurnsThirtySevenSecondsAndRechargesIn117) {
    profile->FireSpell = 3;
    const double cast = now();
    battle->FireSpell(overlay);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_TRUE(fire->activeSelf());
    // The wall is shown 2 s longer than this length: 35 + 2 = 37.
    EXPECT_FLOAT_EQ(battle->SlowTimeLength, 35);
    EXPECT_EQ(sounds(), Sounds{"fire"});
    expectHiddenAt(*fire, cast + 37);
    EXPECT_TRUE(overlay->activeSelf());
    expectHiddenAt(*overlay, cast + 117);
    // Neither the hiding of the wall nor the end of the recharge makes a sound.
    EXPECT_EQ(sounds(), Sounds{});
}

TEST_F(SpellCastingTest, FireWallAndSlowTimeLengthsFollowTheLevelAndOtherLevelsKeepTheLastOne) {
    // The first row finds a length of 0 and keeps it, so the wall goes after 0 + 2 s. Level 5
    // after level 2 keeps 30, so the wall goes after 32 s. The length is shared by both spells, so
    // the slow time rows start from the 40 left by the fire wall.
    struct Case {
        bool slowTime;  // else the fire wall
        int level;
        float length;
    };
    // In order within one battle: a level the tables do not list keeps the length before it.
    for (Case c : {Case{false, 0, 0}, Case{false, 1, 25}, Case{false, 2, 30}, Case{false, 5, 30},
                   Case{false, 4, 40}, Case{true, 1, 30}, Case{true, 2, 35}, Case{true, 0, 35},
                   Case{true, 3, 40}, Case{true, 4, 45}, Case{true, 5, 45}}) {
        SCOPED_TRACE(testing::Message()
                     << (c.slowTime ? "slow time" : "fire wall") << " level " << c.level);
        sounds();
        // The overlay is not checked in this loop, because it is reused while the 117 s recharges
        // of earlier rows are still running.
        const double cast = now();
        if (c.slowTime) {
            profile->TimeSpell = c.level;
            battle->SlowTimeSpell(overlay);
            EXPECT_FLOAT_EQ(battle->SlowTimeLength, c.length);
            EXPECT_EQ(sounds(), Sounds{"tickTock"});
            expectSlowTimeEndsAt(cast + c.length);
        } else {
            profile->FireSpell = c.level;
            battle->FireSpell(overlay);
            EXPECT_FLOAT_EQ(battle->SlowTimeLength, c.length);
            EXPECT_EQ(sounds(), Sounds{"fire"});
            expectHiddenAt(*fire, cast + c.length + 2);
        }
    }
}

TEST_F(SpellCastingTest, ASecondSlowTimeWhileOneRunsRechargesButNeitherExtendsNorRenewsIt) {
    profile->TimeSpell = 2;
    GameObject& otherOverlay = hidden("Overlay2");
    const double first = now();
    battle->SlowTimeSpell(overlay);
    run(10);
    const double second = now();
    battle->SlowTimeSpell(&otherOverlay);
    EXPECT_TRUE(otherOverlay.activeSelf());
    EXPECT_EQ(sounds(), (Sounds{"tickTock", "tickTock"}));
    // Renewed by the second cast at 10 s, the slow time would last until first + 45.
    expectSlowTimeEndsAt(first + 35);
    // The refused second cast left nothing behind that could cut a later slow time short.
    run(5);
    // This is about first + 40. An end left over from the second cast would come at first + 45, in
    // the middle of this slow time, which must run to about first + 75.
    const double third = now();
    battle->SlowTimeSpell(&hidden("Overlay3"));
    expectSlowTimeEndsAt(third + 35);
    expectHiddenAt(*overlay, first + 117);
    expectHiddenAt(otherOverlay, second + 117);
}

TEST_F(SpellCastingTest, AFireWallDuringSlowTimeTakesTheSharedLengthButTheSlowTimeKeepsItsOwn) {
    profile->TimeSpell = 1;
    profile->FireSpell = 4;
    const double slow = now();
    battle->SlowTimeSpell(overlay);
    run(5);
    const double burn = now();
    battle->FireSpell(&hidden("Overlay2"));
    // The fire wall at level 4 overwrites the 30 of the running slow time with 40. Slow time still
    // ends 30 s after its own cast, so it does not read the shared length again, and the wall
    // stays for 40 + 2 s.
    EXPECT_FLOAT_EQ(battle->SlowTimeLength, 40);
    expectSlowTimeEndsAt(slow + 30);
    expectHiddenAt(*fire, burn + 42);
}

TEST_F(SpellCastingTest, TroopBoostRaisesTheFlagForTheTroops) {
    battle->UpgradeTroopsButton(overlay);
    EXPECT_TRUE(battle->IsUpgraded);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_EQ(sounds(), Sounds{"upgrade"});
}

TEST_F(SpellCastingTest, RockFallStartsTheBattlesStoneFallWhenThereIsOne) {
    // One template serves both rows. It is still empty after the first, so the one placement in
    // the second belongs to that cast.
    MarkerTemplate stone("Stone");
    for (bool withStoneFall : {false, true}) {
        SCOPED_TRACE(withStoneFall ? "with a stone fall" : "without one");
        StoneFall* fall = nullptr;
        if (withStoneFall) {
            fall = &world.createObject("RockFall").addComponent<StoneFall>();
            fall->stones = {&stone};
            fall->NumberOfStones = 1;
            fall->HowMany = 3;
        }
        overlay->setActive(false);
        battle->stoneFallButton(overlay);
        EXPECT_TRUE(overlay->activeSelf());
        EXPECT_EQ(sounds(), Sounds{"rockFall"});
        // No step follows the cast, so this stone and the counter of 1 come from the call itself
        // and not from a later drop.
        EXPECT_EQ(stone.placedAt.size(), withStoneFall ? 1u : 0u) << "the first stone at once";
        if (fall) {
            EXPECT_EQ(fall->StoneCounter, 1);
        }
    }
}

TEST_F(SpellCastingTest, EnergyReplenishAddsItsLevelsPercentUpToAFullBarAndAlwaysPlays) {
    // Percentages are added and capped first, then turned into units by storage / 100. Level 2 on
    // 50 gives 120, capped to 100, which is 200 units of 200. Level 4 on 5 gives 95, and 95 * 1.5
    // is 142.5 units.
    struct Case {
        const char* what;
        int level;
        float storage, percent;
        float replen, percentAfter, unitsAfter;
    };
    // In order within one battle: a level the table does not list keeps the last amount.
    for (Case c : {
             Case{"level 0 before any cast gains nothing", 0, 100, 40, 0, 40, 40},
             Case{"level 2 at half of 200 is capped", 2, 200, 50, 70, 100, 200},
             Case{"level 1 at a tenth of 100", 1, 100, 10, 60, 70, 70},
             Case{"level 5 on an empty bar", 5, 300, 0, 100, 100, 300},
             Case{"level 3 on a full bar", 3, 200, 100, 80, 100, 200},
             Case{"level 6 keeps the last amount", 6, 100, 0, 80, 80, 80},
             Case{"level 4 at 5 of 150", 4, 150, 5, 90, 95, 142.5f},
         }) {
        SCOPED_TRACE(c.what);
        // Ends the routines started by the row before and hides what it showed, so the checks for
        // active objects below prove this row's cast.
        battle->stopAllRoutines();
        battle->addenergyAnim->setActive(false);
        overlay->setActive(false);
        profile->EnergyReplen = c.level;
        battle->Energy = c.storage;
        // The four energy fields have to agree before the cast: at 5 percent of 150 the fraction
        // is 1.5 and the display 7.5.
        battle->EnergyFraction = c.storage / 100;
        battle->EnergyPercentage = c.percent;
        battle->DisplayEnergy = c.percent * battle->EnergyFraction;
        battle->EnergyButton(overlay);
        EXPECT_FLOAT_EQ(battle->replenAmount, c.replen);
        EXPECT_FLOAT_EQ(battle->EnergyPercentage, c.percentAfter);
        EXPECT_FLOAT_EQ(battle->DisplayEnergy, c.unitsAfter);
        EXPECT_FLOAT_EQ(energyBar->fillAmount(), c.percentAfter / 100);
        EXPECT_EQ(energyText->text, GameplayController::energyText(c.unitsAfter));
        EXPECT_TRUE(active(battle->addenergyAnim));
        EXPECT_TRUE(overlay->activeSelf());
        EXPECT_EQ(sounds(), Sounds{"energy"});
    }
}

TEST_F(SpellCastingTest, ButtonsReachEverySpellByNameAndEachHidesItsOverlay117sLater) {
    const TypeInfo* type = Registry::instance().find("GameplayController");
    ASSERT_NE(type, nullptr);
    std::vector<GameObject*> overlays;
    // The five casts happen without a step between them, so one start time holds for all the
    // overlays.
    const double cast = now();
    for (const char* name :
         {"FireSpell", "SlowTimeSpell", "UpgradeTroopsButton", "stoneFallButton", "EnergyButton"}) {
        SCOPED_TRACE(name);
        const OpInfo* op = type->op(name);
        ASSERT_NE(op, nullptr);
        GameObject& o = hidden(std::string("Overlay ") + name);
        // The overlay is passed as the op's argument, as a button binding would hand it over.
        ASSERT_TRUE(callOp(*battle, *op, Value(&o)));
        EXPECT_TRUE(o.activeSelf());
        overlays.push_back(&o);
    }
    EXPECT_TRUE(fire->activeSelf());
    EXPECT_TRUE(battle->SlowTime);
    EXPECT_TRUE(battle->IsUpgraded);
    runTo(cast + 116.95);
    for (GameObject* o : overlays) EXPECT_TRUE(o->activeSelf()) << o->name();
    runTo(cast + 117.05);
    for (GameObject* o : overlays) EXPECT_FALSE(o->activeSelf()) << o->name();
}

TEST_F(SpellCastingTest, StartCooldownOnlyRechargesAndAGoneOverlayIsSkipped) {
    // Shown by hand, since StartCooldown only hides an overlay at the end and does not show it at
    // the start.
    overlay->setActive(true);
    GameObject& doomed = hidden("Doomed");
    const OpInfo* op = Registry::instance().find("GameplayController")->op("StartCooldown");
    ASSERT_NE(op, nullptr);
    const double cast = now();
    ASSERT_TRUE(callOp(*battle, *op, Value(overlay)));
    battle->StartCooldown(&doomed);
    EXPECT_FALSE(doomed.activeSelf()) << "not shown";
    EXPECT_FALSE(fire->activeSelf());
    EXPECT_FALSE(battle->SlowTime);
    EXPECT_FALSE(battle->IsUpgraded);
    EXPECT_EQ(sounds(), Sounds{});
    // The recharge of this overlay is still running when it is destroyed. The check below runs
    // past its end, which must pass without the object and leave the other recharge unharmed.
    world.destroy(doomed);
    expectHiddenAt(*overlay, cast + 117);
}

}  // namespace
