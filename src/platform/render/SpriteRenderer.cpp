#include "platform/render/SpriteRenderer.hpp"

#include <algorithm>

#include "platform/reflect/Registry.hpp"
#include "platform/render/SortingLayers.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/scene/World.hpp"

namespace engine {

[[maybe_unused]] static const bool kRegistered =
    define<SpriteRenderer>("SpriteRenderer")
        .field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("sortingLayerName", &SpriteRenderer::sortingLayerName)
        .field("sortingOrder", &SpriteRenderer::sortingOrder)
        .field("flipX", &SpriteRenderer::flipX);

int SpriteRenderer::layerIndex() const {
    // Sorting asks for this many times a frame; look the name up only when it or the list
    // changed.
    // Found, not created: this runs inside the Renderer's frameEnd, and a system made there
    // would change the world's list of systems under its loop. No list means only "Default".
    const SortingLayers* layers = world().findSystem<SortingLayers>();
    if (!layers) return 0;
    if (cachedVersion_ != layers->version() || cachedName_ != sortingLayerName) {
        cachedName_ = sortingLayerName;
        cachedVersion_ = layers->version();
        cachedLayer_ = std::max(0, layers->find(sortingLayerName));
    }
    return cachedLayer_;
}

SortKey SpriteRenderer::sortKey() const {
    return {layerIndex(), sortingOrder, transform().position().z};
}

Vec2 SpriteRenderer::drawScale() const {
    const Vec3 s = transform().lossyScale();
    return {flipX ? -s.x : s.x, s.y};
}

// An object ranks by the first of its renderers that draws something: a renderer with no
// sprite shows nothing to press on.
std::optional<SortKey> drawRank(const GameObject& go) {
    if (!go.activeInHierarchy()) return std::nullopt;
    for (auto& c : go.components())
        if (auto* r = dynamic_cast<const SpriteRenderer*>(c.get()); r && r->enabled() && r->sprite)
            return r->sortKey();
    return std::nullopt;
}

}  // namespace engine
