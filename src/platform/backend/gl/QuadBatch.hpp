#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/Vec.hpp"

namespace engine {

// One corner of a quad as the shader reads it: clip-space position, texture coordinate, colour,
// and the texture unit of its draw call that holds its texture.
struct GlVertex {
    float x, y, u, v;
    uint8_t r, g, b, a;
    uint8_t unit, pad[3];
};

// Texture coordinates of a quad, 0..1 of its texture, v = 0 at the top row of the image.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// Quads drawn by one call, from up to QuadBatch::kMaxUnits textures bound side by side.
struct QuadRun {
    static constexpr int kMaxUnits = 8;
    std::array<int, kMaxUnits> textures{};  // unit i holds textures[i]
    int units = 0;
    size_t first = 0;  // quad index
    size_t count = 0;
};

// A frame's quads grouped into runs that share a texture, and consecutive runs into draw calls
// of as many textures as the backend binds at once, for as few calls as the picture allows. A
// quad joins the last run of its texture when no quad of the runs after that one touches it:
// drawn earlier, it still covers every pixel it shares with others in the order they were
// added, so the picture is the same.
// A call of several textures picks one at every pixel it covers, which a software rasteriser
// pays for by sampling each of them there; so a run that covers much of the screen (a
// battlefield, a full-screen panel) shares its call only with runs of its own texture, and
// the small pieces between such runs (units, labels, icons) share calls of several. Calls are
// capped so that 16-bit indices reach every vertex of a call (WebGL 1 has no 32-bit indices).
class QuadBatch {
  public:
    static constexpr size_t kMaxRunQuads = 16384;
    // A run whose quads' boxes add up to more than this share of the screen draws alone.
    static constexpr float kLargeRun = 0.25f;

    // Textures a call may draw from, 1 to QuadRun::kMaxUnits (1 by default).
    void setTextureUnits(int units);

    void clear();
    // Corners in clip space: top left, top right, bottom right, bottom left of the picture.
    void add(const std::array<Vec2, 4>& corners, const UvRect& uv, Color color, int texture);

    // Run after run, each run's quads in the order they were added.
    const std::vector<GlVertex>& vertices() const;
    // The draw calls.
    const std::vector<QuadRun>& runs() const;
    size_t quadCount() const { return quads_; }

    // The index list of kMaxRunQuads quads: two triangles each, the same for every run.
    static std::vector<uint16_t> indices();

  private:
    struct Box {
        float x0, y0, x1, y1;
        bool touches(const Box& o) const {
            return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1;
        }
    };
    struct Run {
        int texture = 0;
        Box bounds{};
        float area = 0;  // of its boxes, in screens (clip space is 2 x 2)
        std::vector<Box> boxes;
        std::vector<GlVertex> vertices;
        bool touches(const Box& b) const;
    };
    Run& runFor(int texture, const Box& box);
    void layOut() const;

    std::vector<Run> runs_;  // the first used_ are this frame's; the rest keep their memory
    size_t used_ = 0;
    int units_ = 1;
    size_t quads_ = 0;
    // Laid out from runs_ when first read after a change.
    mutable std::vector<GlVertex> vertices_;
    mutable std::vector<QuadRun> laidOut_;
    mutable bool stale_ = false;
};

}  // namespace engine
