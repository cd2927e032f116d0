#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/Vec.hpp"

namespace engine {

// One corner of a quad as the shader reads it: clip-space position, texture coordinate, colour.
struct GlVertex {
    float x, y, u, v;
    uint8_t r, g, b, a;
};

// Texture coordinates of a quad, 0..1 of its texture, v = 0 at the top row of the image.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// Consecutive quads on one texture: one draw call.
struct QuadRun {
    int texture = 0;
    size_t first = 0;  // quad index
    size_t count = 0;
};

// A frame's quads in drawing order, grouped into runs that share a texture. Runs are capped so
// that 16-bit indices reach every vertex of a run (WebGL 1 has no 32-bit indices).
class QuadBatch {
  public:
    static constexpr size_t kMaxRunQuads = 16384;

    void clear();
    // Corners in clip space: top left, top right, bottom right, bottom left of the picture.
    void add(const std::array<Vec2, 4>& corners, const UvRect& uv, Color color, int texture);

    const std::vector<GlVertex>& vertices() const { return vertices_; }
    const std::vector<QuadRun>& runs() const { return runs_; }
    size_t quadCount() const { return vertices_.size() / 4; }

    // The index list of kMaxRunQuads quads: two triangles each, the same for every run.
    static std::vector<uint16_t> indices();

  private:
    std::vector<GlVertex> vertices_;
    std::vector<QuadRun> runs_;
};

}  // namespace engine
