/*
 * Drives troops through their life: registering on their first tick, walking to a rally point,
 * choosing and fighting an enemy, retreating, taking hits, dying and receiving a timed boost. Each
 * test puts troops into the fixture's world, sets the shared battle, profile or rally state where
 * needed, advances time in fixed steps and reads the outcome from the troop, its animator or that
 * shared state. A placed troop has not begun until the world is stepped, so values chosen at begin
 * can be read or overridden only afterwards. One step at speed 1 moves a troop 0.02, the unit
 * behind the position checks.
 */
#include "units/GuardController.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/troops/TroopScene.hpp"
#include "units/EnemyController.hpp"

namespace {

using engine::Vec3;
using hillhold::EnemyController;
using hillhold::GuardController;
using troop_fixture::kDt;

// The test framework builds a new fixture object for each test, but cases looped inside one test
// share a world. That is why the loops below move each case to its own height or clear a list.
class GuardControllerTest : public troop_fixture::TroopTest {};

TEST_F(GuardControllerTest, BeginRegistersCountsAndTakesWhatTheTroopNeeds) {
    GuardController& g = place(basic, {-6, 0.5f});
    // The troop registers and copies its starting values when it begins, which takes this step;
    // before it the list would still be empty.
    world.step(kDt);
    ASSERT_EQ(battle->GuardList.size(), 1u);
    EXPECT_TRUE(battle->GuardList[0] == &g);
    EXPECT_EQ(stats->TroopsNumber, 1);
    EXPECT_TRUE(g.TroopChillPoint == rallyPoint);
    EXPECT_GE(g.ChillDistance, 0.5f);
    EXPECT_LE(g.ChillDistance, 3.0f);
    EXPECT_FLOAT_EQ(g.startingMoveSpeed, 1);
    EXPECT_FLOAT_EQ(g.RepairMoveSpeed, 1);
    EXPECT_EQ(g.StartingDamage, 2);
    EXPECT_TRUE(g.Anim);
    EXPECT_TRUE(g.sortingLayer == g.getComponent<engine::SpriteRenderer>());
    EXPECT_FLOAT_EQ(at(g).z, at(g).y);  // drawn by its height
}

TEST_F(GuardControllerTest, WalksToTheRallyPointIdlesThereAndWalksAgainWhenPushedAway) {
    battle->CanAttack = false;
    GuardController& g = ready({-5, 0}, 1.0f);
    EXPECT_NEAR(at(g).x, -4.98f, 1e-5);
    EXPECT_FALSE(battle->CanAttack);
    // The walk from -5 to the edge of the stopping distance at -1 is 4 units, about 200 frames at
    // 0.02 each, so 250 leave time to settle. The tolerance below is one step plus rounding.
    frames(250);
    EXPECT_NEAR(at(g).x, -1.0f, 0.021f);
    EXPECT_FLOAT_EQ(g.moveSpeed, 0);
    EXPECT_TRUE(animOf(g).getBool("Idle"));
    EXPECT_TRUE(animOf(g).isTriggerSet("Idling"));
    EXPECT_TRUE(battle->CanAttack);  // arriving ends a retreat
    EXPECT_FLOAT_EQ(facing(g), 1);

    // At 1.5 from the rally point the troop is outside its stopping distance of 1 again, so a
    // single frame takes it from -1.5 to -1.48.
    g.transform().setPosition({-1.5f, 0});
    frames(1);
    EXPECT_NEAR(at(g).x, -1.48f, 1e-5);
    EXPECT_FLOAT_EQ(g.moveSpeed, 1);
    EXPECT_FALSE(animOf(g).getBool("Idle"));
}

TEST_F(GuardControllerTest, FacesTheRallyPointOnlyWhenItIsMoreThanAThirdAway) {
    struct Case {
        float rallyDx;
        float before;
        // The pairs bracket one third on both sides: 0.25 keeps the old facing and 0.35 turns the
        // troop. Each starts facing away from the rally point, so a turn cannot be missed.
        float after;
    } cases[] = {{0.25f, -1, -1}, {0.35f, -1, 1}, {-0.25f, 1, 1}, {-0.35f, 1, -1}};
    GuardController& g = ready({0, 5}, 10);  // within its stopping distance: stands
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rallyDx);
        rallyAt({c.rallyDx, 0});
        g.transform().setLocalScale({c.before, 1, 1});
        frames(1);
        EXPECT_FLOAT_EQ(facing(g), c.after);
        // Turning flips the sign of the x scale alone; the height must stay as it was.
        EXPECT_FLOAT_EQ(g.transform().localScale().y, 1);
    }
}

TEST_F(GuardControllerTest, EngagesByDistanceAndStance) {
    struct Case {
        const char* name;
        bool attackMode;
        float d;
        bool closesIn;
        bool fights;
    } cases[] = {
        {"defend, 2.5 away: stays at the rally point", false, 2.5f, false, false},
        {"attack, 2.5 away: walks to it", true, 2.5f, true, false},
        {"attack, 40 away: walks to it however far", true, 40, true, false},
        {"defend, exactly 2 away: stands and fights", false, 2.0f, false, true},
        {"defend, 1.5 away: closes in", false, 1.5f, true, false},
        {"defend, within 0.2: stands and fights", false, 0.15f, false, true},
        {"attack, within 0.2: stands and fights", true, 0.15f, false, true},
    };
    float y = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Enemies of earlier cases stay in the world. At 100 away they are farther than the
        // largest distance tested, 40, so the nearest enemy is this case's own.
        y += 100;  // far from the cases before
        rallyAt({0, y});
        battle->Attack = c.attackMode;
        // Starting exactly on the rally point means no walk home mixes into the movement, so a
        // shift of 0.02 in x can only be a step towards the enemy.
        GuardController& g = place(basic, {0, y});
        EnemyController& e = enemy({c.d, y}, 0);
        world.step(kDt);  // both begin; the troop's first tick
        EXPECT_TRUE(g.TargetEnemy == &e);
        EXPECT_NEAR(at(g).x, c.closesIn ? 0.02f : 0.0f, 1e-5);
        EXPECT_EQ(animOf(g).getBool("Attacking"), c.fights);
        if (c.fights) {
            EXPECT_FLOAT_EQ(g.moveSpeed, 0);
        }
    }
}

TEST_F(GuardControllerTest, FacesAnEnemyOnTheRightAtOnceAndOnTheLeftPastADeadZone) {
    struct Case {
        float enemyDx;
        float before;
        // An enemy 0.5 to the right turns the troop, one 0.3 to the left does not, and one 0.6 to
        // the left does. The left threshold therefore lies between 0.3 and 0.6.
        float after;
    } cases[] = {{0.5f, -1, 1}, {-0.3f, 1, 1}, {-0.6f, 1, -1}};
    float y = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enemyDx);
        y += 100;
        rallyAt({0, y});
        GuardController& g = place(basic, {0, y});
        g.transform().setLocalScale({c.before, 1, 1});
        enemy({c.enemyDx, y}, 0);
        world.step(kDt);
        EXPECT_FLOAT_EQ(facing(g), c.after);
    }
}

TEST_F(GuardControllerTest, OfEquallyNearEnemiesTheEarlierRegisteredIsTheTarget) {
    // Both enemies are 1 away. Swapping which side registers first shows that order decides the
    // tie, not left or right.
    for (bool leftFirst : {true, false}) {
        SCOPED_TRACE(leftFirst);
        const float y = leftFirst ? 100.0f : 200.0f;
        rallyAt({0, y});
        GuardController& g = place(basic, {0, y});
        EnemyController& first = enemy({leftFirst ? -1.0f : 1.0f, y}, 0);
        enemy({leftFirst ? 1.0f : -1.0f, y}, 0);
        world.step(kDt);
        EXPECT_TRUE(g.TargetEnemy == &first);
        EXPECT_NEAR(at(g).x, leftFirst ? -0.02f : 0.02f, 1e-5);
    }
    battle->EnemyList.clear();
    frames(1);
    EXPECT_FALSE(place(basic, {0, 300}).TargetEnemy);
}

TEST_F(GuardControllerTest, DuringARetreatTroopsWalkHomeAndTheFirstToArriveEndsIt) {
    rallyAt({0, 0});
    GuardController& far = place(basic, {-5, 0});
    GuardController& near = place(basic, {2, 0});
    enemy({3, 0}, 0);  // 1 from the near troop: it would close in
    battle->CanAttack = false;
    world.step(kDt);
    // Set after the first step because begin picks a stopping distance itself, between 0.5 and 3.
    // Fixed values make the arrival point predictable.
    far.ChillDistance = 0.5f;
    near.ChillDistance = 1.0f;
    float lastX = at(near).x;
    EXPECT_LT(lastX, 2.0f);
    int frame = 0;
    // The near troop has about 0.98 to walk, some 49 steps. The cap of 100 ends the loop if the
    // retreat is never called off, and the assertion after it then fails.
    for (; frame < 100 && !battle->CanAttack; ++frame) {
        world.step(kDt);
        // Leaves before the position check, since on the frame of arrival the troop need not move
        // any closer.
        if (battle->CanAttack) break;
        EXPECT_LT(at(near).x, lastX);  // away from the enemy, towards the rally point
        lastX = at(near).x;
    }
    ASSERT_TRUE(battle->CanAttack);
    EXPECT_LE(at(near).x, 1.0f);
    // It stops at the first step that reaches 1.0, so it cannot be much more than one step of 0.02
    // inside.
    EXPECT_GT(at(near).x, 0.97f);
    EXPECT_LT(at(far).x, -3.0f);  // still on its way; the stance is shared
}

TEST_F(GuardControllerTest, TouchingAnEnemyHitsItOnceAndAFlameHurtsTheTroop) {
    EnemyController& e = standing({50, 50});
    GuardController& g = ready({-50, 50}, 1);
    // Reading the recorded sounds also empties the record, so a bare call like this discards what
    // came before and the next check sees only new ones.
    plays();
    g.moveSpeed = 1;
    // The contact is delivered by hand, so the 100 units between the two do not matter. The
    // troop's damage of 2 takes the enemy from 20 to 18.
    g.contactBegin(colliderOf(e.gameObject()));
    EXPECT_EQ(e.healthPoints, 18);
    EXPECT_FLOAT_EQ(g.moveSpeed, 0);
    EXPECT_TRUE(animOf(g).getBool("Attacking"));
    EXPECT_EQ(plays(), (std::vector<std::string>{"troopHit"}));

    // Tagged but no enemy: nothing. A flame: 5 damage.
    g.contactBegin(colliderOf(tagged("Fake", "Enemy")));
    EXPECT_TRUE(plays().empty());
    g.contactBegin(colliderOf(tagged("Flame", "EnemyFlame")));
    EXPECT_FLOAT_EQ(g.Health, 45);

    // A corpse (despawn off) is still struck, but cannot die twice.
    e.healthPoints = 1;
    e.Die();
    // Taken after the enemy's first death, so a second count caused by striking the corpse would
    // show as a difference.
    const int killed = battle->TotalKilled;
    plays();
    g.contactBegin(colliderOf(e.gameObject()));
    EXPECT_EQ(plays(), (std::vector<std::string>{"troopHit"}));
    EXPECT_EQ(battle->TotalKilled, killed);

    // A dead troop strikes nothing.
    g.Die();
    plays();
    // The enemy is made alive and healthy again so that the troop's own death is the one reason
    // left for the blow not to land.
    e.isDead = false;
    e.healthPoints = 20;
    g.contactBegin(colliderOf(e.gameObject()));
    EXPECT_EQ(e.healthPoints, 20);
    EXPECT_TRUE(plays().empty());
}

TEST_F(GuardControllerTest, DamageAtOrPastTheLastHitPointKills) {
    struct Case {
        float damage;
        float health;
        bool dead;
    } cases[] = {{49.5f, 0.5f, false}, {50, 0, true}, {60, -10, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        GuardController& g = ready({0, 100 + c.damage}, 1);
        g.DealDamage(c.damage);
        EXPECT_FLOAT_EQ(g.Health, c.health);
        EXPECT_EQ(g.isDead, c.dead);
    }
}

TEST_F(GuardControllerTest, DyingOnceLaysTheTroopDownAndCountsIt) {
    GuardController& g = ready({0, 0}, 1);
    // Switched on first, otherwise finding it off after death would prove nothing.
    g.UpgradeSymbol->setActive(true);
    plays();
    const int deaths = profile->TotalDeaths;
    // Dying repeatedly, directly or through more damage, must have one effect: one sound, one
    // death added and one troop taken off the count.
    g.Die();
    g.Die();
    g.DealDamage(100);
    EXPECT_TRUE(g.isDead);
    EXPECT_EQ(plays(), (std::vector<std::string>{"troopDie"}));
    EXPECT_FALSE(g.UpgradeSymbol->activeSelf());
    EXPECT_FLOAT_EQ(g.moveSpeed, 0);
    EXPECT_TRUE(animOf(g).getBool("isDead"));
    EXPECT_EQ(g.sortingLayer->sortingLayerName, "Dead");
    EXPECT_EQ(profile->TotalDeaths, deaths + 1);
    EXPECT_EQ(stats->TroopsNumber, 0);

    // The dead do not tick: no walking, no boost.
    const Vec3 p = at(g);
    // Either change would act on a living troop: the moved rally point would make it walk and the
    // raised flag would start a boost, setting CoolDown to 1.
    rallyAt({10, 0});
    battle->IsUpgraded = true;
    frames(5);
    EXPECT_EQ(at(g), p);
    EXPECT_EQ(g.CoolDown, 0);
}

TEST_F(GuardControllerTest, ACorpseDespawnsAfterThreeSecondsOrStaysRegistered) {
    for (int despawn : {1, 0}) {
        SCOPED_TRACE(despawn);
        profile->Despawn = despawn;
        battle->GuardList.clear();
        GuardController& g = ready({0, 10.0f * float(despawn)}, 1);
        // This reference turns false once the object is destroyed, so it can be tested after
        // despawning, when g may no longer be used.
        engine::Ref<engine::GameObject> body = &g.gameObject();
        g.Die();
        // The two runs stop at 2.9 and 3.1 seconds, on either side of the three-second despawn.
        run(2.9);
        EXPECT_TRUE(body);
        EXPECT_EQ(battle->GuardList.size(), 1u);
        run(0.2);
        EXPECT_EQ(bool(body), despawn == 0);
        EXPECT_EQ(battle->GuardList.size(), despawn == 0 ? 1u : 0u);
    }
}

TEST_F(GuardControllerTest, AFlinchHalvesNothingButSlowsByHalfAUnitForAWhileOnHalfTheHits) {
    for (int draw : {0, 1}) {
        SCOPED_TRACE(draw);
        // The goal is 100 units off, so the troop is still walking throughout and its distance
        // covered reflects its speed.
        rallyAt({100, 10.0f * float(draw)});
        GuardController& g = ready({0, 10.0f * float(draw)}, 1);  // walking, far from home
        animOf(g).resetTrigger("Hurt");
        // Fixes the next random draw from this range: 0 gives the flinch, 1 does not. Without it
        // the outcome would vary.
        forceNextDraw(0, 2, draw);
        g.DealDamage(1);
        EXPECT_FLOAT_EQ(g.moveSpeed, draw == 0 ? 0.5f : 1.0f);
        EXPECT_EQ(animOf(g).isTriggerSet("Hurt"), draw == 0);
        const float x0 = at(g).x;
        frames(10);
        // Ten frames last 0.2 seconds: 0.1 units at the slowed speed of 0.5, or 0.2 at full speed.
        // After 0.3 seconds more the speed must be back to 1.
        EXPECT_NEAR(at(g).x - x0, draw == 0 ? 0.1f : 0.2f, 1e-4);
        run(0.3);
        EXPECT_FLOAT_EQ(g.moveSpeed, 1);
        EXPECT_FLOAT_EQ(g.Health, 49);
    }
}

TEST_F(GuardControllerTest, ATroopBornTouchingAnEnemyStillWalksAtItsOwnSpeed) {
    EnemyController& e = standing({-6, 0});
    rallyAt({-20, 0});
    GuardController& g = place(basic, {-6.05f, 0});
    world.step(kDt);  // the contact comes in the physics step, before the troop's begin
    // A contact sets moveSpeed to 0, and here it arrives before begin. If begin took that zero as
    // the starting speed, the troop would never walk again.
    EXPECT_FLOAT_EQ(g.startingMoveSpeed, 1);
    EXPECT_EQ(e.healthPoints, 18);
    EXPECT_FLOAT_EQ(g.Health, 48);  // the enemy's hit counts too
    e.Die();
    // With the enemy dead and off the list nothing holds the troop, so it heads for the rally
    // point at -20.
    battle->RemoveFromList(&e);
    run(1.0);
    EXPECT_LT(at(g).x, -6.5f);
}

// --- the troop-boost spell ---

TEST_F(GuardControllerTest, ABoostAddsItsLevelsRowAndItsEndRestoresAllButHealth) {
    struct Case {
        int level;
        float time;
        int damage;
        float speed;
        float health;
    } cases[] = {{1, 20, 1, 0.2f, 25},
                 {2, 25, 2, 0.25f, 50},
                 {3, 30, 2, 0.3f, 75},
                 {4, 30, 2, 0.35f, 100},
                 {5, 30, 3, 0.4f, 125}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        profile->TroopBuffSpell = c.level;
        rallyAt({0, 100.0f * float(c.level)});
        GuardController& g = ready({0, 100.0f * float(c.level)}, 1);  // idling at home
        battle->IsUpgraded = true;
        frames(1);
        EXPECT_TRUE(g.UpgradeSymbol->activeSelf());
        EXPECT_EQ(g.CoolDown, 1);
        EXPECT_FLOAT_EQ(g.UpgradeTimeLength, c.time);
        EXPECT_EQ(g.damage, 2 + c.damage);
        EXPECT_FLOAT_EQ(g.startingMoveSpeed, 1 + c.speed);
        EXPECT_FLOAT_EQ(g.moveSpeed, c.speed);  // it was standing
        EXPECT_FLOAT_EQ(g.Health, 50 + c.health);

        // One frame of the boost has already passed, so this stops about 0.08 seconds before its
        // end and the next run goes past it.
        run(c.time - 0.1);
        EXPECT_TRUE(battle->IsUpgraded);
        EXPECT_EQ(g.CoolDown, 1);
        run(0.2);
        EXPECT_FALSE(battle->IsUpgraded);
        EXPECT_FALSE(g.UpgradeSymbol->activeSelf());
        EXPECT_EQ(g.CoolDown, 0);
        EXPECT_EQ(g.damage, 2);
        EXPECT_FLOAT_EQ(g.startingMoveSpeed, 1);
        EXPECT_FLOAT_EQ(g.Health, 50 + c.health);
    }
}

TEST_F(GuardControllerTest, ABoostWithoutTheSpellShowsTheSymbolAndEndsOnTheNextFrame) {
    profile->TroopBuffSpell = 0;
    GuardController& g = ready({0, 0}, 1);
    battle->IsUpgraded = true;
    frames(1);
    EXPECT_TRUE(g.UpgradeSymbol->activeSelf());
    EXPECT_TRUE(battle->IsUpgraded);
    EXPECT_EQ(g.damage, 2);
    EXPECT_FLOAT_EQ(g.Health, 50);
    // Level 0 adds nothing and has no duration, but the end still takes one more frame, so the
    // flag and the symbol are visible for one frame.
    frames(1);
    EXPECT_FALSE(battle->IsUpgraded);
    EXPECT_FALSE(g.UpgradeSymbol->activeSelf());
}

TEST_F(GuardControllerTest, ACastDuringABoostDoesNotStackAndIsLostWhenTheBoostEnds) {
    profile->TroopBuffSpell = 1;
    GuardController& g = ready({0, 0}, 1);
    battle->IsUpgraded = true;
    run(10);
    // The flag is still up from the first cast, so raising it again changes nothing: damage stays
    // at 3, not 4.
    battle->IsUpgraded = true;  // cast again
    frames(1);
    EXPECT_EQ(g.damage, 3);
    EXPECT_FLOAT_EQ(g.Health, 75);
    // The total is now just over 20 seconds, the level 1 duration counted from the first cast. The
    // end clears the shared flag, taking the second cast with it; the frames after confirm that no
    // new boost starts.
    run(10.1);
    EXPECT_FALSE(battle->IsUpgraded);
    frames(5);
    EXPECT_EQ(g.damage, 2);
    EXPECT_EQ(g.CoolDown, 0);
}

TEST_F(GuardControllerTest, BoostedTroopsThatDieEarlyLeaveTheSpellOnForTheNextTroop) {
    profile->TroopBuffSpell = 1;
    profile->Despawn = 0;
    GuardController& a = ready({0, 0}, 1);
    GuardController& b = ready({0, 5}, 1);
    battle->IsUpgraded = true;
    frames(1);
    ASSERT_EQ(a.CoolDown, 1);
    ASSERT_EQ(b.CoolDown, 1);
    a.Die();
    b.Die();
    // A boosted troop's own routine lowers the shared flag when its time is up. With both routines
    // stopped, the flag outlasts the 20 seconds and boosts the next troop to begin.
    run(25);  // past the boost's end: their routines were stopped 3 s after death
    EXPECT_TRUE(battle->IsUpgraded);
    GuardController& next = ready({0, 10}, 1);
    EXPECT_EQ(next.CoolDown, 1);
    EXPECT_EQ(next.damage, 3);
}

}  // namespace
