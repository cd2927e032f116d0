#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Component;
class World;
}  // namespace engine

namespace console {

// FNV-1a 64 over what `get` prints, so that two runs ending in the same state hash alike
// (docs/console.md, `hash`).
class StateHash {
  public:
    // Every registered field and property of the component, the most basic class first.
    void add(const engine::Component& component);
    // Every object of the world, depth first in scene order, inactive ones too: its path,
    // active flag and transform, then each registered component's fields.
    void addWorld(const engine::World& world);
    void addText(std::string_view text);

    uint64_t value() const { return h_; }
    // 16 lower-case hex digits.
    std::string hex() const;

  private:
    uint64_t h_ = 0xcbf29ce484222325ull;
};

}  // namespace console
