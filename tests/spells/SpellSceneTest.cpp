/*
 * Loads a battle scene from the fixture content and plays its spells through to their end. The
 * spell levels are stored before the scene loads, and one step lets the scene begin. From there a
 * test calls a spell by its op name or moves a troop onto the trap, steps the world by 0.02 s at a
 * time, and reads active flags and animator states from objects found by path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "battle/GameplayController.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/content/ContentLibrary.hpp"
#include "platform/content/SceneManager.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"
#include "platform/services/SettingsStore.hpp"
#include "spells/EnemyTrap.hpp"
#include "spells/Stone.hpp"

using namespace engine;
using hillhold::GameplayController;
using hillhold::Stone;

namespace {

constexpr double kDt = 0.02;

std::string spellContent() {
    // Without the variable the path is relative, so the tests then have to be started from the
    // source root.
    const char* root = std::getenv("HILLHOLD_SOURCE_DIR");
    return std::string(root ? root : ".") + "/tests/fixtures/spells";
}

// The spells as a battle scene sets them up: the fire wall under the battle's Fire object,
// the rock fall with a stone template, and a fire trap, all loaded from content.
class SpellSceneTest : public ::testing::Test {
  protected:
    SpellSceneTest() {
        content.load(spellContent());
        // The figures in the tests rest on these two levels: at fire level 3 the flames burn 20 s
        // and the wall is shown 37 s, and at stone level 2 there are 40 stones with a damage of
        // 100.
        world.system<SettingsStore>().setInt("FireSpell", 3);
        world.system<SettingsStore>().setInt("StoneFall", 2);
        world.system<SceneManager>().setContent(content);
        world.system<SceneManager>().loadScene(2);
        world.step(kDt);
        battle = world.findFirst<GameplayController>();
    }
    GameObject& at(const char* path) {
        GameObject* go = world.find(path);
        EXPECT_NE(go, nullptr) << path;
        return *go;
    }
    std::string state(const char* path) {
        return at(path).getComponent<Animator>()->currentState();
    }
    // As the spell button calls it.
    void press(const char* op, const char* overlay) {
        const OpInfo* info = Registry::instance().of(*battle)->op(op);
        ASSERT_NE(info, nullptr) << op;
        ASSERT_TRUE(callOp(*battle, *info, Value(&at(overlay))));
    }
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest step. A quotient that floating point leaves just below
        // a whole number would otherwise lose a step.
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5); ++i) world.step(kDt);
    }

    ContentLibrary content;  // outlives the world, whose objects point at its assets
    World world;
    GameplayController* battle = nullptr;
};

TEST_F(SpellSceneTest, AFireWallCastLightsTheFlamesWhichGoOutBeforeTheWallIsHidden) {
    ASSERT_NE(battle, nullptr);
    EXPECT_FALSE(at("Fire").activeSelf());
    press("FireSpell", "HUD/FireOverlay");
    // The wall has only just been shown; it needs a frame to begin and light its flames.
    world.step(kDt);
    EXPECT_TRUE(at("HUD/FireOverlay").activeSelf());
    EXPECT_TRUE(at("Fire/Flames").activeInHierarchy());
    EXPECT_EQ(state("Fire"), "Burning");
    run(19.9);
    EXPECT_EQ(state("Fire"), "Burning");
    run(0.2);
    EXPECT_EQ(state("Fire"), "Out") << "20 s at level 3";
    EXPECT_TRUE(at("Fire").activeSelf());
    // 20.1 s have been run since the cast, so this stops at 36.9 s and the next run at 37.1 s. In
    // between the flames are out but the wall is still shown.
    run(37 - 20.1 - 0.1);
    EXPECT_TRUE(at("Fire").activeSelf());
    run(0.2);
    EXPECT_FALSE(at("Fire").activeSelf()) << "shown 37 s at level 3";
}

TEST_F(SpellSceneTest, ARockFallCastDropsTheLevelsStonesWhichLandAndBreak) {
    ASSERT_NE(battle, nullptr);
    press("stoneFallButton", "HUD/RockOverlay");
    std::vector<Ref<Stone>> seen;
    bool landed = false;
    // 8 s is long enough for the last stone to fall, break and disappear, which the final check
    // needs.
    for (int i = 0; i < static_cast<int>(8 / kDt); ++i) {
        for (Stone* s : world.findAll<Stone>()) {
            // A stone is found again in each frame it lives, so it is noted only once; the 40
            // below counts stones, not sightings.
            if (std::find(seen.begin(), seen.end(), Ref<Stone>(s)) == seen.end()) {
                EXPECT_EQ(s->damage, 100);
                seen.emplace_back(s);
            }
            if (s->getComponent<Animator>()->currentState() == "Broken") {
                landed = true;
                EXPECT_TRUE(s->getComponent<Rigidbody2D>()->freezePositionY);
                EXPECT_NEAR(s->transform().position().y, -2, 1);
            }
        }
        world.step(kDt);
    }
    EXPECT_EQ(seen.size(), 40u);
    // Shows that the checks on broken stones did run; with no stone in that state the loop would
    // have passed them over.
    EXPECT_TRUE(landed);
    EXPECT_TRUE(world.findAll<Stone>().empty()) << "each is gone 3 s after it fell";
}

TEST_F(SpellSceneTest, ATroopOnTheTrapLightsItsFlamesForTwentySeconds) {
    GameObject& troop = world.createObject("Troop");
    troop.setTag("Guard");
    troop.transform().setPosition({4, 5});
    auto& c = troop.addComponent<Collider2D>();
    c.isTrigger = true;
    // The troop is first stepped 5 units above the trap, so that the move down counts as entering
    // it.
    world.step(kDt);
    troop.transform().setPosition({4, 0});
    world.step(kDt);
    EXPECT_EQ(at("Trap").getComponent<hillhold::EnemyTrap>()->AlreadyAlight, 1);
    // The trap was lit in the step before; the wall it showed needs one more frame to light its
    // flames.
    world.step(kDt);
    EXPECT_TRUE(at("Trap/TrapWall/Flames").activeInHierarchy());
    run(7.9);
    EXPECT_EQ(state("Trap/TrapWall"), "Burning");
    run(0.2);
    EXPECT_EQ(state("Trap/TrapWall"), "Out") << "the scene's 8 s";
    // 8.14 is the 7.9 and 0.2 s just run plus the two steps of 0.02 s since the troop moved. This
    // stops at 19.9 s and the last run at 20.1 s.
    run(20 - 8.14 - 0.1);
    EXPECT_TRUE(at("Trap/TrapWall").activeSelf());
    run(0.2);
    EXPECT_FALSE(at("Trap/TrapWall").activeSelf());
    EXPECT_EQ(at("Trap").getComponent<hillhold::EnemyTrap>()->AlreadyAlight, 0);
}

}  // namespace
