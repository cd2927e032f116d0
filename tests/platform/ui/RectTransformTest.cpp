/*
 * Checks how anchors, pivot, offset and size turn into screen rectangles. Offsets and anchors
 * count y upwards, while the resulting rectangles count it downwards from the top-left corner, so
 * the expected numbers include a flip. The fixture supplies a canvas whose reference space is 1920
 * x 1080, make() hangs a rectangle under it or under a given parent, and the tests then add
 * nesting, scale, other screen sizes and safe areas.
 */
#include "platform/ui/RectTransform.hpp"

#include <gtest/gtest.h>

#include "UiFixture.hpp"

using namespace uitest;

namespace {

struct Placing {
    Vec2 anchorMin, anchorMax, pivot, position, size;
};

void apply(RectTransform& rt, const Placing& p) {
    rt.anchorMin = p.anchorMin;
    rt.anchorMax = p.anchorMax;
    rt.pivot = p.pivot;
    rt.anchoredPosition = p.position;
    rt.sizeDelta = p.size;
}

// Centred, 100 x 50.
const Placing kCentred{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}};
// Pinned 10 px in from the lower-right corner, 300 x 60.
const Placing kLowerRight{{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {300, 60}};

class RectTransformTest : public UiFixture {
  protected:
    RectTransform& make(const Placing& p, GameObject* parent = nullptr) {
        GameObject& go = world.createObject("R", &(parent ? *parent : canvasObject).transform());
        auto& rt = go.addComponent<RectTransform>();
        apply(rt, p);
        return rt;
    }
};

TEST_F(RectTransformTest, PlacesByAnchorsPivotAndOffsetWithYUp) {
    struct Case {
        const char* name;
        Placing placing;
        Rect screen;
    };
    // With margins, -20 and -40 shrink the 1920 x 1080 span to 1900 x 1040, and the centred pivot
    // splits the loss evenly, giving the corner (10, 20). With pivot (1, 1) the box hangs by its
    // upper-right corner from the screen centre (960, 540), so it starts at x = 960 - 100 = 860.
    const Case cases[] = {
        {"centred", kCentred, {910, 515, 100, 50}},
        {"stretched with margins",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}},
         {10, 20, 1900, 1040}},
        {"upper left, moved down",
         {{0, 1}, {0, 1}, {0, 1}, {30, -40}, {200, 100}},
         {30, 40, 200, 100}},
        {"lower right", kLowerRight, {1610, 1010, 300, 60}},
        {"pivot off centre",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1}, {0, 0}, {100, 50}},
         {860, 540, 100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& rt = make(c.placing);
        EXPECT_EQ(rt.rect(), c.screen);
        EXPECT_EQ(rt.center(), c.screen.center());
        EXPECT_TRUE(rt.contains(c.screen.center()));
        EXPECT_FALSE(rt.contains({c.screen.x - 1, c.screen.y}));
    }
}

TEST_F(RectTransformTest, ChildrenLayOutInTheirParentAndInheritItsScale) {
    RectTransform& parent = make({{0, 1}, {0, 1}, {0, 1}, {30, -40}, {200, 100}});
    // Anchors run from 0 to 0.5 of the parent's height measured from its bottom, so the child is
    // 50 high and starts at 40 + 50 = 90.
    RectTransform& lowerHalf =
        make({{0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, &parent.gameObject());
    EXPECT_EQ(lowerHalf.rect(), (Rect{30, 90, 200, 50}));
    EXPECT_EQ(lowerHalf.size(), (Vec2{200, 50}));

    // A plain object in between changes nothing.
    GameObject& plain = world.createObject("Plain", &parent.transform());
    RectTransform& through = make({{0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, &plain);
    EXPECT_EQ(through.rect(), lowerHalf.rect());

    RectTransform& scaled = make(kCentred);
    scaled.transform().setLocalScale({2, 2, 1});
    EXPECT_EQ(scaled.rect(), (Rect{860, 490, 200, 100}));
    // The offset of 10 is doubled by the parent's scale, moving the centre from 960 to 980; the 20
    // x 20 size covers 40 x 40 pixels, hence the corner (960, 520).
    RectTransform& child =
        make({{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 0}, {20, 20}}, &scaled.gameObject());
    EXPECT_EQ(child.rect(), (Rect{960, 520, 40, 40}));
    EXPECT_EQ(child.size(), (Vec2{20, 20}));  // what its text is fitted to

    scaled.transform().setLocalScale({-1, 1, 1});  // mirrored, still a proper rectangle
    EXPECT_EQ(scaled.rect(), (Rect{910, 515, 100, 50}));
}

TEST_F(RectTransformTest, CanvasFitsTheReferenceIntoTheSafeArea) {
    struct Case {
        const char* name;
        Vec2 screen;
        Rect safe;  // empty: the whole screen
        float scale;
        Rect centred, lowerRight;
    };
    // The scale is the smaller of safe width / 1920 and safe height / 1080: 2400 x 1080 gives
    // min(1.25, 1) = 1. Spare room is not cut off: the notch case centres on 100 + 2200 / 2 =
    // 1200.
    const Case cases[] = {
        {"reference", {1920, 1080}, {}, 1, {910, 515, 100, 50}, {1610, 1010, 300, 60}},
        {"twice the reference",
         {3840, 2160},
         {},
         2,
         {1820, 1030, 200, 100},
         {3220, 2020, 600, 120}},
        {"wider phone: height decides",
         {2400, 1080},
         {},
         1,
         {1150, 515, 100, 50},
         {2090, 1010, 300, 60}},
        {"taller: width decides", {1920, 1440}, {}, 1, {910, 695, 100, 50}, {1610, 1370, 300, 60}},
        {"notch on the left",
         {2400, 1080},
         {100, 0, 2200, 1080},
         1,
         {1150, 515, 100, 50},
         {1990, 1010, 300, 60}},
    };
    // Built once, before the screen changes, so their rectangles have to follow every later size.
    RectTransform& centred = make(kCentred);
    RectTransform& lowerRight = make(kLowerRight);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.setScreenSize(c.screen);
        ui.setSafeArea(c.safe.w > 0 ? c.safe : Rect{0, 0, c.screen.x, c.screen.y});
        EXPECT_FLOAT_EQ(canvas.scaleFactor(), c.scale);
        EXPECT_EQ(centred.rect(), c.centred);
        EXPECT_EQ(lowerRight.rect(), c.lowerRight);
    }
}

TEST_F(RectTransformTest, FindsItsCanvas) {
    RectTransform& a = make(kCentred);
    RectTransform& b = make(kCentred, &a.gameObject());
    EXPECT_EQ(b.canvas(), &canvas);
    GameObject& loose = world.createObject("Loose");
    auto& free = loose.addComponent<RectTransform>();
    apply(free, kCentred);
    EXPECT_EQ(free.canvas(), nullptr);
    EXPECT_EQ(free.rect(), (Rect{910, 515, 100, 50}));  // the reference space
}

}  // namespace
