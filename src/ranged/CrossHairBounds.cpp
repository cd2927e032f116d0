/*
 * Holds its object inside the rectangle MinX..MaxX by MinY..MaxY. begin() sets the left edge and
 * the starting x; each late tick then runs Bounds() before NotInBounds(), because the second reads
 * the position the first has corrected.
 */
#include "ranged/CrossHairBounds.hpp"

#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered =
    engine::define<CrossHairBounds>("CrossHairBounds")
        .field("MinY", &CrossHairBounds::MinY)
        .field("MaxY", &CrossHairBounds::MaxY)
        .field("MinX", &CrossHairBounds::MinX)
        .field("MaxX", &CrossHairBounds::MaxX)
        .field("inBounds", &CrossHairBounds::inBounds)
        .op("MakeInstance", &CrossHairBounds::MakeInstance)
        .op("Bounds", &CrossHairBounds::Bounds)
        .op("NotInBounds", &CrossHairBounds::NotInBounds);

namespace {

constexpr float kLeftEdge = -24.3f;
constexpr float kStartX = -16;

// Low bound first, then high: a rectangle set the wrong way round still gives one answer
// (std::clamp would be undefined).
float clampTo(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

}  // namespace

void CrossHairBounds::init() {
    MakeInstance();
}

void CrossHairBounds::MakeInstance() {
    // The first one in a world keeps the slot, and one from another world is replaced. The null
    // test has to come first, as the second test reads through the reference.
    if (!instance || &instance->world() != &world()) instance = this;
}

void CrossHairBounds::begin() {
    // Replaces any MinX set by content; the other three bounds stay as they were.
    MinX = kLeftEdge;
    const engine::Vec3 p = transform().position();
    transform().setPosition({kStartX, p.y, 0});
}

void CrossHairBounds::lateTick() {
    Bounds();
    NotInBounds();
}

void CrossHairBounds::Bounds() {
    engine::Vec3 p = transform().position();
    const float y = clampTo(p.y, MinY, MaxY);
    if (y != p.y) {
        p.y = y;
        transform().setPosition(p);
        inBounds = false;
    }
    // Read again so that the x correction keeps the y just written.
    p = transform().position();
    const float x = clampTo(p.x, MinX, MaxX);
    if (x != p.x) {
        p.x = x;
        transform().setPosition(p);
        inBounds = false;
    }
}

void CrossHairBounds::NotInBounds() {
    const float y = transform().position().y;
    if (y >= MinY && y <= MaxY) inBounds = true;
}

}  // namespace hillhold
