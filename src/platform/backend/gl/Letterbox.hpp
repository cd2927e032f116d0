#pragma once

#include "platform/math/Vec.hpp"
#include "platform/ui/Rect.hpp"

namespace engine {

// The largest rectangle of the game's proportions that fits a window, centred, with bars on the
// other axis. Pixels with the origin at the top left, y down, like pointer events.
struct Letterbox {
    static constexpr Vec2 kReference{1920, 1080};

    Rect area;

    static Letterbox fit(Vec2 surface, Vec2 reference = kReference);
    // A point of the surface in reference pixels; points on the bars land outside 0..reference.
    Vec2 toReference(Vec2 surfacePoint, Vec2 reference = kReference) const;
};

}  // namespace engine
