#pragma once

#include <cstdint>
#include <string>

#include "platform/math/Vec.hpp"
#include "platform/render/SortKey.hpp"
#include "platform/scene/Component.hpp"

namespace engine {

class Sprite;

// Draws a sprite at its object's transform. Fields are public: game code changes the sprite,
// colour and layer while it runs, and the next frame shows it.
class SpriteRenderer : public Component {
  public:
    const Sprite* sprite = nullptr;  // none: draws nothing
    Color color;
    // By name, from the content's list (SortingLayers). A name it does not list sorts as the
    // first layer.
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    // Mirrors the sprite about its pivot; a negative x scale mirrors it too (the two cancel).
    bool flipX = false;

    // {layer index, sortingOrder, world z}.
    SortKey sortKey() const;
    // The world scale the sprite is drawn at, x negated when flipX is set.
    Vec2 drawScale() const;

  private:
    int layerIndex() const;
    mutable std::string cachedName_;
    mutable uint64_t cachedVersion_ = 0;
    mutable int cachedLayer_ = 0;
};

}  // namespace engine
