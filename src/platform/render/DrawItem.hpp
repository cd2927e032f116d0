#pragma once

#include <string>

#include "platform/math/Vec.hpp"
#include "platform/render/SortKey.hpp"

namespace engine {

class Sprite;

// One sprite of a frame's draw list, in world space.
struct DrawItem {
    const Sprite* sprite = nullptr;
    Vec3 position;
    float rotation = 0;  // degrees about z
    Vec2 scale{1, 1};    // negative x: mirrored
    Color color;
    SortKey key;
    std::string path;  // the object's, for tests and debugging
};

}  // namespace engine
