/*
 * Registers Camera with two of its fields and converts between viewport pixels and world units.
 * Both conversions scale by halfExtents and flip y, and they undo each other in x and y while the
 * viewport height and orthographicSize are positive.
 */
#include "platform/render/Camera.hpp"

#include "platform/reflect/Registry.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/scene/World.hpp"

namespace engine {

[[maybe_unused]] static const bool kRegistered =
    define<Camera>("Camera")
        .field("orthographicSize", &Camera::orthographicSize)
        .field("viewport", &Camera::viewport);

// Without a Renderer, or before its first setViewport, the current viewport stays.
void Camera::init() {
    if (auto* r = world().findSystem<Renderer>(); r && r->viewport()) viewport = *r->viewport();
}

// With size 5 and a 1920 by 1080 viewport the ratio is about 1.778, giving 8.889 by 5; a height of
// zero falls back to a square.
Vec2 Camera::halfExtents() const {
    const float ratio = viewport.y > 0 ? viewport.x / viewport.y : 1;
    return {orthographicSize * ratio, orthographicSize};
}

Vec3 Camera::screenToWorld(Vec2 screen) const {
    const Vec2 half = halfExtents();
    const Vec3 eye = transform().position();
    // For the same numbers this is 10 / 1080, about 0.00926 units per pixel. One factor serves
    // both axes because the width follows the aspect ratio.
    const float perPixel = viewport.y > 0 ? 2 * half.y / viewport.y : 0;
    return {eye.x + (screen.x - viewport.x / 2) * perPixel,
            eye.y + (viewport.y / 2 - screen.y) * perPixel, 0};
}

Vec2 Camera::worldToScreen(Vec3 world) const {
    const Vec2 half = halfExtents();
    const Vec3 eye = transform().position();
    const float pixels = half.y > 0 ? viewport.y / (2 * half.y) : 0;
    return {viewport.x / 2 + (world.x - eye.x) * pixels,
            viewport.y / 2 - (world.y - eye.y) * pixels};
}

Camera* Camera::main(World& world) {
    const auto cameras = world.findAll<Camera>();
    for (Camera* c : cameras)
        if (c->gameObject().compareTag("MainCamera")) return c;
    return cameras.empty() ? nullptr : cameras.front();
}

}  // namespace engine
