#pragma once

#include <cstdint>

#include "platform/math/Vec.hpp"
#include "platform/scene/Component.hpp"

namespace engine {

// Moves its object at every fixed step while active and enabled. A dynamic body falls:
// velocity += gravity * gravityScale * dt, then position += velocity * dt. A kinematic body
// moves by its velocity alone. There is no collision response: contacts only report.
// A frozen axis keeps its position and has that part of the velocity zeroed.
class Rigidbody2D : public Component {
  public:
    enum class BodyType { Dynamic, Kinematic };

    BodyType bodyType = BodyType::Dynamic;
    float gravityScale = 1;
    Vec2 velocity;              // world units per second
    float angularVelocity = 0;  // degrees per second, counter-clockwise
    bool freezePositionX = false;
    bool freezePositionY = false;
    bool freezeRotation = false;

    // Freezes both position axes and the rotation.
    void freezeAll();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    friend class Physics2D;
    void leave();
    void integrate(Vec2 gravity, float dt);
    int32_t slot_ = -1;  // in Physics2D while registered
};

}  // namespace engine
