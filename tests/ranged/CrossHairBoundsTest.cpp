/*
 * Checks a component that keeps a crosshair inside a rectangle. Its first frame overwrites the
 * left edge and moves the crosshair to its starting place; from then on Bounds() clamps the
 * position and clears a flag when it had to, NotInBounds() sets the flag again, and the late tick
 * applies the clamp. The first component made also becomes the shared instance.
 */
#include "ranged/CrossHairBounds.hpp"

#include <gtest/gtest.h>

#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"

using namespace engine;
using hillhold::CrossHairBounds;

namespace {

class CrossHairBoundsTest : public ::testing::Test {
  protected:
    CrossHairBoundsTest() {
        crosshair = &world.createObject("CrossHair");
        crosshair->transform().setPosition({3, 2, 5});
        bounds = &crosshair->addComponent<CrossHairBounds>();
        bounds->MinX = 99;  // begin overwrites it
        bounds->MinY = -10;
        bounds->MaxY = 10;
        bounds->MaxX = 20;
    }
    Vec3 at() const { return crosshair->transform().position(); }

    World world;
    GameObject* crosshair = nullptr;
    CrossHairBounds* bounds = nullptr;
};

TEST_F(CrossHairBoundsTest, BeginSetsTheLeftEdgeAndStartsAtMinusSixteenOnTheDrawingPlane) {
    EXPECT_EQ(CrossHairBounds::instance.get(), bounds);
    // A second component must not take over the shared instance.
    world.createObject("Other").addComponent<CrossHairBounds>();
    EXPECT_EQ(CrossHairBounds::instance.get(), bounds);
    world.step(0.02);
    EXPECT_FLOAT_EQ(bounds->MinX, -24.3f);
    EXPECT_EQ(at(), (Vec3{-16, 2, 0}));
}

TEST_F(CrossHairBoundsTest, ClampsEachAxisAndFlagsOnlyAClampThatMovedIt) {
    // Begin has to run first, since it would overwrite MinX and the position set by the rows.
    world.step(0.02);
    struct Case {
        Vec3 from;
        Vec3 to;
        bool clamped;
    } cases[] = {
        {{0, 0, 3}, {0, 0, 3}, false},      {{-24.3f, 10, 0}, {-24.3f, 10, 0}, false},
        {{25, 0, 3}, {20, 0, 3}, true},     {{-30, 0, 0}, {-24.3f, 0, 0}, true},
        {{0, 12, 0}, {0, 10, 0}, true},     {{0, -11, 0}, {0, -10, 0}, true},
        {{40, -40, 1}, {20, -10, 1}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << ", " << c.from.y);
        crosshair->transform().setPosition(c.from);
        // Set by hand so that a row that needs no clamp shows the flag left alone, including the
        // point exactly on the corner.
        bounds->inBounds = true;
        bounds->Bounds();
        EXPECT_EQ(at(), c.to);
        EXPECT_EQ(bounds->inBounds, !c.clamped);
        bounds->NotInBounds();
        EXPECT_TRUE(bounds->inBounds);
        EXPECT_EQ(at(), c.to);  // it moves nothing
    }
}

TEST_F(CrossHairBoundsTest, LateTickClampsWhateverMovedItThisFrame) {
    world.step(0.02);
    crosshair->transform().setPosition({50, 50, 0});
    world.step(0.02);
    EXPECT_EQ(at(), (Vec3{20, 10, 0}));
    // The flag is true again by the end of the frame, although the position was clamped.
    EXPECT_TRUE(bounds->inBounds);
}

// A rectangle set the wrong way round still gives one fixed answer: low bound first.
TEST_F(CrossHairBoundsTest, InvertedRectangleClampsToTheLowBoundFirst) {
    world.step(0.02);
    bounds->MinY = 5;
    bounds->MaxY = -5;
    // With low 5 and high -5, 0 is raised to 5 and stays there, while 10 passes the low test and
    // is cut to -5.
    for (const auto& [y, want] : {std::pair{0.f, 5.f}, {10.f, -5.f}, {-10.f, 5.f}}) {
        crosshair->transform().setPosition({0, y, 0});
        bounds->Bounds();
        EXPECT_EQ(at().y, want) << y;
    }
}

TEST_F(CrossHairBoundsTest, EveryFieldAndOperationIsRegistered) {
    const TypeInfo* info = Registry::instance().find("CrossHairBounds");
    ASSERT_NE(info, nullptr);
    for (const char* f : {"MinY", "MaxY", "MinX", "MaxX", "inBounds"})
        EXPECT_NE(info->field(f), nullptr) << f;
    for (const char* op : {"MakeInstance", "Bounds", "NotInBounds"})
        EXPECT_NE(info->op(op), nullptr) << op;
}

}  // namespace
