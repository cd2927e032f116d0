/*
 * Drives the aiming component through a real world and reads back where its target, crosshair and
 * archer end up. The fixture hangs the component on a camera and gives it a crosshair and an
 * archer; a test queues a pointer move, steps the world so the move is taken in, then calls the
 * component's operation itself. Expected values are given in world units, so a check passes only
 * if the screen position is turned back into the same world point.
 */
#include "ranged/PointAndShoot.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/Input.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/World.hpp"

using namespace engine;
using hillhold::PointAndShoot;

namespace {

// Degrees in one radian (180 / pi): std::atan2 answers in radians, while rotations are compared in
// degrees.
constexpr float kDeg = 57.29578f;

class PointAndShootTest : public ::testing::Test {
  protected:
    PointAndShootTest() {
        // A camera off the origin, so a conversion that ignores where it looks shows.
        GameObject& cam = world.createObject("Camera");
        cam.transform().setPosition({5, 3, -10});
        camera = &cam.addComponent<Camera>();
        camera->orthographicSize = 10;
        camera->viewport = Camera::kDefaultViewport;
        aim = &cam.addComponent<PointAndShoot>();

        crosshair = &world.createObject("CrossHair");
        // The depth of 4 matters: moveMouse must bring the crosshair to z = 0, which a start at 0
        // could not show.
        crosshair->transform().setPosition({0, 0, 4});
        aim->crosshairs = crosshair;
        // The archer under a turned, moved parent: its aim is a world rotation from its world
        // position.
        GameObject& castle = world.createObject("Castle");
        castle.transform().setPosition({-8, -2});
        castle.transform().setRotation(30);
        archer = &world.createObject("Archer", &castle.transform());
        archer->transform().setLocalPosition({2, 0});
        aim->player = archer;
    }
    // Sends a world point through the camera as a screen position. The step delivers the queued
    // move; without it the component would still see the previous pointer position.
    void pointAt(Vec2 p) {
        world.system<Input>().queueMove(camera->worldToScreen(p));
        world.step(0.02);
    }

    World world;
    Camera* camera = nullptr;
    PointAndShoot* aim = nullptr;
    GameObject* crosshair = nullptr;
    GameObject* archer = nullptr;
};

TEST_F(PointAndShootTest, FirstOneClaimsTheInstanceAndHidesTheCursorAtBegin) {
    EXPECT_EQ(PointAndShoot::instance.get(), aim);
    auto& second = world.createObject("Second").addComponent<PointAndShoot>();
    EXPECT_EQ(PointAndShoot::instance.get(), aim);
    EXPECT_TRUE(world.system<Input>().cursorVisible());
    world.step(0.02);
    EXPECT_FALSE(world.system<Input>().cursorVisible());

    // This removes the camera too, as the component sits on it, so aim and camera must not be used
    // below. The second component does not move up by itself: the instance stays empty until
    // MakeInstance is called.
    world.destroy(aim->gameObject());
    world.step(0.02);
    EXPECT_FALSE(PointAndShoot::instance);
    second.MakeInstance();
    EXPECT_EQ(PointAndShoot::instance.get(), &second);
}

TEST_F(PointAndShootTest, MoveMousePutsTheCrosshairUnderThePointerOnTheDrawingPlane) {
    pointAt({7.5f, -4});
    aim->moveMouse();
    EXPECT_NEAR(aim->target.x, 7.5f, 1e-4);
    EXPECT_NEAR(aim->target.y, -4, 1e-4);
    const Vec3 p = crosshair->transform().position();
    EXPECT_NEAR(p.x, 7.5f, 1e-4);
    EXPECT_NEAR(p.y, -4, 1e-4);
    EXPECT_EQ(p.z, 0);
    EXPECT_FLOAT_EQ(archer->transform().rotation(), 30);  // moveMouse does not aim
}

TEST_F(PointAndShootTest, ShootScreenButtonAlsoTurnsTheArcherTowardsTheCrosshair) {
    // With the parent at (-8, -2) turned by 30 degrees, the local (2, 0) lands near (-6.27, -1).
    // An aim worked out from the local position would give other angles.
    const Vec3 from = archer->transform().position();
    const Registry& reg = Registry::instance();
    const TypeInfo* info = reg.find("PointAndShoot");
    ASSERT_NE(info, nullptr);
    // The points lie in different directions from the archer: about 23, 134 and -44 degrees. The
    // second needs the signs of both differences, which a plain arctangent of their ratio would
    // lose.
    for (const Vec2 p : {Vec2{10, 6}, Vec2{-12, 5}, Vec2{0, -7}}) {
        pointAt(p);
        callOp(*aim, *info->op("ShootScreenButton"), Value());
        EXPECT_NEAR(crosshair->transform().position().x, p.x, 1e-4);
        EXPECT_NEAR(archer->transform().rotation(), std::atan2(p.y - from.y, p.x - from.x) * kDeg,
                    1e-3);
        // The archer turns in place.
        EXPECT_NEAR(archer->transform().position().x, from.x, 1e-4);
    }
    for (const char* f :
         {"crosshairs", "player", "outOfBounds", "NotAllowed", "bulletSpeed", "target"})
        EXPECT_NE(info->field(f), nullptr) << f;
    EXPECT_TRUE(aim->NotAllowed);
    EXPECT_EQ(aim->bulletSpeed, 60);
}

TEST_F(PointAndShootTest, WithoutCrosshairOrArcherItOnlyTracksTheTarget) {
    // Both references are optional: target must still be updated when there is nothing to move or
    // turn.
    aim->crosshairs = nullptr;
    aim->player = nullptr;
    pointAt({1, 2});
    aim->ShootScreenButton();
    EXPECT_NEAR(aim->target.x, 1, 1e-4);
    EXPECT_NEAR(aim->target.y, 2, 1e-4);
}

}  // namespace
