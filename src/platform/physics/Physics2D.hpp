#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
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
//
// Collision layers: each collider names its layer, and pairs of layers can be told never to
// touch. An ignored pair delivers nothing, appears in no contact set and costs the broad
// phase nothing. Changes to the layers, the matrix or a collider's layer take effect at the
// next step like a move would: a touching pair that becomes ignored ends with contactEnd
// (its begin was delivered, so handlers that count stay balanced), and an overlapping pair
// that stops being ignored begins. Point queries ignore layers.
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

    // Layer names; colliders start on "Default". False, changing nothing, for an empty list,
    // a repeated or empty name or over 32 names (`why` says which). Every pair of layers
    // touches again afterwards. A collider on a layer not listed touches every collider.
    bool setLayers(std::vector<std::string> names, std::string* why = nullptr);
    const std::vector<std::string>& layers() const;
    bool hasLayer(std::string_view name) const;
    // False, changing nothing, when a name is not a listed layer.
    bool ignoreLayerCollision(std::string_view a, std::string_view b, bool ignore = true);
    // Whether colliders on these layers may touch (unlisted names touch everything).
    bool layersCollide(std::string_view a, std::string_view b) const;

    // The pairs of `c` with colliders that pass `with`, touching as of the last step, end and
    // begin again at the next step if they still touch (contactEnd, then contactBegin, in the
    // step's usual order): a blow that lands anew on what it stands against. Nothing for a
    // collider physics is not tracking.
    void renewContacts(const Collider2D& c, const std::function<bool(const Collider2D&)>& with);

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
