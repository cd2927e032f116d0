#pragma once

#include "platform/math/Vec.hpp"
#include "platform/scene/Component.hpp"

namespace engine {

class World;

// An orthographic camera looking down the z axis from its object's position; it does not
// rotate. Screen coordinates are pixels of the viewport with the origin at the top-left
// corner and y pointing DOWN, as pointer events arrive; world y points up.
class Camera : public Component {
  public:
    static constexpr Vec2 kDefaultViewport{1920, 1080};

    // Half the visible height, world units.
    float orthographicSize = 5;
    // Screen pixels; the app sets it (Renderer::setViewport) when the window changes.
    Vec2 viewport = kDefaultViewport;

    // Picks up the app's viewport, so a camera loaded with a scene matches the window.
    void init() override;

    // A point on the z = 0 plane.
    Vec3 screenToWorld(Vec2 screen) const;
    // z is ignored: the camera is orthographic.
    Vec2 worldToScreen(Vec3 world) const;
    // Half the visible width and height, world units.
    Vec2 halfExtents() const;

    // The first active camera tagged "MainCamera", else the first active camera, else null.
    static Camera* main(World& world);
};

}  // namespace engine
