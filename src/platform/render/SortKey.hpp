#pragma once

#include <optional>

namespace engine {

class GameObject;

// Where a sprite sits in the drawing order: sorting layer (by its index in the content's
// list of layers), then order within the layer, then depth (larger z is drawn first).
struct SortKey {
    int layer = 0;
    int order = 0;
    float depth = 0;
};

// True when a is drawn after (on top of) b.
inline bool drawnAbove(const SortKey& a, const SortKey& b) {
    if (a.layer != b.layer) return a.layer > b.layer;
    if (a.order != b.order) return a.order > b.order;
    return a.depth < b.depth;
}

// The sort key of the object's sprite, or none when it draws no sprite. Physics uses it to
// pick the top-most collider under a point.
std::optional<SortKey> drawRank(const GameObject& go);

}  // namespace engine
