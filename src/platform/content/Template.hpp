#pragma once

#include "platform/content/Asset.hpp"

namespace engine {

class GameObject;
class Transform;
class World;

// An object tree that can be instantiated many times (enemies, projectiles, pickups...).
class Template : public Asset {
  public:
    using Asset::Asset;
    // Creates the tree under parent (a root when null) inside an open World::Batch, so its
    // components get init only once the whole tree exists.
    virtual GameObject& build(World& world, Transform* parent) const = 0;
};

}  // namespace engine
