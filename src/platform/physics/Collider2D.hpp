#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/math/Vec.hpp"
#include "platform/physics/Aabb.hpp"
#include "platform/scene/Component.hpp"

namespace engine {

class LayerMatrix;
class WorldShape;

// A box or circle in the x-y plane that follows its object's Transform: position, rotation
// (boxes turn with it) and lossy scale (which multiplies size and radius; a circle takes the
// larger of |x| and |y|). Physics tracks it while it is active and enabled; deactivating or
// destroying it ends its contacts without contactEnd.
class Collider2D : public Component {
  public:
    enum class Shape { Box, Circle };

    Shape shape = Shape::Box;
    Vec2 size{1, 1};      // box, in local units
    float radius = 0.5f;  // circle, in local units
    Vec2 offset;          // centre in local units
    bool isTrigger = false;
    // Collision layer by name (Physics2D::setLayers); pairs of layers may ignore each other.
    std::string layer = "Default";

    // Computed from the Transform now, not as of the last fixed step.
    Aabb bounds() const;
    bool overlapPoint(Vec2 worldPoint) const;

    // Content check: the layer must be one the world's Physics2D lists; why not, or "".
    std::string checkLayer() const;
    // For animation events: switches the collider off, so a body left lying on the field
    // touches nothing more.
    void DisableCollider() { setEnabled(false); }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    friend class Physics2D;
    void leave();
    WorldShape worldShape() const;
    // Looked up only when the name or the list changed: this runs for every collider each step.
    size_t layerIndex(const LayerMatrix& layers);
    int32_t proxy_ = -1;   // slot in Physics2D while registered
    uint32_t serial_ = 0;  // creation rank among colliders, from the first registration
    std::string cachedLayerName_;
    uint64_t cachedLayerVersion_ = 0;
    size_t cachedLayer_ = 0;
};

}  // namespace engine
