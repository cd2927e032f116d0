/*
 * Scales a reference size to fit centred in a surface and maps surface points back; a size that is
 * not positive gives a default result.
 */
#include "platform/backend/gl/Letterbox.hpp"

#include <algorithm>

namespace engine {

Letterbox Letterbox::fit(Vec2 surface, Vec2 reference) {
    if (surface.x <= 0 || surface.y <= 0 || reference.x <= 0 || reference.y <= 0) return {};
    // The smaller ratio keeps both axes inside: a 2000 x 1080 surface gives scale 1 and bars of 40
    // at left and right.
    const float scale = std::min(surface.x / reference.x, surface.y / reference.y);
    const Vec2 size = reference * scale;
    return {{(surface.x - size.x) / 2, (surface.y - size.y) / 2, size.x, size.y}};
}

Vec2 Letterbox::toReference(Vec2 p, Vec2 reference) const {
    if (area.w <= 0 || area.h <= 0) return {};
    return {(p.x - area.x) * reference.x / area.w, (p.y - area.y) * reference.y / area.h};
}

}  // namespace engine
