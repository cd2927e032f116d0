/*
 * Checks the geometry behind collision tests: overlap between circles and turned boxes, and
 * whether a point lies inside one. The tables hold hand-placed shapes close to the deciding
 * distance, so a test that uses only bounds or ignores the turn gets rows wrong. Overlap is asked
 * in both directions, and touching counts as overlap. The last test feeds NaN into a centre or an
 * angle and expects each query to answer no.
 */
#include "platform/physics/WorldShape.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace engine;

namespace {

WorldShape circle(float x, float y, float r) {
    return WorldShape::circle({x, y}, r);
}
// The sizes hx and hy are half extents, so box(0, 0, 1, 1) runs from -1 to 1 on both axes.
WorldShape box(float x, float y, float hx, float hy, float degrees = 0) {
    return WorldShape::box({x, y}, {hx, hy}, degrees);
}

// Several cases put the shapes inside each other's bounds but apart, so a test that stops
// at the bounds fails them.
TEST(WorldShapeTest, OverlapIsDecidedByTheTrueShapes) {
    struct Case {
        const char* name;
        WorldShape a, b;
        bool overlap;
    };
    // Corner rows turn on distance: from (1.3, 1.3) to the corner (1, 1) is about 0.42, within the
    // radius 0.5, but from (1.4, 1.4) it is about 0.57. A unit box turned by 45 degrees reaches
    // about 1.41 along x but only 1 along the diagonal. The parallel boxes at 30 degrees are 1.5 *
    // cos 30 = 1.3 apart on their short axis, more than the 0.4 they cover there, although their
    // bounds overlap.
    const std::vector<Case> cases = {
        {"circles apart", circle(0, 0, 0.5f), circle(1.01f, 0, 0.5f), false},
        {"circles touching", circle(0, 0, 0.5f), circle(1, 0, 0.5f), true},
        {"circles diagonal apart", circle(0, 0, 0.5f), circle(0.75f, 0.75f, 0.5f), false},
        {"circle by a box side", box(0, 0, 1, 1), circle(1.4f, 0, 0.5f), true},
        {"circle near a box corner", box(0, 0, 1, 1), circle(1.3f, 1.3f, 0.5f), true},
        {"circle past a box corner", box(0, 0, 1, 1), circle(1.4f, 1.4f, 0.5f), false},
        {"circle inside a box", box(0, 0, 3, 3), circle(1, 1, 0.1f), true},
        {"turned box reaches with its corner", box(0, 0, 1, 1, 45), circle(1.8f, 0, 0.5f), true},
        {"turned box cut away where the square was", box(0, 0, 1, 1, 45), circle(1.2f, 1.2f, 0.3f),
         false},
        {"circle first", circle(1.2f, 1.2f, 0.3f), box(0, 0, 1, 1, 45), false},
        {"negative turn", box(0, 0, 1, 1, -45), circle(1.2f, 1.2f, 0.3f), false},
        {"turned box and square apart", box(0, 0, 1, 1, 45), box(1.6f, 1.6f, 0.5f, 0.5f), false},
        {"turned box corner into a square", box(0, 0, 1, 1, 45), box(1.6f, 0, 0.5f, 0.5f), true},
        {"two turned boxes apart on one's own axis", box(0, 0, 2, 0.2f, 30),
         box(0, 1.5f, 2, 0.2f, 30), false},
        {"two turned boxes crossing", box(0, 0, 2, 0.2f, 30), box(0, 0, 2, 0.2f, -30), true},
        {"squares sharing an edge", box(0, 0, 1, 1), box(2, 0, 1, 1), true},
        {"quarter turn swaps the sides", box(0, 0, 2, 0.5f, 90), circle(1.5f, 0, 0.2f), false},
        {"quarter turn, long side up", box(0, 0, 2, 0.5f, 270), circle(0, 1.5f, 0.2f), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.overlaps(c.b), c.overlap) << c.name;
        // The answer must not depend on which shape is asked, also when one is a circle and the
        // other a box.
        EXPECT_EQ(c.b.overlaps(c.a), c.overlap) << c.name << " (swapped)";
    }
}

TEST(WorldShapeTest, ContainsIncludesTheBoundary) {
    struct Case {
        WorldShape s;
        Vec2 p;
        bool inside;
    };
    // The point (0.71, 0.71) lies about 1.004 from the centre, just outside the circle. The last
    // two rows swap the offsets 0.4 and 1.9: after a quarter turn the long half extent 2 points
    // up, so only the first fits.
    const std::vector<Case> cases = {
        {circle(0, 0, 1), {1, 0}, true},
        {circle(0, 0, 1), {0.71f, 0.71f}, false},
        {box(0, 0, 1, 1), {1, -1}, true},
        {box(0, 0, 1, 1), {1.01f, 0}, false},
        {box(0, 0, 1, 1, 45), {1.4f, 0}, true},
        {box(0, 0, 1, 1, 45), {0.9f, 0.9f}, false},
        {box(5, 5, 2, 0.5f, 90), {5.4f, 6.9f}, true},
        {box(5, 5, 2, 0.5f, 90), {6.9f, 5.4f}, false},
    };
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases[i].s.contains(cases[i].p), cases[i].inside) << "case " << i;
}

// A broken Transform (NaN) must not make a shape touch everything.
TEST(WorldShapeTest, NaNShapesTouchNothing) {
    // Comparisons with NaN are false, so a check that looks only for a gap finds none and would
    // report an overlap.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const WorldShape bad[] = {circle(nan, 0, 1), box(0, nan, 1, 1), box(0, 0, 1, 1, nan)};
    for (const WorldShape& s : bad) {
        EXPECT_FALSE(s.bounds().valid());
        EXPECT_FALSE(s.overlaps(box(0, 0, 100, 100)));
        // The sound shape asks here, and it is turned, so the bad value also arrives as the
        // argument.
        EXPECT_FALSE(box(0, 0, 100, 100, 10).overlaps(s));
        EXPECT_FALSE(s.contains({0, 0}));
    }
}

}  // namespace
