/*
 * Collects a frame's quads as four vertices each, and beside them the runs that say which stretch
 * of quads shares a texture. The index pattern is built separately and does not depend on what was
 * added.
 */
#include "platform/backend/gl/QuadBatch.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
uint8_t byte(float channel) {
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
}
}  // namespace

void QuadBatch::clear() {
    vertices_.clear();
    runs_.clear();
}

void QuadBatch::add(const std::array<Vec2, 4>& c, const UvRect& uv, Color color, int texture) {
    // Only the last run can grow, which keeps the drawing order: textures 0, 0, 1, 0 make three
    // runs, not two.
    if (runs_.empty() || runs_.back().texture != texture || runs_.back().count == kMaxRunQuads)
        runs_.push_back({texture, quadCount(), 0});
    ++runs_.back().count;
    // Premultiplied, as the textures are: the backend blends with (1, 1 - source alpha).
    const float alpha = std::clamp(color.a, 0.0f, 1.0f);
    const uint8_t r = byte(color.r * alpha), g = byte(color.g * alpha), b = byte(color.b * alpha),
                  a = byte(alpha);
    vertices_.push_back({c[0].x, c[0].y, uv.u0, uv.v0, r, g, b, a});
    vertices_.push_back({c[1].x, c[1].y, uv.u1, uv.v0, r, g, b, a});
    vertices_.push_back({c[2].x, c[2].y, uv.u1, uv.v1, r, g, b, a});
    vertices_.push_back({c[3].x, c[3].y, uv.u0, uv.v1, r, g, b, a});
}

std::vector<uint16_t> QuadBatch::indices() {
    std::vector<uint16_t> out;
    out.reserve(kMaxRunQuads * 6);
    for (size_t q = 0; q < kMaxRunQuads; ++q) {
        // The last quad starts at 65532 and ends at 65535, the largest 16-bit index, so the run
        // cap cannot be raised.
        const auto v = static_cast<uint16_t>(q * 4);
        for (uint16_t i : {0, 1, 2, 2, 3, 0}) out.push_back(static_cast<uint16_t>(v + i));
    }
    return out;
}

}  // namespace engine
