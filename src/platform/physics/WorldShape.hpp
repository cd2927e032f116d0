#pragma once

#include "platform/physics/Aabb.hpp"

namespace engine {

// A collider's shape placed in the world: a circle, or a box that may be rotated. Boxes at
// multiples of 90 degrees are kept axis-aligned, so the common case stays exact and cheap.
class WorldShape {
  public:
    // Shapes closer than this still touch, as in Box2D (ten float epsilons), so contacts
    // match Box2D's to the pair and edge-to-edge shapes do not flicker with rounding.
    static constexpr float kTouchSlop = 10 * 1.1920929e-7f;

    WorldShape() = default;
    static WorldShape circle(Vec2 center, float radius);
    static WorldShape box(Vec2 center, Vec2 halfSize, float degrees);

    const Aabb& bounds() const { return bounds_; }
    bool isCircle() const { return circle_; }
    // Boundaries included.
    bool contains(Vec2 p) const;
    // Also when the gap between them is under kTouchSlop. Inline for the crowd's case: for
    // two upright boxes the bounds are the whole test.
    bool overlaps(const WorldShape& o) const {
        if (!bounds_.near(o.bounds_, kTouchSlop)) return false;  // NaN fails this too
        if (!(circle_ | rotated_ | o.circle_ | o.rotated_)) return true;
        return overlapsCloser(o);
    }

  private:
    bool overlapsCloser(const WorldShape& o) const;
    bool circleVsBox(const WorldShape& box) const;
    bool boxVsBox(const WorldShape& o) const;
    // The point in this box's own frame, relative to its centre.
    Vec2 toLocal(Vec2 p) const;
    float extentAlong(Vec2 axis) const;

    Vec2 center_;
    Vec2 half_;         // box
    float radius_ = 0;  // circle
    Vec2 axis_{1, 0};   // box: its x axis in the world (cos, sin)
    bool circle_ = false;
    bool rotated_ = false;
    Aabb bounds_;
};

}  // namespace engine
