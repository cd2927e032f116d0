/*
 * Checks a trap that shows its fire wall when a troop walks onto it, then hides the wall and can
 * be lit again 20 s later. The fixture wires the trap to a hidden wall, touch() sends a tagged
 * visitor across it, and burning() requires the flag and the wall to agree.
 */
#include "spells/EnemyTrap.hpp"

#include <gtest/gtest.h>

#include "spells/SpellFixture.hpp"

using namespace engine;
using hillhold::EnemyTrap;
using spell_fixture::SpellTest;

namespace {

class EnemyTrapTest : public SpellTest {
  protected:
    EnemyTrapTest() {
        GameObject& go = tagged("Trap", "Untagged", {0, 0}, 1);
        trap = &go.addComponent<EnemyTrap>();
        wall = &world.createObject("TrapWall");
        wall->setActive(false);
        trap->FireWall = wall;
        frames(1);
    }
    // Something with this tag walks onto the trap, then off it again.
    void touch(const char* tag) {
        // The visitor spends a frame away from the trap, so the move counts as entering it.
        GameObject& go = tagged("Visitor", tag, {5, 0});
        frames(1);
        go.transform().setPosition({0, 0});
        frames(1);
        world.destroy(go);
        frames(1);
    }
    bool burning() const { return trap->AlreadyAlight == 1 && wall->activeSelf(); }

    EnemyTrap* trap = nullptr;
    GameObject* wall = nullptr;
};

TEST_F(EnemyTrapTest, ATroopLightsTheWallForTwentySecondsFromItsLighting) {
    touch("Guard");
    EXPECT_TRUE(burning());
    run(10);
    touch("Guard");  // a second troop changes nothing
    // This ends just short of 20 s from the first lighting. Had the second troop restarted the
    // time, the wall would outlast the next 0.2 s.
    run(20 - 10 - 0.2);
    EXPECT_TRUE(burning());
    run(0.2);
    EXPECT_FALSE(wall->activeSelf());
    EXPECT_EQ(trap->AlreadyAlight, 0);

    touch("Guard");  // ready to be set off anew
    EXPECT_TRUE(burning());
    run(19.8);
    EXPECT_TRUE(burning());
    run(0.2);
    EXPECT_FALSE(burning());
}

TEST_F(EnemyTrapTest, OnlyTroopsSetItOff) {
    // The last tag shows that case matters: "guard" is not "Guard".
    for (const char* tag : {"Enemy", "Projectile", "EnemyFlame", "guard"}) {
        SCOPED_TRACE(tag);
        touch(tag);
        EXPECT_FALSE(wall->activeSelf());
        EXPECT_EQ(trap->AlreadyAlight, 0);
    }
}

}  // namespace
