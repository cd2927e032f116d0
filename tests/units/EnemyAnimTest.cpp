/*
 * Checks that each EnemyAnim operation, called by its registered name, sets one parameter of the
 * Animator on the same object, and that without an Animator the calls do nothing. The driver finds
 * its Animator during the first step, so both tests step the world before they call.
 */
#include "units/EnemyAnim.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/anim/Animator.hpp"
#include "platform/anim/AnimatorGraph.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/scene/World.hpp"

using namespace engine;
using hillhold::EnemyAnim;

namespace {

TEST(EnemyAnimTest, EachOperationSetsItsParameterAndNothingElse) {
    using Type = AnimatorGraph::Parameter::Type;
    Sprite frame("frame", "art/frame.svg", PixelRect{0, 0, 8, 8});
    AnimatorGraph graph("Goblin");
    graph.parameters = {{"Hurt", Type::Trigger},
                        {"Attacking", Type::Trigger},
                        {"IsDead", Type::Bool},
                        {"Idle", Type::Bool}};
    AnimatorGraph::State walk;
    walk.name = "Walk";
    walk.clip.frames = {&frame};
    graph.states.push_back(walk);

    World world;
    GameObject& go = world.createObject("Goblin");
    Animator& anim = go.addComponent<Animator>();
    anim.graph = &graph;
    EnemyAnim& driver = go.addComponent<EnemyAnim>();
    world.step(0.02);
    ASSERT_TRUE(driver.Anim == &anim);

    const TypeInfo* info = Registry::instance().find("EnemyAnim");
    ASSERT_NE(info, nullptr);
    const struct {
        const char* op;
        const char* parameter;
    } cases[] = {{"Hurt", "Hurt"}, {"Attack", "Attacking"}, {"Die", "IsDead"}, {"Idle", "Idle"}};
    // Triggers and bools go through one check, since a case only asks whether its parameter is on.
    auto isSet = [&](const char* p) { return anim.isTriggerSet(p) || anim.getBool(p); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.op);
        // Without these resets the parameter of the case before would still be on, and the inner
        // loop would report it.
        anim.resetTrigger("Hurt");
        anim.resetTrigger("Attacking");
        anim.setBool("IsDead", false);
        anim.setBool("Idle", false);
        ASSERT_NE(info->op(c.op), nullptr);
        callOp(driver, *info->op(c.op), Value());
        for (const auto& other : cases)
            EXPECT_EQ(isSet(other.parameter), other.op == c.op) << other.parameter;
    }
}

TEST(EnemyAnimTest, WithoutAnAnimatorTheOperationsDoNothing) {
    World world;
    EnemyAnim& driver = world.createObject("Goblin").addComponent<EnemyAnim>();
    world.step(0.02);
    // The step has run and there was no Animator to find, so the four calls below meet an empty
    // Anim and must not touch it.
    EXPECT_FALSE(driver.Anim);
    driver.Hurt();
    driver.Attack();
    driver.Die();
    driver.Idle();
}

}  // namespace
