/*
 * Checks two flame components: one takes its burn time from the profile's fire wall level, the
 * other keeps the time its scene gave it. Both light their flames in the first frame and set
 * FireOff on their animator when the time is up. The fixture's graph has no transition to use that
 * trigger up, so it stays set and can be read. The flames object stays active after the trigger;
 * the tests put it out themselves before lighting it again.
 */
#include "spells/SpellManager.hpp"

#include <gtest/gtest.h>

#include "platform/reflect/Registry.hpp"
#include "spells/EnemyFlame.hpp"
#include "spells/SpellAnim.hpp"
#include "spells/SpellFixture.hpp"
#include "units/EnemyController.hpp"

using namespace engine;
using hillhold::EnemyFlame;
using hillhold::SpellManager;
using spell_fixture::kDt;
using spell_fixture::SpellTest;

namespace {

class SpellManagerTest : public SpellTest {
  protected:
    // Runs until just before and just after `seconds` from now and reports whether the
    // flames' fire-off came only at the end.
    template <class C>
    void expectFireOffAfter(C& c, double seconds) {
        Animator& anim = animatorOn(c);
        // For 15 s the trigger is looked for after 14.94 s and again after 15.04 s, which leaves
        // room for a few frames of rounding.
        run(seconds - 0.06);
        EXPECT_FALSE(anim.isTriggerSet("FireOff")) << "too early";
        run(0.1);
        EXPECT_TRUE(anim.isTriggerSet("FireOff")) << "after " << seconds << " s";
    }

    // Puts out the burnt-down flames and lights them through deactivateFireSpell by name, as a
    // scene or an animation would.
    template <class C>
    void relight(C& c) {
        // Waits a second beyond the first burn, so that its FireOff has been set before it is
        // reset. Left set, it would fail the next check as too early.
        run(c.SlowTimeLength + 1);
        animatorOn(c).resetTrigger("FireOff");
        c.FireSpell->setActive(false);
        const OpInfo* op = Registry::instance().of(c)->op("deactivateFireSpell");
        ASSERT_NE(op, nullptr);
        ASSERT_TRUE(callOp(c, *op, Value()));
        EXPECT_TRUE(c.FireSpell->activeSelf());
        expectFireOffAfter(c, c.SlowTimeLength);
    }
};

TEST_F(SpellManagerTest, BurnTimeFollowsTheFireWallLevelAndOtherLevelsKeepTheScenesValue) {
    struct Case {
        int level;
        float burn;
    };
    // Levels 0 and 5 have no burn time of their own and keep the 9 that flames() sets below.
    for (Case c : {Case{1, 15}, Case{2, 17}, Case{3, 20}, Case{4, 22}, Case{0, 9}, Case{5, 9}}) {
        SCOPED_TRACE(c.level);
        // The level must be set before the frame in which the flames are lit, as the burn time is
        // settled there.
        profile->FireSpell = c.level;
        SpellManager& fire = flames<SpellManager>("FireSpell", 9);
        EXPECT_FALSE(fire.FireSpell->activeSelf());
        frames(1);  // begin lights the flames
        EXPECT_TRUE(fire.FireSpell->activeSelf());
        EXPECT_FLOAT_EQ(fire.SlowTimeLength, c.burn);
        EXPECT_EQ(fire.spellAnim.get(), fire.getComponent<hillhold::SpellAnim>());
        expectFireOffAfter(fire, c.burn);
        EXPECT_TRUE(fire.FireSpell->activeSelf()) << "hiding the flames is the animation's job";
        world.destroy(fire.gameObject());
    }
}

TEST_F(SpellManagerTest, EnemyFlamesBurnForTheScenesTimeWhateverTheFireWallLevel) {
    // At this level a SpellManager would burn for 20 s, so a result of 12 shows that the level is
    // ignored.
    profile->FireSpell = 3;
    EnemyFlame& trap = flames<EnemyFlame>("EnemyFlame", 12);
    frames(1);
    EXPECT_TRUE(trap.FireSpell->activeSelf());
    EXPECT_FLOAT_EQ(trap.SlowTimeLength, 12);
    expectFireOffAfter(trap, 12);
}

TEST_F(SpellManagerTest, DeactivateFireSpellLightsTheFlamesAgainForAnotherBurn) {
    profile->FireSpell = 1;
    // The 0 is replaced by 15 in the first frame, and relight() reads the length from the
    // component, so it waits for the right time.
    SpellManager& fire = flames<SpellManager>("FireSpell", 0);
    EnemyFlame& trap = flames<EnemyFlame>("EnemyFlame", 4);
    frames(1);
    {
        SCOPED_TRACE("SpellManager");
        relight(fire);
    }
    {
        SCOPED_TRACE("EnemyFlame");
        relight(trap);
    }
}

TEST_F(SpellManagerTest, EnemiesEnteringTheLitFlamesLoseHitPointsByTheFireWallLevel) {
    struct Case {
        int level;
        int healthAfter;
    };
    // Level 3 takes 25 of the 100 hit points, and level 0 takes none.
    for (Case c : {Case{3, 75}, Case{0, 100}}) {
        SCOPED_TRACE(c.level);
        profile->FireSpell = c.level;
        SpellManager& fire = flames<SpellManager>("FireSpell", 20, {0, 0});
        // The flames are lit before the enemy exists, and it starts 3 units away, so the damage
        // comes from walking in.
        frames(2);
        hillhold::EnemyController& goblin = enemy({3, 0}, 1, 100);
        frames(1);
        goblin.PathChooser = 1;
        goblin.transform().setPosition({0, 0});  // walks into the flames
        frames(3);
        EXPECT_EQ(goblin.healthPoints, c.healthAfter);
        frames(25);
        EXPECT_EQ(goblin.healthPoints, c.healthAfter) << "standing in them hurts no more";
        world.destroy(goblin.gameObject());
        world.destroy(fire.gameObject());
        frames(1);
    }
}

}  // namespace
