/*
 * Checks how a Camera converts between screen pixels and world units, which camera counts as the
 * main one, and how the viewport reaches cameras. The fixture creates cameras in one World. The
 * mapping follows from the camera's position, its orthographic half height and the viewport's
 * aspect ratio, so the tests change these and compare points in both directions.
 */
#include "platform/render/Camera.hpp"

#include <gtest/gtest.h>

#include "platform/render/Renderer.hpp"
#include "platform/scene/World.hpp"

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
  protected:
    Camera& makeCamera(const char* name, Vec3 at = {}) {
        GameObject& go = world.createObject(name);
        go.transform().setLocalPosition(at);
        return go.addComponent<Camera>();
    }
    World world;
};

TEST_F(CameraTest, ScreenIsTopLeftYDownAndRoundTrips) {
    Camera& cam = makeCamera("cam", {3, -2, -10});
    cam.orthographicSize = 5;  // 10 units high over 1080 pixels, 16:9 wide
    // The default viewport of 1920 by 1080 gives 5 * 16 / 9, about 8.89, so pixel (0, 0) maps to
    // about (-5.89, 3).
    const float halfWidth = 5 * 1920.f / 1080.f;
    struct Case {
        Vec2 screen;
        Vec2 world;
    };
    for (const Case& c : {Case{{960, 540}, {3, -2}}, Case{{0, 0}, {3 - halfWidth, 3}},
                          Case{{1920, 1080}, {3 + halfWidth, -7}}, Case{{960, 0}, {3, 3}}}) {
        const Vec3 w = cam.screenToWorld(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(w.y, c.world.y, 1e-4) << c.screen.x << "," << c.screen.y;
        EXPECT_EQ(w.z, 0);
        // The z of 42 must not affect the result, as the projection is orthographic.
        const Vec2 back = cam.worldToScreen({c.world.x, c.world.y, 42});
        // One unit covers 1080 / 10 = 108 pixels, so an error of 1e-4 units is already about 0.01
        // pixel.
        EXPECT_NEAR(back.x, c.screen.x, 1e-2);
        EXPECT_NEAR(back.y, c.screen.y, 1e-2);
    }
}

TEST_F(CameraTest, ViewportShapesTheMapping) {
    Camera& cam = makeCamera("cam");
    cam.orthographicSize = 2;
    cam.viewport = {400, 400};
    // A square viewport makes the half width equal to the half height of 2, so the right edge at
    // pixel 400 maps to x = 2.
    EXPECT_NEAR(cam.halfExtents().x, 2, 1e-6);
    EXPECT_NEAR(cam.screenToWorld({400, 200}).x, 2, 1e-5);
}

TEST_F(CameraTest, MainPrefersTheTaggedActiveCamera) {
    EXPECT_EQ(Camera::main(world), nullptr);
    Camera& first = makeCamera("first");
    Camera& tagged = makeCamera("tagged");
    // Without a tag, the camera created first is chosen.
    EXPECT_EQ(Camera::main(world), &first);
    tagged.gameObject().setTag("MainCamera");
    EXPECT_EQ(Camera::main(world), &tagged);
    tagged.gameObject().setActive(false);
    // An inactive camera loses its claim despite the tag, and the choice falls back to the
    // untagged one.
    EXPECT_EQ(Camera::main(world), &first);
    first.setEnabled(false);
    EXPECT_EQ(Camera::main(world), nullptr);
}

TEST_F(CameraTest, AppViewportReachesCamerasNowAndLater) {
    Camera& before = makeCamera("before");
    world.system<Renderer>().setViewport({1280, 720});
    Camera& after = makeCamera("after");
    EXPECT_EQ(before.viewport, (Vec2{1280, 720}));
    EXPECT_EQ(after.viewport, (Vec2{1280, 720}));
}

}  // namespace
