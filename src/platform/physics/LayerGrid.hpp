#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/HashGrid.hpp"

namespace engine {

// The broad phase by layer: one HashGrid per layer, all in the same cells, so that a layer
// that ignores itself costs nothing however crowded, and two layers that touch meet through
// a cross query between their grids alone. With a single layer in use it is one HashGrid.
class LayerGrid {
  public:
    using Pair = HashGrid::Pair;

    // Boxes by index with each one's layer; rows[a] has bit b set when layers a and b touch.
    void build(std::span<const Aabb> boxes, std::span<const uint8_t> layers,
               std::span<const uint64_t> rows);
    // Every overlapping pair (i < j) whose layers touch, each once, in no set order.
    void pairs(std::vector<Pair>& out) const;
    // Appends the boxes that hold p, whatever their layer.
    void at(Vec2 p, std::vector<uint32_t>& out) const;

  private:
    std::vector<HashGrid> grids_;               // by layer
    std::vector<std::vector<uint32_t>> parts_;  // box indices by layer
    std::vector<uint8_t> used_;                 // layers with boxes, ascending
    std::vector<uint64_t> rows_;
};

}  // namespace engine
