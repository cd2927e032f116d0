#pragma once

#include "platform/math/Vec.hpp"

namespace engine {

// An axis-aligned rectangle: corner (x, y) and size. In screen pixels the corner is the top
// left and y grows down; in canvas units it is the lower left and y grows up.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;

    // Edges count as inside, so a press on the border of a button still reaches it.
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    Vec2 size() const { return {w, h}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
