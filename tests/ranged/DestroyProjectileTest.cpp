/*
 * Checks the component that removes a projectile five seconds after its first frame and sets the
 * Hit trigger when it touches an enemy. shot() builds a projectile with the animator, box and
 * helper component that go with it, other() builds a tagged thing to touch, and time moves through
 * world steps.
 */
#include "ranged/DestroyProjectile.hpp"

#include <gtest/gtest.h>

#include "platform/anim/Animator.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"
#include "ranged/ProjectileAnim.hpp"
#include "ranged/RangedFixture.hpp"

using namespace engine;
using hillhold::DestroyProjectile;
using hillhold::ProjectileAnim;
using ranged_fixture::box;

namespace {

constexpr double kFrame = 0.02;

class DestroyProjectileTest : public ::testing::Test {
  protected:
    GameObject& shot(Vec3 at) {
        GameObject& go = world.createObject("Shot");
        go.transform().setPosition(at);
        go.addComponent<Animator>().graph = graph.get();
        box(go, {0.2f, 0.2f}, true);
        go.addComponent<ProjectileAnim>();
        go.addComponent<DestroyProjectile>();
        return go;
    }
    GameObject& other(Vec3 at, const char* tag) {
        GameObject& go = world.createObject(tag);
        go.setTag(tag);
        go.transform().setPosition(at);
        box(go, {1, 1}, false);
        return go;
    }
    static bool hit(GameObject& go) { return go.getComponent<Animator>()->isTriggerSet("Hit"); }

    World world;
    std::unique_ptr<AnimatorGraph> graph = ranged_fixture::triggerGraph({"Hit"});
};

TEST_F(DestroyProjectileTest, RemovesItsProjectileFiveSecondsAfterBegin) {
    // The reference turns false once the object is gone, so it can be tested after removal.
    Ref<GameObject> go(shot({0, 0}));
    world.step(kFrame);  // begin
    // 4.9 seconds stays short of the five second delay; the further 0.2 takes it past.
    world.step(4.9);
    EXPECT_TRUE(go);
    EXPECT_TRUE(go->getComponent<DestroyProjectile>()->isInvoking("DestroySelf"));
    world.step(0.2);
    EXPECT_FALSE(go);
}

TEST_F(DestroyProjectileTest, PlaysTheHitOnAnEnemyOnlyEvenInTheFirstStep) {
    other({0, 0}, "Enemy");
    other({10, 0}, "Guard");
    // The targets settle in an earlier step, so begin and first contact of the shots fall in the
    // same one.
    world.step(kFrame);
    GameObject& onEnemy = shot({0, 0});  // touches before its begin
    GameObject& onGuard = shot({10, 0});
    world.step(kFrame);
    EXPECT_TRUE(hit(onEnemy));
    EXPECT_FALSE(hit(onGuard));
}

TEST_F(DestroyProjectileTest, DestroySelfIsBindable) {
    Ref<GameObject> go(shot({0, 0}));
    const TypeInfo* info = Registry::instance().find("DestroyProjectile");
    ASSERT_NE(info, nullptr);
    EXPECT_NE(info->field("proAnim"), nullptr);
    // Called before any step, so the removal cannot come from the timer.
    callOp(*go->getComponent<DestroyProjectile>(), *info->op("DestroySelf"), Value());
    world.step(kFrame);
    EXPECT_FALSE(go);
}

}  // namespace
