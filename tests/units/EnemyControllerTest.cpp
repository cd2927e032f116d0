/*
 * Puts enemies into a stepped battle and checks how they start, walk, fight, take hits and die. A
 * test makes an enemy, sets the fields in question, then steps the world or calls a contact or hit
 * method directly, and reads the result from the enemy, the battle, the profile or the sounds. The
 * first step matters: physics contacts come first, then begin, which rolls the path and the drops
 * and takes the starting speed. Rolled fields must therefore be set after it. The last test plays
 * a mission from its content instead.
 */
#include "units/EnemyController.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include "battle/CastleHealth.hpp"
#include "battle/Coin.hpp"
#include "battle/EnergyDrop.hpp"
#include "battle/Projectile.hpp"
#include "fixtures/battle/BattleScene.hpp"
#include "platform/content/ContentLibrary.hpp"
#include "platform/content/SceneManager.hpp"
#include "platform/content/Template.hpp"
#include "platform/reflect/Registry.hpp"
#include "units/fixtures/BattleFixture.hpp"

using namespace engine;
using battle_fixture::BattleTest;
using battle_fixture::kDt;
using hillhold::CastleHealth;
using hillhold::EnemyController;
using hillhold::GuardController;
using hillhold::ProType;

namespace {

// A pickup as a template makes it: one named object.
struct Marker : Template {
    explicit Marker(std::string n) : Template(std::move(n)) {}
    // The object carries the template's name so that a test can look the drop up with world.find.
    GameObject& build(World& w, Transform* parent) const override {
        return w.createObject(name(), parent);
    }
};

class EnemyControllerTest : public BattleTest {
  protected:
    // An enemy that has begun, on the given path.
    EnemyController& ready(Vec3 at, float speed = 1, int hp = 20, float damage = 2,
                           bool boss = false, int path = 1) {
        EnemyController& e = enemy(at, speed, hp, damage, boss);
        // Begin runs in this step and rolls PathChooser, so the path is set after it; set before,
        // it would be overwritten. The step may also have moved the enemy a little already, along
        // whatever path it rolled.
        world.step(kDt);
        e.PathChooser = path;
        return e;
    }
    // The enemy's position after begin and one tick: where a frame took it.
    Vec3 afterOneTick(EnemyController& e) {
        world.step(kDt);
        return e.transform().position();
    }
    GameObject& projectile(ProType kind, int strength) {
        GameObject& go = tagged("Arrow", "Projectile");
        auto& p = go.addComponent<hillhold::Projectile>();
        p.projectileType = kind;
        p.attackStrength = strength;
        return go;
    }
    static bool hurt(const EnemyController& e) { return animatorOf(e).isTriggerSet("Hurt"); }
    static bool swinging(const EnemyController& e) {
        return animatorOf(e).isTriggerSet("Attacking");
    }
};

TEST_F(EnemyControllerTest, BeginTakesThePathsRegistersCountsAndRollsWithinRange) {
    GameObject& w0 = tagged("W0", "Waypoint");
    GameObject& w1 = tagged("W1", "Waypoint1");
    GameObject& castle = world.createObject("CastlePoint");
    battle->waypoints = {&w0};
    battle->waypoints1 = {&w1, &w0};
    battle->caslte = &castle;

    std::vector<EnemyController*> goblins, bosses;
    for (int i = 0; i < 60; ++i) goblins.push_back(&enemy({0, 0}, 1.5f));
    for (int i = 0; i < 8; ++i) bosses.push_back(&enemy({0, 0}, 0.5f, 100, 5, true));
    world.step(kDt);

    std::set<int> paths, coins;
    for (EnemyController* e : goblins) {
        paths.insert(e->PathChooser);
        coins.insert(e->willIdropACoin);
        EXPECT_GE(e->willDropEnergy, 1);
        EXPECT_LE(e->willDropEnergy, 249);
        EXPECT_FLOAT_EQ(e->StartingMoveSpeed, 1.5f);
        EXPECT_FLOAT_EQ(e->RepairMoveSpeed, 1.5f);
    }
    // Comparing whole sets checks a roll both ways: a value missing and a value too many both
    // fail. Energy may take 249 values, more than sixty goblins can show, so for it the range
    // alone is checked above.
    EXPECT_EQ(paths, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(coins, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    for (EnemyController* b : bosses) EXPECT_EQ(b->PathChooser, 3);

    EnemyController& e = *goblins[0];
    EXPECT_EQ(e.waypoints, battle->waypoints);
    EXPECT_EQ(e.waypoints1, battle->waypoints1);
    EXPECT_TRUE(e.castle == &castle);
    EXPECT_EQ(battle->EnemyList.size(), 68u);
    EXPECT_TRUE(battle->EnemyList.front() == &e);
    EXPECT_EQ(stats->EnemyNumber, 68);
}

TEST_F(EnemyControllerTest, HardModeRaisesHitPointsByAFifthAndDamageByOne) {
    // The added fifth is cut to a whole number: 23 gains 4 and becomes 27, while 4 gains nothing.
    // Damage goes up by a full point in both cases. A HardMode of 2 counts as off, just like 0.
    struct Case {
        int hardMode, hp;
        float damage;
        int hpAfter;
        float damageAfter;
    } cases[] = {
        {1, 23, 2.5f, 27, 3.5f},
        {1, 4, 1, 4, 2},
        {0, 23, 2.5f, 23, 2.5f},
        {2, 23, 2.5f, 23, 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hardMode * 100 + c.hp);
        profile->HardMode = c.hardMode;
        EnemyController& e = ready({0, 0}, 1, c.hp, c.damage);
        EXPECT_EQ(e.healthPoints, c.hpAfter);
        EXPECT_FLOAT_EQ(e.DamagePoints, c.damageAfter);
    }
}

TEST_F(EnemyControllerTest, WalksItsOwnPathWaypointByWaypointThenStandsAtTheCastle) {
    // Path 1 runs right, then up; the castle point is to the left of its end. A waypoint of
    // path 2 lies on the way and must not count.
    battle->waypoints = {&tagged("A", "Waypoint", {2, 0}), &tagged("B", "Waypoint", {2, 2})};
    battle->waypoints1 = {&tagged("Other", "Waypoint1", {1, 0})};
    battle->caslte = &world.createObject("CastlePoint");
    battle->caslte->transform().setPosition({0, 2});
    EnemyController& e = ready({0, 0});
    e.transform().setPosition({0, 0});  // its first step went along a random path

    frames(25);  // 25 steps of 0.02 at speed 1
    EXPECT_NEAR(e.transform().position().x, 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(e.transform().localScale().x, -1);  // heading right

    // A waypoint counts as soon as the colliders touch, 0.2 short of its centre.
    run(1.5);  // past the path-2 waypoint and onto A
    // 2 s have passed at speed 1. The path-2 waypoint at 1 was crossed on the way; had it counted,
    // target would be 2 by now.
    EXPECT_EQ(e.target, 1);
    run(1.0);  // on the way up to B: x is inside the dead zone, the facing stays
    EXPECT_EQ(e.target, 1);
    EXPECT_FLOAT_EQ(e.transform().localScale().x, -1);
    // Target moved on while x was still about 1.8, so the enemy heads for B on a slant and drifts
    // slowly from there towards 2.
    EXPECT_GT(e.transform().position().x, 1.85f);

    run(3.0);
    const Vec3 p = e.transform().position();
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_FLOAT_EQ(p.y, 2);
    EXPECT_FLOAT_EQ(p.z, 2);                           // depth follows height
    EXPECT_FLOAT_EQ(e.transform().localScale().x, 1);  // faced left for the last leg
    // With both waypoints used up, target equals the length of the path, and the castle point is
    // the goal from then on.
    EXPECT_EQ(e.target, 2);
}

TEST_F(EnemyControllerTest, AWaypointTouchedAtTheSpawnPointCountsOnceThePathIsChosen) {
    // Physics reports the overlap before the enemy's begin has picked a path.
    battle->waypoints = {&tagged("W", "Waypoint", {0, 0})};
    battle->waypoints1 = {&tagged("W1", "Waypoint1", {0, 0})};
    battle->waypoints2 = {&tagged("W2", "Waypoint2", {0, 0})};
    battle->waypoints3 = {&tagged("W3", "Waypoint3", {0, 0})};
    for (int i = 0; i < 8; ++i) {
        EnemyController& e = enemy({0, 0});
        world.step(kDt);
        // The early contact has to be kept until begin has rolled the path. The enemy touches four
        // waypoints here, one for each path, and target still ends at 1, since the other three do
        // not belong to its own.
        EXPECT_EQ(e.target, 1) << "path " << e.PathChooser;
    }
}

TEST_F(EnemyControllerTest, FacingHasADeadZoneAndKeepsTheVerticalScale) {
    struct Case {
        float dx, before, after;
    } cases[] = {
        {0.2f, 1, -1}, {-0.2f, -1, 1}, {0.1f, 1, 1}, {0.1f, -1, -1}, {-0.15f, -1, -1},
    };
    battle->caslte = &world.createObject("CastlePoint");
    // The castle is 5 up and dx to the side, and the sideways distance alone decides the facing:
    // 0.2 turns the enemy, while 0.1 and even 0.15 leave it as it was. An enemy almost straight
    // below its goal therefore does not flip from side to side.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        battle->caslte->transform().setPosition({c.dx, 5});
        EnemyController& e = enemy({0, 0}, 0);  // standing: no step moves it off its x
        e.transform().setLocalScale({c.before, 2, 1});
        world.step(kDt);
        EXPECT_FLOAT_EQ(e.transform().localScale().x, c.after);
        EXPECT_FLOAT_EQ(e.transform().localScale().y, 2);
    }
}

TEST_F(EnemyControllerTest, EngagesOnlyALivingTroopNearerThanFour) {
    battle->caslte = &world.createObject("CastlePoint");
    battle->caslte->transform().setPosition({0, -10});
    struct Case {
        const char* name;
        float troopX;
        bool dead;
        Vec3 expected;  // after the first tick at speed 1
    } cases[] = {
        {"exactly four: stands", 4.0f, false, {0, 0}},
        {"nearer: closes in", 3.9f, false, {0.02f, 0}},
        {"farther: walks on", 4.1f, false, {0, -0.02f}},
        {"dead: walks on", 1.0f, true, {0, -0.02f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Troops of earlier passes stay in the world. Clearing the list is enough to hide them,
        // since enemies look for troops there.
        battle->GuardList.clear();
        GuardController& g = troop({c.troopX, 0}, c.dead);
        EnemyController& e = enemy({0, 0});
        const Vec3 p = afterOneTick(e);
        EXPECT_NEAR(p.x, c.expected.x, 1e-5);
        EXPECT_NEAR(p.y, c.expected.y, 1e-5);
        // TargetGuard is set for a living troop out of range too, at 4.1; the distance decides
        // what the enemy does about it. Under 4 it closes in, at exactly 4 it stands, and beyond
        // that it walks on to the castle.
        EXPECT_EQ(e.TargetGuard == &g, !c.dead);
        world.destroy(e.gameObject());
    }
}

TEST_F(EnemyControllerTest, OfTwoEquallyNearTroopsTheFirstRegisteredIsEngaged) {
    // A later troop has to be strictly nearer to take over, so at 3 against 3 the one registered
    // first stays. The order of the troops therefore matters.
    GuardController& first = troop({-3, 0});
    troop({3, 0});
    troop({0, 3.5f}, true);  // nearer but dead
    EnemyController& e = enemy({0, 0});
    const Vec3 p = afterOneTick(e);
    EXPECT_TRUE(e.TargetGuard == &first);
    EXPECT_NEAR(p.x, -0.02f, 1e-5);
    EXPECT_FLOAT_EQ(e.transform().localScale().x, 1);  // facing left, towards it
}

TEST_F(EnemyControllerTest, StandsAndSwingsWithinStrikeRangeButHurtsOnlyByContact) {
    GuardController& g = troop({5, 0.15f});
    colliderOf(g.gameObject()).size = {0.01f, 0.01f};  // near, but not touching
    EnemyController& e = enemy({5, 0});
    afterOneTick(e);
    EXPECT_FLOAT_EQ(e.moveSpeed, 0);
    EXPECT_TRUE(swinging(e));
    EXPECT_FLOAT_EQ(e.transform().position().x, 5);
    EXPECT_FLOAT_EQ(g.Health, 50);
}

TEST_F(EnemyControllerTest, OneContactStartHitsATroopOnceHoweverLongItLasts) {
    // Overlapping colliders: the contact starts on the first physics step and lasts.
    GuardController& g = troop({0.1f, 0});
    EnemyController& e = ready({0, 0}, 1, 20, 2.5f);
    frames(20);
    // The overlap has lasted 21 frames and cost a single 2.5. A hit in each frame would have come
    // to 52.5, more than the troop's 50 hit points.
    EXPECT_FLOAT_EQ(g.Health, 47.5f);
    EXPECT_EQ(plays(), (std::vector<std::string>{"enemyHit"}));
    EXPECT_FALSE(e.isDead);
}

TEST_F(EnemyControllerTest, CastleAndTroopContactsStopSwingAndDealTheEnemysDamage) {
    // Castle and troop stand far away from the enemy, so physics reports no contact and the direct
    // calls below are the ones that count.
    GameObject& castle = tagged("Castle", "Castle", {50, 50});
    CastleHealth& ch = castle.addComponent<CastleHealth>();
    GuardController& g = troop({-50, 50});
    EnemyController& e = ready({0, 0}, 1, 20, 2.5f);
    world.step(kDt);  // the castle's begin: 200 hit points at level 0
    ASSERT_FLOAT_EQ(ch.Health, 200);

    e.contactBegin(colliderOf(castle));
    EXPECT_FLOAT_EQ(ch.Health, 197.5f);
    EXPECT_FLOAT_EQ(e.moveSpeed, 0);
    EXPECT_TRUE(swinging(e));

    animatorOf(e).resetTrigger("Attacking");
    e.moveSpeed = 1;
    e.contactBegin(colliderOf(g.gameObject()));
    EXPECT_FLOAT_EQ(g.Health, 47.5f);
    EXPECT_TRUE(swinging(e));
    EXPECT_FLOAT_EQ(e.moveSpeed, 1);  // a troop contact does not stop the enemy
    // plays() returns the sounds since its last call and clears them, so each check covers just
    // the contacts since the one before.
    EXPECT_EQ(plays(), (std::vector<std::string>{"enemyHit", "enemyHit"}));

    // Tagged but without the component: ignored.
    e.contactBegin(colliderOf(tagged("Fake", "Guard")));
    e.contactBegin(colliderOf(tagged("Wall", "Castle")));
    EXPECT_EQ(plays(), (std::vector<std::string>{"enemyHit"}));  // the bare castle still rings

    // A corpse no longer hits troops.
    e.Die();
    // Throws away the sound of the death, which would otherwise turn up in the check below.
    plays();
    e.contactBegin(colliderOf(g.gameObject()));
    EXPECT_FLOAT_EQ(g.Health, 47.5f);
    EXPECT_TRUE(plays().empty());
}

TEST_F(EnemyControllerTest, BarricadeHaltsForOneWalkingStepAndContactEndsRestoreTheSpeed) {
    battle->caslte = &world.createObject("CastlePoint");
    battle->caslte->transform().setPosition({10, 0});
    GameObject& barricade = tagged("Barricade", "Barricade", {-20, 0});
    EnemyController& e = ready({0, 0});
    const float x0 = e.transform().position().x;

    e.contactBegin(colliderOf(barricade));
    EXPECT_FLOAT_EQ(e.moveSpeed, 0);
    EXPECT_TRUE(swinging(e));
    // The halt lasts one step because the walk moves at the speed it finds and then puts the
    // walking speed back: no move in the first tick, 0.02 in the second.
    EXPECT_FLOAT_EQ(afterOneTick(e).x, x0);
    EXPECT_NEAR(afterOneTick(e).x, x0 + 0.02f, 1e-5);

    struct Case {
        const char* tag;
        bool dead;
        bool restores;
    } ends[] = {{"Barricade", false, true},
                {"Guard", false, true},
                {"Guard", true, true},
                {"Barricade", true, false}};
    // The end of a troop contact gives the speed back even to a corpse, while the end of a
    // barricade contact does so only for a living enemy.
    for (const Case& c : ends) {
        SCOPED_TRACE(std::string(c.tag) + (c.dead ? " dead" : ""));
        EnemyController& u = ready({0, 3});
        if (c.dead) u.Die();
        u.moveSpeed = 0;
        u.contactEnd(colliderOf(tagged("Other", c.tag)));
        EXPECT_FLOAT_EQ(u.moveSpeed, c.restores ? 1 : 0);
    }
}

TEST_F(EnemyControllerTest, ProjectilesHurtALivingEnemyAndRedOnesMayFlinchItTwice) {
    EnemyController& e = ready({0, 0}, 1, 20);
    e.contactBegin(colliderOf(projectile(ProType::Bolt, 5)));
    EXPECT_EQ(e.healthPoints, 15);
    EXPECT_TRUE(hurt(e));
    // A flinch takes 0.5 off the speed, so 1 becomes 0.5. A second one on top brings it to 0, as
    // with the roll of 2 below.
    EXPECT_FLOAT_EQ(e.moveSpeed, 0.5f);

    // Red, roll not 2: the hit's own flinch only. Roll 2: one more.
    struct Case {
        int roll;
        float speed;
    } reds[] = {{3, 0.5f}, {2, 0.0f}};
    for (const Case& c : reds) {
        SCOPED_TRACE(c.roll);
        EnemyController& r = ready({0, 2}, 1, 20);
        // The arguments are the range of the draw, its upper end excluded, and the value it is to
        // give: the next draw from 0 to 19 comes out as the case's roll.
        forceNextDraw(0, 20, c.roll);
        r.contactBegin(colliderOf(projectile(ProType::Red, 5)));
        EXPECT_EQ(r.healthPoints, 15);
        EXPECT_FLOAT_EQ(r.moveSpeed, c.speed);
    }

    // A killing Red hit with the roll: dies, hit points keep their last value.
    EnemyController& k = ready({0, 4}, 1, 5);
    forceNextDraw(0, 20, 2);
    k.contactBegin(colliderOf(projectile(ProType::Red, 5)));
    EXPECT_TRUE(k.isDead);
    EXPECT_EQ(k.healthPoints, 5);

    // A corpse, or a tagged object without a Projectile, takes nothing.
    e.Die();
    e.contactBegin(colliderOf(projectile(ProType::Bolt, 5)));
    EXPECT_EQ(e.healthPoints, 15);
    EnemyController& f = ready({0, 6}, 1, 20);
    f.contactBegin(colliderOf(tagged("Stick", "Projectile")));
    EXPECT_EQ(f.healthPoints, 20);
    EXPECT_FALSE(hurt(f));
}

TEST_F(EnemyControllerTest, FireWallDamageFollowsTheSpellLevel) {
    // Levels 0 and 5 lie outside the ones that do damage, and the flame then causes no flinch
    // either.
    const std::pair<int, int> levels[] = {{0, 0}, {1, 5}, {2, 10}, {3, 25}, {4, 50}, {5, 0}};
    for (auto [level, damage] : levels) {
        SCOPED_TRACE(level);
        profile->FireSpell = level;
        EnemyController& e = ready({0, 0}, 1, 100);
        e.contactBegin(colliderOf(tagged("Flame", "FireSpell")));
        EXPECT_EQ(e.healthPoints, 100 - damage);
        EXPECT_EQ(hurt(e), damage > 0);
    }
}

TEST_F(EnemyControllerTest, AGoblinMadeInsideAFireWallIsHurtWhicheverDriverBeginsFirst) {
    // The contact comes in the physics step before the goblin's first frame and is replayed
    // from the controller's begin, here before the animation driver's own begin.
    profile->FireSpell = 1;
    tagged("Flame", "FireSpell", {0, 0});
    GameObject& go = tagged("Goblin", "Enemy", {0, 0});
    go.addComponent<SpriteRenderer>();
    // Added before the Animator and the driver, so the replayed hit reaches a driver that has not
    // begun yet and must still make it play the flinch.
    auto& e = go.addComponent<EnemyController>();
    e.healthPoints = 100;
    go.addComponent<Animator>().graph = &graph;
    go.addComponent<hillhold::EnemyAnim>();
    world.step(kDt);
    EXPECT_EQ(e.healthPoints, 95);
    EXPECT_TRUE(hurt(e));
}

TEST_F(EnemyControllerTest, AStoneThatHitsBeforeTheEnemysBeginStillShowsTheHitAndTheDeath) {
    // Stones and troops call in from their own contacts, before the goblin's first frame.
    EnemyController& flinched = enemy({0, 0});
    // No step runs in this test, so begin has set nothing up. The called methods have to reach the
    // Animator and the sprite without it.
    flinched.DefinateFlinch();
    EXPECT_TRUE(hurt(flinched));
    EnemyController& killed = enemy({0, 0});
    killed.DeadSortingLayer = "Corpses";
    killed.Die();
    EXPECT_EQ(killed.getComponent<SpriteRenderer>()->sortingLayerName, "Corpses");
}

TEST_F(EnemyControllerTest, HitsThatLeaveNothingKillAndKeepTheLastHitPoints) {
    struct Case {
        bool byTroop;
        int hit;
        bool dies;
        int hpAfter;
        bool flinches;
    } cases[] = {
        {false, 5, false, 15, true}, {false, 20, true, 20, false}, {false, 25, true, 20, false},
        {true, 5, false, 15, false}, {true, 20, true, 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hit) + (c.byTroop ? " by troop" : ""));
        EnemyController& e = ready({0, 0}, 1, 20);
        if (c.byTroop)
            e.EnemyHitByTroop(c.hit);
        else
            e.EnemyHit(c.hit);
        EXPECT_EQ(e.isDead, c.dies);
        // A hit of 20 or 25 kills, but the result is not written back: healthPoints stays at 20
        // and does not go to 0 or below. Whether an enemy is alive must be read from isDead.
        EXPECT_EQ(e.healthPoints, c.hpAfter);
        EXPECT_EQ(hurt(e), c.flinches);
    }
}

TEST_F(EnemyControllerTest, AKillAtTheTopOfTheCountersLeavesThemThere) {
    // A profile kept for years may hold the largest count; a kill must not wrap it.
    profile->TotalKills = INT_MAX;
    battle->TotalKilled = INT_MAX;
    ready({0, 0}).Die();
    EXPECT_EQ(profile->TotalKills, INT_MAX);
    EXPECT_EQ(battle->TotalKilled, INT_MAX);
}

TEST_F(EnemyControllerTest, DyingCountsOnceLeavesTheListAndLiesOnTheDeadLayer) {
    battle->caslte = &world.createObject("CastlePoint");
    battle->caslte->transform().setPosition({10, 0});
    EnemyController& e = ready({0, 0});
    EnemyController& other = ready({1, 0});
    ASSERT_EQ(stats->EnemyNumber, 2);
    // The profile's total may already hold kills, so the test compares with the value found here
    // and not with 1.
    const int kills = profile->TotalKills;

    e.Die();
    // Three calls, one death: going through Die again would count the kill twice and take
    // EnemyNumber down to 0 with an enemy still walking.
    e.Die();
    e.EnemyHit(100);  // a corpse cannot die again either
    EXPECT_TRUE(e.IsDead());
    EXPECT_EQ(battle->TotalKilled, 1);
    EXPECT_EQ(profile->TotalKills, kills + 1);
    EXPECT_EQ(stats->EnemyNumber, 1);
    ASSERT_EQ(battle->EnemyList.size(), 1u);
    EXPECT_TRUE(battle->EnemyList[0] == &other);
    EXPECT_EQ(e.getComponent<SpriteRenderer>()->sortingLayerName, "Dead");
    EXPECT_TRUE(animatorOf(e).getBool("IsDead"));
    EXPECT_FLOAT_EQ(e.moveSpeed, 0);
    EXPECT_EQ(plays(), (std::vector<std::string>{"goblinDie"}));

    const Vec3 p = e.transform().position();
    frames(10);  // a corpse does not walk
    EXPECT_EQ(e.transform().position(), p);
}

TEST_F(EnemyControllerTest, TheKillThatReachesTheMissionsTotalStartsTheVictory) {
    GameObject& panel = world.createObject("WinPanel");
    panel.setActive(false);
    battle->WinPanel = &panel;
    battle->TotalEnemies = 2;
    EnemyController& a = ready({0, 0});
    EnemyController& b = ready({1, 0});
    a.Die();
    // This is longer than the 3.1 s that suffice after the second kill, so a hidden panel means
    // that no victory was started, and not that one is still waiting to show.
    run(4);
    EXPECT_FALSE(panel.activeSelf());
    b.Die();
    run(3.1);
    EXPECT_TRUE(panel.activeSelf());
}

TEST_F(EnemyControllerTest, DropsFollowTheRollsAndLandWhereTheEnemyFell) {
    Marker coin("CoinDrop"), energy("EnergyPickup");
    struct Case {
        int coinRoll, energyRoll;
        bool coin, energy;
    } cases[] = {
        {5, 7, true, true}, {5, 1, true, false}, {4, 7, false, true}, {9, 249, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coinRoll * 1000 + c.energyRoll);
        EnemyController& e = ready({1.5f, 2.5f}, 0);  // standing; depth already follows y
        e.Coin = &coin;
        e.EnergyDrop = &energy;
        // Begin has made its rolls by now, so these values stay. A 5 drops the coin and a 7 the
        // energy; a 4 or 9 for the coin and a 1 or 249 for the energy drop nothing.
        e.willIdropACoin = c.coinRoll;
        e.willDropEnergy = c.energyRoll;
        e.Die();
        GameObject* dc = world.find("CoinDrop");
        GameObject* de = world.find("EnergyPickup");
        EXPECT_EQ(dc != nullptr, c.coin);
        EXPECT_EQ(de != nullptr, c.energy);
        if (dc) {
            // The coin lies at depth -5, whereas the energy below keeps the enemy's own depth,
            // which equals its height of 2.5.
            EXPECT_EQ(dc->transform().position(), Vec3(1.5f, 2.5f, -5));
        }
        if (de) {
            EXPECT_EQ(de->transform().position(), Vec3(1.5f, 2.5f, 2.5f));
        }
        for (GameObject* go : {dc, de})
            if (go) world.destroy(*go);
        world.step(kDt);
    }
    // No templates set: nothing to drop, nothing breaks.
    EnemyController& bare = ready({0, 0});
    bare.willIdropACoin = 5;
    bare.willDropEnergy = 7;
    bare.Die();
    EXPECT_TRUE(bare.isDead);
}

TEST_F(EnemyControllerTest, CorpseDespawnsThreeSecondsAfterDeathOnlyWithDespawnOn) {
    for (int despawn : {1, 0, 2}) {
        SCOPED_TRACE(despawn);
        profile->Despawn = despawn;
        EnemyController& e = ready({0, 0});
        // The reference turns empty once the object is destroyed, so it can still be asked after
        // the corpse is gone.
        Ref<GameObject> corpse(e.gameObject());
        e.Die();
        run(2.9);
        EXPECT_TRUE(corpse);
        run(0.2);
        EXPECT_EQ(static_cast<bool>(corpse), despawn != 1);
        run(10);
        EXPECT_EQ(static_cast<bool>(corpse), despawn != 1);
        EXPECT_TRUE(battle->EnemyList.empty());
    }
}

TEST_F(EnemyControllerTest, SlowTimeLowersBothSpeedsOnceAndRestoresTheTemplateSpeed) {
    struct Case {
        bool boss;
        int level;
        float speed, slowed;
    } cases[] = {
        {false, 1, 1.0f, 0.55f}, {false, 1, 0.6f, 0.35f}, {false, 2, 1.0f, 0.35f},
        {false, 3, 1.0f, 0.19f}, {false, 4, 2.0f, 0.8f},  {false, 4, 1.0f, 0.12f},
        {false, 0, 1.0f, 1.0f},  {false, 5, 1.0f, 1.0f},  {true, 0, 1.0f, 0.12f},
        {true, 4, 3.0f, 0.12f},
    };
    battle->caslte = &world.createObject("CastlePoint");
    battle->caslte->transform().setPosition({0, -1000});
    // A slowed speed has a floor. At level 1 a speed of 1.0 becomes 0.55, but 0.6 stops at 0.35;
    // at level 4 2.0 becomes 0.8, but 1.0 stops at 0.12. Levels 0 and 5 leave a goblin as it is. A
    // boss goes to 0.12 at both levels tried, even from 3.0.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + (c.boss ? " boss " : " ") + std::to_string(c.speed));
        profile->TimeSpell = c.level;
        EnemyController& e = ready({0, 0}, c.speed, 20, 2, c.boss);
        battle->SlowTime = true;
        frames(10);  // applied on the first physics step only
        EXPECT_FLOAT_EQ(e.StartingMoveSpeed, c.slowed);
        EXPECT_FLOAT_EQ(e.moveSpeed, c.slowed);
        const float y = e.transform().position().y;
        frames(10);
        EXPECT_NEAR(e.transform().position().y, y - 10 * kDt * c.slowed, 1e-4);

        battle->SlowTime = false;
        frames(1);
        // One frame after the spell ends the three speeds equal the template's again, so lowering
        // StartingMoveSpeed during the spell must not lose the original value.
        EXPECT_FLOAT_EQ(e.StartingMoveSpeed, c.speed);
        EXPECT_FLOAT_EQ(e.moveSpeed, c.speed);
        EXPECT_FLOAT_EQ(e.RepairMoveSpeed, c.speed);
        world.destroy(e.gameObject());
    }
}

TEST_F(EnemyControllerTest, SlowTimeOnAStandingEnemyPutsBothSpeedsAtTheFloor) {
    profile->TimeSpell = 1;
    EnemyController& e = ready({0, 0}, 1.0f);
    e.moveSpeed = 0;  // halted by a contact this step
    battle->SlowTime = true;
    e.isTimeSpellActivated();
    // At level 1 a walking speed of 1 would give 0.55. Both fields come out at the floor instead,
    // because the slowed value is taken from moveSpeed, 0 here, and not from StartingMoveSpeed,
    // which is still 1.
    EXPECT_FLOAT_EQ(e.moveSpeed, 0.35f);
    EXPECT_FLOAT_EQ(e.StartingMoveSpeed, 0.35f);

    // Called outside the spell it does nothing.
    EnemyController& f = ready({0, 2}, 1.0f);
    battle->SlowTime = false;
    f.isTimeSpellActivated();
    EXPECT_FLOAT_EQ(f.StartingMoveSpeed, 1.0f);
}

TEST_F(EnemyControllerTest, FlinchSlowsAndHurtsForItsTimeAndABossOnlyOnItsDraw) {
    // Measured on corpses: a living enemy's walk resets its speed every tick, hiding the end
    // of the flinch. A stone's flinch still plays on a corpse.
    struct Case {
        bool boss;
        int draw;  // the boss's draw from 0 to 35
        bool flinches;
        double lasts;
    } cases[] = {{false, -1, true, 1.0}, {true, 1, true, 0.45}, {true, 0, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.boss ? "boss draw " : "goblin ") + std::to_string(c.draw));
        EnemyController& e = ready({0, 0}, 1, 20, 2, c.boss);
        e.Die();
        // 0.8 differs from the template's 1, so the last check shows that the speed comes back
        // from StartingMoveSpeed.
        e.StartingMoveSpeed = 0.8f;
        if (c.boss) forceNextDraw(0, 36, c.draw);
        e.DefinateFlinch();
        EXPECT_EQ(hurt(e), c.flinches);
        // Die left the speed at 0, so taking 0.5 off goes below zero, and it stays there until the
        // flinch ends.
        EXPECT_FLOAT_EQ(e.moveSpeed, c.flinches ? -0.5f : 0);
        if (!c.flinches) continue;
        run(c.lasts - 0.02);
        EXPECT_FLOAT_EQ(e.moveSpeed, -0.5f);
        run(0.04);
        EXPECT_FLOAT_EQ(e.moveSpeed, 0.8f);
    }
}

TEST_F(EnemyControllerTest, AStoneThatFlinchesItBeforeBeginLeavesItsWalkingSpeedAsTheTemplates) {
    // A rock fall over the spawn point: the stone's hit and its sure flinch reach an enemy in
    // the physics step before its begin. Taking the flinched speed as the walking speed would
    // leave it at 0.65 - 1 = -0.35 for good: it would walk off the field and never be killed.
    battle->caslte = &world.createObject("CastlePoint");
    battle->caslte->transform().setPosition({-5, 0});
    EnemyController& e = enemy({0, 0}, 0.65f, 400);
    e.EnemyHit(10);
    e.DefinateFlinch();
    world.step(kDt);
    EXPECT_FLOAT_EQ(e.StartingMoveSpeed, 0.65f);
    EXPECT_FLOAT_EQ(e.RepairMoveSpeed, 0.65f);
    run(1.1);  // the flinches are over
    const float x = e.transform().position().x;
    world.step(kDt);
    EXPECT_LT(e.transform().position().x, x) << "walks on towards the castle";
}

TEST_F(EnemyControllerTest, ContentReachesTheOperationsAndFieldsByName) {
    const TypeInfo* info = Registry::instance().find("EnemyController");
    ASSERT_NE(info, nullptr);
    for (const char* op :
         {"EnemyHit", "EnemyHitByTroop", "DefinateFlinch", "Die", "isTimeSpellActivated"})
        EXPECT_NE(info->op(op), nullptr) << op;
    for (const char* f : {"moveSpeed", "healthPoints", "DamagePoints", "Coin", "EnergyDrop",
                          "IsBoss", "IsDead", "target", "PathChooser"})
        EXPECT_NE(info->field(f), nullptr) << f;

    EnemyController& e = ready({0, 0}, 1, 20);
    ASSERT_TRUE(callOp(e, *info->op("EnemyHit"), Value(6)));
    EXPECT_EQ(e.healthPoints, 14);
    EXPECT_TRUE(hurt(e));
    EXPECT_FALSE(*info->field("IsDead")->get(e).get<bool>());
}

// The fixture mission's own templates and paths.
TEST(EnemyControllerSceneTest, GoblinsFromTheMissionWalkTheirPathsToTheCastleAndDropRealPickups) {
    // Declared before the world, so that the library outlives the world that uses it.
    ContentLibrary content;
    content.load(battletest::battleContent());
    World world;
    world.system<SceneManager>().setContent(content);
    world.system<SceneManager>().loadScene(2);
    // The castle gets its hit points in its begin, so the full value can be read only after a
    // step.
    world.step(kDt);
    auto* castle = world.findFirst<CastleHealth>();
    ASSERT_NE(castle, nullptr);
    const float full = castle->Health;

    EnemyController* first = nullptr;
    // Waits up to 20 s for the first spawn and stops early once there is one. Without the bound, a
    // mission that spawned nothing would hang the test.
    for (int i = 0; i < 1000 && !first; ++i) {
        world.step(kDt);
        first = world.findFirst<EnemyController>();
    }
    ASSERT_NE(first, nullptr);
    // first is a plain pointer. The Ref turns empty if the goblin is destroyed during the long
    // walk, and the ASSERT below then stops the test before it is used.
    Ref<EnemyController> goblin(first);
    for (int i = 0; i < 1500; ++i) world.step(kDt);  // 30 s: long enough to reach the castle
    ASSERT_TRUE(goblin);
    EXPECT_EQ(goblin->target, 2) << "path " << goblin->PathChooser;
    EXPECT_LT(castle->Health, full);
    EXPECT_NEAR(goblin->transform().position().x, castle->transform().position().x, 1e-3);

    goblin->willIdropACoin = 5;
    goblin->willDropEnergy = 7;
    goblin->Die();
    world.step(kDt);
    EXPECT_NE(world.findFirst<hillhold::Coin>(), nullptr);
    EXPECT_NE(world.findFirst<hillhold::EnergyDrop>(), nullptr);
}

}  // namespace
