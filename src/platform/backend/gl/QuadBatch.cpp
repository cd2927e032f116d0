#include "platform/backend/gl/QuadBatch.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
uint8_t byte(float channel) {
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
}
}  // namespace

void QuadBatch::setTextureUnits(int units) {
    units_ = std::clamp(units, 1, QuadRun::kMaxUnits);
    stale_ = true;
}

void QuadBatch::clear() {
    for (size_t i = 0; i < used_; ++i) {
        runs_[i].boxes.clear();
        runs_[i].vertices.clear();
    }
    used_ = 0;
    quads_ = 0;
    stale_ = true;
}

bool QuadBatch::Run::touches(const Box& b) const {
    if (!bounds.touches(b)) return false;
    return std::any_of(boxes.begin(), boxes.end(), [&](const Box& o) { return o.touches(b); });
}

// Back from the last run: the first of this texture with room, unless a run before it in that
// walk touches the quad (the quad must then stay after that one). Boxes that only meet at an
// edge count as touching, so no pixel on the edge can change hands.
QuadBatch::Run& QuadBatch::runFor(int texture, const Box& box) {
    for (size_t i = used_; i-- > 0;) {
        Run& r = runs_[i];
        if (r.texture == texture && r.boxes.size() < kMaxRunQuads) return r;
        if (r.touches(box)) break;
    }
    if (used_ == runs_.size()) runs_.emplace_back();
    Run& r = runs_[used_++];
    r.texture = texture;
    r.bounds = box;
    r.area = 0;
    return r;
}

void QuadBatch::add(const std::array<Vec2, 4>& c, const UvRect& uv, Color color, int texture) {
    Box box{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const Vec2& p : c) {
        box.x0 = std::min(box.x0, p.x);
        box.y0 = std::min(box.y0, p.y);
        box.x1 = std::max(box.x1, p.x);
        box.y1 = std::max(box.y1, p.y);
    }
    Run& run = runFor(texture, box);
    run.bounds = {std::min(run.bounds.x0, box.x0), std::min(run.bounds.y0, box.y0),
                  std::max(run.bounds.x1, box.x1), std::max(run.bounds.y1, box.y1)};
    run.boxes.push_back(box);
    run.area += (box.x1 - box.x0) * (box.y1 - box.y0) / 4;
    // Premultiplied, as the textures are: the backend blends with (1, 1 - source alpha).
    const float alpha = std::clamp(color.a, 0.0f, 1.0f);
    const uint8_t r = byte(color.r * alpha), g = byte(color.g * alpha), b = byte(color.b * alpha),
                  a = byte(alpha);
    run.vertices.push_back({c[0].x, c[0].y, uv.u0, uv.v0, r, g, b, a, 0, {}});
    run.vertices.push_back({c[1].x, c[1].y, uv.u1, uv.v0, r, g, b, a, 0, {}});
    run.vertices.push_back({c[2].x, c[2].y, uv.u1, uv.v1, r, g, b, a, 0, {}});
    run.vertices.push_back({c[3].x, c[3].y, uv.u0, uv.v1, r, g, b, a, 0, {}});
    ++quads_;
    stale_ = true;
}

// Runs in order; a call takes the next run when it has room for the run's quads (a run is
// never longer than a call may be) and either holds the run's texture already or has a unit
// free and neither it nor the run is large.
void QuadBatch::layOut() const {
    if (!stale_) return;
    vertices_.clear();
    laidOut_.clear();
    bool largeCall = false;
    for (size_t i = 0; i < used_; ++i) {
        const Run& r = runs_[i];
        const bool large = r.area > kLargeRun;
        QuadRun* call = laidOut_.empty() ? nullptr : &laidOut_.back();
        int unit = -1;
        if (call && call->count + r.boxes.size() <= kMaxRunQuads) {
            const auto end = call->textures.begin() + call->units;
            const auto at = std::find(call->textures.begin(), end, r.texture);
            if (at != end) {
                unit = static_cast<int>(at - call->textures.begin());
                largeCall = largeCall || large;
            } else if (call->units < units_ && !large && !largeCall) {
                call->textures[static_cast<size_t>(unit = call->units++)] = r.texture;
            }
        }
        if (unit < 0) {
            call = &laidOut_.emplace_back();
            call->first = vertices_.size() / 4;
            call->textures[0] = r.texture;
            call->units = 1;
            unit = 0;
            largeCall = large;
        }
        call->count += r.boxes.size();
        for (GlVertex v : r.vertices) {
            v.unit = static_cast<uint8_t>(unit);
            vertices_.push_back(v);
        }
    }
    stale_ = false;
}

const std::vector<GlVertex>& QuadBatch::vertices() const {
    layOut();
    return vertices_;
}

const std::vector<QuadRun>& QuadBatch::runs() const {
    layOut();
    return laidOut_;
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
