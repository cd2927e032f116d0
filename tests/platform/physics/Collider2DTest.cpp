/*
 * Checks the geometry of a single collider and the way content reaches its fields. The first test
 * places a collider under a moved, turned and scaled parent and compares its world bounds with
 * values worked out by hand. The second asks for points that lie within the bounds but outside the
 * real shape. The last goes through the type registry, writing fields by name and then reading
 * them back from the component.
 */
#include "platform/physics/Collider2D.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"

using namespace engine;

namespace {

// Compares within 1e-5, because the corners of turned boxes carry rounding error.
void expectBounds(const Aabb& got, Aabb want) {
    EXPECT_NEAR(got.min.x, want.min.x, 1e-5);
    EXPECT_NEAR(got.min.y, want.min.y, 1e-5);
    EXPECT_NEAR(got.max.x, want.max.x, 1e-5);
    EXPECT_NEAR(got.max.y, want.max.y, 1e-5);
}

// The world shape follows the whole Transform chain: position, rotation (of the box and of
// the offset) and lossy scale (of size, radius and offset).
TEST(Collider2DTest, WorldShapeFollowsTheTransformChain) {
    struct Case {
        const char* name;
        Collider2D::Shape shape;
        Vec2 size;
        float radius;
        Vec2 offset;
        float parentDegrees;
        Vec3 parentScale;
        Aabb expected;
    };
    using S = Collider2D::Shape;
    // The parent stands at {10, 0}. In "turned offset" the scale {2, 3} makes the offset {2, 0}
    // and the box 2 by 3; the quarter turn then gives an offset of {0, 2} and a box 3 wide and 2
    // high, so the bounds run from {8.5, 1} to {11.5, 3}. A circle stays round: 0.5 times the
    // larger absolute scale, 3, gives a radius of 1.5.
    const std::vector<Case> cases = {
        {"plain box", S::Box, {2, 1}, 0, {}, 0, {1, 1, 1}, {{9, -0.5f}, {11, 0.5f}}},
        {"scaled box", S::Box, {2, 1}, 0, {}, 0, {2, 3, 1}, {{8, -1.5f}, {12, 1.5f}}},
        {"mirrored box", S::Box, {2, 1}, 0, {}, 0, {-1, 1, 1}, {{9, -0.5f}, {11, 0.5f}}},
        {"quarter turn swaps sides",
         S::Box,
         {2, 1},
         0,
         {},
         90,
         {1, 1, 1},
         {{9.5f, -1}, {10.5f, 1}}},
        {"turned offset", S::Box, {1, 1}, 0, {1, 0}, 90, {2, 3, 1}, {{8.5f, 1}, {11.5f, 3}}},
        {"eighth turn",
         S::Box,
         {2, 2},
         0,
         {},
         45,
         {1, 1, 1},
         {{8.585786f, -1.414214f}, {11.414214f, 1.414214f}}},
        {"circle takes the larger scale",
         S::Circle,
         {},
         0.5f,
         {},
         30,
         {2, -3, 1},
         {{8.5f, -1.5f}, {11.5f, 1.5f}}},
        {"circle offset", S::Circle, {}, 1, {0, 2}, 0, {1, 0.5f, 1}, {{9, 0}, {11, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        GameObject& parent = world.createObject("Parent");
        parent.transform().setPosition(Vec2{10, 0});
        parent.transform().setRotation(c.parentDegrees);
        parent.transform().setLocalScale(c.parentScale);
        // The child's own transform is left alone, so the parent is the source of the position,
        // turn and scale being tested.
        auto& col = world.createObject("Child", &parent.transform()).addComponent<Collider2D>();
        col.shape = c.shape;
        col.size = c.size;
        col.radius = c.radius;
        col.offset = c.offset;
        expectBounds(col.bounds(), c.expected);
    }
}

TEST(Collider2DTest, OverlapPointUsesTheTrueShape) {
    World world;
    GameObject& go = world.createObject("Box");
    // Turned by 45 degrees, a box of side 2 has corners about 1.414 out along the axes, so {1.3,
    // 0} is inside. The point {0.9, 0.9} lies about 1.27 along the diagonal, past the side at
    // distance 1.
    go.transform().setRotation(45);
    auto& col = go.addComponent<Collider2D>();
    col.size = {2, 2};
    EXPECT_TRUE(col.overlapPoint({1.3f, 0}));      // towards a corner
    EXPECT_FALSE(col.overlapPoint({0.9f, 0.9f}));  // inside the bounds, outside the box
    // The radius is not set here, so these two points depend on its default of 0.5; {0.36, 0.36}
    // is about 0.509 from the centre.
    col.shape = Collider2D::Shape::Circle;
    EXPECT_TRUE(col.overlapPoint({0.5f, 0}));  // the edge counts
    EXPECT_FALSE(col.overlapPoint({0.36f, 0.36f}));
}

// Content sets the fields by these names; the enum by its value names.
TEST(Collider2DTest, RegisteredFieldsReachTheComponent) {
    const TypeInfo* info = Registry::instance().find("Collider2D");
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->field("shape"), nullptr);
    EXPECT_EQ(info->field("shape")->type.enumNames, (std::vector<std::string>{"Box", "Circle"}));
    const TypeInfo* body = Registry::instance().find("Rigidbody2D");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->field("bodyType")->type.enumNames,
              (std::vector<std::string>{"Dynamic", "Kinematic"}));

    World world;
    auto& col = world.createObject("C").addComponent<Collider2D>();
    // An enum is written by its index in enumNames, so 1 selects Circle.
    EXPECT_TRUE(info->field("shape")->set(col, Value(1)));
    EXPECT_TRUE(info->field("size")->set(col, Value(Vec2{3, 4})));
    EXPECT_TRUE(info->field("radius")->set(col, Value(2)));  // an integer widens
    EXPECT_TRUE(info->field("offset")->set(col, Value(Vec2{1, 2})));
    EXPECT_TRUE(info->field("isTrigger")->set(col, Value(true)));
    EXPECT_FALSE(info->field("isTrigger")->set(col, Value(std::string("yes"))));
    // Values of the right type that content still may not hold.
    EXPECT_EQ(info->field("radius")->check(Value(-1)), "a radius cannot be negative");
    EXPECT_EQ(info->field("radius")->check(Value(0.0f)), "");
    EXPECT_EQ(info->field("size")->check(Value(Vec2{1, -2})), "a box size cannot be negative");
    EXPECT_EQ(info->field("size")->check(Value(Vec2{0, 2})), "");
    // The refused set and the check calls store nothing, so the values from the accepted sets are
    // still there.
    EXPECT_EQ(col.shape, Collider2D::Shape::Circle);
    EXPECT_EQ(col.size, (Vec2{3, 4}));
    EXPECT_EQ(col.radius, 2);
    EXPECT_EQ(col.offset, (Vec2{1, 2}));
    EXPECT_TRUE(col.isTrigger);
}

}  // namespace
