#pragma once

#include "platform/math/Vec.hpp"

namespace engine {

// An axis-aligned box in world units. Touching edges count as overlapping.
struct Aabb {
    Vec2 min, max;

    // Bitwise and: one branch for the caller instead of four that the crowd mispredicts.
    bool overlaps(const Aabb& o) const {
        return (min.x <= o.max.x) & (o.min.x <= max.x) & (min.y <= o.max.y) & (o.min.y <= max.y);
    }
    bool contains(Vec2 p) const {
        return min.x <= p.x && p.x <= max.x && min.y <= p.y && p.y <= max.y;
    }
    // Overlapping or apart by less than slop along both axes; false for NaN.
    bool near(const Aabb& o, float slop) const {
        return o.min.x - max.x < slop && min.x - o.max.x < slop && o.min.y - max.y < slop &&
               min.y - o.max.y < slop;
    }
    Aabb grown(float by) const { return {{min.x - by, min.y - by}, {max.x + by, max.y + by}}; }
    // False for NaN corners, which then overlap nothing.
    bool valid() const { return min.x <= max.x && min.y <= max.y; }
};

}  // namespace engine
