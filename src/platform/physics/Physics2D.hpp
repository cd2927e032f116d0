#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/math/Vec.hpp"
#include "platform/scene/System.hpp"

namespace engine {

class Collider2D;
class Rigidbody2D;
class World;

// Trigger contacts and point queries in the x-y plane; get it with world.system<Physics2D>().
//
// Each fixed step, after every physicsTick: bodies move, then the colliders are read where
// their Transforms put them (bodies or code alike), and overlapping pairs are compared with
// the last step's. A pair that starts touching delivers contactBegin(other) to every active
// and enabled component of both objects, one that stops delivers contactEnd; ended pairs go
// first, then begun ones, each in the order the colliders were enabled. Pairs with no
// trigger deliver nothing, and two colliders of one object never pair. Callbacks may
// destroy, deactivate or create anything: a collider that leaves ends its pairs silently
// and gets none of the step's remaining calls; one that arrives is seen next step.
class Physics2D : public System {
  public:
    explicit Physics2D(World& world);
    ~Physics2D() override;
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    void fixedStep() override;

    Vec2 gravity() const { return gravity_; }
    void setGravity(Vec2 g) { gravity_ = g; }

    // The collider under the point that is drawn on top (drawRank of its object; objects
    // with no sprite rank below every drawn one; ties go to the collider created first), or
    // null. Triggers count. Colliders are where the last fixed step (or syncTransforms) put
    // them; one enabled since then is taken where it is now.
    Collider2D* pointQuery(Vec2 worldPoint);
    // Every collider holding the point, in creation order, placed as for pointQuery.
    std::vector<Collider2D*> overlapPoint(Vec2 worldPoint);
    // Reads every collider's Transform now, for queries after code moved things.
    void syncTransforms();

    // Pairs touching as of the last step.
    bool touching(const Collider2D& a, const Collider2D& b) const;
    size_t contactCount() const;
    size_t colliderCount() const;

  private:
    friend class Collider2D;
    friend class Rigidbody2D;
    struct State;

    void add(Collider2D& c);
    void remove(Collider2D& c);
    void add(Rigidbody2D& b);
    void remove(Rigidbody2D& b);

    World& world_;
    Vec2 gravity_{0, -9.81f};
    std::unique_ptr<State> state_;
};

}  // namespace engine
