/*
 * Turns a collider's fields and its object's Transform into a world-space shape, and ties its
 * membership in Physics2D to the enable, disable and destroy hooks. The content checks return an
 * empty string for a good value and the reason for a bad one. Shapes are worked out afresh for
 * each query, while the layer's index is cached.
 */
#include "platform/physics/Collider2D.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/physics/LayerMatrix.hpp"
#include "platform/physics/Physics2D.hpp"
#include "platform/physics/WorldShape.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"

namespace engine {

namespace {
// Mirroring is the scale's job; a negative size or radius in content is a slip.
std::string checkSize(const Value& v) {
    const Vec2* s = v.get<Vec2>();
    // Zero passes: {0, 2} is accepted, {-1, 2} is not.
    return s && (s->x < 0 || s->y < 0) ? "a box size cannot be negative" : "";
}
std::string checkRadius(const Value& v) {
    float r = 0;
    return v.toFloat(r) && r < 0 ? "a radius cannot be negative" : "";
}
}  // namespace

[[maybe_unused]] static const bool kRegistered =
    define<Collider2D>("Collider2D")
        .field("shape", &Collider2D::shape, {"Box", "Circle"})
        .field("size", &Collider2D::size)
        .check(checkSize)
        .field("radius", &Collider2D::radius)
        .check(checkRadius)
        .field("offset", &Collider2D::offset)
        .field("isTrigger", &Collider2D::isTrigger)
        .field("layer", &Collider2D::layer)
        .validate(&Collider2D::checkLayer)
        .op("DisableCollider", &Collider2D::DisableCollider);

// Checked when the whole component is set, so that a collider left on "Default" is checked
// too: content whose manifest lists no "Default" must name a layer on every collider.
std::string Collider2D::checkLayer() const {
    const Physics2D* physics = world().findSystem<Physics2D>();
    // With no Physics2D in the world there is no list to check against, so every name passes.
    if (!physics || physics->hasLayer(layer)) return "";
    std::string known;
    for (const std::string& n : physics->layers()) known += (known.empty() ? "" : ", ") + n;
    return "layer \"" + layer + "\" is not one of the manifest's physicsLayers (" + known + ")";
}

size_t Collider2D::layerIndex(const LayerMatrix& layers) {
    // Both keys matter: `layer` is a public field that can change without notice, and a new list
    // can give the same name another index.
    if (cachedLayerVersion_ != layers.version() || cachedLayerName_ != layer) {
        cachedLayerName_ = layer;
        cachedLayerVersion_ = layers.version();
        cachedLayer_ = layers.find(layer);
    }
    return cachedLayer_;
}

WorldShape Collider2D::worldShape() const {
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    const float degrees = t.rotation();
    Vec2 center = t.position().xy();
    // The offset is scaled before it is turned, so (1, 0) at scale (2, 1) moves the centre 2 units
    // along the object's rotated x axis.
    if (offset.x != 0 || offset.y != 0)
        center = center + rotateDegrees({offset.x * scale.x, offset.y * scale.y}, degrees);
    // Absolute values keep a mirrored circle's radius positive: 0.5 at scale (-3, 2) gives 1.5.
    if (shape == Shape::Circle)
        return WorldShape::circle(center,
                                  radius * std::max(std::fabs(scale.x), std::fabs(scale.y)));
    return WorldShape::box(center, {size.x * scale.x * 0.5f, size.y * scale.y * 0.5f}, degrees);
}

Aabb Collider2D::bounds() const {
    return worldShape().bounds();
}

bool Collider2D::overlapPoint(Vec2 worldPoint) const {
    return worldShape().contains(worldPoint);
}

void Collider2D::onEnable() {
    world().system<Physics2D>().add(*this);
}

void Collider2D::onDisable() {
    leave();
}

void Collider2D::onDestroy() {
    leave();
}

void Collider2D::leave() {
    // Looked up with findSystem, so a world without Physics2D leaves nothing to do.
    if (auto* physics = world().findSystem<Physics2D>()) physics->remove(*this);
}

}  // namespace engine
