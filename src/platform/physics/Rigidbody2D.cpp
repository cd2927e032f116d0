/*
 * Moves an object by its velocities once per fixed step and keeps it listed with Physics2D while
 * enabled. Enabling adds it to the list, disabling and destroying both take it off through
 * leave(), and Physics2D's step calls integrate.
 */
#include "platform/physics/Rigidbody2D.hpp"

#include "platform/physics/Physics2D.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"

namespace engine {

[[maybe_unused]] static const bool kRegistered =
    define<Rigidbody2D>("Rigidbody2D")
        .field("bodyType", &Rigidbody2D::bodyType, {"Dynamic", "Kinematic"})
        .field("gravityScale", &Rigidbody2D::gravityScale)
        .field("velocity", &Rigidbody2D::velocity)
        .field("angularVelocity", &Rigidbody2D::angularVelocity)
        .field("freezePositionX", &Rigidbody2D::freezePositionX)
        .field("freezePositionY", &Rigidbody2D::freezePositionY)
        .field("freezeRotation", &Rigidbody2D::freezeRotation)
        .op("freezeAll", &Rigidbody2D::freezeAll);

void Rigidbody2D::freezeAll() {
    freezePositionX = freezePositionY = freezeRotation = true;
}

void Rigidbody2D::integrate(Vec2 gravity, float dt) {
    if (bodyType != BodyType::Kinematic) velocity = velocity + gravity * (gravityScale * dt);
    // Zeroed after gravity is added, so a frozen axis builds up no speed to release when it is
    // freed.
    if (freezePositionX) velocity.x = 0;
    if (freezePositionY) velocity.y = 0;
    if (freezeRotation) angularVelocity = 0;
    Transform& t = transform();
    if (velocity.x != 0 || velocity.y != 0) {
        Vec3 p = t.position();
        // Uses the velocity just updated: from rest with gravity -9.81, scale 1 and dt 0.02,
        // velocity.y becomes -0.1962 and y drops by 0.003924.
        p.x += velocity.x * dt;
        p.y += velocity.y * dt;
        t.setPosition(p);
    }
    if (angularVelocity != 0) t.setRotation(t.rotation() + angularVelocity * dt);
}

void Rigidbody2D::onEnable() {
    world().system<Physics2D>().add(*this);
}

void Rigidbody2D::onDisable() {
    leave();
}

void Rigidbody2D::onDestroy() {
    leave();
}

void Rigidbody2D::leave() {
    // The lookup may find no system. A second call is harmless because remove ignores a body
    // without a slot.
    if (auto* physics = world().findSystem<Physics2D>()) physics->remove(*this);
}

}  // namespace engine
