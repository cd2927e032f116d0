#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace engine {

// The pairs touching after the last fixed step, as sorted keys of two registration ids.
// A collider gets a fresh id each time it is enabled, so a pair with a collider that left
// in between never matches again: it ends and, if they still touch, begins anew.
class ContactSet {
  public:
    using Pair = std::pair<uint32_t, uint32_t>;
    static uint64_t key(uint32_t lowId, uint32_t highId) { return uint64_t(lowId) << 32 | highId; }

    // pairs hold slots (i < j) into ids, which must rise with the slot; they are sorted in
    // place and become the set. New pairs go to began (as these slots), gone ones to ended
    // (as the slots they had at the last update), both in key order.
    void update(std::vector<Pair>& pairs, std::span<const uint32_t> ids, std::vector<Pair>& began,
                std::vector<Pair>& ended);
    bool contains(uint64_t key) const;
    size_t size() const { return keys_.size(); }

  private:
    void sortPairs(std::vector<Pair>& pairs, size_t slotCount);

    std::vector<uint64_t> keys_, nextKeys_;
    std::vector<Pair> slots_;  // of each key, as of the last update
    std::vector<Pair> sorted_;
    std::vector<uint32_t> counts_;
};

}  // namespace engine
