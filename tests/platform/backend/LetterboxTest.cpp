/*
 * Checks how a 16:9 frame is fitted into a window of another shape, and how window points convert
 * to pixels of the 1920 x 1080 reference frame. Both tests run a table of cases through a box made
 * by Letterbox::fit.
 */
#include "platform/backend/gl/Letterbox.hpp"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct FitCase {
    const char* what;
    Vec2 surface;
    Rect area;
};

TEST(Letterbox, FitsTheReferenceShapeCentred) {
    // The frame fills one side and is centred along the other: at 1000 x 400 it is 400 * 16 / 9 =
    // 711.11 wide, which leaves 144.44 on each side. A window without width gives an empty area.
    const FitCase cases[] = {
        {"exact 16:9", {1280, 720}, {0, 0, 1280, 720}},
        {"wider: bars left and right", {1000, 400}, {500 - 355.5556f, 0, 711.1111f, 400}},
        {"taller: bars above and below", {600, 800}, {0, 400 - 168.75f, 600, 337.5f}},
        {"empty window", {0, 720}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const Rect a = Letterbox::fit(c.surface).area;
        EXPECT_NEAR(a.x, c.area.x, 1e-3) << c.what;
        EXPECT_NEAR(a.y, c.area.y, 1e-3) << c.what;
        EXPECT_NEAR(a.w, c.area.w, 1e-3) << c.what;
        EXPECT_NEAR(a.h, c.area.h, 1e-3) << c.what;
    }
}

TEST(Letterbox, MapsWindowPointsToReferencePixels) {
    // A 2000 x 900 window shows the 1920 x 1080 frame 1600 x 900, from x = 200.
    const Letterbox box = Letterbox::fit({2000, 900});
    struct {
        Vec2 window, reference;
    } const cases[] = {
        {{200, 0}, {0, 0}},
        {{1800, 900}, {1920, 1080}},
        {{1000, 450}, {960, 540}},
        {{100, 450}, {-120, 540}},  // on the left bar: outside the frame, not clamped
    };
    for (const auto& c : cases) {
        // The frame's corner is taken off first, then the scale 1920 / 1600 = 1.2 applied: x = 100
        // gives (100 - 200) * 1.2 = -120.
        const Vec2 p = box.toReference(c.window);
        EXPECT_NEAR(p.x, c.reference.x, 1e-3) << c.window.x << "," << c.window.y;
        EXPECT_NEAR(p.y, c.reference.y, 1e-3) << c.window.x << "," << c.window.y;
    }
}

}  // namespace
