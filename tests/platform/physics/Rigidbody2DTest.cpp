/*
 * Checks how fixed steps move a Rigidbody2D. The tests create a body in a World, set its type,
 * velocity, gravity scale or freezes, step by 0.02 s and compare the resulting transform and
 * velocity with values worked out by hand. Further tests cover rotation, the reflected freezeAll
 * operation, a body under a transformed parent, switched-off bodies and changed gravity. Each test
 * builds its own World, so gravity and bodies don't carry over.
 */
#include "platform/physics/Rigidbody2D.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/Physics2D.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"

using namespace engine;

namespace {

using Type = Rigidbody2D::BodyType;

// Ten fixed steps of 0.02 s from the origin. Gravity -9.81: v after n steps is -0.1962 n
// and y is -0.003924 n (n + 1) / 2, semi-implicit Euler as the step is written.
TEST(Rigidbody2DTest, TenStepsMoveAsTheBodyTypeAndFreezesSay) {
    struct Case {
        const char* name;
        Type type;
        float gravityScale;
        Vec2 velocity;
        bool freezeX, freezeY;
        Vec2 position, finalVelocity;
    };
    // For the first row, y is -0.003924 * 55 = -0.21582 and x is 1 * 0.2 s = 0.2. The frozen y row
    // starts with a y velocity of 5 and must end with 0, so a freeze clears the velocity on its
    // axis as well as holding the position.
    const std::vector<Case> cases = {
        {"falls", Type::Dynamic, 1, {1, 0}, false, false, {0.2f, -0.21582f}, {1, -1.962f}},
        {"falls twice as fast",
         Type::Dynamic,
         2,
         {1, 0},
         false,
         false,
         {0.2f, -0.43164f},
         {1, -3.924f}},
        {"no gravity", Type::Dynamic, 0, {1, 0}, false, false, {0.2f, 0}, {1, 0}},
        {"kinematic ignores gravity",
         Type::Kinematic,
         1,
         {1, 2},
         false,
         false,
         {0.2f, 0.4f},
         {1, 2}},
        {"frozen y", Type::Dynamic, 1, {1, 5}, false, true, {0.2f, 0}, {1, 0}},
        {"frozen x", Type::Dynamic, 1, {3, 0}, true, false, {0, -0.21582f}, {0, -1.962f}},
        {"kinematic frozen x", Type::Kinematic, 1, {3, 1}, true, false, {0, 0.2f}, {0, 1}},
    };
    for (const Case& c : cases) {
        // Adds the row's name to any failure below, since the checks themselves don't mention it.
        SCOPED_TRACE(c.name);
        World world;
        auto& body = world.createObject("Body").addComponent<Rigidbody2D>();
        body.bodyType = c.type;
        body.gravityScale = c.gravityScale;
        body.velocity = c.velocity;
        body.freezePositionX = c.freezeX;
        body.freezePositionY = c.freezeY;
        for (int i = 0; i < 10; ++i) world.step(0.02);
        const Vec3 p = body.transform().position();
        // The tolerance covers float rounding but not a different integrator: moving before
        // updating the velocity would give y = -0.003924 * 45 = -0.17658.
        EXPECT_NEAR(p.x, c.position.x, 1e-5);
        EXPECT_NEAR(p.y, c.position.y, 1e-5);
        EXPECT_NEAR(body.velocity.x, c.finalVelocity.x, 1e-5);
        EXPECT_NEAR(body.velocity.y, c.finalVelocity.y, 1e-5);
    }
}

TEST(Rigidbody2DTest, TurnsUnlessRotationIsFrozenAndFreezeAllHoldsEverything) {
    World world;
    auto& body = world.createObject("Body").addComponent<Rigidbody2D>();
    body.angularVelocity = 90;
    body.velocity = {1, 1};
    for (int i = 0; i < 10; ++i) world.step(0.02);
    // Angular velocity is in degrees per second: 90 * 0.2 s = 18.
    EXPECT_NEAR(body.transform().rotation(), 18, 1e-4);

    const Vec3 before = body.transform().position();
    // The operation is looked up by name in the registry, the way callers without the C++ type
    // reach it. The null check must be fatal because the pointer is dereferenced next.
    const OpInfo* freezeAll = Registry::instance().of(body)->op("freezeAll");
    ASSERT_NE(freezeAll, nullptr);
    ASSERT_TRUE(callOp(body, *freezeAll, Value()));
    for (int i = 0; i < 10; ++i) world.step(0.02);
    // Compared exactly, since a fully frozen body must not drift at all, even though a default
    // body is subject to gravity.
    EXPECT_EQ(body.transform().position(), before);
    EXPECT_NEAR(body.transform().rotation(), 18, 1e-4);
    EXPECT_EQ(body.velocity, Vec2{});
    EXPECT_EQ(body.angularVelocity, 0);
}

// Velocity is in world units whatever the parent does to the local frame.
TEST(Rigidbody2DTest, ChildBodyMovesInWorldUnits) {
    World world;
    GameObject& parent = world.createObject("Parent");
    parent.transform().setRotation(90);
    parent.transform().setLocalScale({2, 3, 1});
    parent.transform().setPosition(Vec2{5, 5});
    GameObject& child = world.createObject("Child", &parent.transform());
    auto& body = child.addComponent<Rigidbody2D>();
    // Kinematic keeps gravity out, so y must stay at 5.
    body.bodyType = Type::Kinematic;
    body.velocity = {1, 0};
    for (int i = 0; i < 10; ++i) world.step(0.02);
    EXPECT_NEAR(child.transform().position().x, 5.2f, 1e-5);
    EXPECT_NEAR(child.transform().position().y, 5.0f, 1e-5);
}

TEST(Rigidbody2DTest, OnlyActiveEnabledBodiesMove) {
    World world;
    GameObject& go = world.createObject("Body");
    auto& body = go.addComponent<Rigidbody2D>();
    body.bodyType = Type::Kinematic;
    body.velocity = {1, 0};
    body.setEnabled(false);
    world.step(0.02);
    // The object is switched off before the component is switched on, so no step before the
    // position check sees the body both active and enabled.
    go.setActive(false);
    body.setEnabled(true);
    world.step(0.02);
    EXPECT_EQ(go.transform().position().x, 0);
    go.setActive(true);
    world.step(0.02);
    // Only the third step counts: 1 * 0.02 = 0.02, with no catching up for the two skipped ones.
    EXPECT_NEAR(go.transform().position().x, 0.02f, 1e-6);
}

TEST(Rigidbody2DTest, GravityComesFromPhysics) {
    World world;
    world.system<Physics2D>().setGravity({1, 0});
    auto& body = world.createObject("Body").addComponent<Rigidbody2D>();
    world.step(0.02);
    EXPECT_NEAR(body.velocity.x, 0.02f, 1e-6);
    // An exact zero shows that setGravity replaces the default downward pull instead of adding to
    // it.
    EXPECT_EQ(body.velocity.y, 0);
}

}  // namespace
