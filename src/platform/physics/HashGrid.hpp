#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/physics/Aabb.hpp"

namespace engine {

// The broad phase: boxes binned into square cells through a hash table, rebuilt each step
// with a counting sort. Costs stay near linear in the number of boxes however far apart
// they lie, and a rebuild needs no memory once the vectors have grown.
class HashGrid {
  public:
    using Pair = std::pair<uint32_t, uint32_t>;

    // Boxes by index; invalid ones (NaN) are left out. The cell follows the median box size.
    void build(std::span<const Aabb> boxes);
    // Every pair (i < j) of boxes that overlap, each once, appended in no set order.
    void pairs(std::vector<Pair>& out) const;
    // Appends the boxes that hold p.
    void at(Vec2 p, std::vector<uint32_t>& out) const;
    size_t size() const { return count_; }

  private:
    struct Entry {
        Aabb box;
        int32_t cx, cy;  // the cell this entry sits in
        int32_t x0, y0;  // the box's lowest cell
        uint32_t index;
    };
    int32_t cellOf(float v) const;
    uint32_t bucketOf(int32_t cx, int32_t cy) const;
    void pickCellSize(std::span<const Aabb> boxes);

    float cell_ = 1, inverse_ = 1;
    uint32_t mask_ = 0;
    size_t count_ = 0;
    std::vector<uint32_t> starts_;  // bucket b holds entries_[starts_[b] .. starts_[b + 1])
    std::vector<uint32_t> filled_;  // buckets with two entries or more, for the pair search
    std::vector<Entry> entries_;
    std::vector<Entry> scratch_;
    std::vector<uint32_t> buckets_;
    std::vector<float> sizes_;
    std::vector<Entry> large_;  // boxes over many cells, tested against every box
    std::vector<Entry> all_;    // every valid box, for the large ones
};

}  // namespace engine
