#pragma once

#include <string_view>

namespace engine {
class Component;
class GameObject;
class World;
struct TypeInfo;
}  // namespace engine

namespace console {

// Finds what script words name. Each throws ScriptError when nothing matches.
class Lookup {
  public:
    // A path of names from the scene root, joined by '/'; inactive objects too.
    static engine::GameObject& object(engine::World& world, std::string_view path);
    // A registered component type by name.
    static const engine::TypeInfo& type(std::string_view name);
    // "PATH:Type" (that object's first component of Type or a type derived from it) or
    // "#Type" (the first active one in the loaded scenes).
    static engine::Component& component(engine::World& world, std::string_view text);
    // Null when the object has no component of that type.
    static engine::Component* componentOn(const engine::GameObject& go,
                                          const engine::TypeInfo& type);
};

}  // namespace console
