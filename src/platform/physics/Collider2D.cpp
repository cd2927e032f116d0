#include "platform/physics/Collider2D.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/Physics2D.hpp"
#include "platform/physics/WorldShape.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"

namespace engine {

[[maybe_unused]] static const bool kRegistered =
    define<Collider2D>("Collider2D")
        .field("shape", &Collider2D::shape, {"Box", "Circle"})
        .field("size", &Collider2D::size)
        .field("radius", &Collider2D::radius)
        .field("offset", &Collider2D::offset)
        .field("isTrigger", &Collider2D::isTrigger);

WorldShape Collider2D::worldShape() const {
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    const float degrees = t.rotation();
    Vec2 center = t.position().xy();
    if (offset.x != 0 || offset.y != 0)
        center = center + rotateDegrees({offset.x * scale.x, offset.y * scale.y}, degrees);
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
    if (auto* physics = world().findSystem<Physics2D>()) physics->remove(*this);
}

void Collider2D::onDestroy() {
    onDisable();
}

}  // namespace engine
