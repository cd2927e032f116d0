/*
 * Drops stones into a stepped world with a floor and checks their fall, their damage and their
 * end. The profile's level must be set before drop, since a stone holds its damage as soon as it
 * is made. After that gravity and contacts do the work, and the tests read the outcome from the
 * stone's frozen body, its Hit trigger and the enemy's hit points.
 */
#include "spells/Stone.hpp"

#include <gtest/gtest.h>

#include "platform/physics/Rigidbody2D.hpp"
#include "spells/SpellFixture.hpp"
#include "units/EnemyController.hpp"

using namespace engine;
using hillhold::EnemyController;
using hillhold::Stone;
using spell_fixture::kDt;
using spell_fixture::SpellTest;
using spell_fixture::StoneTemplate;

namespace {

class StoneTest : public SpellTest {
  protected:
    StoneTest() {
        // A stone at rest on this floor lies below -0.5, which is how the tests tell it from one
        // held up by an enemy at 0.
        GameObject& ground = tagged("Ground", "Bottom", {0, -1});
        colliderOf(ground).size = {100, 0.5f};
    }
    Stone& drop(Vec3 at) { return *world.instantiate(stones, at).getComponent<Stone>(); }
    static Rigidbody2D& body(const Stone& s) { return *s.getComponent<Rigidbody2D>(); }
    static bool frozen(const Stone& s) {
        const Rigidbody2D& rb = body(s);
        return rb.freezePositionX && rb.freezePositionY && rb.freezeRotation;
    }
    static bool hit(const Stone& s) { return animatorOn(s).isTriggerSet("Hit"); }

    StoneTemplate stones{"Stone"};
};

TEST_F(StoneTest, FallsRestsOnTheGroundAndIsGoneThreeSecondsAfterItWasMade) {
    Stone& stone = drop({2, 4});
    Ref<GameObject> go(&stone.gameObject());
    EXPECT_EQ(stone.RB.get(), &body(stone));
    run(0.5);
    EXPECT_LT(stone.transform().position().y, 4) << "gravity";
    EXPECT_FALSE(hit(stone));
    run(1);
    ASSERT_TRUE(frozen(stone));
    EXPECT_TRUE(hit(stone));
    const Vec3 rest = stone.transform().position();
    EXPECT_LT(rest.y, -0.5f);
    run(1);
    EXPECT_EQ(stone.transform().position(), rest);
    EXPECT_FLOAT_EQ(stone.transform().position().x, 2);
    // 2.5 s have passed since the drop, so this run ends at 2.95 s and the next at 3.05 s, one on
    // each side of the three-second life.
    run(2.95 - 2.5);
    EXPECT_TRUE(go);
    run(0.1);
    EXPECT_FALSE(go);
}

TEST_F(StoneTest, EachEnemyItTouchesLosesTheLevelsDamageAndFlinchesEvenACorpse) {
    struct Case {
        int level;
        bool corpse;
        int healthAfter;
    };
    for (Case c :
         {Case{1, false, 950}, Case{2, false, 900}, Case{3, false, 850}, Case{4, false, 800},
          Case{5, false, 700}, Case{0, false, 1000}, Case{6, false, 1000}, Case{1, true, 950}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << (c.corpse ? ", a corpse" : ""));
        profile->StoneFall = c.level;
        EnemyController& goblin = enemy({0, 0}, 0, 1000);
        frames(1);
        goblin.isDead = c.corpse;
        // Clears an earlier flinch, so the Hurt seen below comes from this stone. It is expected
        // at levels 0 and 6 too, where the damage is 0.
        animatorOf(goblin).resetTrigger("Hurt");
        Stone& stone = drop({0, 1});
        EXPECT_EQ(stone.damage, 1000 - c.healthAfter);
        run(0.6);
        EXPECT_TRUE(frozen(stone)) << "comes to rest on the enemy";
        EXPECT_TRUE(hit(stone));
        EXPECT_GT(stone.transform().position().y, -0.5f) << "above the ground";
        EXPECT_EQ(goblin.healthPoints, c.healthAfter);
        EXPECT_TRUE(animatorOf(goblin).isTriggerSet("Hurt"));
        world.destroy(stone.gameObject());
        world.destroy(goblin.gameObject());
        frames(1);
    }
}

TEST_F(StoneTest, AStoneKillsAnEnemyWithFewerHitPoints) {
    profile->StoneFall = 1;
    EnemyController& goblin = enemy({0, 0}, 0, 30);
    frames(1);
    drop({0, 1});
    run(0.6);
    EXPECT_TRUE(goblin.isDead);
}

TEST_F(StoneTest, AnEnemyWalkingIntoARestingStoneIsHurtAgainEachTime) {
    profile->StoneFall = 2;
    Stone& stone = drop({0, -0.5f});
    run(0.3);
    ASSERT_TRUE(frozen(stone));
    EnemyController& goblin = enemy({5, 0}, 0, 1000);
    frames(1);
    for (int entry = 1; entry <= 2; ++entry) {
        goblin.transform().setPosition(stone.transform().position());
        frames(2);
        EXPECT_EQ(goblin.healthPoints, 1000 - 100 * entry);
        // Two frames away from the stone end the contact. Without them the second pass would be
        // the same contact going on, and the hit points would stay at 900.
        goblin.transform().setPosition({5, 0});
        frames(2);
    }
}

TEST_F(StoneTest, AStoneMadeOnAnEnemyHurtsItInItsFirstPhysicsStep) {
    profile->StoneFall = 3;
    EnemyController& goblin = enemy({0, 0}, 0, 1000);
    frames(1);
    drop({0, 0});
    // The two overlap from the start, so a single step brings the contact and the hit: 1000 - 150
    // = 850.
    world.step(kDt);
    EXPECT_EQ(goblin.healthPoints, 850);
}

}  // namespace
